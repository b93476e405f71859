#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/CurveBinding.h"

#include <functional>
#include <string>
#include <vector>

namespace engine
{

class Node;
class TypeRegistry;

/// The curves of a set of clips (an animator's states, a legacy animation's clips) bound to one node
/// tree: one channel per distinct target, shared by every clip that drives it. Bound once, when the
/// player meets its tree, so a path that names no node is reported then, with the clip, and never
/// looked up again.
class CurveChannels
{
public:
    /// One value per channel, and whether a sampled clip drives it.
    struct Pose
    {
        std::vector<Vector4> values;
        std::vector<bool> driven;
    };

    /// Binds `clips[i]` (the curves of clip i) below `root`. Each curve that cannot be bound logs the
    /// error "`where(i)`: curve 'path' (property): problem" and is left out.
    void Bind(
        Node& root,
        const std::vector<const std::vector<AnimationCurve>*>& clips,
        const TypeRegistry& types,
        const std::function<std::string(size_t clip)>& where);

    void Clear();

    bool IsEmpty() const { return _channels.empty(); }

    size_t CountChannels() const { return _channels.size(); }

    /// Every channel's value now (driven: false), into `pose` (its storage is reused).
    void Read(Pose& pose) const;
    /// Writes clip `clip`'s curves (`curves`, as bound) at `time` seconds of the clip into `pose`.
    void Sample(size_t clip, const std::vector<AnimationCurve>& curves, double time, Pose& pose) const;
    /// Each channel blended from `from` towards `to` by `weight` (0..1), into `to`.
    void Blend(const Pose& from, float weight, Pose& to) const;
    /// Writes the driven channels of `pose` (all of them with `all`).
    void Apply(const Pose& pose, bool all = false) const;

    /// The channels clip `clip` drives, each once, in the order its curves name them.
    const std::vector<int>& DrivenBy(size_t clip) const;
    /// Writes clip `clip`'s curves at `time` straight to their targets. With `movingOnly` the curves
    /// whose keys all hold one value are skipped: they still hold what an earlier write gave them.
    void ApplyClip(size_t clip, const std::vector<AnimationCurve>& curves, double time, bool movingOnly) const;

    /// One channel's value: written, or blended from `from` towards `to` by `weight` (0..1).
    void Write(size_t channel, const Vector4& value) const { _channels[channel].Write(value); }

    Vector4 Blend(size_t channel, const Vector4& from, const Vector4& to, float weight) const
    {
        return _channels[channel].Blend(from, to, weight);
    }

    /// A clip's time for sampling: looping clips wrap, others hold their end.
    static double ClipTime(double time, double length, bool loop);

private:
    std::vector<CurveBinding> _channels;
    /// Per clip, per curve: its channel, or -1 when it could not be bound.
    std::vector<std::vector<int>> _clipChannels;
    /// Per clip: its distinct channels.
    std::vector<std::vector<int>> _clipDriven;

    /// A bound curve and its channel.
    struct Track
    {
        int curve = 0;
        int channel = 0;
    };

    /// Each clip's tracks in `_tracks`: [begin, moving) change over the clip, [moving, end) hold one
    /// value. One array for all clips, so a step reads its tracks from one place.
    struct ClipTracks
    {
        int begin = 0;
        int moving = 0;
        int end = 0;
    };

    std::vector<Track> _tracks;
    std::vector<ClipTracks> _clipTracks;
};

} // namespace engine
