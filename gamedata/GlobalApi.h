#pragma once

#include "TimeSpan.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/ui/UiEvent.h"
#include "framework/Dynamic.h"

#include <functional>
#include <string>
#include <vector>

namespace engine
{
class Node;
class ParticleSystem;
} // namespace engine

namespace game
{

/// Small static helpers game code calls directly: analytics and haptics wrappers over the bus, the
/// screens' time texts, boss id limits, training pose hashes and the tutorial command
/// "GlobalApi_NextTutorialStep". It holds no state of its own beyond the two hooks below.
class GlobalApi
{
public:
    static constexpr const char* CMD_NextTutorialStep = "GlobalApi_NextTutorialStep";

    /// The analytics service's direct set-user-property call; installed by the services at start-up.
    /// Unset (tests, a build without analytics) the properties go nowhere.
    static std::function<void(const std::string& name, const std::string& value)> userPropertySetter;
    /// Ends tutorial mode in the game scene; installed by the game scene's root.
    static std::function<void()> finishTutorial;
    /// The music player: stops music `stopName` (removing its source), then sets up music `playName`
    /// looped at `volume` on `group` (the registry's music group; null: the player's own) and plays it;
    /// installed by the audio layer at start-up.
    static std::function<void(
        const std::string& stopName, const std::string& playName, float volume, engine::AudioMixerGroup* group)>
        switchMusic;

    // --- Analytics ---
    /// Keys (text) and values (any) alternating; may be empty. False when the command is missing or fails.
    static bool AnalyticSystemLogFirebaseUnity(const std::string& eventName, const std::vector<Dynamic>& keyValuePairs);
    static bool AnalyticSystemLogAppsflyer(const std::string& eventName, const std::vector<Dynamic>& keyValuePairs);
    static void AnalyticSystemFirebaseSetUserProperty(const std::string& name, const std::string& property);

    // --- Haptics ---
    static void Vibration_PlayReceiveCashRewardVibration();
    static void Vibration_PlayClickUpgradeVibration();
    static void Vibration_PlayTriggerPopupVibration();
    static void Vibration_PlayClickButtonVibration();

    // --- Time texts ---
    /// The full text of ceil(totalMinute) minutes.
    static std::string ToHourAndMinute(double totalMinute);
    /// "01 day, 02 hours, 03 minutes, 04 seconds"; parts that are 0 are left out; "0 seconds" for none.
    static std::string ToReadableStringFull(TimeSpan span);
    /// "01 : 00 : 05": days and hours only when above 0, minutes and seconds always.
    static std::string ToReadableStringShort(TimeSpan span);
    /// "02 days", "02 days, 03 hours", "03 hours" or "".
    static std::string ParseToShortDayOrHours(TimeSpan span);
    /// "<total minutes> minutes".
    static std::string ParseToShortTotalMinutes(TimeSpan span);

    // --- Other helpers ---
    /// Replaces the listener `slot` holds (if any) by `callback`, so it is never attached twice.
    static void
    ButtonAddListener(engine::ui::UiEvent<>& clickEvent, engine::ui::ListenerId& slot, std::function<void()> callback);
    static void ClearParticleSystem(engine::ParticleSystem* particleSystem);
    static void CopyTransform(const engine::Node* from, engine::Node* to);
    static int GetTimeStampHours();
    static int GetTimeStampDays();
    static double GetTimeStampMin();

    static bool CheckIPhoneDevice() { return false; }

    static void ClearCacheDesignAsset();

    // --- Boss ids, limited by the number of unlocked departments ---
    static int ClampBossIdCanSpawn(int inputIndex);
    static int ClampBossIdCanIncrease(int inputIndex);

    /// The animator hash of training pose `id` ("pose_r03_02"), else the tenth pose of department
    /// `deptDetailsID` ("STORE03"), else -1.
    static int GetHashIDToolYoga(const std::string& id, const std::string& deptDetailsID);

    /// The current gym's theme: "Nightfall" at 0.2 in the second studio, else "royalty" at 1.0.
    static void ControlLoadThemeMusic();

    /// Registers "GlobalApi_NextTutorialStep" (replacing an earlier handler).
    static void RegisterApi();

private:
    static int CountUnlockedDepts();
};

} // namespace game
