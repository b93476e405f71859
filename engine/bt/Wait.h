#pragma once

#include "TaskType.h"

namespace engine
{

/// Runs for `waitTime` seconds of scaled time counted from the tick after it starts; ticks the tree did
/// not get (paused, disabled) do not count.
class Wait : public Action
{
public:
    SharedFloat waitTime = 1.0f;

    static void Describe(TaskBuilder<Wait>& type) { type.SharedField("waitTime", &Wait::waitTime); }

    void OnStart() override;
    TaskStatus OnUpdate() override;

private:
    float _elapsed = 0.0f;
    bool _started = false;
};

} // namespace engine
