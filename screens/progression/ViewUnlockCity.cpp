/*
 * Fills and drives a popup that offers the second studio. StartComponent loads the view, finds its
 * elements and wires the two buttons; if the load fails, nothing is bound. After that the popup
 * waits for one UI message, which leads through OnMessage to Show and then RefreshUI. The explore
 * button hands over to the inherited UnlockSecondStudio, the back button to Hide. RefreshUI copes
 * with missing elements, as each one is checked before use.
 */
#include "ViewUnlockCity.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNavigation.h"
#include "framework/ApiSystem.h"
#include "framework/PrefabModule.h"
#include "framework/VisualState.h"
#include "gamedata/DesignRows.h"
#include "gamedata/GEMessageName.h"
#include "gamedata/GlobalApi.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/UserInfo.h"
#include "presentation/GameUtilities.h"

namespace game
{

void ViewUnlockCity::StartComponent()
{
    if (!LoadView("animator", "animEvent"))
    {
        return;
    }
    PrefabModule& view = *m_view;
    m_exitBtn = view.GetElementT<engine::ui::Button>("backBtn");
    m_exploreNowBtn = view.GetElementT<engine::ui::Button>("exploreNowBtn");
    m_cityTitleTxt = view.GetElementT<engine::ui::Text>("cityTitleTxt");
    m_valueIncomeTxt = view.GetElementT<engine::ui::Text>("valueIncomeTxt");
    m_exploreVs = view.GetElementT<VisualState>("exploreVs");
    m_priceUnlockTxt = view.GetElementT<engine::ui::Text>("priceUnlockTxt");
    GameUtilities::AddButtonAnimation(m_exitBtn.Get());
    GameUtilities::AddButtonAnimation(m_exploreNowBtn.Get());
    InitCoreOptimizeUI(&view, canvasRender.Get());
    _status = false;
    RefreshUI();
    if (engine::ui::Button* back = m_exitBtn.Get())
    {
        GlobalApi::ButtonAddListener(back->onClick, _exitListener, [this] { Hide(); });
    }
    if (engine::ui::Button* explore = m_exploreNowBtn.Get())
    {
        GlobalApi::ButtonAddListener(explore->onClick, _exploreListener, [this] { OnClickExploreNowBtn(); });
    }
}

void ViewUnlockCity::OnMessage(const engine::ui::UiMessage& message)
{
    if (message.name == GEMessageName::GE_UnlockCity)
    {
        Show();
    }
}

// OpenGuarded decides whether the popup may open; on a refusal neither the show animation nor the
// refresh runs.
void ViewUnlockCity::Show()
{
    // The offer covers part of the gym only: the world camera keeps rendering.
    if (!OpenGuarded(false))
    {
        return;
    }
    PlayShow();
    RefreshUI();
}

// Without a second studio the labels and the button look keep what they had, and the popup still
// opens.
void ViewUnlockCity::RefreshUI()
{
    const StudioInformation* studio = SecondStudio();
    if (studio == nullptr)
    {
        return;
    }
    if (engine::ui::Text* income = m_valueIncomeTxt.Get())
    {
        income->SetText("x" + std::to_string(studio->earningMultiplier) + " Income");
    }
    // Having exactly the price counts as affordable: with a price of 500, 500 in hand gives
    // kAffordable and 499 gives kUnaffordable.
    const bool affordable = ApiSystem::Execute<double>(UserInfo::CMD_GetUserMoney) >= studio->money.numberValue();
    if (VisualState* look = m_exploreVs.Get())
    {
        look->SetState(affordable ? kAffordable : kUnaffordable, true);
    }
    // The price label is written for the unaffordable look only; in the other case it keeps its
    // last text.
    if (!affordable)
    {
        if (engine::ui::Text* price = m_priceUnlockTxt.Get())
        {
            price->SetText(SDK::GameUtilities::CurrenciesBaseOnNumber::Convert(studio->money.numberValue()));
        }
    }
}

void ViewUnlockCity::OnClickExploreNowBtn()
{
    UnlockSecondStudio();
}

void ViewUnlockCity::Hide()
{
    CloseGuarded(false, AfterHide::Main);
}

void ViewUnlockCity::Describe(engine::TypeBuilder<ViewUnlockCity>& type)
{
    type.Base<ViewBase>();
}

} // namespace game
