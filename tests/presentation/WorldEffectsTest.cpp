/*
 * Runs the money and diamond reward flights frame by frame. Showing a reward takes an idle flight
 * from the control's list or adds a new one, clears the flag that lets the counter change, and
 * switches on the effect camera. On arrival the callback runs first and then the flag is set
 * again; the camera goes off later, once the last particles are gone. Each simulated frame runs
 * the engine first and the controls' late update after it.
 */
#include "engine/camera/Camera.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Node.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ParticleSystemManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "presentation/FxReceiveDiamond.h"
#include "presentation/PresentationFxTypes.h"
#include "presentation/VFXReceiveDiamondControl.h"
#include "presentation/VFXReceiveMoneyControl.h"
#include "tests/gamedata/GameDataWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace game
{
namespace
{

// The tests count time in these frames: 30 of them are half a second and 61 just over one second.
constexpr double kFrame = 1.0 / 60.0;

// The game scene's two reward flights over the authored registry, with a flight template of short-lived
// particles.
class RewardFlightTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Log::SetEcho(false);
        // The flags checked in the tests live in GlobalVA, so without it the setup ends here.
        ASSERT_TRUE(GlobalVA::isInited());
        engine::Engine& engine = _world->engine;
        engine::ui::UiTypes::Register(engine.GetTypes());
        engine::RegisterFxTypes(engine);
        RegisterPresentationFxTypes(engine.GetTypes());

        engine::Scene& scene = engine.GetScenes().GetActiveScene();
        engine::Node& counter = scene.CreateNode("MoneyCounter");
        // The end point of the flights; both controls refer to this one counter.
        counter.SetPosition({3, 7, 0});
        _counterRef.currentRef(&counter);

        // MakeControl reads _camera, so each camera has to be created just before its control.
        _camera = &scene.CreateNode("CameraVfx").AddComponent<engine::Camera>();
        _camera->SetEnabled(false);
        _money = MakeControl<VFXReceiveMoneyControl, FxReceiveMoney>(scene, "Money");
        _camera = &scene.CreateNode("CameraVfxDiamond").AddComponent<engine::Camera>();
        _camera->SetEnabled(false);
        _money->ref_moneyUITrans = engine::Ref<VRef_Transform>(_counterRef);
        _diamond = MakeControl<VFXReceiveDiamondControl, FxReceiveDiamond>(scene, "Diamond");
        _diamond->ref_diamondUITrans = engine::Ref<VRef_Transform>(_counterRef);
        // Creating the diamond control left its own camera here. The tests watch the money camera,
        // so that one is put back.
        _camera = _money->cameraVfx.Get();
        Frames(1);
    }

    template <class Control, class Flight>
    Control* MakeControl(engine::Scene& scene, const char* name)
    {
        engine::Node& flight = scene.CreateNode(std::string(name) + "Flight");
        // Only a template for the flights that are shown, so it stays inactive itself.
        flight.SetActive(false);
        auto& fx = flight.AddComponent<Flight>();
        fx.moneyBurstFx = engine::Ref<engine::ParticleSystem>(Particles(flight.CreateChild("burst")));
        fx.moneyFlyFx = engine::Ref<engine::ParticleSystem>(Particles(flight.CreateChild("fly")));
        fx.txt = engine::Ref<engine::ui::WorldText>(flight.CreateChild("txt").AddComponent<engine::ui::WorldText>());

        auto& control = scene.CreateNode(std::string(name) + "Control").template AddComponent<Control>();
        control.cameraVfx = engine::Ref<engine::Camera>(_camera);
        // Both controls hold the template as FxReceiveMoney, so the diamond flight has to convert
        // to that type.
        control.fxPrefab = engine::Ref<FxReceiveMoney>(fx);
        control.posStart = {0, 0, 0};
        return &control;
    }

    static engine::ParticleSystem& Particles(engine::Node& node)
    {
        auto& system = node.AddComponent<engine::ParticleSystem>();
        system.playOnAwake = false;
        // At 40 particles a second living 0.25 s, about ten are out at a time, and the last is
        // gone a quarter of a second after emission ends.
        system.startLifetime = 0.25f;
        system.rateOverTime = 40.0f;
        return system;
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            _world->engine.RunFrame(kFrame);
            // The scene root's call, every frame after all updates.
            _money->UpdateLateControl();
            _diamond->UpdateLateControl();
        }
    }

    bool MoneyFlag() { return GlobalVA::changeMoneyUIAsset()->Value(); }

    // Owns the engine and so the scene behind the raw pointers below, which own nothing.
    std::unique_ptr<test::GameDataWorld> _world = std::make_unique<test::GameDataWorld>();
    VRef_Transform _counterRef;
    engine::Camera* _camera = nullptr;
    VFXReceiveMoneyControl* _money = nullptr;
    VFXReceiveDiamondControl* _diamond = nullptr;
};

TEST_F(RewardFlightTest, AFlightHoldsTheCounterUntilItArrivesAndCallsBackFirst)
{
    GlobalVA::changeMoneyUIAsset()->SetValue(true);
    std::vector<bool> flagAtArrival;
    // The callback records the flag as it is at the moment of arrival, which is how the order of
    // callback and release is checked later.
    _money->ShowReceiveMoneyFx(Action([&] { flagAtArrival.push_back(MoneyFlag()); }), "1.5k");
    EXPECT_FALSE(MoneyFlag());
    EXPECT_TRUE(_camera->IsEnabled());
    ASSERT_EQ(_money->lstFx.size(), 1u);
    FxReceiveMoney& fx = *_money->lstFx[0];
    EXPECT_EQ(fx.txt->text, "+1.5k");
    EXPECT_EQ(fx.txt->color, (engine::Color{0.23137255f, 1.0f, 0.4627451f, 1.0f}));
    EXPECT_EQ(fx.txt->GetNode().GetLocalScale(), engine::Vector3(0.0f));

    // Half a second in, the text has reached full size and its fade, from 0.4 to 0.9 s, is under
    // way, but the flight has not arrived.
    Frames(30);
    EXPECT_TRUE(flagAtArrival.empty());
    EXPECT_FALSE(MoneyFlag());
    EXPECT_EQ(fx.txt->GetNode().GetLocalScale(), engine::Vector3(1.0f)) << "scaled in within 0.25 s";
    EXPECT_GT(fx.txt->color.a, 0.0f);
    // Makes 61 frames in all, about 1.02 s, which is past both the end of the fade and the
    // arrival.
    Frames(31);
    EXPECT_EQ(fx.txt->color.a, 0.0f) << "faded out after 0.4 + 0.5 s";
    ASSERT_EQ(flagAtArrival.size(), 1u);
    EXPECT_FALSE(flagAtArrival[0]) << "the callback runs before the counter is released";
    EXPECT_TRUE(MoneyFlag());
    EXPECT_EQ(fx.moneyFlyFx->GetNode().GetPosition(), engine::Vector3(3, 7, 100)) << "the counter, at z 100";
    EXPECT_TRUE(fx.isPlay) << "the flown particles are still out";
}

TEST_F(RewardFlightTest, WithoutAFlightEffectTheRewardArrivesAtOnce)
{
    // Taken from the template before any flight exists, so the one shown next has no flight effect
    // either.
    _money->fxPrefab->moneyFlyFx = nullptr;
    GlobalVA::changeMoneyUIAsset()->SetValue(true);
    int arrivals = 0;
    _money->ShowReceiveMoneyFx(Action([&] { ++arrivals; }), "10");
    // The arrival happens inside the call itself, before any frame has run.
    EXPECT_EQ(arrivals, 1);
    EXPECT_TRUE(MoneyFlag()) << "the counter is released";
    // Lets the late update finish the flight, which must not run the callback a second time.
    Frames(2);
    EXPECT_FALSE(_money->lstFx[0]->isPlay);
    EXPECT_EQ(arrivals, 1);
}

TEST_F(RewardFlightTest, TheEffectCameraSwitchesOffOnceTheLastParticlesHaveGone)
{
    _money->ShowReceiveMoneyFx(nullptr, "");
    EXPECT_EQ(_money->lstFx[0]->txt->text, "") << "no \"+\" for an empty text";
    int frames = 0;
    // The limit of 200 frames keeps a flight that never ends from hanging the test.
    while (_money->lstFx[0]->isPlay && frames < 200)
    {
        Frames(1);
        ++frames;
        // Compared after every frame, so the camera may go off neither before the flight ends nor
        // a frame later.
        EXPECT_EQ(_camera->IsEnabled(), _money->lstFx[0]->isPlay);
    }
    EXPECT_GT(frames, 60);
    EXPECT_TRUE(_money->lstFx[0]->moneyFlyFx->IsStopped());
    EXPECT_FALSE(_camera->IsEnabled());
}

TEST_F(RewardFlightTest, BusyFlightsAreNotReusedAndNewOnesStayInTheList)
{
    _money->ShowReceiveMoneyFx(nullptr, "1");
    _money->ShowReceiveMoneyFx(nullptr, "2");
    ASSERT_EQ(_money->lstFx.size(), 2u);
    EXPECT_NE(_money->lstFx[0].Get(), _money->lstFx[1].Get());
    // The first two flights are still busy after ten frames, so the third reward needs a new one.
    Frames(10);
    _money->ShowReceiveMoneyFx(nullptr, "3");
    ASSERT_EQ(_money->lstFx.size(), 3u);
    EXPECT_EQ(_money->lstFx[2]->GetNode().GetParent(), &_camera->GetNode());
    // 200 frames are over three seconds, enough for all three flights to finish and become idle.
    Frames(200);
    EXPECT_FALSE(_camera->IsEnabled());
    _money->ShowReceiveMoneyFx(nullptr, "4");
    EXPECT_EQ(_money->lstFx.size(), 3u) << "an idle flight is reused";
    // The first idle flight in the list is the one taken, and its text is replaced.
    EXPECT_EQ(_money->lstFx[0]->txt->text, "+4");
}

TEST_F(RewardFlightTest, OverlappingFlightsEachKeepTheirOwnArrival)
{
    int arrived = 0;
    _money->ShowReceiveMoneyFx(Action([&] { ++arrived; }), "1");
    Frames(30);
    _money->ShowReceiveMoneyFx(Action([&] { ++arrived; }), "2");
    // The first flight is now 61 frames old and has arrived; the second, at 31 frames, is about
    // half way. One arrival must not release the counter while another flight is out.
    Frames(31);
    EXPECT_EQ(arrived, 1);
    EXPECT_FALSE(MoneyFlag()) << "the second reward is still in the air";
    // Brings the second flight to 61 frames as well, so its own callback runs and the flag is set.
    Frames(30);
    EXPECT_EQ(arrived, 2);
    EXPECT_TRUE(MoneyFlag());
}

TEST_F(RewardFlightTest, DiamondsUseTheirOwnColourAndFlag)
{
    // Set beforehand to show that a diamond flight clears only the diamond flag.
    GlobalVA::changeMoneyUIAsset()->SetValue(true);
    _diamond->ShowReceiveDiamondFx(nullptr, "1000000");
    EXPECT_TRUE(MoneyFlag());
    EXPECT_FALSE(GlobalVA::changeDiamondUIAsset()->Value());
    FxReceiveMoney& fx = *_diamond->lstFx[0];
    EXPECT_EQ(fx.txt->color, (engine::Color{0.1764706f, 0.93333334f, 1.0f, 1.0f}));
    Frames(61);
    EXPECT_TRUE(GlobalVA::changeDiamondUIAsset()->Value());
}

} // namespace
} // namespace game
