#pragma once

#include "ViewExpressOffer.h"

namespace game
{

/// The express-lane offer: every room's line is skipped for the express timer's minutes.
class ViewExpressLane : public ViewExpressOffer
{
public:
    ViewExpressLane();

    static void Describe(engine::TypeBuilder<ViewExpressLane>& type) { DescribeEvents(type); }
};

} // namespace game
