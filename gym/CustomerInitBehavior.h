#pragma once

#include "CustomerTask.h"

namespace game
{

/// Starts a visit: the time budget, every visit variable back to its start, a tired bubble.
class CustomerInitBehavior : public CustomerAction
{
public:
    static constexpr float kTiredSeconds = 2.0f;

    static void Describe(engine::TaskBuilder<CustomerInitBehavior>& type) { DescribeVisit(type); }

    void OnStart() override;

    engine::TaskStatus OnUpdate() override { return engine::TaskStatus::Success; }
};

} // namespace game
