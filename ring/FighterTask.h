#pragma once

#include "BoxingRingManager.h"
#include "FighterController.h"
#include "engine/bt/Task.h"
#include "engine/bt/TaskType.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

#include <array>
#include <string_view>

namespace game
{

/// What every ring task shares: its fighter's controller, taken from the tree's node the first time the
/// task starts, and the manager behind it.
template <class Base, class Controller>
class FighterTask : public Base
{
protected:
    Controller* Fighter()
    {
        if (!_fighter)
        {
            _fighter = this->GetNode().template GetComponent<Controller>();
        }
        return _fighter.Get();
    }

    BoxingRingManager* Manager()
    {
        Controller* fighter = Fighter();
        return fighter ? fighter->m_boxingRingManager.Get() : nullptr;
    }

private:
    engine::Ref<Controller> _fighter;
};

/// The fighter's walk has ended: arrived, ended short at the mesh's nearest point to a target off it, or
/// the agent is switched off (it walks nowhere).
bool Stopped(FighterController& fighter);

/// Switches the fighter's agent on or off; nothing without one.
void SetAgentEnabled(FighterController& fighter, bool enabled);

/// One step of closing in on `target`: farther than `reach`, the fighter walks there (the walk pose once,
/// `idle` remembering which pose it holds) and the answer is false; within it, the agent stops and is
/// switched off, the fighter takes the fighting pose and the answer is true. `distance` is what was left.
bool CloseIn(FighterController& fighter, engine::Vector3 target, float reach, bool& idle, float& distance);

/// What a punch of the duel costs in time: its base pause, lengthened as the stamina runs low.
struct PunchPause
{
    static constexpr float kJabBase = 0.12654f;
    static constexpr float kCrossLeftBase = 0.08325f;
    static constexpr float kCrossRightBase = 0.38295f;
    static constexpr float kHookBase = 0.11655f;

    /// Plays punch `kind` (FighterController::kJab, kCrossLeft, kCrossRight, any other the hook) on
    /// `fighter`; answers its base pause.
    static float Throw(FighterController& fighter, int kind);

    /// max((1 - stamina) x bar + base, base).
    static float After(float base, float stamina, float bar);
};

/// One row of the jump into the ring: the state played, the flight time and the arc's height.
struct RingJump
{
    std::string_view state;
    float timeOfFlight;
    float customHeight;
};

/// The six ways a fighter jumps over the ropes, picked at random.
inline constexpr std::array<RingJump, 6> kRingJumps{{
    {"Jumping_2", 1.15f, 0.8f},
    {"Jump2", 1.0f, 0.8f},
    {"Big Jump", 0.85f, 0.8f},
    {"Jumping Over Into Combat", 0.9166667f, 0.4f},
    {"Jumping", 0.6166667f, 0.8f},
    {"Jumping_1", 0.8f, 0.8f},
}};

/// The bearing in degrees (0..360) of `from` seen from `centre`: the 3D angle to +x, mirrored to
/// 360 - e when the 3D angle to +z exceeds 90; 0 (the +x side) when the two are within 0.00001.
float RingBearing(engine::Vector3 centre, engine::Vector3 from);

/// `centre` moved by `radius` along the bearing `degrees` in the ground plane.
engine::Vector3 RingPoint(engine::Vector3 centre, float degrees, float radius);

/// Registers the ring's task types.
void RegisterRingTasks(engine::Engine& engine);

} // namespace game
