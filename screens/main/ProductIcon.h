#pragma once

#include "ProductInfo.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/CarouselView.h"
#include "presentation/ScrollSnap.h"

#include <string>

namespace engine::ui
{
class Image;
class Text;
} // namespace engine::ui

namespace game
{

class VisualState;

/// A cell of the product strip: the product's picture, its locked or unlocked look (locked shows the
/// level that unlocks it) and the hyphen that joins it to the next cell.
class ProductIcon : public engine::ui::CarouselCell<ProductInfo, Quenfold::ScrollSnap::Context>
{
public:
    ProductInfo m_productInfo;
    engine::Ref<VisualState> m_productVS;
    engine::Ref<engine::ui::Image> m_productImg;
    engine::Ref<engine::ui::Text> m_lvlUnlockTxt;
    engine::Ref<engine::ui::Image> m_hyphenImg;

    void UpdateContent(const ProductInfo& itemData) override;
    void UpdatePosition(float position) override;
    void SetStateIcon(int state, int lvlUnlock, const std::string& sprite, bool haveHyphen);

    static void Describe(engine::TypeBuilder<ProductIcon>& type);
};

} // namespace game
