#pragma once

#include "engine/anim/ClipEvent.h"
#include "engine/anim/ClipPlayback.h"
#include "engine/anim/CurveChannels.h"
#include "engine/core/Behaviour.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine
{

enum class WrapMode
{
    /// Each clip's own `loop` flag decides.
    Default = 0,
    Once = 1,
    Loop = 2,
};

enum class AnimationCullingType
{
    AlwaysAnimate = 0,
    BasedOnRenderers = 1,
};

/// A clip of a legacy animation: a named length of time with events and curves.
struct AnimationClip
{
    std::string name;
    float length = 1.0f;
    bool loop = false;
    std::vector<ClipEvent> events;
    std::vector<AnimationCurve> curves;

    static void Describe(TypeBuilder<AnimationClip>& type);
};

/// A list of clips played by name, one at a time. Clip events go to the node's ClipEventReceiver
/// components; a clip played once stops at its end (after the events there). It advances in the
/// animation phase on scaled time while enabled and active.
///
/// The playing clip's curves pose the node's tree; what no playing clip drives keeps its value, so a
/// door opened by "Locker_Open" stays open until "Locker_Close" moves it. CrossFade blends from the
/// values at the moment it is called to the new clip's curves.
///
///     animation.wrapMode = WrapMode::Once;
///     animation.Play("Locker_Open");   // stops the other clips
class LegacyAnimation : public Behaviour
{
public:
    // --- Authored fields ---
    std::vector<AnimationClip> clips;
    /// The clip Play() without a name plays.
    std::string clip;
    bool playAutomatically = false;
    /// Overrides the clips' own loop flags unless Default.
    WrapMode wrapMode = WrapMode::Default;
    /// Kept for the callers that set it; nothing here is culled.
    AnimationCullingType cullingType = AnimationCullingType::AlwaysAnimate;
    bool animatePhysics = false;

    static void Describe(TypeBuilder<LegacyAnimation>& type);

    /// Plays the named clip from its start, stopping every other one; false (and nothing changes) when
    /// there is no clip of that name.
    bool Play(std::string_view clipName);
    /// Plays `clip`.
    bool Play();
    /// Plays the named clip from its start, blending its curves in linearly over `fadeLength` seconds.
    bool CrossFade(std::string_view clipName, float fadeLength = 0.3f);
    void Stop();

    bool IsPlaying() const { return _playing >= 0; }

    bool IsPlaying(std::string_view clipName) const;
    const AnimationClip* GetClip(std::string_view clipName) const;
    /// Seconds into the playing clip (0 when none plays).
    double GetTime() const;
    void AddClip(AnimationClip added);

    /// One step of `seconds`; the animation phase calls it.
    void Advance(float seconds);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool IsLooping(const AnimationClip& played) const;
    bool DeliverEvent(const ClipEvent& event, unsigned generation);
    /// Readies and binds every clip's curves to this node's tree, logging what cannot be bound.
    void BindCurves();
    void ApplyCurves();

    int _playing = -1;
    ClipPlayback _clock;
    unsigned _generation = 0;
    bool _playedAutomatically = false;
    bool _awake = false;
    CurveChannels _curves;
    /// A running cross-fade: the values it started from, its length and how far it is.
    CurveChannels::Pose _fadeFrom;
    /// The step's pose, kept so a step allocates nothing.
    CurveChannels::Pose _pose;
    float _fadeLength = 0.0f;
    float _fadeElapsed = 0.0f;
};

} // namespace engine
