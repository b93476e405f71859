#pragma once

#include "DeptLine.h"
#include "SlotInterface.h"
#include "SlotLock.h"
#include "TimeCounterUI.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "gamedata/Money.h"
#include "gamedata/UserInfo.h"
#include "presentation/IDeptTapTarget.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
class AnimatorController;
class Node;
} // namespace engine

namespace game
{

struct DeptDetails;
class PrefabModule;
class VEvent;

/// A training room on its block of the map. Live, it shows the model of its profit level with one tool
/// per hired slot, a lock marker on the next slot to hire, a fill-bar timer over each busy service place
/// and keeps the room's line (the `DeptLine` operations are the department's). Locked, it shows the
/// construction site with the unlock price and a hint once the player can afford it. A tap opens the
/// room's panel.
///
///     dept.LoadUnderConstruction(details, index, true);   // locked
///     dept.Init(details, index, arrowEvent, followEvent);  // live; follows the refresh event from then on
///     dept.UpdateDept();                                   // every frame
class DeptBase : public engine::Behaviour, public DeptLine, public IDeptTapTarget
{
public:
    static constexpr const char* kPositionBuy = "positionBuy";
    static constexpr int kFrequencyNotifyUnlockAvailable = 12;
    /// Waiting places stand this far apart on the world z axis.
    static constexpr float kWaitSpacing = 0.3f;

    std::shared_ptr<DeptDetails> deptDetails;
    engine::Ref<PrefabModule> m_dept;
    engine::Ref<PrefabModule> m_underConstruction;
    std::vector<engine::Ref<engine::Node>> m_arrWaitStandTransform;
    std::vector<engine::Ref<engine::Node>> m_arrBuyStand;
    std::vector<engine::Ref<engine::Node>> m_arrStaffStand;
    std::vector<engine::Ref<engine::Node>> m_arrTimeCounter;
    bool isDeptRight = false;
    std::vector<SlotInterface> arrSlot;
    std::vector<engine::Ref<SlotLock>> lstSlotLocking;
    std::vector<TimeCounterUI> arrUICounter;
    int m_maxStaff = 1;
    bool m_statusSlotModel = false;

    // --- Set-up and levels ---
    void Init(
        std::shared_ptr<DeptDetails> details,
        int indexDept,
        VEvent* actionShowTutorialArrow,
        VEvent* actionCameraFollow);
    void LoadUnderConstruction(std::shared_ptr<DeptDetails> details, int indexDept, bool isFirst);
    void ClearUnderConstruction();
    virtual void RefreshDept();
    /// Moves the shown levels to `data`, changing only what differs.
    void UpdateInfoData(const DeptData& data);
    virtual void ReloadModelDept();
    virtual void
    GenerateArrWaitStand(const std::string& customerStandId, PrefabModule* customerStandModule, int nStaff);
    void RelinkRefSlot(const std::string& slotPrefabId, int staff);
    void SlotLoad(const std::string& slotId, int nStaff);
    void LoadSlot();
    void LoadLockingSlot();
    void TimeCounterLoad();
    /// The levels shown, a fresh copy each call.
    const DeptData& GetMomentData();

    bool IsLive() const { return _inited; }

    const std::string& GetSlotPrefabId() const { return _slotPrefabId; }

    /// The template id of the room model shown; empty without one.
    const std::string& GetModelId() const { return _modelId; }

    // --- Per frame ---
    void UpdateDept();
    void HandleCallBackChangeNumberCusEnterDept();

    // --- Training display ---
    void TimeCounterRender(float percent, int id);
    void TimeCounterHide(int id);
    void SetSlotWork(int indexSlot);
    void SetSlotIdle(int indexSlot);

    // --- Pair geometry by service place ---
    SlotInterface* GetSlotInterface(int slot);
    engine::Vector3 GetPositionMaster(int slot);
    engine::Vector3 GetPositionWaitMaster(int slot);
    engine::Vector3 GetPositionSlave(int slot);
    engine::Vector3 GetPositionWaitSlave(int slot);
    engine::Quaternion GetRotationMaster(int slot);
    engine::Quaternion GetRotationSlave(int slot);

    // --- Panel and tutorial ---
    void HandleShowUI() override;
    void CameraFollowDept();
    void SetTutorialArrowTransform();

    // --- Tables of the department ---
    /// The lock marker template of a department id.
    static const char* GetStringPrefabToolLockId(const std::string& deptId);
    /// The room's tool animator controller (the first room's for other ids).
    static engine::AnimatorController* GetToolAnimator(const std::string& deptId);
    /// The nodes of element `id` of `module` (entries that are nodes or components on them), in order.
    static std::vector<engine::Ref<engine::Node>> ElementNodes(const PrefabModule* module, const char* id);

    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<DeptBase>& type);

protected:
    void GenerateWaitStands(int nStaff) override;
    /// The room's queue module of the loaded model; none without a model.
    PrefabModule* QueueModule() const;
    PrefabModule* SellerModule() const;
    /// A copy of template `idModel` under `parent`, from its pool when one exists.
    PrefabModule* LoadModel(const std::string& idModel, engine::Node* parent);
    /// Back to its pool (or destroyed when it never came from one), taken off the model first so that
    /// destroying the model cannot take pooled copies with it.
    void ReturnModel(engine::Node& copy);
    /// Returns every tool, keeping the timelines of tools that play with bindings.
    void ReturnTools();
    void ReturnLocks();
    void ListenTutorial(bool listen);
    /// The shown levels clamped to the department's tables, warned once.
    DeptData ClampToTables(const DeptData& data);
    bool IsPairRoom() const;

    /// Marks a department made live by a derived start.
    void MarkLive() { _inited = true; }

    void SetModelId(std::string modelId) { _modelId = std::move(modelId); }

private:
    struct SlotTimelineComponentCollect
    {
        std::vector<engine::Ref<engine::Object>> lstComponent;
        double timePlayableDirector = 0.0;
    };

    void UpdateNotifyUnlockAvailable();

    DeptData _momentData{-2, -2, -2, -2, -2};
    DeptData _getMomentData;
    engine::Ref<VEvent> _actionShowTutorialArrow;
    engine::Ref<VEvent> _actionCameraFollow;
    engine::Ref<VEvent> _refreshEvent;
    std::string _slotPrefabId;
    std::string _modelId;
    int _frequency_notifyUnlockAvailable = kFrequencyNotifyUnlockAvailable;
    int _counter_notifyUnlockAvailable = -1;
    std::optional<Money> _unlockMoney;
    bool _unlockMoneyFetched = false;
    std::vector<SlotTimelineComponentCollect> _keptTimelines;
    bool _inited = false;
    bool _lineBuilt = false;
    bool _warnedClamp = false;
};

} // namespace game
