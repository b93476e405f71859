#pragma once

#include "UiItemManager.h"
#include "UiItemUnlock.h"
#include "ViewBase.h"

#include <string>
#include <vector>

namespace engine
{
class Node;
}

namespace engine::ui
{
class Button;
class Canvas;
class GraphicRaycaster;
class LayoutElement;
class Text;
} // namespace engine::ui

namespace game
{

class DeptManager;
class PrefabModule;
class VisualState;

/// The studio statistics panel ("GE_Management"): a Build tab with a tile per room and the rows of
/// the open rooms with their best and worst marks, and a Stats tab with the studio's figures. Its
/// frame update is the one place that keeps the income model current, shown or not.
class ViewManagement : public ViewBase
{
public:
    static constexpr int kTabBuild = 0;
    static constexpr int kTabStats = 1;
    /// Lockers look: 1 while fewer than this share of the lockers is in use.
    static constexpr float kLockersBusyShare = 0.75f;

    // --- Authored ---
    std::string deptManagerPrefabId;

    // --- Elements ---
    engine::Ref<engine::ui::Button> m_closeBtn;
    engine::Ref<engine::Node> m_deptManagerTrans;
    engine::Ref<VisualState> m_vsGroupTab;
    engine::Ref<engine::ui::Button> m_btnBuild;
    engine::Ref<engine::ui::Button> m_btnStats;
    engine::Ref<engine::ui::Text> m_txtStudioFee;
    engine::Ref<engine::ui::Text> m_txtEntranceFee;
    engine::Ref<engine::ui::Text> m_txtNumberOfClients;
    engine::Ref<engine::ui::Text> m_txtStudioCapacity;
    engine::Ref<engine::ui::Text> m_txtEntranceQueues;
    engine::Ref<engine::ui::Text> m_txtAvailableLockers;
    engine::Ref<VisualState> m_vsAvailableLockers;
    std::vector<engine::Ref<PrefabModule>> lstPrefabUnlocks;
    std::vector<engine::Ref<engine::ui::Canvas>> _lstPrefabUnlocksCanvas;
    std::vector<engine::Ref<engine::ui::GraphicRaycaster>> _lstPrefabUnlocksGRaycaster;
    std::vector<engine::Ref<engine::ui::LayoutElement>> _lstPrefabUnlocksLayoutElement;
    std::vector<UiItemManager> lstUiItemManagers;
    std::vector<UiItemUnlock> lstUiItemUnlocks;
    std::string m_deptId;
    /// The game root's department manager, taken when the rows are built.
    engine::Ref<DeptManager> _deptManager;

    void StartComponent() override;
    void UpdateControl() override;
    void UpdateLateControl() override;
    void OnMessage(const engine::ui::UiMessage& message) override;

    void ShowView();
    void ClickCloseBtn();
    /// Figures, lockers look, rows and (on the Build tab) tiles; nothing while hidden.
    void RefreshUI();
    void RefreshStoreManager();
    /// A tile's tap: the panel hides without handing back, then the room's panel opens.
    void OnClickDeptManager(const std::string& deptId);
    void ShowDept();
    void ShowBuildTab();
    void ShowStatsTab();

    int CurrentTab() const;

    /// The lockers look for `inUse` of `max` lockers.
    static int LockersLook(int inUse, int max);
    /// "{0}": the shortest text that reads back as the same float.
    static std::string ShortestFloat(float value);

    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<ViewManagement>& type);

private:
    void InitStoreManagers();
    void RefreshStats();
    void ListenMoney(bool listen);

    bool _moneyListening = false;
};

} // namespace game
