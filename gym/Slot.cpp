/*
 * Binds a parking place's state, position and path references to field names, so the type registry
 * can reach them by name.
 */
#include "Slot.h"

namespace game
{

void Slot::Describe(engine::TypeBuilder<Slot>& type)
{
    type.Field("isUsing", &Slot::isUsing)
        .Field("column", &Slot::column)
        .Field("row", &Slot::row)
        .Field("inSpline", &Slot::inSpline)
        .Field("spline", &Slot::spline)
        .Field("outSpline", &Slot::outSpline)
        .Field("spawnCustomerPos", &Slot::spawnCustomerPos);
}

} // namespace game
