/*
 * Takes a snapshot of the UI into the caller's JSON: visible views, shared flags, top bar texts,
 * the current suggestion and the state of the upgrade panels. Views are reached through the root
 * controller, and one that is absent leaves out its own entry without stopping the rest. `screens`
 * and `mainScreen` are replaced whole, while panel entries are added to whatever `panels` already
 * holds.
 */
#include "ScreenDump.h"

#include "SuggestScan.h"
#include "ViewCheckInUpgrade.h"
#include "ViewLockerRoomUpgrade.h"
#include "ViewMain.h"
#include "ViewManagement.h"
#include "ViewParkingUpgrade.h"
#include "ViewStoreUnlock.h"
#include "ViewStoreUpgrade.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNavigation.h"
#include "engine/ui/UiView.h"
#include "framework/BoolAsset.h"
#include "gamedata/GlobalVA.h"
#include "gym/Vexa_Controller.h"
#include "presentation/ButtonAnimation.h"
#include "presentation/TutorialHandControl.h"

namespace game
{
namespace
{

std::string TextOf(const engine::Ref<engine::ui::Text>& text)
{
    return text ? text->GetText() : std::string();
}

// Takes the getter instead of the asset, so that it is not called before GlobalVA is initialised.
// The result is JSON null when there is no asset, which keeps "unknown" apart from false.
nlohmann::json Flag(BoolAsset* (*asset)())
{
    BoolAsset* flag = GlobalVA::isInited() ? asset() : nullptr;
    return flag ? nlohmann::json(flag->Value()) : nlohmann::json();
}

} // namespace

void ScreenDump::Write(nlohmann::json& dump)
{
    nlohmann::json screens;
    // Created as an array up front, so the key reads [] and not null when no engine is current or
    // no view is visible.
    screens["visible"] = nlohmann::json::array();
    if (engine::Engine::HasCurrent())
    {
        for (engine::ui::UiView* view : engine::ui::UiNavigation::Get().GetVisibleViews())
        {
            screens["visible"].push_back(view->GetViewName());
        }
    }
    screens["hasViewIsShow"] = Flag(&GlobalVA::hasViewIsShow);
    screens["hasRenderCameraGame"] = Flag(&GlobalVA::hasRenderCameraGame);
    Vexa_Controller* root = Vexa_Controller::instance();
    // dynamic_cast passes a null pointer through, so an empty reference and a view of another
    // class both end in a skipped block. The panel lookups below use the same pattern.
    if (auto* management = root ? dynamic_cast<ViewManagement*>(root->viewManagement.Get()) : nullptr)
    {
        screens["managementTab"] = management->CurrentTab() == ViewManagement::kTabBuild ? "Build" : "Stats";
    }
    dump["screens"] = std::move(screens);

    // Stays JSON null without a main view, and `mainScreen` is then written as null. `suggestion`
    // is not written at all in that case.
    nlohmann::json main;
    if (auto* view = root ? dynamic_cast<ViewMain*>(root->viewMain.Get()) : nullptr)
    {
        main["moneyText"] = TextOf(view->m_moneyTxt);
        main["incomePerMinText"] = TextOf(view->m_moneyPerMinTxt);
        main["diamondText"] = TextOf(view->m_diamondTxt);
        // Indexed by the numeric value of the suggestion kind, so the names must keep the enum's
        // order. A new enumerator needs a name here, or the lookup runs past the end.
        static const char* const kKinds[] = {"None", "Dept", "ParkingLot", "CheckIn", "LockerRoom"};
        dump["suggestion"] = {
            {"kind", kKinds[static_cast<int>(view->_currentSuggestDept)]},
            {"shown", view->showingSuggestBtn},
            {"cost",
             view->_lastSuggestCost >= SuggestScan::kNothing ? nlohmann::json()
                                                             : nlohmann::json(view->_lastSuggestCost)},
            {"dept", view->_deptId},
            {"note", GlobalVA::isInited() ? kKinds[static_cast<int>(GlobalVA::suggestInfo().dept)] : "None"}};
    }
    dump["mainScreen"] = std::move(main);

    // Taking this reference creates the `panels` key, so it exists even when no panel below adds
    // to it.
    nlohmann::json& panels = dump["panels"];
    if (auto* upgrade = root ? dynamic_cast<ViewStoreUpgrade*>(root->viewStoreUpgrade.Get()) : nullptr)
    {
        panels["storeUpgrade"] = upgrade->DumpState();
    }
    if (auto* lockers = root ? dynamic_cast<ViewLockerRoomUpgrade*>(root->viewLockerRoomUpgrade.Get()) : nullptr)
    {
        panels["lockerRoom"] = lockers->DumpState();
    }
    if (auto* parking = root ? dynamic_cast<ViewParkingUpgrade*>(root->viewParkingUpgrade.Get()) : nullptr)
    {
        panels["parking"] = parking->DumpState();
    }
    if (auto* checkIn = root ? dynamic_cast<ViewCheckInUpgrade*>(root->viewCheckInUpgrade.Get()) : nullptr)
    {
        panels["checkIn"] = checkIn->DumpState();
    }
    if (auto* unlock = root ? dynamic_cast<ViewStoreUnlock*>(root->viewStoreUnlock.Get()) : nullptr)
    {
        const ButtonAnimation* button = unlock->_btnAnim.Get();
        const TutorialHandControl* hand = unlock->tutorialHandControl.Get();
        // Missing parts get plain defaults: no button animation reads as "Normal", and no tutorial
        // hand as false.
        panels["storeUnlock"] = {
            {"shown", unlock->IsShown()},
            {"dept", unlock->DeptId()},
            {"name", TextOf(unlock->m_storeNameTxt)},
            {"price", TextOf(unlock->m_unlockMoneyTxt)},
            {"unlockButton", button && button->isStateDisable() ? "Disabled" : "Normal"},
            {"hand", hand != nullptr && hand->IsShown()}};
    }
}

} // namespace game
