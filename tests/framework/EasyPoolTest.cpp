/*
 * Checks EasyPool, which lends out copies of node templates and takes them back for reuse. Pools
 * come from declarations, from a list of template names, or from the first Get with a template.
 * The static calls work through a single instance, so most tests call MakePool first, which also
 * runs the frame that starts the component. Idle copies wait in lstPrefab: Get takes from it and
 * Return adds to it, at once or after a delay in real time.
 */
#include "framework/EasyPool.h"

#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "framework/Async.h"
#include "framework/FrameworkComponents.h"
#include "framework/PrefabModule.h"

#include <gtest/gtest.h>

namespace game
{
namespace
{

// Empty on purpose: it gives the typed Get a component to find on the copies.
class Wheel : public engine::Behaviour
{};

class EasyPoolTest : public ::testing::Test
{
protected:
    EasyPoolTest()
    {
        engine::Log::SetEcho(false);
        RegisterFrameworkComponents(_engine);
        _engine.GetTypes().Register<Wheel>("Wheel");
        _car = &_engine.GetAssets().AddTemplate(
            "Car", {{"name", "Car"}, {"position", {0, 0, 5}}, {"components", {{{"type", "Wheel"}}}}});
        _bus = &_engine.GetAssets().AddTemplate("Bus", {{"name", "Bus"}});
    }

    /// A pool component, started, with the given declarations.
    EasyPool& MakePool(std::vector<EasyPool::Pool> prebuilt = {}, std::vector<std::string> templates = {})
    {
        engine::Node& node = _engine.GetScenes().GetActiveScene().CreateNode("Pools");
        auto& pool = node.AddComponent<EasyPool>();
        // The declarations have to be set before the first frame below, because that is when the
        // component sets up its pools.
        pool.prebuiltPools = std::move(prebuilt);
        pool.templates = std::move(templates);
        Frames(1);
        return pool;
    }

    void Frames(int count, double seconds = 1.0 / 60.0)
    {
        for (int i = 0; i < count; ++i)
        {
            _engine.RunFrame(seconds);
        }
    }

    engine::Engine _engine;
    const engine::NodeTemplate* _car = nullptr;
    const engine::NodeTemplate* _bus = nullptr;
};

TEST_F(EasyPoolTest, NothingHappensWithoutAnInstance)
{
    EXPECT_EQ(EasyPool::Get("Car"), nullptr);
    EXPECT_EQ(EasyPool::Get(*_car), nullptr);
    EXPECT_FALSE(EasyPool::CheckExistPoolId("Car"));
    // Returning null with no instance must simply do nothing.
    EasyPool::Return(nullptr);
}

TEST_F(EasyPoolTest, PrewarmMakesOneCopyPerFrameAndSwitchesThemOff)
{
    EasyPool::Pool declared;
    declared.poolId = "Car";
    declared.templateId = "Car";
    declared.prewarm = 3;
    declared.autoActive = true;
    EasyPool& pool = MakePool({declared});
    Frames(3);
    EasyPool::Pool* cars = pool.GetPool("Car");
    ASSERT_NE(cars, nullptr);
    ASSERT_EQ(cars->lstPrefab.size(), 3u);
    for (const auto& copy : cars->lstPrefab)
    {
        // autoActive concerns copies being handed out; those waiting in the pool stay switched
        // off.
        EXPECT_FALSE(copy->IsActiveSelf());
    }
    EXPECT_TRUE(EasyPool::CheckExistPoolId("Car"));

    engine::Node* car = EasyPool::Get("Car");
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->IsActiveSelf());
    // The stock goes from 3 to 2 with this Get and to 1 with the typed one, so no new copy was
    // made.
    EXPECT_EQ(cars->lstPrefab.size(), 2u);
    Wheel* wheel = EasyPool::Get<Wheel>("Car");
    ASSERT_NE(wheel, nullptr);
    EXPECT_NE(&wheel->GetNode(), car);
    EXPECT_EQ(cars->lstPrefab.size(), 1u);
    EasyPool::Return(car);
    EXPECT_FALSE(car->IsActiveSelf());
}

TEST_F(EasyPoolTest, GetBySampleMakesAPoolThatLeavesActivityAlone)
{
    MakePool();
    engine::Node& lot = _engine.GetScenes().GetActiveScene().CreateNode("Lot");
    engine::Node* first = EasyPool::Get(*_car, &lot);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetParent(), &lot);
    EXPECT_EQ(first->GetLocalPosition(), engine::Vector3(0, 0, 5)); // local placement kept
    // Switched off by the test itself. Neither Return nor the later Get changes that, unlike in
    // the declared pool above with autoActive.
    first->SetActive(false);
    EasyPool::Return(first);
    EXPECT_FALSE(first->IsActiveSelf());
    EXPECT_TRUE(EasyPool::CheckExistPoolId("Car"));
    EXPECT_EQ(EasyPool::Get("Car"), first);
    EXPECT_FALSE(first->IsActiveSelf()); // not switched on by a pool made on first use
    EXPECT_EQ(EasyPool::GetId(*_car), "Car");
    // The single copy is already lent out, so this call makes a second one and returns its Wheel.
    EXPECT_NE(EasyPool::Get<Wheel>(*_car), nullptr);
}

TEST_F(EasyPoolTest, IdleCopiesComeBackOldestFirstAndDestroyedOnesAreSkipped)
{
    MakePool();
    engine::Node* a = EasyPool::Get(*_car);
    engine::Node* b = EasyPool::Get(*_car);
    ASSERT_NE(a, b);
    // Returned in the opposite order to how they were taken, so the results show that the order of
    // return decides.
    EasyPool::Return(b);
    EasyPool::Return(a);
    EXPECT_EQ(EasyPool::Get("Car"), b);
    EXPECT_EQ(EasyPool::Get("Car"), a);

    // All idle copies destroyed: the check drops them, and Get makes a new copy.
    EasyPool::Return(a);
    _engine.DestroyImmediate(a);
    EXPECT_FALSE(EasyPool::CheckExistPoolId("Car"));
    EXPECT_TRUE(EasyPool::Instance()->GetPool("Car")->lstPrefab.empty());
    engine::Node* fresh = EasyPool::Get("Car");
    ASSERT_NE(fresh, nullptr);
    // Compared with b, which is still lent out. The address of a proves nothing, since that node
    // is destroyed and its memory may be used again.
    EXPECT_NE(fresh, b);
    EXPECT_EQ(EasyPool::Get("Nope"), nullptr);
}

TEST_F(EasyPoolTest, ReturnIgnoresForeignObjectsAndASecondReturn)
{
    MakePool();
    engine::Node& stranger = _engine.GetScenes().GetActiveScene().CreateNode("Stranger");
    EasyPool::Return(&stranger);
    EXPECT_FALSE(EasyPool::CheckExistPoolId("Car"));

    engine::Node* car = EasyPool::Get(*_car);
    EasyPool::Return(car);
    // Starts after the first Return, so the single warning counted belongs to the second.
    engine::LogCapture log;
    EasyPool::Return(car);
    EXPECT_EQ(EasyPool::Instance()->GetPool("Car")->lstPrefab.size(), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    // Handed to one user only: the next Get makes a new copy.
    EXPECT_EQ(EasyPool::Get("Car"), car);
    // Had the copy been stored twice, this call would give the same node to a second user.
    EXPECT_NE(EasyPool::Get("Car"), car);
}

TEST_F(EasyPoolTest, ReturnCallsTheCallbackAfterTheCopyIsBack)
{
    MakePool();
    engine::Node* car = EasyPool::Get(*_car);
    bool backWhenCalled = false;
    // An empty delay means at once: the callback has already run when Return comes back, with no
    // frame in between.
    EasyPool::Return(car, std::nullopt, [&] { backWhenCalled = EasyPool::CheckExistPoolId("Car"); });
    EXPECT_TRUE(backWhenCalled);
}

TEST_F(EasyPoolTest, ADelayedReturnReplacesAnEarlierOneOnRealTime)
{
    MakePool();
    _engine.GetTime().SetTimeScale(0.0f); // real seconds count, not game time
    engine::Node* car = EasyPool::Get(*_car);
    int calls = 0;
    EasyPool::Return(car, 2.0f, [&] { ++calls; });
    Frames(60, 0.025); // 1.5 s
    EasyPool::Return(car, 5.0f, [&] { ++calls; });
    // By now 6.0 s have passed since the first call, whose 2.0 s are long over. No callback ran,
    // so the second call replaced both the due time and the callback of the first.
    Frames(180, 0.025); // 4.5 s after the second call: past the first due time
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(EasyPool::CheckExistPoolId("Car"));
    Frames(40, 0.025); // 5.5 s
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(EasyPool::CheckExistPoolId("Car"));
}

TEST_F(EasyPoolTest, AnImmediateReturnCancelsAPendingDelayedOne)
{
    MakePool();
    engine::Node* car = EasyPool::Get(*_car);
    EasyPool::Return(car, 1.0f);
    EasyPool::Return(car);
    EXPECT_EQ(EasyPool::Get("Car"), car); // the next user
    // This is 2.25 s, well past the cancelled due time of 1.0 s. Had the delayed return survived,
    // it would have put the copy back while its new user still held it.
    Frames(90, 0.025);
    EXPECT_FALSE(EasyPool::CheckExistPoolId("Car")); // not taken back from them
}

TEST_F(EasyPoolTest, ASecondInstanceRemovesItselfAndTemplatePoolsAreMadeAtSetUp)
{
    EasyPool& first = MakePool({}, {"Bus"});
    // The pool exists without any Get, so naming the template was enough.
    EXPECT_TRUE(first.CheckExistPool("Bus"));
    EXPECT_EQ(EasyPool::Instance(), &first);
    engine::Node& other = _engine.GetScenes().GetActiveScene().CreateNode("MorePools");
    // A Ref turns false once its object is destroyed, which a plain pointer could not show.
    engine::Ref<EasyPool> second(&other.AddComponent<EasyPool>());
    Frames(2);
    EXPECT_FALSE(second);
    EXPECT_EQ(EasyPool::Instance(), &first);
}

} // namespace
} // namespace game

namespace game
{
namespace
{

TEST_F(EasyPoolTest, ModulesComeFromTheirPoolOrStraightFromTheTemplateAndGoBackOrAreDestroyed)
{
    _engine.GetAssets().AddTemplate("Sign", {{"name", "Sign"}, {"components", {{{"type", "PrefabModule"}}}}});
    std::string error;
    // Without a pool the template is loaded straight.
    PrefabModule* straight = EasyPool::GetModule("Sign", nullptr, error);
    ASSERT_NE(straight, nullptr) << error;
    // The copy came straight from the template and belongs to no pool, so it is destroyed. The
    // frame that follows lets the removal take effect before the scene is searched.
    EasyPool::ReturnOrDestroy(straight->GetNode());
    Frames(1);
    EXPECT_EQ(_engine.GetScenes().GetActiveScene().Find("Sign"), nullptr) << "a copy no pool gave out is destroyed";

    MakePool();
    PrefabModule* pooled = EasyPool::GetModule("Sign", nullptr, error);
    ASSERT_NE(pooled, nullptr) << error;
    engine::Node& node = pooled->GetNode();
    EasyPool::ReturnOrDestroy(node);
    EXPECT_FALSE(node.IsActiveSelf());
    // The pointer to the module itself is compared, so the node was kept with its components and
    // not rebuilt.
    EXPECT_EQ(EasyPool::GetModule("Sign", nullptr, error), pooled) << "the same copy comes back";

    // The template exists but lacks the module on its root; this gives null with an error of its
    // own, different from that of an unknown template.
    EXPECT_EQ(EasyPool::GetModule("Bus", nullptr, error), nullptr);
    EXPECT_EQ(error, "template 'Bus' has no PrefabModule on its root");
    // Cleared so that the next check reads only the message of the next call.
    error.clear();
    EXPECT_EQ(EasyPool::GetModule("Missing", nullptr, error), nullptr);
    EXPECT_NE(error.find("no template 'Missing'"), std::string::npos) << error;
}

} // namespace
} // namespace game
