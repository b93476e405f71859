#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/spline/Spline.h"

namespace game
{

/// The basement's entrance: every basement place shares its way down and its way up. `startSpline` and
/// `endSpline` are the splines whose ends are fitted to the lot's roads (the path maps name the way down
/// and the way up).
class BasementSlot : public engine::Behaviour
{
public:
    engine::Ref<engine::Spline> inSpline;
    engine::Ref<engine::Spline> outSpline;
    engine::Ref<engine::Node> spawnCustomerPos;
    engine::Ref<engine::Spline> startSpline;
    engine::Ref<engine::Spline> endSpline;

    static void Describe(engine::TypeBuilder<BasementSlot>& type);
};

} // namespace game
