#pragma once

#include "CustomerTask.h"

namespace game
{

/// Runs the service at the customer's station: a training with its timer, pose and pay; the check-in
/// with its fee; the change into training clothes at the locker. Success when it is over, Failure
/// without a station. The pair room has its own tasks.
class CustomerWaitBuyProductTask : public CustomerAction
{
public:
    static constexpr float kTutorialSeconds = 1.0f;

    static void Describe(engine::TaskBuilder<CustomerWaitBuyProductTask>& type) { DescribeVisit(type); }

    void OnStart() override;
    engine::TaskStatus OnUpdate() override;

private:
    engine::TaskStatus TrainDept(int dept);
    engine::TaskStatus CheckIn();
    engine::TaskStatus ChangeAtLocker();

    int counterPassLockerRoom = 0;
};

} // namespace game
