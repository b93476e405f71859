/*
 * Binds the curves of several clips to shared channels and moves values between clips, poses and
 * the node tree. Bind gives each distinct target one channel and builds two views of it: a channel
 * per curve, used by Sample, and a compact track list, used by ApplyClip. A player can take the
 * pose route (Read or Sample, then Blend, then Apply) or write one clip directly with ApplyClip.
 * Poses are indexed by channel, so they fit only the binding they were made for.
 */
#include "engine/anim/CurveChannels.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine
{

void CurveChannels::Bind(
    Node& root,
    const std::vector<const std::vector<AnimationCurve>*>& clips,
    const TypeRegistry& types,
    const std::function<std::string(size_t clip)>& where)
{
    Clear();
    _clipChannels.resize(clips.size());
    _clipDriven.resize(clips.size());
    _clipTracks.resize(clips.size());
    for (size_t clip = 0; clip < clips.size(); ++clip)
    {
        // A null list keeps its clip number but gets no channels and an empty track range.
        if (!clips[clip])
        {
            continue;
        }
        for (const AnimationCurve& curve : *clips[clip])
        {
            CurveBinding binding;
            std::string problem;
            if (!curve.IsReady())
            {
                // Its format was refused (and reported) when it was read.
                _clipChannels[clip].push_back(-1);
                continue;
            }
            if (!binding.Bind(root, curve, types, &problem))
            {
                Log::Error(where(clip) + ": curve " + curve.Label() + ": " + problem);
                // The placeholder keeps this list parallel to the clip's curves, since Sample and
                // the track passes below use one index for both.
                _clipChannels[clip].push_back(-1);
                continue;
            }
            auto same = std::find_if(_channels.begin(), _channels.end(), [&binding](const CurveBinding& channel) {
                return channel.SameTarget(binding);
            });
            if (same == _channels.end())
            {
                _channels.push_back(binding);
                // push_back may move the storage and invalidate iterators, so this one is taken
                // afresh before the index is computed from it.
                same = _channels.end() - 1;
            }
            const int channel = static_cast<int>(same - _channels.begin());
            _clipChannels[clip].push_back(channel);
            std::vector<int>& driven = _clipDriven[clip];
            if (std::find(driven.begin(), driven.end(), channel) == driven.end())
            {
                driven.push_back(channel);
            }
        }
        // A constant curve needs writing once, unless another curve of the clip writes its channel too.
        const std::vector<int>& channels = _clipChannels[clip];
        // Curves sharing a channel all count as moving, even constant ones. Otherwise a constant
        // curve listed after a moving one would be skipped by a movingOnly write, and the channel
        // would show the wrong curve. Unbound curves must be sorted out before this is called.
        auto moving = [&](size_t curve) {
            return !(*clips[clip])[curve].IsConstant() ||
                   std::count(channels.begin(), channels.end(), channels[curve]) > 1;
        };
        ClipTracks& range = _clipTracks[clip];
        range.begin = static_cast<int>(_tracks.size());
        // Two passes put the moving tracks first and keep curve order within each group. If only
        // curve 1 of three moves and each has its own channel, the first clip's tracks are 1, 0, 2
        // with begin 0, moving 1 and end 3.
        for (bool movingPass : {true, false})
        {
            for (size_t curve = 0; curve < channels.size(); ++curve)
            {
                if (channels[curve] >= 0 && moving(curve) == movingPass)
                {
                    _tracks.push_back({static_cast<int>(curve), channels[curve]});
                }
            }
            if (movingPass)
            {
                range.moving = static_cast<int>(_tracks.size());
            }
        }
        range.end = static_cast<int>(_tracks.size());
    }
}

void CurveChannels::Clear()
{
    _channels.clear();
    _clipChannels.clear();
    _clipDriven.clear();
    _tracks.clear();
    _clipTracks.clear();
}

void CurveChannels::Read(Pose& pose) const
{
    pose.values.resize(_channels.size());
    for (size_t i = 0; i < _channels.size(); ++i)
    {
        pose.values[i] = _channels[i].Read();
    }
    pose.driven.assign(_channels.size(), false);
}

// The pose must already have one entry per channel, as nothing is resized here. Channels the clip
// does not drive keep their value and flag, and when two curves share a channel the later one
// wins.
void CurveChannels::Sample(size_t clip, const std::vector<AnimationCurve>& curves, double time, Pose& pose) const
{
    if (clip >= _clipChannels.size())
    {
        return;
    }
    const std::vector<int>& channels = _clipChannels[clip];
    // The clip's list may have changed since binding; only the curves bound then are sampled.
    size_t count = std::min(channels.size(), curves.size());
    for (size_t i = 0; i < count; ++i)
    {
        if (channels[i] < 0)
        {
            continue;
        }
        auto channel = static_cast<size_t>(channels[i]);
        pose.values[channel] = curves[i].Evaluate(time);
        pose.driven[channel] = true;
    }
}

// Both poses must come from this binding. Values are blended on every channel, driven or not, and
// a channel counts as driven afterwards if either side drove it.
void CurveChannels::Blend(const Pose& from, float weight, Pose& to) const
{
    for (size_t i = 0; i < _channels.size(); ++i)
    {
        to.values[i] = _channels[i].Blend(from.values[i], to.values[i], weight);
        to.driven[i] = to.driven[i] || from.driven[i];
    }
}

void CurveChannels::Apply(const Pose& pose, bool all) const
{
    for (size_t i = 0; i < _channels.size(); ++i)
    {
        if (all || pose.driven[i])
        {
            _channels[i].Write(pose.values[i]);
        }
    }
}

const std::vector<int>& CurveChannels::DrivenBy(size_t clip) const
{
    // Static, so the returned reference stays valid for a clip number out of range.
    static const std::vector<int> kNone;
    return clip < _clipDriven.size() ? _clipDriven[clip] : kNone;
}

void CurveChannels::ApplyClip(
    size_t clip, const std::vector<AnimationCurve>& curves, double time, bool movingOnly) const
{
    if (clip >= _clipTracks.size())
    {
        return;
    }
    const ClipTracks& range = _clipTracks[clip];
    // Because moving tracks lie first, leaving out the constant ones only means stopping earlier.
    const int end = movingOnly ? range.moving : range.end;
    for (int i = range.begin; i < end; ++i)
    {
        const Track& track = _tracks[static_cast<size_t>(i)];
        // The clip's list may have changed since binding; only the curves bound then are written.
        if (static_cast<size_t>(track.curve) < curves.size())
        {
            _channels[static_cast<size_t>(track.channel)].Write(
                curves[static_cast<size_t>(track.curve)].Evaluate(time));
        }
    }
}

// At exactly `length` a looping clip gives 0 and a clip that does not loop gives `length`. A
// length of zero or less gives 0, which also avoids dividing by it.
double CurveChannels::ClipTime(double time, double length, bool loop)
{
    if (length <= 0.0)
    {
        return 0.0;
    }
    if (loop)
    {
        if (time >= 0.0 && time < length)
        {
            return time;
        }
        // Whole passes off by truncation, which costs far less than fmod and drifts by less than a float
        // can tell once the time is a clip's.
        if (time > 0.0 && time < 1e15)
        {
            // For time 7.5 and length 2 the quotient 3.75 is cut to 3, leaving 1.5.
            double wrapped = time - static_cast<double>(static_cast<int64_t>(time / length)) * length;
            // Rounding in the division can put the pass count one off, so the result is moved back
            // by one length in either direction.
            return wrapped < 0.0 ? wrapped + length : wrapped >= length ? wrapped - length : wrapped;
        }
        double wrapped = std::fmod(time, length);
        // fmod keeps the sign of the time: -0.5 with length 2 stays -0.5 and becomes 1.5 here.
        return wrapped < 0.0 ? wrapped + length : wrapped;
    }
    return std::clamp(time, 0.0, length);
}

} // namespace engine
