/*
 * Exercises a NavMeshAgentMoveSimple from a scene object. Start prepares the mover, a debug button
 * sends it to the target, and Update polls its stop test. Each step looks the mover up through its
 * reference again and does nothing when it is unset.
 */
#pragma once

#include "DevButtons.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "gym/NavMeshAgentMoveSimple.h"

namespace game
{

/// Drives a plain mover: started with the scene, `StartMoveToTarget` walks it to `targetMove`, and
/// `agentIsStop` holds its stop test every frame.
class DravikTest : public engine::Behaviour
{
public:
    engine::Ref<NavMeshAgentMoveSimple> agentMove;
    engine::Ref<engine::Node> targetMove;
    // Not described as a field, since Update overwrites it each frame; without a mover it keeps
    // its last value.
    bool agentIsStop = false;

    static void Describe(engine::TypeBuilder<DravikTest>& type)
    {
        type.Field("agentMove", &DravikTest::agentMove).Field("targetMove", &DravikTest::targetMove);
    }

    void Start() override
    {
        if (NavMeshAgentMoveSimple* mover = agentMove.Get())
        {
            mover->StartComponent();
        }
    }

    void StartMoveToTarget()
    {
        NavMeshAgentMoveSimple* mover = agentMove.Get();
        if (mover != nullptr && targetMove)
        {
            // The position is read once per press, so a target that moves later is not followed.
            mover->MoveToTarget(targetMove->GetPosition());
        }
    }

    void Update() override
    {
        if (NavMeshAgentMoveSimple* mover = agentMove.Get())
        {
            agentIsStop = mover->CheckAgentStopMove();
        }
    }

    void OnEnable() override
    {
        // The button captures this, so OnDisable has to take it out of the panel again.
        _buttons.Add(*this, "DravikTest", {{"StartMoveToTarget", [this] { StartMoveToTarget(); }}});
    }

    void OnDisable() override { _buttons.Remove(); }

private:
    DevButtons _buttons;
};

} // namespace game
