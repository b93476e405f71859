/*
 * Turns command ids into calls on the engine's haptics and applies the saved on/off setting once.
 * Awake claims the single instance and registers the commands; Start, then Update, try the saved
 * setting until its command exists. The answer goes back through the enable or disable command, so
 * both paths end in the same handler.
 */
#include "VibrationController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/sdk/SdkServices.h"
#include "framework/ApiSystem.h"

namespace game
{

namespace
{

// Null when no engine is current, so a handler that outlives the engine can still be called. The
// lookup happens at each call, which avoids keeping a pointer from an earlier engine.
engine::IHaptics* CurrentHaptics()
{
    if (!engine::Engine::HasCurrent())
    {
        return nullptr;
    }
    return &engine::Engine::Current().GetService<engine::SdkServices>().GetHaptics();
}

// The flag is captured by value, so one factory serves both switch commands. The handler answers
// true even when there were no haptics to switch.
CommandHandler SwitchHandler(bool active)
{
    return CommandHandler([active](ArgList) -> Dynamic {
        if (engine::IHaptics* haptics = CurrentHaptics())
        {
            haptics->SetActive(active);
        }
        return true;
    });
}

CommandHandler PlayHandler(engine::HapticType type)
{
    return CommandHandler([type](ArgList) -> Dynamic {
        if (engine::IHaptics* haptics = CurrentHaptics())
        {
            haptics->Play(type);
        }
        return true;
    });
}

} // namespace

const std::array<std::pair<const char*, engine::HapticType>, 9>& VibrationController::PlayCommands()
{
    using engine::HapticType;
    // Built on the first call and kept for the run, so the returned reference stays valid. The
    // size 9 is part of the type here and in the header; a new pattern changes both.
    static const std::array<std::pair<const char*, HapticType>, 9> commands{{
        {CMD_Vibration_PlayTypeFailure, HapticType::Failure},
        {CMD_Vibration_PlayTypeSelection, HapticType::Selection},
        {CMD_Vibration_PlayTypeSuccess, HapticType::Success},
        {CMD_Vibration_PlayTypeWarning, HapticType::Warning},
        {CMD_Vibration_PlayTypeHeavyImpact, HapticType::HeavyImpact},
        {CMD_Vibration_PlayTypeLightImpact, HapticType::LightImpact},
        {CMD_Vibration_PlayTypeMediumImpact, HapticType::MediumImpact},
        {CMD_Vibration_PlayTypeRigidImpact, HapticType::RigidImpact},
        {CMD_Vibration_PlayTypeSoftImpact, HapticType::SoftImpact},
    }};
    return commands;
}

void VibrationController::RegisterCommands()
{
    ApiSystem::AddCommand(CMD_Vibration_EnableVibration, SwitchHandler(true), true);
    ApiSystem::AddCommand(CMD_Vibration_DisableVibration, SwitchHandler(false), true);
    for (const auto& [id, type] : PlayCommands())
    {
        ApiSystem::AddCommand(id, PlayHandler(type), true);
    }
}

void VibrationController::Awake()
{
    // Only a different live instance counts as a duplicate. The return keeps it from taking over
    // _api or registering the commands again.
    if (_api && _api.Get() != this)
    {
        engine::Log::Warning("Multiple VibrationController found!!!");
        GetEngine().Destroy(this);
        return;
    }
    _api = engine::Ref<VibrationController>(this);
    RegisterCommands();
}

void VibrationController::Start()
{
    ApplySavedSetting();
}

void VibrationController::Update()
{
    // The player state registers its commands when the save has loaded, which may be frames later.
    if (!_savedSettingTried)
    {
        ApplySavedSetting();
    }
}

void VibrationController::OnDestroy()
{
    // A duplicate being destroyed is not the one in _api and must leave the surviving instance's
    // reference alone.
    if (_api.Get() == this)
    {
        _api.Reset();
    }
}

bool VibrationController::ApplySavedSetting()
{
    // Returns true when already tried, and false while the command is missing, which makes Update
    // ask again next frame.
    if (_savedSettingTried || !ApiSystem::HasCommand(kGetVibrationSetting))
    {
        return _savedSettingTried;
    }
    // Set before the command runs, so a failing command is not repeated every frame.
    _savedSettingTried = true;
    const Dynamic saved = ApiSystem::Execute(kGetVibrationSetting, ApiSystem::NO_PARAMS());
    // A failed command (already logged by the bus) leaves the switch as it is.
    if (saved.Is<bool>())
    {
        // A saved false runs the disable command, whose handler calls SetActive(false).
        ApiSystem::Execute(
            saved.Cast<bool>() ? CMD_Vibration_EnableVibration : CMD_Vibration_DisableVibration,
            ApiSystem::NO_PARAMS());
    }
    return true;
}

} // namespace game
