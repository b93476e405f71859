/*
 * Supplies the variant record for the lane popup, whose start-up runs again at each call of the
 * shared base.
 */
#include "ViewExpressLane.h"

namespace game
{

ViewExpressLane::ViewExpressLane()
    : ViewExpressOffer({
          .kind = Kind::ExpressLane,
          .openEvent = "GE_ExpressLane",
          .openAnalytics = "reward_express_lane_open",
          .acceptAnalytics = "reward_express_lane_click",
          .textElement = "expressLaneTxt",
          .setupEveryCall = true,
      })
{}

} // namespace game
