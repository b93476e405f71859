/*
 * Binds a tile's look, price text and button out of a layout module once, in the constructor, and
 * afterwards only restyles them. RefreshStoreManager can be called again whenever the unlock state
 * or the player's money changes. With a null module the element references stay empty, and each
 * later use checks its reference first.
 */
#include "UiItemUnlock.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ApiSystem.h"
#include "framework/PrefabModule.h"
#include "framework/VisualState.h"
#include "gamedata/DeptDetails.h"
#include "gamedata/DesignParse.h"
#include "gamedata/UserInfo.h"
#include "presentation/ButtonAnimation.h"
#include "presentation/GameUtilities.h"

namespace game
{

UiItemUnlock::UiItemUnlock(PrefabModule* module, std::shared_ptr<DeptDetails> details, std::function<void()> onClickBtn)
    : m_Prefab(module)
    , deptDetails(std::move(details))
{
    if (module == nullptr)
    {
        return;
    }
    m_deptVS = module->GetElementT<VisualState>("m_deptVS");
    m_moneyUnlockTxt = module->GetElementT<engine::ui::Text>("m_moneyUnlockTxt");
    m_moneyUnlockBtn = module->GetElementT<engine::ui::Button>("m_moneyUnlockBtn");
    if (engine::ui::Button* button = m_moneyUnlockBtn.Get())
    {
        // Clears listeners the module's button may already carry, so a tap runs just this tile's
        // callback.
        button->onClick.RemoveAllListeners();
        if (onClickBtn)
        {
            button->onClick.AddListener(*button, std::move(onClickBtn));
        }
        _btnAnim = GameUtilities::AddButtonAnimation(button);
        if (ButtonAnimation* animation = _btnAnim.Get())
        {
            animation->SetEnabled(true);
        }
    }
}

const std::string& UiItemUnlock::DeptId() const
{
    // Static because the function returns a reference, which must outlive the call.
    static const std::string kNone;
    return deptDetails ? deptDetails->id : kNone;
}

void UiItemUnlock::RefreshStoreManager(bool unlockStore)
{
    if (VisualState* look = m_deptVS.Get())
    {
        look->SetState(unlockStore ? kUnlocked : kLocked, true);
    }
    // An unlocked tile keeps its last price text and button state.
    if (unlockStore)
    {
        return;
    }
    const Money* price = DesignParse::GetPriceUnlockForDept(DeptId());
    if (engine::ui::Text* text = m_moneyUnlockTxt.Get())
    {
        text->SetText(price ? SDK::GameUtilities::CurrenciesBaseOnNumber::Convert(price->numberValue()) : "");
    }
    ButtonAnimation* animation = _btnAnim.Get();
    if (animation == nullptr)
    {
        return;
    }
    // Equality counts as affordable: price 500 with money 500 is normal, 499 is disabled. A room
    // without a price is disabled.
    if (price != nullptr && price->numberValue() <= ApiSystem::Execute<double>(UserInfo::CMD_GetUserMoney))
    {
        animation->SetStateNormal();
    }
    else
    {
        animation->SetStateDisable();
    }
}

} // namespace game
