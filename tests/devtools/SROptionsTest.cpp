/*
 * Presses the debug panel's options by name and checks what each one changes: money, diamonds,
 * time scale, cameras, the ring's flag, attribution events, an audio channel and the ad debugger.
 * Apart from the diamond formula, which is called directly, the tests each build their own
 * DevWorld and go through world.panel(). The money and diamond tables need world.Registry() before
 * they touch the user's data; one test leaves it out to show that the options then change nothing.
 * Camera and ring options work through Vexa_Controller::instance(), so RootWithCameras has to
 * build a root first.
 */
#include "devtools/SROptions.h"

#include "DevWorld.h"
#include "engine/camera/Camera.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/sdk/SdkServices.h"
#include "framework/ApiSystem.h"
#include "framework/VEvent.h"
#include "gamedata/UserInfo.h"
#include "gym/Vexa_Controller.h"
#include "ring/BoxingRingManager.h"
#include "services/AnalyticSystem.h"
#include "services/ListEventAppsFlyerAsset.h"

#include <climits>

namespace game::test
{
namespace
{

struct MoneyCase
{
    const char* option;
    double before;
    double after;
};

class SROptionsMoneyTest : public testing::TestWithParam<MoneyCase>
{};

TEST_P(SROptionsMoneyTest, TheOptionSetsTheMoneyAndRaisesItsEvent)
{
    DevWorld world;
    // Makes GlobalVA ready; without it the option would leave the money alone and raise no event.
    world.Registry();
    int raised = 0;
    GlobalVA::userMoneyOnChange()->AddListener([&raised] { ++raised; });
    // The listener is already attached, so the expected count of exactly 1 also requires that
    // setting the value directly raises nothing.
    GlobalVA::userInfo().money.SetValue(GetParam().before);
    ASSERT_TRUE(world.panel().Press(GetParam().option));
    EXPECT_DOUBLE_EQ(GlobalVA::userInfo().money.numberValue(), GetParam().after);
    EXPECT_EQ(raised, 1);
}

// CheatMoney squares the balance, 3 to 9, but squaring would leave 0 and 1 where they are, so both
// of those give 2. SplitMoney halves and keeps the fraction, 7 to 3.5.
INSTANTIATE_TEST_SUITE_P(
    Money,
    SROptionsMoneyTest,
    testing::Values(
        MoneyCase{"CheatMoney", 0, 2},
        MoneyCase{"CheatMoney", 1, 2},
        MoneyCase{"CheatMoney", 3, 9},
        MoneyCase{"SplitMoney", 7, 3.5},
        MoneyCase{"ResetMoney", 1234, 0}));

struct DiamondCase
{
    const char* option;
    int before;
    int after;
};

class SROptionsDiamondTest : public testing::TestWithParam<DiamondCase>
{};

TEST_P(SROptionsDiamondTest, TheOptionSetsTheDiamondsAndRaisesTheirEvent)
{
    DevWorld world;
    world.Registry();
    int raised = 0;
    GlobalVA::userDiamondOnChange()->AddListener([&raised] { ++raised; });
    GlobalVA::userInfo().diamond = GetParam().before;
    ASSERT_TRUE(world.panel().Press(GetParam().option));
    EXPECT_EQ(GlobalVA::userInfo().diamond, GetParam().after);
    EXPECT_EQ(raised, 1);
}

// The same rules in whole numbers: halving 7 drops the half and gives 3. 50000 squared is
// 2500000000, more than an int holds, so the result stops at INT_MAX.
INSTANTIATE_TEST_SUITE_P(
    Diamonds,
    SROptionsDiamondTest,
    testing::Values(
        DiamondCase{"CheatDiamond", 0, 2},
        DiamondCase{"CheatDiamond", 1, 2},
        DiamondCase{"CheatDiamond", 12, 144},
        DiamondCase{"CheatDiamond", 50000, INT_MAX},
        DiamondCase{"SplitDiamond", 7, 3},
        DiamondCase{"ResetDiamond", 99, 0}));

TEST(SROptionsTest, TheDiamondSquareIsTakenInSinglePrecision)
{
    // 4097² = 16785409 is no float: the single-precision square rounds to 16785408.
    EXPECT_EQ(SROptions::CheatedDiamond(4097), 16785408);
    // Floats of this size lie 128 apart, so 46340² = 2147395600 rounds to 2147395584. One step
    // further, 46341² = 2147488281 is past INT_MAX (2147483647) and gives the cap.
    EXPECT_EQ(SROptions::CheatedDiamond(46340), 2147395584);
    EXPECT_EQ(SROptions::CheatedDiamond(46341), INT_MAX);
}

TEST(SROptionsTest, MoneyAndDiamondOptionsDoNothingBeforeTheRegistryIsReady)
{
    DevWorld world;
    ASSERT_FALSE(GlobalVA::isInited());
    // The events are taken from the library by name, so listening to them does not depend on
    // GlobalVA being ready.
    auto& library = world.engine.GetService<VAssetLibrary>();
    int raised = 0;
    for (const char* event : {"user_money_on_change", "user_diamond_on_change"})
    {
        VEvent* asset = library.Get<VEvent>(event);
        ASSERT_NE(asset, nullptr) << event;
        asset->AddListener([&raised] { ++raised; });
    }
    // The error counter is static and may already be above zero, so only its growth during the
    // presses counts.
    const int errors = engine::Log::ErrorCount();
    for (const char* option :
         {"CheatMoney", "SplitMoney", "ResetMoney", "CheatDiamond", "SplitDiamond", "ResetDiamond"})
    {
        // Press returns true although the option has no effect, so the result alone proves little;
        // the events and the error count are checked separately.
        EXPECT_TRUE(world.panel().Press(option)) << option;
    }
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(engine::Log::ErrorCount(), errors);
}

TEST(SROptionsTest, SpeedOptionsSetTheTimeScale)
{
    DevWorld world;
    world.panel().Press("DoubleSpeed");
    EXPECT_FLOAT_EQ(world.engine.GetTime().TimeScale(), 2.0f);
    // Pressed while the scale is still 2, so the 1.0 below has to come from this option and not
    // from a scale nobody changed.
    world.panel().Press("NormalSpeed");
    EXPECT_FLOAT_EQ(world.engine.GetTime().TimeScale(), 1.0f);
}

/// A root with its two cameras, as the game scene has them.
struct RootWithCameras
{
    explicit RootWithCameras(engine::Engine& engine)
    {
        engine::Scene& scene = engine.GetScenes().GetActiveScene();
        engine::Node& rootNode = scene.CreateNode("GameRoot");
        // The root stays inactive while it is put together, so the controller starts only once
        // both camera references are set.
        rootNode.SetActive(false);
        main = &rootNode.CreateChild("MainCamera").AddComponent<engine::Camera>();
        ui = &rootNode.CreateChild("UICamera").AddComponent<engine::Camera>();
        root = &rootNode.AddComponent<Vexa_Controller>();
        root->mainCamera = engine::Ref<engine::Camera>(main);
        root->uiCamera = engine::Ref<engine::Camera>(ui);
        rootNode.SetActive(true);
    }

    // None of these are owned here: the nodes and components belong to the scene, so the pointers
    // hold only as long as the DevWorld that was passed in. Declare the world first.
    Vexa_Controller* root = nullptr;
    engine::Camera* main = nullptr;
    engine::Camera* ui = nullptr;
};

TEST(SROptionsTest, TurningTheUiCameraOffSwitchesTheMainCameraOnOnlyWhenItWasOff)
{
    DevWorld world;
    RootWithCameras scene(world.engine);
    ASSERT_EQ(Vexa_Controller::instance(), scene.root);

    world.panel().Press("TurnOffCameraUI");
    EXPECT_FALSE(scene.ui->IsEnabled());
    EXPECT_TRUE(scene.main->IsEnabled()) << "an already-on main camera stays on";

    // Switched off by hand, so that the next TurnOffCameraUI has a main camera to bring back.
    // TurnOnCameraUI comes in between to show that it does not do so itself.
    scene.main->SetEnabled(false);
    world.panel().Press("TurnOnCameraUI");
    EXPECT_TRUE(scene.ui->IsEnabled());
    EXPECT_FALSE(scene.main->IsEnabled()) << "turning the UI camera on leaves the main camera alone";
    world.panel().Press("TurnOffCameraUI");
    EXPECT_FALSE(scene.ui->IsEnabled());
    EXPECT_TRUE(scene.main->IsEnabled());
}

TEST(SROptionsTest, GodModeOptionsSwitchTheRingManagersFlag)
{
    DevWorld world;
    EXPECT_TRUE(world.panel().Press("TurnOnGodMod")) << "nothing happens without the game root";
    RootWithCameras scene(world.engine);
    engine::Node& node = scene.root->GetNode().CreateChild("BoxingRingManager");
    auto& ring = node.AddComponent<BoxingRingManager>();
    // The reference is typed as the base Component and is set after the root is active, so the
    // option must look it up when pressed and get from there to the BoxingRingManager flag.
    scene.root->boxingRingManager = engine::Ref<engine::Component>(&ring);
    ASSERT_FALSE(ring.m_godMod);
    world.panel().Press("TurnOnGodMod");
    EXPECT_TRUE(ring.m_godMod);
    world.panel().Press("TurnOffGodMod");
    EXPECT_FALSE(ring.m_godMod);
}

TEST(SROptionsTest, CameraOptionsDoNothingWithoutTheGameRoot)
{
    DevWorld world;
    // Also catches a controller left over from an earlier test, with which the presses below would
    // no longer cover the missing root.
    ASSERT_EQ(Vexa_Controller::instance(), nullptr);
    EXPECT_TRUE(world.panel().Press("TurnOffCameraUI"));
    EXPECT_TRUE(world.panel().Press("TurnOnCameraUI"));
}

TEST(SROptionsTest, EventOptionsReachAttributionOnlyThroughTheAllowList)
{
    DevWorld world;
    engine::Node& node = world.engine.GetScenes().GetActiveScene().CreateNode("AnalyticSystem");
    auto* allowed = world.engine.GetService<VAssetLibrary>().Get<ListEventAppsFlyerAsset>("list_event_apps_flyer");
    ASSERT_NE(allowed, nullptr);
    // Inactive until the allow-list is assigned, so the system does not start without it.
    node.SetActive(false);
    node.AddComponent<AnalyticSystem>().listEventAppsFlyerAsset = engine::Ref<ListEventAppsFlyerAsset>(allowed);
    node.SetActive(true);
    AnalyticSystem::GenerateDataListEventAppsFlyer();
    auto& sdk = world.engine.GetService<engine::SdkServices>();
    // Where the log stands before the presses; records from the start-up are skipped below.
    const size_t before = sdk.GetAttributionLog().Records().size();

    // The event names double as option names, so each one can be pressed as it stands.
    for (std::string_view name : SROptions::kTestEvents)
    {
        EXPECT_TRUE(world.panel().Press(std::string(name))) << name;
    }

    std::vector<std::string> sent;
    const auto records = sdk.GetAttributionLog().Records();
    for (size_t i = before; i < records.size(); ++i)
    {
        // The log holds other kinds of record too. Comparing the whole vector afterwards checks
        // the order and catches duplicates as well as missing names.
        if (records[i].value("kind", "") == "event")
        {
            sent.push_back(records[i]["name"]);
        }
    }
    // The authored list allows three of the eleven.
    EXPECT_EQ(sent, (std::vector<std::string>{"first_open", "session_start", "studio_unlock"}));
}

TEST(SROptionsTest, TheChannelValuesReadAndWriteThroughTheAudioCommands)
{
    DevWorld world;
    float stored = -10.0f;
    // Both audio commands are played by handlers that share `stored`, so a read through the panel
    // shows what the last write left there.
    ApiSystem::AddCommand("sfxChanelGetVolumn", CommandHandler([&stored](ArgList) -> Dynamic { return stored; }), true);
    ApiSystem::AddCommand(
        "sfxChanelSetVolumn",
        CommandHandler([&stored](ArgList args) -> Dynamic {
            stored = args.Get<float>(0);
            return true;
        }),
        true);
    EXPECT_EQ(world.panel().GetValue("SfxChanel"), -10.0f);
    EXPECT_TRUE(world.panel().SetValue("SfxChanel", -30.0f));
    EXPECT_EQ(stored, -30.0f);
    EXPECT_EQ(ApiSystem::Execute<float>("CMD_Debug_SfxChanel"), -30.0f);
    // With an argument the debug command writes and returns a bool; without one, as above, it
    // reads. The -5 is an int and has to arrive as the float -5.0.
    EXPECT_TRUE(ApiSystem::Execute<bool>("CMD_Debug_SfxChanel", -5));
    EXPECT_EQ(stored, -5.0f);
    // The handlers capture the local `stored` by reference and ApiSystem outlives this test, so
    // they are replaced with null before the variable goes away.
    ApiSystem::AddCommand("sfxChanelGetVolumn", nullptr, true);
    ApiSystem::AddCommand("sfxChanelSetVolumn", nullptr, true);
}

TEST(SROptionsTest, TheMediationDebuggerOptionOpensTheAdStandInsDebugger)
{
    DevWorld world;
    auto& ads = world.engine.GetService<engine::SdkServices>().GetLocalAds();
    ASSERT_FALSE(ads.IsDebuggerShown());
    world.panel().Press("ShowDebugMenuAds");
    EXPECT_TRUE(ads.IsDebuggerShown());
}

} // namespace
} // namespace game::test
