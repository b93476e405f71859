/*
 * Sends the vibration commands through ApiSystem and checks the outcome on the engine's local
 * haptics, which count what was played and hold the on/off state. The fixture registers the
 * saved-setting command, adds the controller and runs one frame, so its tests begin with a started
 * controller that was told "on". The parameterised suite builds its own engine instead, because it
 * needs the setting registered after the controller and before the first frame. Both share
 * gSavedVibration, which the registered handler reads at the time of each call.
 */
#include "services/VibrationController.h"

#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/sdk/SdkServices.h"
#include "framework/ApiSystem.h"

#include <gtest/gtest.h>

#include <optional>

namespace game
{
namespace
{

using engine::HapticType;

// The player state's answer; null plays a failing command.
std::optional<bool> gSavedVibration;

// The handler captures nothing and looks at the global when it runs, so a later assignment to
// gSavedVibration changes the answer without a new registration.
void RegisterSavedSetting(std::optional<bool> saved)
{
    gSavedVibration = saved;
    ApiSystem::AddCommand(
        VibrationController::kGetVibrationSetting,
        CommandHandler([](ArgList) -> Dynamic {
            if (!gSavedVibration)
            {
                // An empty optional makes the command fail by exception, which lets a case tell
                // "no answer" from a saved false.
                throw std::runtime_error("no save");
            }
            return *gSavedVibration;
        }),
        true);
}

class VibrationControllerTest : public testing::Test
{
protected:
    VibrationControllerTest()
    {
        // Must come before RunFrame: the controller asks for the saved setting in its first frame.
        RegisterSavedSetting(true);
        controller = &engine.GetScenes().GetActiveScene().CreateNode("Vibration").AddComponent<VibrationController>();
        engine.RunFrame(1.0 / 60.0);
    }

    bool Execute(const char* id) { return ApiSystem::Execute<bool>(id); }

    engine::Engine engine;
    // Initialised from engine, so it has to stay declared after it; members are built in
    // declaration order, before the constructor body.
    engine::LocalHaptics& haptics = engine.GetService<engine::SdkServices>().GetLocalHaptics();
    VibrationController* controller = nullptr;
};

TEST_F(VibrationControllerTest, EachPlayCommandPlaysItsPatternOnlyWhileSwitchedOn)
{
    for (const auto& [id, type] : VibrationController::PlayCommands())
    {
        SCOPED_TRACE(id);
        // Clears the counts of the previous pass, so the 1 expected below belongs to this command
        // alone.
        haptics.ResetCounts();
        EXPECT_TRUE(Execute(VibrationController::CMD_Vibration_EnableVibration));
        EXPECT_TRUE(Execute(id));
        EXPECT_EQ(haptics.Count(type), 1);
        EXPECT_EQ(haptics.TotalCount(), 1);

        EXPECT_TRUE(Execute(VibrationController::CMD_Vibration_DisableVibration));
        EXPECT_TRUE(Execute(id)) << "answers true while switched off";
        // Still 1 from the play before the switch-off: the second call answered true but added
        // nothing.
        EXPECT_EQ(haptics.TotalCount(), 1);
    }
}

TEST_F(VibrationControllerTest, CommandsWorkWithoutAnInstance)
{
    // The controller pointer dangles from here on, so the rest of the test goes through the static
    // functions and the haptics.
    engine.DestroyImmediate(&controller->GetNode());
    EXPECT_EQ(VibrationController::Instance(), nullptr);
    EXPECT_TRUE(Execute(VibrationController::CMD_Vibration_PlayTypeSuccess));
    EXPECT_EQ(haptics.Count(HapticType::Success), 1);
}

TEST_F(VibrationControllerTest, RegistrationReplacesEarlierHandlers)
{
    // The handler below refers to this local; RegisterCommands replaces that handler before the
    // local goes out of scope.
    int stale = 0;
    ApiSystem::AddCommand(
        VibrationController::CMD_Vibration_PlayTypeLightImpact,
        CommandHandler([&stale](ArgList) -> Dynamic {
            ++stale;
            return false;
        }),
        true);
    VibrationController::RegisterCommands();
    EXPECT_TRUE(Execute(VibrationController::CMD_Vibration_PlayTypeLightImpact));
    EXPECT_EQ(stale, 0);
    EXPECT_EQ(haptics.Count(HapticType::LightImpact), 1);
}

TEST_F(VibrationControllerTest, ASecondInstanceRemovesItself)
{
    engine::LogCapture log;
    engine::Node& other = engine.GetScenes().GetActiveScene().CreateNode("Vibration2");
    other.AddComponent<VibrationController>();
    // Checked before the next frame, so the warning has to come while the component is being
    // added.
    EXPECT_TRUE(log.Contains("Multiple VibrationController found!!!", engine::LogLevel::Warning));
    engine.RunFrame(1.0 / 60.0);
    // Only the component goes; the node that carried it is still there to be asked.
    EXPECT_EQ(other.GetComponent<VibrationController>(), nullptr);
    EXPECT_EQ(VibrationController::Instance(), controller);
}

struct SavedCase
{
    const char* name;
    std::optional<bool> saved;
    bool activeAfterStart;
};

class SavedVibrationTest : public testing::TestWithParam<SavedCase>
{};

TEST_P(SavedVibrationTest, TheSavedSettingIsAppliedOnceWhenTheGameStarts)
{
    engine::Engine engine;
    engine::LocalHaptics& haptics = engine.GetService<engine::SdkServices>().GetLocalHaptics();
    engine.GetScenes().GetActiveScene().CreateNode("Vibration").AddComponent<VibrationController>();
    // The player state registers its commands after the controller exists.
    RegisterSavedSetting(GetParam().saved);
    engine.RunFrame(1.0 / 60.0);
    EXPECT_EQ(haptics.IsActive(), GetParam().activeAfterStart);

    // Later changes belong to the settings screen, not to the controller.
    gSavedVibration = !GetParam().activeAfterStart;
    // The stored answer is now the opposite of the applied one, so a controller that asked again
    // in this frame would flip the haptics and fail the check below.
    engine.RunFrame(1.0 / 60.0);
    EXPECT_EQ(haptics.IsActive(), GetParam().activeAfterStart);
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    SavedVibrationTest,
    testing::Values(
        SavedCase{"SavedOff", false, false},
        SavedCase{"SavedOn", true, true},
        SavedCase{"FailingCommandLeavesItOn", std::nullopt, true}),
    [](const testing::TestParamInfo<SavedCase>& info) { return info.param.name; });

} // namespace
} // namespace game
