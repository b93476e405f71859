/*
 * Keeps plain counters of visit results and turns them into JSON on request, the pair counters in
 * an object of their own.
 */
#include "VisitRecord.h"

#include "CustomerVisit.h"

namespace game
{

// Departments count from 1 and the array from 0, so department 3 raises `trainings[2]`. Numbers
// outside 1 to 6, such as 0 or 7, are ignored instead of writing past the array.
void VisitRecord::CountTraining(int dept)
{
    if (dept >= 1 && dept <= static_cast<int>(trainings.size()))
    {
        ++trainings[static_cast<size_t>(dept - 1)];
    }
}

nlohmann::json VisitRecord::DumpState() const
{
    nlohmann::json perDept = nlohmann::json::object();
    for (int dept = 1; dept <= static_cast<int>(trainings.size()); ++dept)
    {
        // Uses the same offset as `CountTraining`; departments without trainings still appear,
        // with 0.
        perDept[CustomerVisit::DeptId(dept)] = trainings[static_cast<size_t>(dept - 1)];
    }
    return {
        {"started", started},
        {"checkedIn", checkedIn},
        {"tags", tags},
        {"trainings", perDept},
        {"payments", payments},
        {"paid", paid},
        {"fees", fees},
        {"leftByCar", leftByCar},
        {"leftByBus", leftByBus},
        {"angry", angry},
        {"happy", happy},
        {"overBudget", overBudget},
        {"released", released},
    };
}

nlohmann::json VisitRecord::DumpPairs() const
{
    return {
        {"formed", pairs.formed},
        {"joined", pairs.joined},
        {"trained", pairs.trained},
        {"paid", pairs.paid},
        {"loneTimedOut", pairs.loneTimedOut},
        {"displaced", pairs.displaced},
        {"broken", pairs.broken},
    };
}

void VisitRecord::Describe(engine::TypeBuilder<VisitRecord>& /*type*/) {}

} // namespace game
