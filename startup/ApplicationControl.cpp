/*
 * Ties the app's life cycle to local notifications and two authored events. Start and regained
 * focus cancel notifications; a pause requests one and then triggers the pause event, while a
 * resume triggers only its own event.
 */
#include "ApplicationControl.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/ApiSystem.h"
#include "framework/VUtils.h"
#include "gym/Vexa_Controller.h"

namespace game
{

void ApplicationControl::Awake()
{
    // The duplicate returns before touching _instance, so the first one stays registered.
    if (_instance.Get() && _instance.Get() != this)
    {
        engine::Log::Warning("Multiple ApplicationControl found!!!");
        GetEngine().Destroy(this);
        return;
    }
    _instance = engine::Ref<ApplicationControl>(this);
}

void ApplicationControl::Start()
{
    RefreshNotification();
}

void ApplicationControl::OnDestroy()
{
    // A duplicate's destruction must not clear the surviving instance.
    if (_instance.Get() == this)
    {
        _instance.Reset();
    }
}

void ApplicationControl::OnApplicationFocus(bool focused)
{
    // Losing focus does nothing here; sending is left to the pause callback.
    if (focused)
    {
        RefreshNotification();
    }
}

void ApplicationControl::OnApplicationPause(bool paused)
{
    if (paused)
    {
        // SendNotification swallows exceptions from its command, so a failure there does not stop
        // the pause event.
        SendNotification();
        VUtils::SafeTrigger(eventAppPause.Get());
    }
    else
    {
        VUtils::SafeTrigger(eventAppResume.Get());
    }
}

void ApplicationControl::RefreshNotification()
{
    ApiSystem::Execute<bool>("CMD_EasyLocalNotification_CancelAllNotifications");
}

void ApplicationControl::SendNotification()
{
    // The command id belongs to this controller; without an instance the request is skipped.
    if (!Vexa_Controller::instance())
    {
        return;
    }
    try
    {
        ApiSystem::Execute<bool>(Vexa_Controller::CMD_ShowNotification);
    }
    catch (...)
    {
        // Leaving the app must not fail over a notification.
    }
}

void ApplicationControl::Describe(engine::TypeBuilder<ApplicationControl>& type)
{
    type.Field("eventAppPause", &ApplicationControl::eventAppPause)
        .Field("eventAppResume", &ApplicationControl::eventAppResume);
}

} // namespace game
