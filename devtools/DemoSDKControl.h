#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <array>
#include <string>
#include <string_view>

namespace engine
{
class Node;
}

namespace engine::ui
{
class Text;
}

namespace game
{

/// The service demo scene: one button per service call, reaching the services only through their
/// commands, and two result texts. The buttons are the children of `buttons` named after the
/// operations ("RewardAdsShow", "ShowNotification", "VibrationTypeFailure", ...).
class DemoSDKControl : public engine::Behaviour
{
public:
    static constexpr const char* kAppsflyerFail = "Log appsflyer fail";
    static constexpr const char* kAppsflyerDropped = "Log appsflyer fail: not on the allow-list";

    engine::Ref<engine::ui::Text> adsResultTxt;
    engine::Ref<engine::ui::Text> analyticSystemResultTxt;
    engine::Ref<engine::Node> buttons;

    static void Describe(engine::TypeBuilder<DemoSDKControl>& type);

    void Awake() override;

    void RewardAdsShow();
    void InterstitialAdsShow();
    void AnalyticSystemLogFirebaseUnity();
    void AnalyticSystemLogAppsflyer();
    void DiscordLogDev();
    void ShowNotification();
    void EnableVibrationControl();
    void DisableVibrationControl();
    void VibrationTypeFailure();
    void VibrationTypeSelection();
    void VibrationTypeSuccess();
    void VibrationTypeWarning();
    void VibrationTypeHeavyImpact();
    void VibrationTypeLightImpact();
    void VibrationTypeMediumImpact();
    void VibrationTypeRigidImpact();
    void VibrationTypeSoftImpact();

    struct Operation
    {
        std::string_view name;
        void (DemoSDKControl::*run)();
    };

    static const std::array<Operation, 17> kOperations;

private:
    void SetAdsText(const std::string& text);
    void SetAnalyticsText(const std::string& text);
    /// Logs the button's name and runs its command.
    static void Vibrate(const char* name, const char* command);
};

} // namespace game
