#pragma once

#include "ViewExpressOffer.h"

namespace game
{

/// The express-line offer: check-in completes at once for the express timer's minutes; the camera goes to the counters.
class ViewExpressLine : public ViewExpressOffer
{
public:
    ViewExpressLine();

    static void Describe(engine::TypeBuilder<ViewExpressLine>& type) { DescribeEvents(type); }
};

} // namespace game
