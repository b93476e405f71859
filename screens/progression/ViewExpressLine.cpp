/*
 * Supplies the variant record for the line popup, whose repeated start-up calls return early in
 * the shared base.
 */
#include "ViewExpressLine.h"

namespace game
{

ViewExpressLine::ViewExpressLine()
    : ViewExpressOffer({
          .kind = Kind::ExpressLine,
          .openEvent = "GE_ExpressLine",
          .openAnalytics = "reward_express_line_open",
          .acceptAnalytics = "reward_express_line_click",
          .textElement = "expressLineTxt",
          .setupEveryCall = false,
      })
{}

} // namespace game
