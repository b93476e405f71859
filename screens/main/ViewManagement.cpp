/*
 * Runs the gym's management screen: income and capacity figures, one row for each room, and a
 * build tab with tiles that lead to the rooms. Start-up binds the layout's elements, pairs rooms
 * with rows and tiles, then subscribes to money changes. Opening, a money change and the build tab
 * all go through RefreshUI, which updates the shared income model before anything reads it. The
 * flag _status gates the drawing: while it is false, refreshes return early and only the income
 * model keeps being updated. Leaving through a tile clears that flag first and opens the room's
 * panel after the hide.
 */
#include "ViewManagement.h"

#include "IncomeModelLink.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNavigation.h"
#include "framework/ApiSystem.h"
#include "framework/EasyPool.h"
#include "framework/PrefabModule.h"
#include "framework/VEvent.h"
#include "framework/VisualState.h"
#include "gamedata/DeptDetails.h"
#include "gamedata/GEMessageName.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/InfoStudioAsset.h"
#include "gamedata/LockerRoomUIInfo.h"
#include "gamedata/UserInfo.h"
#include "gym/DeptBase.h"
#include "gym/DeptManager.h"
#include "gym/Vexa_Controller.h"
#include "presentation/GameUtilities.h"

#include <charconv>
#include <cstdio>

namespace game
{
namespace
{

// Reuses a component already on the node, so running the set-up again on the same tile adds no
// second one.
template <class T>
T& FindOrAdd(engine::Node& node)
{
    T* found = node.GetComponent<T>();
    return found ? *found : node.AddComponent<T>();
}

void SetText(const engine::Ref<engine::ui::Text>& text, std::string value)
{
    if (engine::ui::Text* target = text.Get())
    {
        target->SetText(std::move(value));
    }
}

// Only appends the unit; the amount must already be a per-minute value.
std::string PerMinute(double money)
{
    return SDK::GameUtilities::CurrenciesBaseOnNumber::Convert(money) + "/min";
}

// Gives 0 while the global assets are not initialised, which LockersLook accepts as "no maximum
// known".
int MaxLockers()
{
    const LockerRoomUIInfo* lockers = GlobalVA::isInited() ? GlobalVA::lockerRoomUIInfo() : nullptr;
    return lockers ? lockers->maxLockers : 0;
}

} // namespace

// --- Start-up ---

void ViewManagement::StartComponent()
{
    if (!LoadView("viewAnimator", "animEvent"))
    {
        // Nothing has been bound or subscribed at this point, so the element references stay as
        // they were and no money listener is left to remove.
        return;
    }
    PrefabModule& view = *m_view;
    m_closeBtn = view.GetElementT<engine::ui::Button>("closeBtn");
    m_deptManagerTrans = view.GetElementT<engine::Node>("storeManagerTrans");
    m_vsGroupTab = view.GetElementT<VisualState>("vsGroupTab");
    m_btnBuild = view.GetElementT<engine::ui::Button>("btnBuild");
    m_btnStats = view.GetElementT<engine::ui::Button>("btnStats");
    if (engine::ui::Button* close = m_closeBtn.Get())
    {
        // Clearing first keeps one tap from running the handler twice if the button already
        // carried listeners.
        close->onClick.RemoveAllListeners();
        close->onClick.AddListener(*this, [this] { ClickCloseBtn(); });
        GameUtilities::AddButtonAnimation(close);
    }
    if (engine::ui::Button* build = m_btnBuild.Get())
    {
        build->onClick.RemoveAllListeners();
        build->onClick.AddListener(*this, [this] { ShowBuildTab(); });
    }
    if (engine::ui::Button* stats = m_btnStats.Get())
    {
        stats->onClick.RemoveAllListeners();
        stats->onClick.AddListener(*this, [this] { ShowStatsTab(); });
    }
    if (VisualState* tabs = m_vsGroupTab.Get())
    {
        tabs->SetState(kTabStats, true);
    }
    m_txtStudioFee = view.GetElementT<engine::ui::Text>("txtStudioFee");
    m_txtEntranceFee = view.GetElementT<engine::ui::Text>("txtEntranceFee");
    m_txtNumberOfClients = view.GetElementT<engine::ui::Text>("txtNumberOfClients");
    m_txtStudioCapacity = view.GetElementT<engine::ui::Text>("txtStudioCapacity");
    m_txtEntranceQueues = view.GetElementT<engine::ui::Text>("txtEntranceQueues");
    m_txtAvailableLockers = view.GetElementT<engine::ui::Text>("txtAvailableLockers");
    m_vsAvailableLockers = view.GetElementT<VisualState>("vsAvailableLockers");
    lstPrefabUnlocks.clear();
    if (auto tiles = view.GetElementsT<PrefabModule>("lstPrefabUnlocks"))
    {
        for (PrefabModule* tile : *tiles)
        {
            // Null tiles are kept too: a tile's position in this list is what ties it to a room.
            lstPrefabUnlocks.emplace_back(tile);
        }
    }
    InitCoreOptimizeUI(&view, canvasRender.Get());
    // Needs the tile list filled above, because it builds its component lists from it.
    InitStoreManagers();
    ListenMoney(true);
    SetupTopBar();
}

// Builds a row for each non-null room and pairs room i with tile i. The three component lists run
// parallel to lstPrefabUnlocks, with null entries for null tiles, so one index serves all four.
// With 5 rooms and 8 tiles, tiles 0 to 4 are switched on and 5 to 7 off; with 10 rooms and 8
// tiles, rooms 8 and 9 get a row but no tile.
void ViewManagement::InitStoreManagers()
{
    Vexa_Controller* root = Vexa_Controller::instance();
    _deptManager = root ? root->deptManager.Get() : nullptr;
    lstUiItemManagers.clear();
    lstUiItemUnlocks.clear();
    _lstPrefabUnlocksCanvas.clear();
    _lstPrefabUnlocksGRaycaster.clear();
    _lstPrefabUnlocksLayoutElement.clear();
    for (const engine::Ref<PrefabModule>& tile : lstPrefabUnlocks)
    {
        engine::Node* node = tile ? &tile->GetNode() : nullptr;
        _lstPrefabUnlocksCanvas.emplace_back(node ? &FindOrAdd<engine::ui::Canvas>(*node) : nullptr);
        _lstPrefabUnlocksGRaycaster.emplace_back(node ? &FindOrAdd<engine::ui::GraphicRaycaster>(*node) : nullptr);
        _lstPrefabUnlocksLayoutElement.emplace_back(node ? &FindOrAdd<engine::ui::LayoutElement>(*node) : nullptr);
    }
    const InfoStudioAsset* studio = GlobalVA::isInited() ? GlobalVA::infoStudioAsset() : nullptr;
    const std::vector<std::shared_ptr<DeptDetails>> rooms =
        studio ? studio->Value : std::vector<std::shared_ptr<DeptDetails>>{};
    for (size_t i = 0; i < rooms.size(); ++i)
    {
        const std::shared_ptr<DeptDetails>& room = rooms[i];
        if (!room)
        {
            // Skipping without closing the gap keeps later rooms on their own tile index.
            continue;
        }
        engine::Node* rowNode = EasyPool::Get(deptManagerPrefabId, m_deptManagerTrans.Get());
        // The pool is asked first; the prefab is loaded only when the pool hands back no node.
        PrefabModule* row = rowNode ? rowNode->GetComponent<PrefabModule>()
                                    : PrefabModule::Load(deptManagerPrefabId, m_deptManagerTrans.Get());
        if (row != nullptr)
        {
            row->GetNode().SetActive(true);
        }
        lstUiItemManagers.emplace_back(row, room, nullptr);
        if (i >= lstPrefabUnlocks.size())
        {
            engine::Log::Warning(
                GetNode().GetName() + ": the layout '" + viewPrefabId + "' has no tile for room '" + room->id +
                "' (lstPrefabUnlocks)");
            continue;
        }
        // The click handler captures its own copy of the id, so it does not depend on the room
        // object staying alive.
        const std::string id = room->id;
        lstUiItemUnlocks.emplace_back(lstPrefabUnlocks[i].Get(), room, [this, id] { OnClickDeptManager(id); });
        if (engine::ui::Canvas* canvas = _lstPrefabUnlocksCanvas[i].Get())
        {
            canvas->SetEnabled(true);
        }
        if (engine::ui::GraphicRaycaster* raycaster = _lstPrefabUnlocksGRaycaster[i].Get())
        {
            raycaster->SetEnabled(true);
        }
        if (engine::ui::LayoutElement* layout = _lstPrefabUnlocksLayoutElement[i].Get())
        {
            layout->ignoreLayout = false;
        }
    }
    // Surplus tiles are neither drawn nor tappable, and ignoring them in the layout stops them
    // from leaving gaps.
    for (size_t i = rooms.size(); i < lstPrefabUnlocks.size(); ++i)
    {
        if (engine::ui::Canvas* canvas = _lstPrefabUnlocksCanvas[i].Get())
        {
            canvas->SetEnabled(false);
        }
        if (engine::ui::GraphicRaycaster* raycaster = _lstPrefabUnlocksGRaycaster[i].Get())
        {
            raycaster->SetEnabled(false);
        }
        if (engine::ui::LayoutElement* layout = _lstPrefabUnlocksLayoutElement[i].Get())
        {
            layout->ignoreLayout = true;
        }
    }
}

// --- Tabs ---

int ViewManagement::CurrentTab() const
{
    const VisualState* tabs = m_vsGroupTab.Get();
    return tabs ? tabs->State() : kTabStats;
}

// The state has to change before the refresh, since RefreshStoreManager updates the tiles only
// when CurrentTab reports the build tab.
void ViewManagement::ShowBuildTab()
{
    if (VisualState* tabs = m_vsGroupTab.Get())
    {
        tabs->SetState(kTabBuild, true);
    }
    RefreshUI();
}

// Needs no full refresh: UpdateControl redraws the figures while the screen is open, and the rows
// are refreshed whichever tab is showing.
void ViewManagement::ShowStatsTab()
{
    Prepare();
    if (VisualState* tabs = m_vsGroupTab.Get())
    {
        tabs->SetState(kTabStats, true);
    }
}

// --- Open and close ---

void ViewManagement::OnMessage(const engine::ui::UiMessage& message)
{
    if (message.name == GEMessageName::GE_Management)
    {
        ShowView();
    }
}

void ViewManagement::ShowView()
{
    if (!OpenGuarded(true))
    {
        return;
    }
    PlayShow();
    RefreshUI();
}

void ViewManagement::ClickCloseBtn()
{
    CloseGuarded(true, AfterHide::Main);
}

void ViewManagement::OnClickDeptManager(const std::string& deptId)
{
    if (!_status)
    {
        return;
    }
    // Cleared before the hide starts, so a second tap during it is ignored and refreshes stop. The
    // id is stored in a member because ShowDept reads it later, once the hide has finished.
    _status = false;
    m_deptId = deptId;
    SetRenderCameraGame(true);
    HideThen([this] { ShowDept(); });
}

void ViewManagement::ShowDept()
{
    DeptManager* manager = _deptManager.Get();
    if (DeptBase* dept = manager ? manager->GetDept(m_deptId) : nullptr)
    {
        dept->HandleShowUI();
        return;
    }
    // Without a panel to open the player would be left with no screen.
    engine::Log::Warning(
        GetNode().GetName() + ": the department manager does not know the room '" + m_deptId +
        "'; back to the main screen");
    SendGameEvent(GEMessageName::GE_Main);
}

// --- Refresh ---

void ViewManagement::RefreshUI()
{
    // The money listener stays subscribed while the screen is closed, so this check is what keeps
    // each money change from redrawing a hidden screen.
    if (!_status)
    {
        return;
    }
    IncomeModelLink::UpdateInfo();
    RefreshStats();
    RefreshStoreManager();
    Prepare();
}

void ViewManagement::RefreshStats()
{
    const ManagementFigures figures = IncomeModelLink::Read();
    const int maxLockers = MaxLockers();
    SetText(m_txtStudioFee, PerMinute(figures.studioFeeValue));
    SetText(m_txtEntranceFee, PerMinute(figures.entranceFeeValue));
    SetText(m_txtNumberOfClients, ShortestFloat(figures.numberOfClientsValue) + "/min");
    SetText(m_txtStudioCapacity, std::to_string(figures.studioCapacityValue) + "/min");
    char queues[16];
    // Pads to two digits: 3 shows as "03", 12 stays "12". The buffer holds any 32-bit int with its
    // sign and terminator.
    std::snprintf(queues, sizeof queues, "%02d", figures.entranceQueuesValue);
    SetText(m_txtEntranceQueues, queues);
    SetText(m_txtAvailableLockers, std::to_string(figures.availableLockersValue) + "/" + std::to_string(maxLockers));
    if (VisualState* lockers = m_vsAvailableLockers.Get())
    {
        lockers->SetState(LockersLook(figures.availableLockersValue, maxLockers));
    }
}

// Refreshes each row and marks the lowest and highest earners among the unlocked rooms. The
// comparisons are strict, so the first row wins a tie: values 50, 20, 20, 90 mark the second row
// worst and the fourth best. The pointers refer into lstUiItemManagers, which must not grow or
// shrink during this call.
void ViewManagement::RefreshStoreManager()
{
    Prepare();
    UiItemManager* worst = nullptr;
    UiItemManager* best = nullptr;
    for (UiItemManager& row : lstUiItemManagers)
    {
        const bool unlocked = ApiSystem::Execute<bool>(UserInfo::CMD_CheckUnlockDept, row.DeptId());
        row.RefreshStoreManager(unlocked);
        if (!unlocked)
        {
            continue;
        }
        const double value = row.TotalProductValue();
        if (worst == nullptr || value < worst->TotalProductValue())
        {
            worst = &row;
        }
        if (best == nullptr || value > best->TotalProductValue())
        {
            best = &row;
        }
    }
    if (worst != nullptr && worst->m_statusVS)
    {
        worst->m_statusVS->SetState(UiItemManager::kWorst, true);
    }
    // Applied after the worst mark on purpose of order: with a single unlocked room, or all values
    // equal, both pointers name the same row and it ends up as best.
    if (best != nullptr && best->m_statusVS)
    {
        best->m_statusVS->SetState(UiItemManager::kBest, true);
    }
    if (CurrentTab() != kTabBuild)
    {
        return;
    }
    for (UiItemUnlock& tile : lstUiItemUnlocks)
    {
        tile.RefreshStoreManager(ApiSystem::Execute<bool>(UserInfo::CMD_CheckUnlockDept, tile.DeptId()));
    }
}

// Returns 1 while the used share is strictly below kLockersBusyShare, and 0 at or above it. A
// maximum of 0 or less also gives 0, which avoids dividing by zero. The casts matter: 3 of 10 must
// be 0.3, where integer division would give 0.
int ViewManagement::LockersLook(int inUse, int max)
{
    if (max <= 0)
    {
        return 0;
    }
    return static_cast<float>(inUse) / static_cast<float>(max) < kLockersBusyShare ? 1 : 0;
}

// Writes the fewest digits that still read back as the same float, so 2.5 gives "2.5" and 3 gives
// "3". std::to_chars adds no terminator, hence the string is built up to the returned end.
std::string ViewManagement::ShortestFloat(float value)
{
    char text[32];
    auto [end, code] = std::to_chars(text, text + sizeof text, value);
    return code == std::errc() ? std::string(text, end) : std::string("0");
}

// --- Frame ---

void ViewManagement::UpdateControl()
{
    // Runs even while the screen is closed, so the income model stays current; only the redraw
    // depends on _status.
    IncomeModelLink::UpdateInfo();
    if (_status)
    {
        RefreshStats();
    }
}

void ViewManagement::UpdateLateControl()
{
    if (_status)
    {
        UpdateTopBar();
    }
}

// --- Listeners ---

void ViewManagement::ListenMoney(bool listen)
{
    // The flag makes repeated calls harmless: a second call with the same value returns before
    // touching the event. With no event assigned the flag stays unchanged.
    VEvent* money = userMoneyOnChange.Get();
    if (money == nullptr || listen == _moneyListening)
    {
        return;
    }
    _moneyListening = listen;
    if (listen)
    {
        money->AddListener(Action(this, &ViewManagement::RefreshUI));
    }
    else
    {
        // The action must name the same object and method as the one added, so that the event can
        // match it.
        money->RemoveListener(Action(this, &ViewManagement::RefreshUI));
    }
}

void ViewManagement::OnDestroy()
{
    // Unsubscribes before the base teardown, so the event keeps no callback to a destroyed screen.
    ListenMoney(false);
    ViewBase::OnDestroy();
}

void ViewManagement::Describe(engine::TypeBuilder<ViewManagement>& type)
{
    type.Base<ViewBase>().Field("deptManagerPrefabId", &ViewManagement::deptManagerPrefabId);
}

} // namespace game
