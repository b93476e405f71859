/*
 * Plays one clip at a time from a component's list, with an optional fade from the pose held when
 * the clip was started. Awake binds the curves, and enabling registers the component with the
 * AnimationSystem. Each Advance moves the clock, delivers the events passed, poses the node tree
 * and stops a finished clip, in that order. Play and Stop raise a generation counter, by which a
 * running Advance notices that an event receiver changed the playback.
 */
#include "engine/anim/LegacyAnimation.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine
{

void AnimationClip::Describe(TypeBuilder<AnimationClip>& type)
{
    type.Field("name", &AnimationClip::name)
        .Field("length", &AnimationClip::length)
        .Field("loop", &AnimationClip::loop)
        .Field("events", &AnimationClip::events)
        .Field("curves", &AnimationClip::curves);
}

void LegacyAnimation::Describe(TypeBuilder<LegacyAnimation>& type)
{
    type.Field("clips", &LegacyAnimation::clips)
        .Field("clip", &LegacyAnimation::clip)
        .Field("playAutomatically", &LegacyAnimation::playAutomatically)
        .Field("wrapMode", &LegacyAnimation::wrapMode)
        .Field("cullingType", &LegacyAnimation::cullingType)
        .Field("animatePhysics", &LegacyAnimation::animatePhysics);
}

void LegacyAnimation::Awake()
{
    // From here on AddClip rebinds at once; clips added earlier are simply stored and bound by the
    // call below.
    _awake = true;
    BindCurves();
}

void LegacyAnimation::BindCurves()
{
    std::vector<const std::vector<AnimationCurve>*> lists;
    std::vector<std::string> problems;
    std::string where = "node '" + GetNode().GetPath() + "': LegacyAnimation clip '";
    for (AnimationClip& each : clips)
    {
        PrepareCurves(each.curves, each.length, where + each.name + "'", problems);
        // One entry per clip in list order, so the index in `_playing` also serves as the clip
        // number for `_curves`. The pointers are used only during the Bind call below.
        lists.push_back(&each.curves);
    }
    for (const std::string& problem : problems)
    {
        Log::Error(problem);
    }
    _curves.Bind(GetNode(), lists, GetEngine().GetTypes(), [this, where](size_t index) {
        return where + clips[index].name + "'";
    });
    // Binding again can renumber the channels, and `_fadeFrom` is laid out by the old numbers, so
    // a running fade ends here.
    _fadeLength = 0.0f;
}

void LegacyAnimation::OnEnable()
{
    GetEngine().GetService<AnimationSystem>().Register(*this);
    // A clip that was only paused by disabling the component goes on from its time instead of
    // starting over.
    if (playAutomatically && !IsPlaying())
    {
        Play();
    }
}

void LegacyAnimation::OnDisable()
{
    // A disabled component pauses; a deactivated node stops its clip.
    if (!GetNode().IsActiveInHierarchy())
    {
        Stop();
    }
    if (AnimationSystem* system = GetEngine().FindService<AnimationSystem>())
    {
        system->Unregister(*this);
    }
}

// The first clip of that name wins. The pointer leads into `clips`, so it holds only until the
// list changes.
const AnimationClip* LegacyAnimation::GetClip(std::string_view clipName) const
{
    for (const AnimationClip& candidate : clips)
    {
        if (candidate.name == clipName)
        {
            return &candidate;
        }
    }
    return nullptr;
}

void LegacyAnimation::AddClip(AnimationClip added)
{
    // Replacing by name keeps indices of a playing clip stable only when the name is new.
    for (AnimationClip& existing : clips)
    {
        if (existing.name == added.name)
        {
            // The clip keeps its index, and neither the clock nor the generation is touched, so a
            // playing clip carries on at its present time with the new content.
            existing = std::move(added);
            if (_awake)
            {
                BindCurves();
            }
            return;
        }
    }
    clips.push_back(std::move(added));
    if (_awake)
    {
        BindCurves();
    }
}

// Playing the current clip again restarts it, and events at time 0 fire on the next step. An
// unknown name changes nothing, so the present clip plays on.
bool LegacyAnimation::Play(std::string_view clipName)
{
    for (size_t i = 0; i < clips.size(); ++i)
    {
        if (clips[i].name == clipName)
        {
            _playing = static_cast<int>(i);
            _clock.Reset();
            _fadeLength = 0.0f;
            ++_generation;
            return true;
        }
    }
    return false;
}

bool LegacyAnimation::CrossFade(std::string_view clipName, float fadeLength)
{
    // Checked before anything is touched, so a failed call leaves the current clip and its fade as
    // they were.
    if (!GetClip(clipName))
    {
        return false;
    }
    // The values are taken from the targets themselves, so interrupting a fade starts from the
    // blend reached so far. The old clip does not play on during the fade.
    _curves.Read(_fadeFrom);
    Play(clipName);
    // Must follow Play, which clears the fade length. Zero or less switches at once.
    if (fadeLength > 0.0f)
    {
        _fadeLength = fadeLength;
        _fadeElapsed = 0.0f;
    }
    return true;
}

// With `clip` empty the first clip of the list is played.
bool LegacyAnimation::Play()
{
    if (clip.empty() && !clips.empty())
    {
        return Play(clips.front().name);
    }
    return Play(clip);
}

// No values are written back, so the targets stay in the last pose applied.
void LegacyAnimation::Stop()
{
    _playing = -1;
    _fadeLength = 0.0f;
    _clock.Reset();
    ++_generation;
}

bool LegacyAnimation::IsPlaying(std::string_view clipName) const
{
    return _playing >= 0 && clips[static_cast<size_t>(_playing)].name == clipName;
}

double LegacyAnimation::GetTime() const
{
    return _playing >= 0 ? _clock.GetTime() : 0.0;
}

bool LegacyAnimation::IsLooping(const AnimationClip& played) const
{
    // Once and Loop override the clip's own flag; only Default falls through to it.
    switch (wrapMode)
    {
    case WrapMode::Once:
        return false;
    case WrapMode::Loop:
        return true;
    case WrapMode::Default:
        break;
    }
    return played.loop;
}

bool LegacyAnimation::DeliverEvent(const ClipEvent& event, unsigned generation)
{
    Ref<LegacyAnimation> self(this);
    // `self` is tested first because a receiver may destroy this component, and the other two
    // tests read its members.
    return DeliverClipEvent(
        GetNode(), event, [&] { return self && IsActiveAndEnabled() && generation == _generation; });
}

void LegacyAnimation::Advance(float seconds)
{
    if (_playing < 0 || !IsActiveAndEnabled())
    {
        return;
    }
    const AnimationClip& played = clips[static_cast<size_t>(_playing)];
    // Loop and length are taken before any event fires: a receiver that calls AddClip may make the
    // vector reallocate, after which `played` no longer refers to a clip.
    bool loop = IsLooping(played);
    double length = played.length;
    // Copied (free when empty): a receiver may change the clip list.
    std::vector<ClipEvent> events = played.events;
    unsigned generation = _generation;
    _clock.Advance(seconds, length, loop, events, [this, generation](const ClipEvent& event) {
        return DeliverEvent(event, generation);
    });
    // If a receiver called Play or Stop, the rest of this step belongs to the old playback; a
    // newly started clip is first posed by a later Advance.
    if (generation != _generation || !IsActiveAndEnabled())
    {
        return;
    }
    _fadeElapsed += seconds;
    ApplyCurves();
    // Tested after posing, so the end pose is still written: with length 2 and the clock at 2.1,
    // the curves are sampled at 2 before the clip stops.
    if (!loop && _clock.GetTime() >= length)
    {
        Stop();
    }
}

void LegacyAnimation::ApplyCurves()
{
    if (_curves.IsEmpty() || _playing < 0)
    {
        return;
    }
    const AnimationClip& played = clips[static_cast<size_t>(_playing)];
    CurveChannels::Pose& pose = _pose;
    // Sample neither sizes the pose nor clears flags, so both happen here; a flag left from an
    // earlier clip would make Apply write stale values.
    pose.driven.assign(_curves.CountChannels(), false);
    pose.values.resize(_curves.CountChannels());
    _curves.Sample(
        static_cast<size_t>(_playing),
        played.curves,
        CurveChannels::ClipTime(_clock.GetTime(), played.length, IsLooping(played)),
        pose);
    if (_fadeLength > 0.0f)
    {
        // With a fade of 0.5 seconds and 0.125 elapsed the weight is 0.25, a quarter of the way to
        // the new clip. Once the time is up, the sampled pose is used as it is.
        if (_fadeElapsed >= _fadeLength)
        {
            _fadeLength = 0.0f;
        }
        else
        {
            // Only what the new clip drives moves; the rest keeps its value.
            _curves.Blend(_fadeFrom, _fadeElapsed / _fadeLength, pose);
        }
    }
    _curves.Apply(pose);
}

} // namespace engine
