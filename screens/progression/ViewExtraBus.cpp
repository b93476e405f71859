/*
 * Supplies the bus popup's variant record; its null `acceptAnalytics` leaves click logging to the
 * base's bus branch.
 */
#include "ViewExtraBus.h"

namespace game
{

ViewExtraBus::ViewExtraBus()
    : ViewExpressOffer({
          .kind = Kind::ExtraBus,
          .openEvent = "GE_ExtraBus",
          .openAnalytics = "reward_bus_open",
          .acceptAnalytics = nullptr,
          .textElement = "extraCustomer",
          .setupEveryCall = false,
      })
{}

} // namespace game
