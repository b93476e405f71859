#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine
{
class Animator;
class AnimatorController;
class Node;
class PlayableDirector;
} // namespace engine

namespace game
{

class DynamicBindings;
class PrefabModule;
class VisualState;

/// One training tool on a hired slot: its animator, its looks and the places where a pair trains and
/// waits. Every part is an optional element of the tool's template; a missing one disables its feature.
class SlotInterface
{
public:
    engine::Ref<PrefabModule> m_module;
    engine::Ref<engine::Animator> animator;
    /// Renderers of the elements "meshRenderer" and "spriteRenderer" (textured planes here).
    std::vector<engine::Ref<engine::Behaviour>> meshRenderers;
    std::vector<engine::Ref<engine::Behaviour>> spriteRenderers;
    engine::Ref<VisualState> vsStateTool;
    engine::Ref<engine::Node> customRotate;
    engine::Ref<engine::PlayableDirector> m_playableDirector;
    engine::Ref<DynamicBindings> m_dynamicBindings;
    engine::Ref<engine::Node> m_positionOne;
    engine::Ref<engine::Node> m_positionTwo;
    engine::Ref<engine::Node> m_positionOneWait;
    engine::Ref<engine::Node> m_positionTwoWait;

    /// Looks the parts up, gives the animator `controller` and shows the idle look.
    SlotInterface(PrefabModule& module, engine::AnimatorController* controller);

    /// Plays the training pose `stateHash` from its start; nothing when it already plays.
    void PlayAnim(int stateHash);
    void StopAnim();

    bool IsPlaying() const { return _lastStateHash != -1; }

    /// World positions of the pair places; the zero vector when missing.
    engine::Vector3 GetPositionOne() const;
    engine::Vector3 GetPositionWaitOne() const;
    engine::Vector3 GetPositionTwo() const;
    engine::Vector3 GetPositionWaitTwo() const;
    /// World rotations of the pair places; identity when missing.
    engine::Quaternion GetRotationOne() const;
    engine::Quaternion GetRotationTwo() const;

private:
    engine::Vector3 _defaultPositionRotate{0.0f};
    int _lastStateHash = -1;
};

} // namespace game
