/*
 * Runs the demo's service calls from buttons and shows or logs what came of them. Awake walks the
 * operation table and binds each entry to the child button of the same name, so a click goes
 * straight to that entry's method. Most methods send a command through ApiSystem; the Discord one
 * calls its logger directly. Ad results arrive later through a callback, while analytics results
 * are read from the command's return value.
 */
#include "DemoSDKControl.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SystemClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ApiSystem.h"
#include "framework/DiscordLogger.h"
#include "services/AdSystem.h"
#include "services/AnalyticSystem.h"
#include "services/EasyLocalNotification.h"
#include "services/ListEventAppsFlyerAsset.h"
#include "services/MaxAppLovinController.h"
#include "services/VibrationController.h"

#include <memory>
#include <vector>

namespace game
{

// Each name is the node name Awake looks for, so renaming one means renaming its button. The size
// is fixed at 17 here and in the header: an extra entry does not compile until both are raised,
// and a missing one leaves an entry whose method pointer is null.
const std::array<DemoSDKControl::Operation, 17> DemoSDKControl::kOperations = {{
    {"RewardAdsShow", &DemoSDKControl::RewardAdsShow},
    {"InterstitialAdsShow", &DemoSDKControl::InterstitialAdsShow},
    {"AnalyticSystemLogFirebaseUnity", &DemoSDKControl::AnalyticSystemLogFirebaseUnity},
    {"AnalyticSystemLogAppsflyer", &DemoSDKControl::AnalyticSystemLogAppsflyer},
    {"DiscordLogDev", &DemoSDKControl::DiscordLogDev},
    {"ShowNotification", &DemoSDKControl::ShowNotification},
    {"EnableVibrationControl", &DemoSDKControl::EnableVibrationControl},
    {"DisableVibrationControl", &DemoSDKControl::DisableVibrationControl},
    {"VibrationTypeFailure", &DemoSDKControl::VibrationTypeFailure},
    {"VibrationTypeSelection", &DemoSDKControl::VibrationTypeSelection},
    {"VibrationTypeSuccess", &DemoSDKControl::VibrationTypeSuccess},
    {"VibrationTypeWarning", &DemoSDKControl::VibrationTypeWarning},
    {"VibrationTypeHeavyImpact", &DemoSDKControl::VibrationTypeHeavyImpact},
    {"VibrationTypeLightImpact", &DemoSDKControl::VibrationTypeLightImpact},
    {"VibrationTypeMediumImpact", &DemoSDKControl::VibrationTypeMediumImpact},
    {"VibrationTypeRigidImpact", &DemoSDKControl::VibrationTypeRigidImpact},
    {"VibrationTypeSoftImpact", &DemoSDKControl::VibrationTypeSoftImpact},
}};

void DemoSDKControl::Describe(engine::TypeBuilder<DemoSDKControl>& type)
{
    type.Field("adsResultTxt", &DemoSDKControl::adsResultTxt);
    type.Field("analyticSystemResultTxt", &DemoSDKControl::analyticSystemResultTxt);
    type.Field("buttons", &DemoSDKControl::buttons);
}

// Without the `buttons` node nothing is bound and no warning is logged; the methods can still be
// called from code.
void DemoSDKControl::Awake()
{
    engine::Node* list = buttons.Get();
    if (list == nullptr)
    {
        return;
    }
    for (const Operation& operation : kOperations)
    {
        engine::Node* child = list->Find(operation.name);
        engine::ui::Button* button = child ? child->GetComponent<engine::ui::Button>() : nullptr;
        // A child that is missing and a child without a Button end up here alike. Only that
        // operation is lost; the loop goes on to the rest.
        if (button == nullptr)
        {
            engine::Log::Warning("DemoSDKControl: no button '" + std::string(operation.name) + "'");
            continue;
        }
        // The method pointer is copied into the listener, which then needs only this component to
        // call it.
        auto run = operation.run;
        button->onClick.AddListener(*this, [this, run] { (this->*run)(); });
    }
}

// The result texts are optional: with the reference unset the text is dropped.
void DemoSDKControl::SetAdsText(const std::string& text)
{
    if (engine::ui::Text* field = adsResultTxt.Get())
    {
        field->SetText(text);
    }
}

void DemoSDKControl::SetAnalyticsText(const std::string& text)
{
    if (engine::ui::Text* field = analyticSystemResultTxt.Get())
    {
        field->SetText(text);
    }
}

// The text shows the operation's name until the callback replaces it with the outcome. The
// command's own return value is not used.
void DemoSDKControl::RewardAdsShow()
{
    SetAdsText("RewardAdsShow");
    engine::Ref<DemoSDKControl> self(this);
    // Holds a Ref instead of `this`, because the ad may finish after the demo has been destroyed.
    // The result is logged either way, and the text is set only if the demo is still there.
    AdCallback callback = [self](bool result) {
        engine::Log::Info("RewardAdsShow Result: " + std::string(result ? "True" : "False"));
        if (DemoSDKControl* demo = self.Get())
        {
            demo->SetAdsText(result ? "Show Reward ads success" : "Show Reward ads fail");
        }
    };
    ApiSystem::Execute<bool>(AdSystem::CMD_Ads_RewardAdShow, callback);
}

// Works like RewardAdsShow, with its own command and texts, and writes to the same text field, so
// the later answer overwrites the earlier one.
void DemoSDKControl::InterstitialAdsShow()
{
    SetAdsText("InterstitialAdsShow");
    engine::Ref<DemoSDKControl> self(this);
    AdCallback callback = [self](bool result) {
        engine::Log::Info("InterstitialAdsShow Result: " + std::string(result ? "True" : "False"));
        if (DemoSDKControl* demo = self.Get())
        {
            demo->SetAdsText(result ? "Show Inter ads success" : "Show Inter ads fail");
        }
    };
    ApiSystem::Execute<bool>(AdSystem::CMD_Ads_InterShow, callback);
}

void DemoSDKControl::AnalyticSystemLogFirebaseUnity()
{
    // One name and its value, as two entries in a row.
    const std::vector<Dynamic> pairs{Dynamic(std::string("managerId")), Dynamic(std::string("coach"))};
    // The event name is made a std::string so that the command is handed a string and not a
    // character pointer.
    const bool sent = ApiSystem::Execute<bool>(
        AnalyticSystem::CMD_Analytic_LogEventFirebaseAndUnity, std::string("testEventFirebase"), pairs);
    SetAnalyticsText(sent ? "Log firebase success" : "Log firebase fail");
}

// Ends in one of three texts: the command answered false, it answered true and the event is
// allowed, or it answered true and the event is not on the list.
void DemoSDKControl::AnalyticSystemLogAppsflyer()
{
    const std::string name = "testEventAppsflyer";
    const std::vector<Dynamic> pairs{Dynamic(std::string("managerId")), Dynamic(std::string("coach"))};
    const bool sent = ApiSystem::Execute<bool>(AnalyticSystem::CMD_Analytic_LogEventAppsflyer, name, pairs);
    if (!sent)
    {
        SetAnalyticsText(kAppsflyerFail);
        return;
    }
    // The command answers true for an event its allow-list drops; that is no success.
    const AnalyticSystem* api = AnalyticSystem::Instance();
    // A missing AnalyticSystem or a missing list gives null, which is shown as dropped, not as
    // success.
    const ListEventAppsFlyerAsset* allowed = api ? api->listEventAppsFlyerAsset.Get() : nullptr;
    SetAnalyticsText(allowed != nullptr && allowed->IsAllowEvent(name) ? "Log appsflyer success" : kAppsflyerDropped);
}

void DemoSDKControl::DiscordLogDev()
{
    DiscordLogger::DevLog("Discord Log Dev --- Framework Zeqo");
}

// Sends three notifications per press, at growing delays. Pressed at 12:00:00, they are set for
// 12:00:10, 12:00:20 and 12:00:30.
void DemoSDKControl::ShowNotification()
{
    struct Entry
    {
        const char* title;
        const char* content;
        double seconds;
        const char* data;
    };

    static constexpr Entry kEntries[] = {
        {"Notifi 1", "Content notifi 1", 10, "notifyComebackContentNo1"},
        {"Notifi 2", "Content notifi 2", 20, "notifyComebackContentNo2"},
        {"Notifi 3", "Content notifi 3", 30, "notifyComebackContentNo3"},
    };
    for (const Entry& entry : kEntries)
    {
        // The arguments go by position: title, content, time, data. The time is a point on the
        // local clock, not a delay, so it is worked out from the clock at the moment of sending.
        ApiSystem::Execute<bool>(
            EasyLocalNotification::CMD_EasyLocalNotification_SendNotification,
            std::string(entry.title),
            std::string(entry.content),
            engine::SystemClock::Get().LocalNow().AddSeconds(entry.seconds),
            std::string(entry.data));
    }
}

// Static because it touches no field. Neither result text changes, so the log line is the only
// trace left here.
void DemoSDKControl::Vibrate(const char* name, const char* command)
{
    engine::Log::Info(name);
    ApiSystem::Execute(std::string_view(command), ApiSystem::NO_PARAMS());
}

// This and the vibration methods below differ only in the name and command they pass. The name
// repeats the one in kOperations, so the log matches the button.
void DemoSDKControl::EnableVibrationControl()
{
    Vibrate("EnableVibrationControl", VibrationController::CMD_Vibration_EnableVibration);
}

void DemoSDKControl::DisableVibrationControl()
{
    Vibrate("DisableVibrationControl", VibrationController::CMD_Vibration_DisableVibration);
}

void DemoSDKControl::VibrationTypeFailure()
{
    Vibrate("VibrationTypeFailure", VibrationController::CMD_Vibration_PlayTypeFailure);
}

void DemoSDKControl::VibrationTypeSelection()
{
    Vibrate("VibrationTypeSelection", VibrationController::CMD_Vibration_PlayTypeSelection);
}

void DemoSDKControl::VibrationTypeSuccess()
{
    Vibrate("VibrationTypeSuccess", VibrationController::CMD_Vibration_PlayTypeSuccess);
}

void DemoSDKControl::VibrationTypeWarning()
{
    Vibrate("VibrationTypeWarning", VibrationController::CMD_Vibration_PlayTypeWarning);
}

void DemoSDKControl::VibrationTypeHeavyImpact()
{
    Vibrate("VibrationTypeHeavyImpact", VibrationController::CMD_Vibration_PlayTypeHeavyImpact);
}

void DemoSDKControl::VibrationTypeLightImpact()
{
    Vibrate("VibrationTypeLightImpact", VibrationController::CMD_Vibration_PlayTypeLightImpact);
}

void DemoSDKControl::VibrationTypeMediumImpact()
{
    Vibrate("VibrationTypeMediumImpact", VibrationController::CMD_Vibration_PlayTypeMediumImpact);
}

void DemoSDKControl::VibrationTypeRigidImpact()
{
    Vibrate("VibrationTypeRigidImpact", VibrationController::CMD_Vibration_PlayTypeRigidImpact);
}

// A further vibration type takes a method like this one, its declaration, an entry in kOperations
// and a button of the same name under `buttons`.
void DemoSDKControl::VibrationTypeSoftImpact()
{
    Vibrate("VibrationTypeSoftImpact", VibrationController::CMD_Vibration_PlayTypeSoftImpact);
}

} // namespace game
