#pragma once

#include "DeptBase.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "gamedata/UserInfo.h"

#include <string>

namespace engine
{
class Animator;

namespace ui
{
class WorldText;
}
} // namespace engine

namespace game
{

/// One check-in counter on its spot by the door: a department with a single service place. Bought, it
/// shows the model of its level with its number painted on it, keeps the line of customers checking in
/// and swings its gate open after each check-in. Not bought, it shows a building site.
///
///     counter.LoadUnderConstruction(index);   // not bought
///     counter.Init(index, data, index);       // bought: label index + 1
///     counter.UpdateInfoDataCheckIn(data);    // a level bought later
///     counter.PlayOpenAnimation();            // a customer has paid
class CheckInCounter : public DeptBase
{
public:
    static constexpr const char* kUnderConstructionId = "checkin_under_construction";
    static constexpr const char* kWaitStand = "positionRight";
    /// Seconds the gate stays open after a check-in.
    static constexpr float kCloseDelay = 0.5f;

    /// The level shown; -1 before the first model.
    CheckInData currentData{-1};
    engine::Ref<engine::ui::WorldText> labelCheckInCounter;
    int m_indexCheckInCounterInSave = -1;
    engine::Ref<engine::Animator> m_animator;

    // --- Set-up and levels ---
    /// Makes a bought counter live: its model, its line with one service place, its label.
    void Init(int indexShop, const CheckInData& data, int label);
    /// Follows a level change; true when the model was reloaded.
    bool UpdateInfoDataCheckIn(const CheckInData& data);
    /// A counter not bought yet: its index and the building site.
    void LoadUnderConstruction(int indexDept);

    /// The counters follow their manager, not the department refresh.
    void RefreshDept() override {}

    void ReloadModelDept() override;
    void
    GenerateArrWaitStand(const std::string& customerStandId, PrefabModule* customerStandModule, int nStaff) override;

    // --- The gate ---
    void PlayOpenAnimation();
    void PlayCloseAnimation();
    void ClearRoutinePlayCloseAnimation();
    /// The gate animator's `isOpen`; false without a model.
    bool IsGateOpen() const;

    // --- Panel ---
    void HandleShowUI() override;

    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<CheckInCounter>& type);

private:
    engine::Routine CloseLater();
    /// `data` with its level clamped to the counter table, warned once.
    CheckInData ClampToTable(const CheckInData& data);
    void ShowLabel();

    engine::RoutineHandle _routinePlayCloseAnimation;
    bool _warnedClamp = false;
};

} // namespace game
