/*
 * Switches one training tool between an idle look and a playing pose, and reports where its pair
 * trains and waits. The constructor looks the parts up once; afterwards a null part is skipped.
 * `_lastStateHash` ties play and stop together: PlayAnim stores the pose there, StopAnim puts -1
 * back, and a request for the pose already stored ends at once. With a controller present,
 * `customRotate` sits at the local origin while a pose plays and returns to its template position
 * when it stops.
 */
#include "SlotInterface.h"

#include "engine/anim/Animator.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/core/Node.h"
#include "framework/PrefabModule.h"
#include "framework/VisualState.h"
#include "presentation/DynamicBindings.h"

namespace game
{
namespace
{

// Components that fail the cast to Behaviour are left out; a lookup without a result gives an
// empty list.
std::vector<engine::Ref<engine::Behaviour>> Renderers(PrefabModule& module, const char* id)
{
    std::vector<engine::Ref<engine::Behaviour>> found;
    if (auto parts = module.GetElementsT<engine::Component>(id, false))
    {
        for (engine::Component* part : *parts)
        {
            if (auto* renderer = dynamic_cast<engine::Behaviour*>(part))
            {
                found.emplace_back(renderer);
            }
        }
    }
    return found;
}

engine::Vector3 PositionOf(const engine::Ref<engine::Node>& place)
{
    return place ? place->GetPosition() : engine::Vector3(0.0f);
}

engine::Quaternion RotationOf(const engine::Ref<engine::Node>& place)
{
    return place ? place->GetRotation() : engine::math::Identity();
}

} // namespace

SlotInterface::SlotInterface(PrefabModule& module, engine::AnimatorController* controller)
    : m_module(&module)
    , animator(module.GetElementT<engine::Animator>("animator", false))
    , meshRenderers(Renderers(module, "meshRenderer"))
    , spriteRenderers(Renderers(module, "spriteRenderer"))
    , vsStateTool(module.GetElementT<VisualState>("vsStateTool", false))
    , customRotate(module.GetElementT<engine::Node>("rotate", false))
    , m_playableDirector(module.GetElementT<engine::PlayableDirector>("playableDirector", false))
    , m_dynamicBindings(module.GetElementT<DynamicBindings>("dynamicBindings", false))
    , m_positionOne(module.GetElementT<engine::Node>("positionOne", false))
    , m_positionTwo(module.GetElementT<engine::Node>("positionTwo", false))
    , m_positionOneWait(module.GetElementT<engine::Node>("positionOneWait", false))
    , m_positionTwoWait(module.GetElementT<engine::Node>("positionTwoWait", false))
{
    if (engine::Node* rotate = customRotate.Get())
    {
        // Taken before a pose can move the node, because StopAnim puts it back here.
        _defaultPositionRotate = rotate->GetLocalPosition();
    }
    if (engine::Animator* tool = animator.Get())
    {
        tool->SetController(controller);
    }
    if (VisualState* look = vsStateTool.Get())
    {
        look->SetState(0, true);
    }
}

void SlotInterface::PlayAnim(int stateHash)
{
    if (stateHash == _lastStateHash)
    {
        return;
    }
    // Back to idle first, so a change from one pose to another starts from the same state.
    // StopAnim also writes -1 into `_lastStateHash`, which is why the new hash is stored after
    // this call.
    StopAnim();
    engine::Animator* tool = animator.Get();
    if (tool)
    {
        tool->GetNode().SetLocalScale(engine::Vector3(1.0f));
    }
    if (VisualState* look = vsStateTool.Get())
    {
        look->SetState(1, true);
    }
    // Stored even when there is no animator or controller: IsPlaying then still reports true and
    // the state look alone shows the training.
    _lastStateHash = stateHash;
    if (tool && tool->HasController())
    {
        tool->SetEnabled(true);
        tool->Play(stateHash, 0, 0.0f);
        if (engine::Node* rotate = customRotate.Get())
        {
            rotate->SetLocalPosition(engine::Vector3(0.0f));
        }
    }
}

void SlotInterface::StopAnim()
{
    if (VisualState* look = vsStateTool.Get())
    {
        look->SetState(0, true);
    }
    _lastStateHash = -1;
    engine::Animator* tool = animator.Get();
    if (tool && tool->HasController())
    {
        // Same condition as in PlayAnim, so the node is moved back just where it could have been
        // moved away.
        tool->SetEnabled(false);
        if (engine::Node* rotate = customRotate.Get())
        {
            rotate->SetLocalPosition(_defaultPositionRotate);
        }
    }
}

engine::Vector3 SlotInterface::GetPositionOne() const
{
    return PositionOf(m_positionOne);
}

engine::Vector3 SlotInterface::GetPositionWaitOne() const
{
    return PositionOf(m_positionOneWait);
}

engine::Vector3 SlotInterface::GetPositionTwo() const
{
    return PositionOf(m_positionTwo);
}

engine::Vector3 SlotInterface::GetPositionWaitTwo() const
{
    return PositionOf(m_positionTwoWait);
}

engine::Quaternion SlotInterface::GetRotationOne() const
{
    return RotationOf(m_positionOne);
}

engine::Quaternion SlotInterface::GetRotationTwo() const
{
    return RotationOf(m_positionTwo);
}

} // namespace game
