#pragma once

#include "CustomerTask.h"

namespace game
{

/// A short pause between stations. Failure when a department can take the customer now, or when the
/// visit ends early (after the first two rooms, three times in four each frame).
class CustomerIdleTask : public CustomerAction
{
public:
    static constexpr float kIdleSeconds = 0.5f;
    static constexpr float kStayChance = 0.25f;

    static void Describe(engine::TaskBuilder<CustomerIdleTask>& type) { DescribeVisit(type); }

    void OnStart() override;
    engine::TaskStatus OnUpdate() override;

private:
    float _counter = 0.0f;
};

} // namespace game
