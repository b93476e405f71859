/*
 * Registers the basement entrance's splines and customer spawn node by name, in one chained call
 * on the type builder.
 */
#include "BasementSlot.h"

namespace game
{

void BasementSlot::Describe(engine::TypeBuilder<BasementSlot>& type)
{
    type.Field("inSpline", &BasementSlot::inSpline)
        .Field("outSpline", &BasementSlot::outSpline)
        .Field("spawnCustomerPos", &BasementSlot::spawnCustomerPos)
        .Field("startSpline", &BasementSlot::startSpline)
        .Field("endSpline", &BasementSlot::endSpline);
}

} // namespace game
