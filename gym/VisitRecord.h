#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

#include <nlohmann/json.hpp>

#include <array>

namespace game
{

/// What the gym's visits came to since the scene started: the visit tasks count here, the state dump
/// reads it. It decides nothing.
class VisitRecord : public engine::Behaviour
{
public:
    int started = 0;
    int checkedIn = 0;
    int tags = 0;
    /// Trainings per department, "STORE01" first.
    std::array<int, 6> trainings{};
    int payments = 0;
    /// Money asked for trainings and check-in fees (what "changeUserMoney" accepted).
    double paid = 0.0;
    double fees = 0.0;
    int leftByCar = 0;
    int leftByBus = 0;
    int angry = 0;
    int happy = 0;
    int overBudget = 0;
    int released = 0;

    /// The pair room's pairs: masters that took a slot, partners that joined one, trainings finished,
    /// payments made, lone masters that gave up, masters cleaned after a new master took their slot, and
    /// pairs ended because a partner was released mid-training.
    struct Pairs
    {
        int formed = 0;
        int joined = 0;
        int trained = 0;
        int paid = 0;
        int loneTimedOut = 0;
        int displaced = 0;
        int broken = 0;
    };

    Pairs pairs;

    void CountTraining(int dept);

    nlohmann::json DumpState() const;
    nlohmann::json DumpPairs() const;

    static void Describe(engine::TypeBuilder<VisitRecord>& type);
};

} // namespace game
