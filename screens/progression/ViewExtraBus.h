#pragma once

#include "ViewExpressOffer.h"

namespace game
{

/// The extra-bus offer: a bus of extra customers is sent to the parking lot; its close restarts the main screen's bus
/// button.
class ViewExtraBus : public ViewExpressOffer
{
public:
    ViewExtraBus();

    static void Describe(engine::TypeBuilder<ViewExtraBus>& type) { DescribeEvents(type); }
};

} // namespace game
