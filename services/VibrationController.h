#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/sdk/IHaptics.h"

#include <array>

namespace game
{

/// The haptics commands: a global switch and the nine patterns, each without arguments and answering
/// true. They go straight to the engine's haptics, so they work with no instance once registered.
/// One instance; a second copy logs "Multiple VibrationController found!!!" and destroys itself.
/// The saved vibration setting ("getVibrationSetting") is applied once, as soon as the player state
/// has registered it, so a player who switched haptics off does not feel them before the settings
/// screen has been opened.
class VibrationController : public engine::Behaviour
{
public:
    static constexpr const char* CMD_Vibration_EnableVibration = "CMD_Vibration_EnableVibration";
    static constexpr const char* CMD_Vibration_DisableVibration = "CMD_Vibration_DisableVibration";
    static constexpr const char* CMD_Vibration_PlayTypeFailure = "CMD_Vibration_PlayTypeFailure";
    static constexpr const char* CMD_Vibration_PlayTypeSelection = "CMD_Vibration_PlayTypeSelection";
    static constexpr const char* CMD_Vibration_PlayTypeSuccess = "CMD_Vibration_PlayTypeSuccess";
    static constexpr const char* CMD_Vibration_PlayTypeWarning = "CMD_Vibration_PlayTypeWarning";
    static constexpr const char* CMD_Vibration_PlayTypeHeavyImpact = "CMD_Vibration_PlayTypeHeavyImpact";
    static constexpr const char* CMD_Vibration_PlayTypeLightImpact = "CMD_Vibration_PlayTypeLightImpact";
    static constexpr const char* CMD_Vibration_PlayTypeMediumImpact = "CMD_Vibration_PlayTypeMediumImpact";
    static constexpr const char* CMD_Vibration_PlayTypeRigidImpact = "CMD_Vibration_PlayTypeRigidImpact";
    static constexpr const char* CMD_Vibration_PlayTypeSoftImpact = "CMD_Vibration_PlayTypeSoftImpact";
    /// The player state's command that answers the saved setting.
    static constexpr const char* kGetVibrationSetting = "getVibrationSetting";

    /// The play commands in registration order, with their pattern.
    static const std::array<std::pair<const char*, engine::HapticType>, 9>& PlayCommands();

    static void Describe(engine::TypeBuilder<VibrationController>&) {}

    static VibrationController* Instance() { return _api.Get(); }

    /// Registers the eleven commands, replacing earlier registrations.
    static void RegisterCommands();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Applies the saved setting when the player state answers it; true once it has been tried.
    bool ApplySavedSetting();

private:
    static inline engine::Ref<VibrationController> _api;
    bool _savedSettingTried = false;
};

} // namespace game
