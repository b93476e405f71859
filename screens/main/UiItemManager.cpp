/*
 * Drives one room entry built from a prefab module. The constructor finds the widgets by name and
 * sets the icon, level and click handler; RefreshStoreManager then shows or hides the entry and
 * fills its texts. Both read the same shared room details, so changed figures appear only at the
 * next refresh. Widget references are tested at each use, so a missing one loses just its own
 * update.
 */
#include "UiItemManager.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "framework/PrefabModule.h"
#include "framework/VisualState.h"
#include "gamedata/DeptDetails.h"
#include "gamedata/DeptUIInfo.h"
#include "presentation/GameUtilities.h"

#include <array>
#include <cctype>

namespace game
{
namespace
{

// Folds missing details and missing figures into one null check for the callers. The pointer is
// borrowed from the details, so it must not be kept beyond them.
const DeptUIInfo* Info(const std::shared_ptr<DeptDetails>& details)
{
    return details ? details->deptUIInfo.get() : nullptr;
}

void SetText(const engine::Ref<engine::ui::Text>& text, std::string value)
{
    if (engine::ui::Text* target = text.Get())
    {
        target->SetText(std::move(value));
    }
}

} // namespace

UiItemManager::UiItemManager(
    PrefabModule* module, std::shared_ptr<DeptDetails> details, std::function<void()> onClickBtn)
    : m_Prefab(module)
    , deptDetails(std::move(details))
{
    // Without a module the widget references stay empty and the click callback is dropped.
    // Refreshing then has no visible effect, but DeptId and TotalProductValue still work from the
    // details.
    if (module == nullptr)
    {
        return;
    }
    m_nameStoreTxt = module->GetElementT<engine::ui::Text>("nameStoreTxt");
    m_productValueTxt = module->GetElementT<engine::ui::Text>("productValueTxt");
    m_profitTxt = module->GetElementT<engine::ui::Text>("profitTxt");
    m_capacityTxt = module->GetElementT<engine::ui::Text>("capacityTxt");
    m_lvlStore = module->GetElementT<engine::ui::Text>("lvlStore");
    m_statusVS = module->GetElementT<VisualState>("statusVS");
    m_vsIcon = module->GetElementT<VisualState>("vsIcon");
    m_canvas = module->GetElementT<engine::ui::Canvas>("canvasComponent");
    m_layout = module->GetElementT<engine::ui::LayoutElement>("layout");
    m_showDeptBtn = module->GetElementT<engine::ui::Button>("showDeptBtn");
    if (VisualState* icon = m_vsIcon.Get())
    {
        icon->SetState(IconState(DeptId()), true);
    }
    if (const DeptUIInfo* info = Info(deptDetails))
    {
        // Levels count from 0 and the label from 1, so level 0 shows "Lv.1" and level 4 shows
        // "Lv.5".
        SetText(m_lvlStore, "Lv." + std::to_string(info->lvlDept + 1));
    }
    if (engine::ui::Button* button = m_showDeptBtn.Get())
    {
        // Clearing first keeps a button that is bound again from also running its earlier
        // callback. This happens even when no new callback is given, and it drops listeners added
        // elsewhere too.
        button->onClick.RemoveAllListeners();
        if (onClickBtn)
        {
            button->onClick.AddListener(*button, std::move(onClickBtn));
        }
    }
}

const std::string& UiItemManager::DeptId() const
{
    // Static because the function returns a reference, which must outlive the call when there are
    // no details.
    static const std::string kNone;
    return deptDetails ? deptDetails->id : kNone;
}

double UiItemManager::TotalProductValue() const
{
    const DeptUIInfo* info = Info(deptDetails);
    // A result of 0 can also mean that the figures or the value are missing.
    return info && info->totalProductValue ? info->totalProductValue->numberValue() : 0.0;
}

void UiItemManager::RefreshStoreManager(bool unlockStore)
{
    if (engine::ui::Canvas* canvas = m_canvas.Get())
    {
        canvas->SetEnabled(unlockStore);
    }
    if (engine::ui::LayoutElement* layout = m_layout.Get())
    {
        // Changes together with the canvas, so a hidden room is also left out of the layout.
        layout->ignoreLayout = !unlockStore;
    }
    if (engine::ui::Button* button = m_showDeptBtn.Get())
    {
        button->interactable = unlockStore;
    }
    const DeptUIInfo* info = Info(deptDetails);
    // Visibility and clickability are already set by now; without figures only the texts and the
    // status keep their previous content.
    if (info == nullptr)
    {
        return;
    }
    SetText(m_nameStoreTxt, RoomName(info->name));
    // A locked room gets just its name and level. Value, profit, capacity and status keep what
    // they last showed.
    if (unlockStore)
    {
        const double value = TotalProductValue();
        SetText(m_productValueTxt, SDK::GameUtilities::CurrenciesBaseOnNumber::Convert(value));
        SetText(m_profitTxt, SDK::GameUtilities::CurrenciesBaseOnNumber::Convert(value) + "/min");
        SetText(m_capacityTxt, SDK::GameUtilities::String::ShortValue(info->customerServed) + "/min");
        if (VisualState* status = m_statusVS.Get())
        {
            status->SetState(kOther, true);
        }
    }
    SetText(m_lvlStore, "Lv." + std::to_string(info->lvlDept + 1));
}

int UiItemManager::IconState(const std::string& deptId)
{
    // The state is the position in this table plus one: "STORE02" gives 1, "STORE06" gives 5 and
    // an id not listed gives 0. Reordering the entries would therefore change the icons.
    static constexpr std::array<const char*, 5> kIcons{"STORE02", "STORE03", "STORE04", "STORE05", "STORE06"};
    for (size_t i = 0; i < kIcons.size(); ++i)
    {
        if (deptId == kIcons[i])
        {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

// Lowers the whole name and then raises its first letter, so "YOGA" becomes "Yoga Room" and "HOT
// YOGA" becomes "Hot yoga Room".
std::string UiItemManager::RoomName(const std::string& name)
{
    std::string lower = name;
    for (char& c : lower)
    {
        // The cast to unsigned char is required, since tolower and toupper are undefined for
        // negative values other than EOF, which a plain char can hold.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (!lower.empty())
    {
        lower[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(lower[0])));
    }
    return lower + " Room";
}

} // namespace game
