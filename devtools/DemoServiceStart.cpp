/*
 * Start only launches the routine; the ad, notification and attribution steps then run back to
 * back, and the suspension point holds FirebaseSystem::Init until the next frame.
 */
#include "DemoServiceStart.h"

#include "framework/ApiSystem.h"
#include "services/AnalyticSystem.h"
#include "services/EasyLocalNotification.h"
#include "services/FirebaseSystem.h"
#include "services/MaxAppLovinController.h"

#include <string>

namespace game
{

void DemoServiceStart::Start()
{
    StartRoutine(Begin());
}

engine::Routine DemoServiceStart::Begin()
{
    ApiSystem::Execute(std::string_view(MaxAppLovinController::CMD_MaxAppLovinController_Init), ApiSystem::NO_PARAMS());
    ApiSystem::Execute<bool>(EasyLocalNotification::CMD_EasyLocalNotification_Setup, std::string("default_channel"));
    AnalyticSystem::GenerateDataListEventAppsFlyer();
    co_await engine::NextFrame{};
    FirebaseSystem::Init();
}

} // namespace game
