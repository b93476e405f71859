#pragma once

#include "CustomerTask.h"

namespace game
{

/// Registers the customer at its next station and walks it there: a check-in desk first, then a
/// locker, then the department with the shortest line. Failure when the station refuses.
class CustomerChooseStoreTask : public CustomerConditional
{
public:
    static constexpr float kAngrySeconds = 4.0f;

    static void Describe(engine::TaskBuilder<CustomerChooseStoreTask>& type) { DescribeVisit(type, "gotoCheckIn"); }

    engine::TaskStatus OnUpdate() override;

    /// The next department (1..6) by the customer's variables; 0 when none.
    int RandomTaskBuying() const;

private:
    engine::TaskStatus ChooseCheckIn();
    engine::TaskStatus ChooseLocker();
    engine::TaskStatus ChooseDept();
};

} // namespace game
