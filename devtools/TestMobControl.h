#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/nav/NavMeshAgent.h"
#include "gym/NavMeshAgentMoveSimple.h"

namespace game
{

/// Adds a plain mover with its agent to its own object when the scene starts; `MoveTo` forwards to it.
class TestMobControl : public engine::Behaviour
{
public:
    engine::Ref<engine::NavMeshAgent> agent;

    static void Describe(engine::TypeBuilder<TestMobControl>& type) { type.Field("agent", &TestMobControl::agent); }

    void Start() override
    {
        auto& mover = GetNode().AddComponent<NavMeshAgentMoveSimple>();
        mover.agent = agent;
        mover.StartComponent();
        _mover = engine::Ref<NavMeshAgentMoveSimple>(&mover);
    }

    void MoveTo(engine::Vector3 target)
    {
        if (NavMeshAgentMoveSimple* mover = _mover.Get())
        {
            mover->MoveToTarget(target);
        }
    }

    NavMeshAgentMoveSimple* GetMover() const { return _mover.Get(); }

private:
    engine::Ref<NavMeshAgentMoveSimple> _mover;
};

} // namespace game
