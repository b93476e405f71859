/*
 * Runs a screen under test inside an engine whose player state comes from a plain struct. The
 * constructor puts handlers on the command bus that read and write the global gPlayer, points the
 * income model's two static hooks at its own members, and records navigation messages by name. A
 * test then changes gPlayer, builds a screen with MakeScreen, advances frames and asks what was
 * sent or executed. Build the world first and set gPlayer afterwards, because the constructor
 * resets it.
 */
#pragma once

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiNavigation.h"
#include "framework/ApiSystem.h"
#include "framework/VAssetLibrary.h"
#include "gamedata/DesignParse.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/UserInfo.h"
#include "screens/main/IncomeModelLink.h"
#include "services/VibrationController.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace game::test
{

/// The player-state answers the screens read, as stand-ins on the command bus, and the commands of
/// other parts they execute, recorded by name.
struct FakePlayer
{
    bool tutorialFinished = true;
    bool playingStudio2 = false;
    double money = 500.0;
    int diamonds = 30;
    // Ids for which CMD_CheckUnlockDept answers true; an id that is not in the set counts as
    // locked.
    std::set<std::string> unlocked{"STORE01"};
    int bossTry = 0;
    bool ringTutorialDone = false;
    // Command ids in call order with repeats kept. The three commands given to Record and the boss
    // try change append here.
    std::vector<std::string> executed;
    int selectionVibrations = 0;
    int impactVibrations = 0;
};

// Shared by the whole program, so the handlers can reach it without a capture. A value set before
// a ScreenWorld is built is lost.
inline FakePlayer gPlayer;

/// An engine over the authored assets with every type registered, the registry initialised, stand-in
/// player commands, a fixture income model and the game events recorded.
class ScreenWorld
{
public:
    ScreenWorld() : engine({.assetsDir = BOXGYM_ASSETS_DIR}), library(engine.GetService<VAssetLibrary>())
    {
        engine::Log::SetEcho(false);
        app::GameSetup::RegisterTypes(engine);
        registry = library.Get<GlobalVA>("global_va");
        EXPECT_NE(registry, nullptr);
        registry->ReInit();
        DesignParse::Init();
        InstallFakePlayer();
        figures = ManagementFigures{};
        updates = 0;
        // Both hooks capture this, so the world must stay at one address while they are set.
        IncomeModelLink::updateInfo = [this] { ++updates; };
        IncomeModelLink::read = [this] { return figures; };
        navigation().onMessage.AddListener(
            [this](const engine::ui::UiMessage& message) { events.push_back(message.name); });
    }

    ~ScreenWorld()
    {
        // The hooks are static and outlive the world. Left in place, they would call into a
        // destroyed object.
        IncomeModelLink::updateInfo = nullptr;
        IncomeModelLink::read = nullptr;
    }

    engine::ui::UiNavigation& navigation() { return engine.GetService<engine::ui::UiNavigation>(); }

    /// A screen on a full-screen canvas of its own, started as the root starts it.
    template <class T>
    T& MakeScreen(const std::string& name, const std::string& layout, bool start = true)
    {
        engine::Node& node = engine.GetScenes().GetActiveScene().CreateNode(name);
        // The node stays inactive while its components and fields are filled in, so that
        // viewPrefabId and canvasRender are set before activation.
        node.SetActive(false);
        auto& rect = node.AddComponent<engine::ui::RectTransform>();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        auto& canvas = node.AddComponent<engine::ui::Canvas>();
        canvas.referenceResolution = {1280, 720};
        T& screen = node.AddComponent<T>();
        screen.viewPrefabId = layout;
        screen.canvasRender = &canvas;
        node.SetActive(true);
        // With start false the caller can set further fields first and must then call
        // StartComponent itself, as the check-in panel's world does.
        if (start)
        {
            screen.StartComponent();
        }
        return screen;
    }

    void Frame() { engine.RunFrame(1.0 / 60.0); }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Frame();
        }
    }

    /// Frames until `seconds` of game time have passed.
    void Seconds(double seconds)
    {
        // The 1e-9 absorbs rounding in the summed frame times: 0.5 s is 30 frames of 1/60, and a
        // sum a hair below 0.5 would otherwise cost a 31st. The limit is in game time, so a time
        // scale of 0.5 doubles the frames, and the loop needs game time to advance in order to
        // end.
        const double end = engine.GetTime().GameTime() + seconds - 1e-9;
        while (engine.GetTime().GameTime() < end)
        {
            Frame();
        }
    }

    // Exact name matches since the world was built or since the test last cleared events.
    int Count(const std::string& event) const
    {
        int count = 0;
        for (const std::string& name : events)
        {
            count += name == event ? 1 : 0;
        }
        return count;
    }

    bool Executed(const std::string& command) const
    {
        for (const std::string& name : gPlayer.executed)
        {
            if (name == command)
            {
                return true;
            }
        }
        return false;
    }

    bool RenderCameraGame() const { return GlobalVA::hasRenderCameraGame()->Value(); }

    // Declared before library, whose initialiser asks this engine for the service; members are
    // built in declaration order.
    engine::Engine engine;
    VAssetLibrary& library;
    GlobalVA* registry = nullptr;
    ManagementFigures figures;
    int updates = 0;
    std::vector<std::string> events;

private:
    static void Add(const std::string& id, std::function<Dynamic(ArgList)> handler)
    {
        ApiSystem::AddCommand(id, CommandHandler(std::move(handler)), true);
    }

    static void Record(const std::string& id)
    {
        // The id is captured by value because the handler outlives this call, and the reference
        // may be to a temporary string made from a literal.
        Add(id, [id](ArgList) -> Dynamic {
            gPlayer.executed.push_back(id);
            return true;
        });
    }

    static void InstallFakePlayer()
    {
        // Starts from the defaults, so nothing set by an earlier test carries over. The handlers
        // read gPlayer when called, so a test can change a field later and the next command sees
        // it.
        gPlayer = FakePlayer{};
        Add(UserInfo::CMD_CheckFinishTutorial, [](ArgList) -> Dynamic { return gPlayer.tutorialFinished; });
        Add(UserInfo::CMD_CheckPlayingStudio2, [](ArgList) -> Dynamic { return gPlayer.playingStudio2; });
        Add(UserInfo::CMD_GetUserMoney, [](ArgList) -> Dynamic { return gPlayer.money; });
        Add(UserInfo::CMD_GetUserDiamond, [](ArgList) -> Dynamic { return gPlayer.diamonds; });
        Add(UserInfo::CMD_CheckUnlockDept,
            [](ArgList args) -> Dynamic { return gPlayer.unlocked.count(args.Get<std::string>(0)) > 0; });
        Add(UserInfo::CMD_Boss_GetCurrentBossCurrentUserTry, [](ArgList) -> Dynamic { return gPlayer.bossTry; });
        // Stores the new count and also records the command, so a test can tell a write of the
        // same value from no write.
        Add(UserInfo::CMD_Boss_ChangeBossCurrentUserTry, [](ArgList args) -> Dynamic {
            gPlayer.bossTry = args.Get<int>(0);
            gPlayer.executed.push_back(UserInfo::CMD_Boss_ChangeBossCurrentUserTry);
            return true;
        });
        Add(UserInfo::CMD_SetFinishTutBoxingRing, [](ArgList) -> Dynamic {
            gPlayer.ringTutorialDone = true;
            return true;
        });
        Add(VibrationController::CMD_Vibration_PlayTypeSelection, [](ArgList) -> Dynamic {
            ++gPlayer.selectionVibrations;
            return true;
        });
        Add(VibrationController::CMD_Vibration_PlayTypeLightImpact, [](ArgList) -> Dynamic {
            ++gPlayer.impactVibrations;
            return true;
        });
        for (const char* id :
             {"CMD_TutorialControl_HideTutorialArrow",
              "CMD_BoxingRingManager_ShowStayTune",
              "CMD_BoxingRingManager_ShowDualInfo"})
        {
            Record(id);
        }
    }
};

} // namespace game::test
