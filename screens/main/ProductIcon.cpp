/*
 * Draws one product cell: UpdateContent keeps a copy of the item and hands its fields to
 * SetStateIcon, which sets the picture, the look and the hyphen. Each widget reference is tested
 * before use, so a cell lacking one part still shows the others.
 */
#include "ProductIcon.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/VisualState.h"

namespace game
{

void ProductIcon::UpdateContent(const ProductInfo& itemData)
{
    m_productInfo = itemData;
    SetStateIcon(itemData.vsState, itemData.sku.levelUnlock, itemData.sprite, itemData.haveHyphen);
}

void ProductIcon::UpdatePosition(float /*position*/) {}

void ProductIcon::SetStateIcon(int state, int lvlUnlock, const std::string& sprite, bool haveHyphen)
{
    if (engine::ui::Image* picture = m_productImg.Get())
    {
        picture->SetSprite(sprite);
    }
    VisualState* look = m_productVS.Get();
    // Only state 2 writes the level text. A cell reused for an item in state 0 or 1 keeps the old
    // number in its text widget and changes just the look.
    if (state == 2)
    {
        if (engine::ui::Text* level = m_lvlUnlockTxt.Get())
        {
            level->SetText(std::to_string(lvlUnlock));
        }
        if (look != nullptr)
        {
            look->SetState(2);
        }
    }
    else if (look != nullptr)
    {
        look->SetState(state == 1 ? 1 : 0);
    }
    if (engine::ui::Image* hyphen = m_hyphenImg.Get())
    {
        hyphen->SetEnabled(haveHyphen);
    }
}

void ProductIcon::Describe(engine::TypeBuilder<ProductIcon>& type)
{
    type.Field("m_productVS", &ProductIcon::m_productVS)
        .Field("m_productImg", &ProductIcon::m_productImg)
        .Field("m_lvlUnlockTxt", &ProductIcon::m_lvlUnlockTxt)
        .Field("m_hyphenImg", &ProductIcon::m_hyphenImg);
}

} // namespace game
