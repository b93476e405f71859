/*
 * Turns a tap on the parking lot into an analytics event, then runs the stored callback if one is
 * set.
 */
#include "ParkingLotModule.h"

#include "gamedata/GlobalApi.h"

namespace game
{

void ParkingLotModule::InvokeTouchModelCallback()
{
    GlobalApi::AnalyticSystemLogFirebaseUnity("click_parking", {});
    if (_eventTouchModelCallback)
    {
        _eventTouchModelCallback();
    }
}

void ParkingLotModule::Describe(engine::TypeBuilder<ParkingLotModule>& /*type*/) {}

} // namespace game
