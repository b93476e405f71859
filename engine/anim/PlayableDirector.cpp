/*
 * Runs a timeline: one clock moves over the tracks, and a clip that is reached plays its state on
 * the animator resolved from its track's binding. Play, and SetTime while playing, look up the
 * clip covering the current time and enter it partway, whereas Advance fires the clip starts its
 * step reaches; both routes end in PlayClip. Play, Stop and SetTime also bump _generation, which
 * tells an Advance still under way that its result is out of date.
 */
#include "engine/anim/PlayableDirector.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

namespace engine
{

void TimelineClip::Describe(TypeBuilder<TimelineClip>& type)
{
    type.Field("start", &TimelineClip::start)
        .Field("duration", &TimelineClip::duration)
        .Field("state", &TimelineClip::state);
}

void TimelineTrack::Describe(TypeBuilder<TimelineTrack>& type)
{
    type.Field("name", &TimelineTrack::name).Field("clips", &TimelineTrack::clips);
}

void ExposedReference::Describe(TypeBuilder<ExposedReference>& type)
{
    type.Field("name", &ExposedReference::name).Field("value", &ExposedReference::value);
}

void PlayableDirector::Describe(TypeBuilder<PlayableDirector>& type)
{
    type.Field("tracks", &PlayableDirector::tracks)
        .Field("bindings", &PlayableDirector::bindings)
        .Field("references", &PlayableDirector::references)
        .Field("duration", &PlayableDirector::duration)
        .Field("wrapMode", &PlayableDirector::wrapMode)
        .Field("playOnAwake", &PlayableDirector::playOnAwake);
}

void PlayableDirector::OnEnable()
{
    GetEngine().GetService<AnimationSystem>().Register(*this);
    // Disabling leaves _playing set, so a director disabled while running carries on from its
    // clock here instead of being started again.
    if (playOnAwake && !_playing)
    {
        Play();
    }
}

void PlayableDirector::OnDisable()
{
    // The lookup may give null, and then there is nothing to unregister from.
    if (AnimationSystem* system = GetEngine().FindService<AnimationSystem>())
    {
        system->Unregister(*this);
    }
}

// --- Playing ---

void PlayableDirector::Play()
{
    _playing = true;
    ++_generation;
    PlayCoveringClips();
    // The clips starting exactly here have just played.
    _clock.HoldAt(_clock.GetTime());
}

void PlayableDirector::Pause()
{
    _playing = false;
}

void PlayableDirector::Stop()
{
    _playing = false;
    _clock.Reset();
    ++_generation;
}

double PlayableDirector::GetTime() const
{
    double time = _clock.GetTime();
    if (wrapMode == DirectorWrapMode::Loop && duration > 0.0)
    {
        // With a duration of 4, a clock at 9.5 reads as 1.5. The check above keeps a zero duration
        // out of fmod, which would give NaN.
        return std::fmod(time, duration);
    }
    return time;
}

void PlayableDirector::SetTime(double seconds)
{
    // The inner max keeps the upper bound at 0 or more, since std::clamp is undefined when the
    // bounds are reversed.
    _clock.Reset(std::clamp(seconds, 0.0, std::max(0.0, duration)));
    ++_generation;
    if (_playing)
    {
        PlayCoveringClips();
        _clock.HoldAt(_clock.GetTime());
    }
}

void PlayableDirector::PlayCoveringClips()
{
    double now = _clock.GetTime();
    for (size_t track = 0; track < tracks.size(); ++track)
    {
        for (const TimelineClip& timelineClip : tracks[track].clips)
        {
            // The end is exclusive: with clips at 0 to 2 and 2 to 4, time 2 belongs to the second
            // only.
            if (now >= timelineClip.start && now < static_cast<double>(timelineClip.start) + timelineClip.duration)
            {
                // Enters the state as far in as the clock is in the clip: at time 3, a clip
                // starting at 2 and lasting 4 gives 0.25.
                float normalized = timelineClip.duration > 0.0f
                                       ? static_cast<float>((now - timelineClip.start) / timelineClip.duration)
                                       : 0.0f;
                PlayClip(static_cast<int>(track), timelineClip, normalized);
                // One clip per track: where clips overlap, the one listed first wins.
                break;
            }
        }
    }
}

// Accepts a binding to an animator, to a node, or to another component, whose node is then
// searched. An unbound track gives null, which fails every cast, so nothing plays.
void PlayableDirector::PlayClip(int track, const TimelineClip& timelineClip, float normalizedTime)
{
    Object* bound = GetGenericBinding(track);
    Animator* animator = dynamic_cast<Animator*>(bound);
    if (!animator)
    {
        if (auto* node = dynamic_cast<Node*>(bound))
        {
            animator = node->GetComponent<Animator>();
        }
        else if (auto* component = dynamic_cast<Component*>(bound))
        {
            animator = component->GetNode().GetComponent<Animator>();
        }
    }
    if (animator && !timelineClip.state.empty())
    {
        animator->Play(Animator::StringToHash(timelineClip.state), 0, normalizedTime);
    }
}

// --- Tracks and bindings ---

int PlayableDirector::FindTrack(std::string_view trackName) const
{
    for (size_t i = 0; i < tracks.size(); ++i)
    {
        if (tracks[i].name == trackName)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

Object* PlayableDirector::GetGenericBinding(int track) const
{
    if (track < 0 || static_cast<size_t>(track) >= bindings.size())
    {
        return nullptr;
    }
    return bindings[static_cast<size_t>(track)].Get();
}

bool PlayableDirector::SetGenericBinding(int track, Object* target)
{
    if (track < 0 || static_cast<size_t>(track) >= tracks.size())
    {
        return false;
    }
    // The authored list may be shorter than the tracks; growing it leaves the tracks in between
    // unbound.
    if (bindings.size() < tracks.size())
    {
        bindings.resize(tracks.size());
    }
    bindings[static_cast<size_t>(track)] = Ref<Object>(target);
    return true;
}

bool PlayableDirector::SetGenericBinding(std::string_view trackName, Object* target)
{
    // An unknown name becomes -1, which the index overload rejects with false.
    return SetGenericBinding(FindTrack(trackName), target);
}

// isValid tells whether a slot of that name exists, so a slot holding null can be told from a
// missing one.
Object* PlayableDirector::GetReferenceValue(std::string_view name, bool* isValid) const
{
    for (const ExposedReference& reference : references)
    {
        if (reference.name == name)
        {
            if (isValid)
            {
                *isValid = true;
            }
            return reference.value.Get();
        }
    }
    if (isValid)
    {
        *isValid = false;
    }
    return nullptr;
}

void PlayableDirector::SetReferenceValue(std::string_view name, Object* value)
{
    for (ExposedReference& reference : references)
    {
        if (reference.name == name)
        {
            reference.value = Ref<Object>(value);
            return;
        }
    }
    references.push_back({std::string(name), Ref<Object>(value)});
}

void PlayableDirector::ClearReferenceValue(std::string_view name)
{
    // Removes every slot of that name, while the getter and setter stop at the first.
    std::erase_if(references, [name](const ExposedReference& reference) { return reference.name == name; });
}

// --- Advancing ---

void PlayableDirector::Advance(float seconds)
{
    if (!_playing || !IsActiveAndEnabled())
    {
        return;
    }
    bool loop = wrapMode == DirectorWrapMode::Loop;
    // Playing a clip may call back into this director or destroy it, so the generation and a Ref
    // to itself are taken before anything is fired.
    unsigned generation = _generation;
    Ref<PlayableDirector> self(this);
    // Every track steps a copy of the same clock, so all see the same stretch of time.
    ClipPlayback before = _clock;
    ClipPlayback after = _clock;
    for (size_t track = 0; track < tracks.size(); ++track)
    {
        // The starts are copied out of the track, with the state carried as the event's parameter.
        std::vector<ClipEvent> starts;
        for (const TimelineClip& timelineClip : tracks[track].clips)
        {
            starts.push_back({timelineClip.start, "Play", timelineClip.state});
        }
        // Clips may be authored in any order; the stable sort keeps those with equal starts in
        // their listed order.
        std::stable_sort(
            starts.begin(), starts.end(), [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
        ClipPlayback trackClock = before;
        trackClock.Advance(seconds, duration, loop, starts, [&](const ClipEvent& start) {
            // PlayClip reads only the state of this temporary clip, so its zero duration has no
            // effect; a clip reached by the clock starts from its beginning.
            PlayClip(static_cast<int>(track), {start.time, 0.0f, start.parameter}, 0.0f);
            // The Ref is tested first, so _generation is not read from a destroyed director.
            return self && generation == _generation;
        });
        if (!self || generation != _generation)
        {
            // Leaves _clock unwritten, so a position set by Stop or SetTime during the callback
            // survives.
            return;
        }
        after = trackClock;
    }
    if (tracks.empty())
    {
        // Without tracks no copy was stepped above, so the clock is advanced here with no events.
        after.Advance(seconds, duration, loop, {}, [](const ClipEvent&) { return true; });
    }
    _clock = after;
    if (!loop && _clock.GetTime() >= duration)
    {
        if (wrapMode == DirectorWrapMode::None)
        {
            Stop();
        }
        else
        {
            _clock.HoldAt(duration);
        }
    }
}

} // namespace engine
