#pragma once

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ClipEvent.h"
#include "engine/core/Behaviour.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace engine::test
{

/// Records the clip events that reach its node, and may act on one.
class EventRecorder : public Behaviour, public ClipEventReceiver
{
public:
    std::vector<std::string> received;
    std::function<void(const ClipEvent&)> onEvent;

    void OnClipEvent(const ClipEvent& event) override
    {
        received.push_back(event.function + ":" + event.parameter);
        if (onEvent)
        {
            onEvent(event);
        }
    }
};

/// A controller built from JSON text in a test; fails the test when the text is bad.
inline AnimatorController* AddController(Engine& engine, const std::string& id, const nlohmann::json& json)
{
    std::string error;
    auto controller = AnimatorController::FromJson(json, id, "animators/" + id + ".json", &error);
    if (!controller)
    {
        ADD_FAILURE() << error;
        return nullptr;
    }
    return &engine.GetService<AnimationSystem>().AddController(id, std::move(controller));
}

} // namespace engine::test
