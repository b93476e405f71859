#pragma once

#include "engine/anim/ClipPlayback.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine
{

/// A stretch of an animation track: from `start` for `duration` seconds the bound animator plays `state`.
struct TimelineClip
{
    float start = 0.0f;
    float duration = 1.0f;
    std::string state;

    static void Describe(TypeBuilder<TimelineClip>& type);
};

/// One output of a timeline. Its binding (the object it drives) lives on the director, by track index.
struct TimelineTrack
{
    std::string name;
    std::vector<TimelineClip> clips;

    static void Describe(TypeBuilder<TimelineTrack>& type);
};

/// A named slot of the timeline that a scene fills with an object.
struct ExposedReference
{
    std::string name;
    Ref<Object> value;

    static void Describe(TypeBuilder<ExposedReference>& type);
};

enum class DirectorWrapMode
{
    /// Stops at the end and holds the last time.
    Hold = 0,
    Loop = 1,
    /// Stops at the end and goes back to time 0.
    None = 2,
};

/// A timeline stand-in: tracks bound to objects, a clock with `time`, Play, Pause and Stop. An animation
/// track's clips play their state (from its start) on the bound animator, or the animator of the bound
/// node, when the clock reaches them. It advances in the animation phase on scaled time while enabled.
///
///     director.SetGenericBinding(0, customerAnimator);
///     director.SetTime(0.0);
///     director.Play();
class PlayableDirector : public Behaviour
{
public:
    // --- Authored fields ---
    std::vector<TimelineTrack> tracks;
    /// The object of each track, by index (shorter lists leave the rest unbound).
    std::vector<Ref<Object>> bindings;
    std::vector<ExposedReference> references;
    /// Seconds.
    double duration = 1.0;
    DirectorWrapMode wrapMode = DirectorWrapMode::Hold;
    bool playOnAwake = false;

    static void Describe(TypeBuilder<PlayableDirector>& type);

    // --- Playing ---
    /// Starts or resumes from the current time; the clip of each track that covers it plays at once.
    void Play();
    void Pause();
    /// Stops and goes back to time 0.
    void Stop();

    bool IsPlaying() const { return _playing; }

    /// Seconds into the timeline (within one pass when looping).
    double GetTime() const;
    /// Moves the clock without firing the clips in between.
    void SetTime(double seconds);

    // --- Tracks and bindings ---
    size_t GetTrackCount() const { return tracks.size(); }

    /// The index of the track named so, or -1.
    int FindTrack(std::string_view trackName) const;
    Object* GetGenericBinding(int track) const;
    /// False for a track index that does not exist.
    bool SetGenericBinding(int track, Object* target);
    bool SetGenericBinding(std::string_view trackName, Object* target);
    Object* GetReferenceValue(std::string_view name, bool* isValid = nullptr) const;
    void SetReferenceValue(std::string_view name, Object* value);
    void ClearReferenceValue(std::string_view name);

    /// One step of `seconds`; the animation phase calls it.
    void Advance(float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    void PlayClip(int track, const TimelineClip& timelineClip, float normalizedTime);
    void PlayCoveringClips();
    bool PlayClipAt(int track, double from, double to, unsigned generation);

    ClipPlayback _clock;
    bool _playing = false;
    unsigned _generation = 0;
};

} // namespace engine
