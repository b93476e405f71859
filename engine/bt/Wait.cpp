#include "Wait.h"

#include "engine/core/Time.h"

namespace engine
{

void Wait::OnStart()
{
    _elapsed = 0.0f;
    _started = true;
}

TaskStatus Wait::OnUpdate()
{
    // The first update adds no time, so a `waitTime` of 0 succeeds at once. With 1.0 and ticks of
    // 0.25 s, the fifth update succeeds.
    if (_started)
    {
        _started = false;
    }
    else
    {
        _elapsed += Time::Get().DeltaTime();
    }
    return _elapsed >= waitTime.Get() ? TaskStatus::Success : TaskStatus::Running;
}

} // namespace engine
