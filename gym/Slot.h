#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/spline/Spline.h"

namespace game
{

/// One parking place of the path map. A car drives `inSpline` from the lot's road to the place, then
/// `spline` into it; leaving, it reverses along `spline` and drives `outSpline` back to the road.
class Slot : public engine::Behaviour
{
public:
    bool isUsing = false;
    /// Set when the places are fitted; nothing reads them.
    int column = 0;
    int row = 0;
    engine::Ref<engine::Spline> inSpline;
    engine::Ref<engine::Spline> spline;
    engine::Ref<engine::Spline> outSpline;
    /// Where the car's driver steps out.
    engine::Ref<engine::Node> spawnCustomerPos;

    static void Describe(engine::TypeBuilder<Slot>& type);
};

} // namespace game
