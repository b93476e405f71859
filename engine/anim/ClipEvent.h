#pragma once

#include "engine/core/TypeRegistry.h"

#include <functional>
#include <string>

namespace engine
{

/// A named call placed at a time of a clip or an animator state. When playback passes the time, the
/// event goes to every component on the animated node that is a ClipEventReceiver; `function` names
/// what to call there (for example "Trigger" with the event name as `parameter`).
struct ClipEvent
{
    /// Seconds from the start of the clip.
    float time = 0.0f;
    std::string function;
    std::string parameter;

    static void Describe(TypeBuilder<ClipEvent>& type)
    {
        type.Field("time", &ClipEvent::time)
            .Field("function", &ClipEvent::function)
            .Field("parameter", &ClipEvent::parameter);
    }
};

/// Implemented by components that take the clip events of an animator, a legacy animation or a timeline
/// on their own node. Events arrive in time order, once per pass of the clip.
class ClipEventReceiver
{
public:
    virtual ~ClipEventReceiver() = default;
    virtual void OnClipEvent(const ClipEvent& event) = 0;
};

/// Sends `event` to each ClipEventReceiver on `node`, in component order. Returns false, leaving the
/// rest out, as soon as `isStillPlaying` turns false (a receiver stopped or changed the playback).
bool DeliverClipEvent(Node& node, const ClipEvent& event, const std::function<bool()>& isStillPlaying);

} // namespace engine
