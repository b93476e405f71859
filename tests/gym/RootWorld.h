/*
 * Builds a headless game around a real Vexa_Controller and records what the root does to its
 * members. RootWorld starts the engine over the authored assets, freezes the clock and answers the
 * player commands from gPlayer; MakeRoot then wires the root and wakes it. Recording members
 * append to one shared list of calls, each with its frame number, while UI messages go to a list
 * of event names. Tests set gPlayer after the world is built, because building it resets gPlayer,
 * and then run frames and compare the lists.
 */
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SystemClock.h"
#include "engine/ui/UiNavigation.h"
#include "framework/ApiSystem.h"
#include "framework/VAssetLibrary.h"
#include "gamedata/DesignParse.h"
#include "gamedata/DesignTables.h"
#include "gamedata/GameDataAssets.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/UserInfo.h"
#include "gym/CusManager.h"
#include "gym/EmojiControl.h"
#include "gym/RootDriven.h"
#include "gym/Vexa_Controller.h"
#include "services/EasyLocalNotification.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace game::test
{

/// One call the root made, with the frame it came in.
struct RootCall
{
    // Member name and method joined by a dot, such as "viewMain.StartComponent".
    std::string what;
    // The engine's absolute frame count; tests subtract the count at the start to get an offset.
    int64_t frame = 0;
};

/// A scene member that records every call the root makes on it.
class RecordingMember : public engine::Behaviour, public RootDriven, public ITutorialControl
{
public:
    // Prefix of each recorded call; MakeRoot gives it the name of the root's field.
    std::string name;
    // Points to the list in RootWorld and is not owned. It must be set before the root calls this
    // member, because Record uses it without a null check.
    std::vector<RootCall>* calls = nullptr;

    void RegisterApi() override { Record("RegisterApi"); }

    void StartComponent() override { Record("StartComponent"); }

    void LoadToMap() override { Record("LoadToMap"); }

    void UpdateControl() override { Record("UpdateControl"); }

    void UpdateLateControl() override { Record("UpdateLateControl"); }

    void RegisterApiTutorial() override { Record("RegisterApiTutorial"); }

    void CheckEnableTutorial() override { Record("CheckEnableTutorial"); }

    void StartTutorial() override { Record("StartTutorial"); }

    void FinishTutorial() override { Record("FinishTutorial"); }

private:
    void Record(const char* call) { calls->push_back({name + "." + call, GetEngine().GetTime().FrameCount()}); }
};

/// The customer manager, recording the two calls the root makes on it instead of spawning anyone.
class RecordingCusManager : public CusManager
{
public:
    // Must be set before the root calls this manager, as with RecordingMember.
    std::vector<RootCall>* calls = nullptr;

    void StartComponent() override { Record("StartComponent"); }

    void UpdateControl() override { Record("UpdateControl"); }

private:
    void Record(const char* call)
    {
        calls->push_back({std::string("cusManager.") + call, GetEngine().GetTime().FrameCount()});
    }
};

/// The player-state answers the root reads, as stand-ins on the command bus.
struct FakePlayer
{
    bool tutorialFinished = true;
    // Minutes away, in the same unit as the minimum of the miscellaneous table.
    double totalOutTime = 0.0;
    double rewardNotReceived = 0.0;
    // Counts the calls of the set-playing-studio command, so that a test can tell one call from
    // two.
    int playingStudio2Calls = 0;

    struct Notification
    {
        std::string title;
        std::string text;
        engine::DateTime fireTime;
        std::string customData;
    };

    std::vector<Notification> notifications;
};

// Shared by all tests in the process, since the command handlers capture nothing and read it
// directly. Each new RootWorld resets it.
inline FakePlayer gPlayer;

/// An engine over the authored assets with the registry initialised, a private data folder, a frozen
/// clock, stand-in player commands, the game events recorded, and a game-scene root whose every
/// not-yet-built member can be a recording member.
class RootWorld
{
public:
    RootWorld()
        : dataDir(MakeDataDir())
        , engine({.assetsDir = BOXGYM_ASSETS_DIR, .dataDir = dataDir})
        , library(engine.GetService<VAssetLibrary>())
    {
        engine::Log::SetEcho(false);
        // With the clock standing still, a test can work out a notification's fire time itself and
        // compare it to the exact tick.
        engine.GetSystemClock().SetManual(engine::DateTime::FromDate(2026, 3, 4, 10, 0));
        // The order matters: the library can hand out the registry only after the assets are
        // registered, and the design values are parsed only after the registry is initialised.
        GameDataAssets::Register(library);
        registry = library.Get<GlobalVA>("global_va");
        EXPECT_NE(registry, nullptr);
        registry->ReInit();
        DesignParse::Init();
        InstallFakePlayer();
        // The listener captures this world's address, so a RootWorld must stay where it was built.
        engine.GetService<engine::ui::UiNavigation>().onMessage.AddListener(
            [this](const engine::ui::UiMessage& message) { events.push_back(message.name); });
    }

    ~RootWorld()
    {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code code;
        std::filesystem::remove_all(dataDir, code);
    }

    /// The members the root drives that are not built yet, by field, so that tests can wire and name them
    /// (the customer manager and the bubbles are typed and wired apart).
    static const std::vector<std::pair<const char*, engine::Ref<engine::Component> Vexa_Controller::*>>& Members()
    {
        using V = Vexa_Controller;
        // Pairs each field name with a pointer to the member, so that one loop can fill them all.
        // The name also becomes the child node's name and the prefix of the recorded calls, so the
        // expected lists in the tests depend on this spelling.
        static const std::vector<std::pair<const char*, engine::Ref<engine::Component> V::*>> members{
            {"tutorialControl", &V::tutorialControl},
            {"infoNotifyManager", &V::infoNotifyManager},
            {"boxingRingManager", &V::boxingRingManager},
            {"viewMain", &V::viewMain},
            {"viewManagement", &V::viewManagement},
            {"viewExtraBus", &V::viewExtraBus},
            {"viewOfflineReward", &V::viewOfflineReward},
            {"viewRewardMoney", &V::viewRewardMoney},
            {"viewRewardX2", &V::viewRewardX2},
            {"viewVipCar", &V::viewVipCar},
            {"viewExpressLane", &V::viewExpressLane},
            {"viewExpressLine", &V::viewExpressLine},
            {"viewSettings", &V::viewSettings},
            {"viewParkingUpgrade", &V::viewParkingUpgrade},
            {"viewStoreUpgrade", &V::viewStoreUpgrade},
            {"viewStoreUnlock", &V::viewStoreUnlock},
            {"viewCheckInUpgrade", &V::viewCheckInUpgrade},
            {"viewLockerRoomUpgrade", &V::viewLockerRoomUpgrade},
            {"viewTutorial", &V::viewTutorial},
            {"viewWaiting", &V::viewWaiting},
            {"viewNextStudio", &V::viewNextStudio},
            {"viewNewEarningMultiplier", &V::viewNewEarningMultiplier},
            {"viewShop", &V::viewShop},
            {"viewMission", &V::viewMission},
            {"viewBoxingRing", &V::viewBoxingRing},
            {"viewRating", &V::viewRating},
            {"viewUnlockCity", &V::viewUnlockCity},
            {"viewCoverUI", &V::viewCoverUI},
        };
        return members;
    }

    /// Makes the root on an inactive node, lets `wire` set its fields (recording members for all the
    /// not-yet-built ones, a recording customer manager and the bubbles when `withMembers`), then wakes it.
    template <class Wire>
    Vexa_Controller& MakeRoot(bool withMembers, Wire&& wire)
    {
        engine::Node& node = engine.GetScenes().GetActiveScene().CreateNode("Vexa_Controller");
        // The root hooks up its events, cameras and helpers when it wakes. On an active node that
        // would happen before the fields below are set.
        node.SetActive(false);
        root = &node.AddComponent<Vexa_Controller>();
        root->event_appPause = library.Get<VEvent>("event_app_pause");
        root->event_appResume = library.Get<VEvent>("event_app_resume");
        if (withMembers)
        {
            for (const auto& [name, field] : Members())
            {
                // One class stands in for every field of the table, the tutorial control included,
                // because it implements both RootDriven and ITutorialControl.
                auto& member = node.CreateChild(name).template AddComponent<RecordingMember>();
                member.name = name;
                member.calls = &calls;
                root->*field = &member;
            }
            auto& customers = node.CreateChild("cusManager").template AddComponent<RecordingCusManager>();
            customers.calls = &calls;
            root->cusManager = &customers;
            root->emojiControl = &node.CreateChild("emojiControl").template AddComponent<EmojiControl>();
        }
        // Runs after the recording members are in place, so a test can replace one of them or add
        // a camera before the root wakes.
        wire(*root);
        node.SetActive(true);
        return *root;
    }

    Vexa_Controller& MakeRoot(bool withMembers = true)
    {
        return MakeRoot(withMembers, [](Vexa_Controller&) {});
    }

    void Frame() { engine.RunFrame(1.0 / 60.0); }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Frame();
        }
    }

    /// Runs the staged start to its end.
    void StartAndFinish(bool uiStartGame)
    {
        root->LoadingSmooth(uiStartGame);
        // 200 frames is a bound against hanging; a full start takes 58. The loop ends at once if
        // the root is already ready, so a second start cannot be awaited with this method.
        for (int i = 0; i < 200 && !root->isReady(); ++i)
        {
            Frame();
        }
        // A failed ASSERT leaves only this method; the calling test goes on.
        ASSERT_TRUE(root->isReady());
    }

    /// Sets the offline figures of the miscellaneous table (minutes).
    void SetOfflineDesign(const std::string& min, const std::string& cap)
    {
        auto* misc = library.Get<DsMiscAsset>("ds_misc");
        ASSERT_NE(misc, nullptr);
        // The authored table is marked read-only, so the mark is lifted before new text is loaded.
        misc->readOnly = false;
        misc->FromTSV(
            "key\tvalue\nmin_time_count_offline_earning\t" + min + "\nmax_time_count_offline_earning_iap\t" + cap +
            "\n");
        // New text alone is not enough: the table's data is generated again and the design values
        // are parsed again, as in the constructor. Call this before the code under test reads the
        // figures.
        misc->GenerateData();
        DesignParse::Init();
    }

    void SetComebackFractions(const std::string& f1, const std::string& f2, const std::string& f3)
    {
        auto* table = library.Get<DsOfflineNotifyAsset>("ds_offline_notify");
        ASSERT_NE(table, nullptr);
        table->readOnly = false;
        table->FromTSV(
            "key\tvalue\nnotify_comeback_content\tCome back!\nnotify_comeback_content_no_1\t" + f1 +
            "\nnotify_comeback_content_no_2\t" + f2 + "\nnotify_comeback_content_no_3\t" + f3 + "\n");
    }

    // Drops the frame numbers, for tests that compare only the order of the calls.
    std::vector<std::string> CallNames() const
    {
        std::vector<std::string> names;
        for (const RootCall& call : calls)
        {
            names.push_back(call.what);
        }
        return names;
    }

    // Members are initialised in the order of declaration: the engine needs the folder's path and
    // the library comes from the engine, so these three must keep their order.
    std::filesystem::path dataDir;
    engine::Engine engine;
    VAssetLibrary& library;
    GlobalVA* registry = nullptr;
    Vexa_Controller* root = nullptr;
    std::vector<RootCall> calls;
    std::vector<std::string> events;

private:
    static std::filesystem::path MakeDataDir()
    {
        // mkdtemp overwrites the six X characters in place and creates the folder, so it needs a
        // writable string. Each world gets a folder of its own, and no saved state passes from one
        // test to another.
        std::string pattern = (std::filesystem::temp_directory_path() / "boxgym-root-XXXXXX").string();
        const char* made = mkdtemp(pattern.data());
        EXPECT_NE(made, nullptr);
        // The failure is already reported here; the empty path lets the method return instead of
        // building a path from null.
        return made ? std::filesystem::path(made) : std::filesystem::path();
    }

    static void InstallFakePlayer()
    {
        // Clears what an earlier test left behind. The handlers look at gPlayer when they are
        // called, so a test may change it at any time afterwards.
        gPlayer = FakePlayer{};
        ApiSystem::AddCommand(
            UserInfo::CMD_CheckFinishTutorial,
            CommandHandler([](ArgList) -> Dynamic { return gPlayer.tutorialFinished; }),
            true);
        ApiSystem::AddCommand(
            UserInfo::CMD_GetTotalTimeOffReward,
            CommandHandler([](ArgList) -> Dynamic { return gPlayer.totalOutTime; }),
            true);
        ApiSystem::AddCommand(
            UserInfo::CMD_GetTimeRewardOfflineNotReceived,
            CommandHandler([](ArgList) -> Dynamic { return gPlayer.rewardNotReceived; }),
            true);
        ApiSystem::AddCommand(
            UserInfo::CMD_SetPlayingStudio2,
            CommandHandler([](ArgList) -> Dynamic {
                ++gPlayer.playingStudio2Calls;
                return true;
            }),
            true);
        ApiSystem::AddCommand(
            EasyLocalNotification::CMD_EasyLocalNotification_SendNotification,
            CommandHandler([](ArgList args) -> Dynamic {
                // The arguments are read by position: title, text, fire time, custom data.
                gPlayer.notifications.push_back(
                    {args.Get<std::string>(0),
                     args.Get<std::string>(1),
                     args.Get<engine::DateTime>(2),
                     args.Get<std::string>(3)});
                return true;
            }),
            true);
    }
};

} // namespace game::test
