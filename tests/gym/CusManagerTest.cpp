/*
 * Runs a customer manager inside a CustomerWorld and checks the customers it lists, its counters
 * and the signals it sends. A test sets the world up, triggers an event or spawns directly, runs
 * frames where time matters, and then reads the manager's state. The bus tests share RunDrop,
 * which starts a drop, watches the customer counter frame by frame and returns a log of groups and
 * signals. The studio flag and the tutorial progress are globals, so a test that depends on one
 * sets it before the step that reads it.
 */
#include "CustomerWorld.h"

#include <gtest/gtest.h>

#include <map>

namespace game::test
{
namespace
{

/// Customers spawned per frame of a bus drop, with the game time of each group.
struct DropLog
{
    // The first value is the game time in seconds when the counter was seen to have risen, the
    // second how many customers it rose by since the previous look.
    std::vector<std::pair<double, int>> groups;
    int signals = 0;
    // Stays at -1 while no signal has come; with several signals it holds the time of the last.
    double signalTime = -1.0;
};

// The counter is read before each frame, so customers that appear within the trigger itself are
// logged at the start time. The loop runs frames + 1 times: with 3 it runs four frames, and
// customers added in the last one are no longer logged.
DropLog RunDrop(CustomerWorld& world, int frames)
{
    DropLog log;
    VEvent* out = world.manager->evtOutOfTimeBusParked.Get();
    // The listener holds references to the local log and to the world, so it has to be removed
    // before this function returns. It is kept in a variable because RemoveListener is given the
    // same Action that was added.
    const Action signal([&log, &world] {
        ++log.signals;
        log.signalTime = world.Now();
    });
    out->AddListener(signal);
    // Read before the trigger: the counter runs on from drop to drop, and this baseline leaves
    // earlier customers out of the first group.
    int seen = world.manager->stats.busCustomers;
    world.manager->evtSpawnCusFromBus->Trigger();
    for (int i = 0; i <= frames; ++i)
    {
        const int now = world.manager->stats.busCustomers;
        if (now != seen)
        {
            log.groups.emplace_back(world.Now(), now - seen);
            seen = now;
        }
        world.Frame();
    }
    out->RemoveListener(signal);
    return log;
}

TEST(CusManagerTest, ABusDropOfFiveComesInGroupsOfAtMostThreeAQuarterSecondApart)
{
    CustomerWorld world;
    world.LoadMap();
    // Five is more than one group can hold, so at least two groups are needed, for instance 3 and
    // 2.
    world.Income().busCustomerBonus = 5;
    // The 91 frames last about 1.52 seconds at sixty a second. Even five groups of one with the
    // signal a step behind span just 5 * 0.25 = 1.25 seconds, so the slowest split still fits.
    const DropLog log = RunDrop(world, 90);
    int total = 0;
    for (size_t i = 0; i < log.groups.size(); ++i)
    {
        EXPECT_GE(log.groups[i].second, 1);
        EXPECT_LE(log.groups[i].second, 3);
        total += log.groups[i].second;
        if (i > 0)
        {
            // A quarter second is 15 frames, but times are seen at frame steps, so the check
            // allows two frames (1/30 second) either way.
            EXPECT_NEAR(log.groups[i].first - log.groups[i - 1].first, 0.25, 1.0 / 30.0);
        }
    }
    EXPECT_EQ(total, 5);
    EXPECT_GE(log.groups.size(), 2u);
    ASSERT_EQ(log.signals, 1);
    EXPECT_NEAR(log.signalTime - log.groups.back().first, 0.25, 1.0 / 30.0) << "one step after the last group";
    EXPECT_EQ(world.manager->arrCus.size(), 5u);

    // Each walks in from the first node of a walk-in path and carries its walk-out path; no car.
    for (const auto& cus : world.manager->arrCus)
    {
        ASSERT_FALSE(cus->m_goToMarketPath.empty());
        EXPECT_FALSE(cus->m_goOutMarketPath.empty());
        EXPECT_FALSE(cus->_transCar);
        const engine::Vector3 first = cus->m_goToMarketPath.front()->GetPosition();
        EXPECT_NEAR(cus->GetNode().GetPosition().x, first.x, 0.01f);
        EXPECT_NEAR(cus->GetNode().GetPosition().z, first.z, 0.01f);
    }
}

TEST(CusManagerTest, ADropOfNoneSignalsAtOnceAndARestartCountsFromZero)
{
    CustomerWorld world;
    world.Income().busCustomerBonus = 0;
    DropLog none = RunDrop(world, 3);
    EXPECT_TRUE(none.groups.empty());
    EXPECT_EQ(none.signals, 1);

    world.Income().busCustomerBonus = 4;
    world.manager->evtSpawnCusFromBus->Trigger();
    world.Frame();
    const int first = world.manager->stats.busCustomers;
    ASSERT_GE(first, 1);
    // A group holds at most three, so one frame into a drop of four some customers are still to
    // come. Without that remainder the next trigger would have no running drop to replace.
    ASSERT_LT(first, 4);
    // A new drop replaces the running one and brings its own four.
    const DropLog again = RunDrop(world, 90);
    int total = 0;
    for (const auto& group : again.groups)
    {
        total += group.second;
    }
    EXPECT_EQ(total, 4);
    EXPECT_EQ(again.signals, 1);
    // The empty drop, the interrupted one and its replacement each count as a drop.
    EXPECT_EQ(world.manager->stats.busDrops, 3);
}

TEST(CusManagerTest, TheSecondStudioTakesTheAVariants)
{
    CustomerWorld world;
    // The first argument picks the gender, the second becomes a two-digit number and the third
    // puts the A into the id, so (false, 5, true) gives customer_female_A_05.
    EXPECT_EQ(world.manager->PoolId(true, 1, false), "customer_male_01");
    EXPECT_EQ(world.manager->PoolId(false, 5, true), "customer_female_A_05");
    gSecondStudio = true;
    std::map<std::string, int> pools;
    for (int i = 0; i < 12; ++i)
    {
        CusController& cus = world.Spawn();
        const std::string pool = EasyPool::Map().at(cus.GetNode().GetInstanceID());
        EXPECT_NE(pool.find("_A_"), std::string::npos) << pool;
        ++pools[pool];
    }
    // Nine A pools exist, four male and five female; more than two among twelve spawns shows that
    // the choice varies.
    EXPECT_GT(pools.size(), 2u);
    gSecondStudio = false;
    // The flag is cleared on the same manager, so this spawn shows that the studio is followed
    // after a change and not fixed at the start.
    CusController& first = world.Spawn();
    EXPECT_EQ(EasyPool::Map().at(first.GetNode().GetInstanceID()).find("_A_"), std::string::npos);
}

TEST(CusManagerTest, TheShoppingCountNeverGoesBelowZero)
{
    CustomerWorld world;
    CusManager& manager = *world.manager;
    // A decrease at zero must leave no debt behind. If the count went to -1 here, the two
    // increases and one decrease below would end at 0 instead of 1.
    manager.DecreaseNumberCusShopping();
    EXPECT_EQ(manager.totalCusShopping(), 0);
    manager.IncreaseNumberCusShopping();
    manager.IncreaseNumberCusShopping();
    manager.DecreaseNumberCusShopping();
    EXPECT_EQ(manager.totalCusShopping(), 1);
    manager.ResetNumberCusShopping();
    manager.DecreaseNumberCusShopping();
    EXPECT_EQ(manager.totalCusShopping(), 0);
}

TEST(CusManagerTest, AReusedModelKeepsItsIdAndNameAndStartsClean)
{
    CustomerWorld world;
    // Keyed by node, since a pooled model comes back as the same node. Each customer is released
    // before the next spawn, so with nine plain pools one must come up again by the tenth spawn;
    // 40 is a roomy limit.
    std::map<engine::Node*, std::pair<int, std::string>> seen;
    bool reused = false;
    for (int i = 0; i < 40 && !reused; ++i)
    {
        CusController& cus = world.Spawn();
        engine::Node* node = &cus.GetNode();
        auto known = seen.find(node);
        if (known != seen.end())
        {
            reused = true;
            EXPECT_EQ(cus.customerId, known->second.first);
            EXPECT_EQ(node->GetName(), known->second.second);
            EXPECT_FALSE(cus.isCustomerTutorial) << "a reused model starts clean";
            EXPECT_FALSE(cus.tempTicket().has_value());
            EXPECT_TRUE(cus.m_goToMarketPath.empty());
            EXPECT_EQ(cus._lastStateAnimHash, -1);
            break;
        }
        seen[node] = {cus.customerId, node->GetName()};
        // The flag, the ticket and the pose leave traces on the model, so the checks after reuse
        // would catch anything that was not reset.
        cus.isCustomerTutorial = true;
        cus.SetNewTempTicket(5);
        cus.SetPlayR03Pose("pose_r03_02");
        world.Frame();
        cus.Release();
        world.Frame();
    }
    EXPECT_TRUE(reused);
    // The reused spawn leaves the loop before it is stored, so both sides count distinct models
    // and not spawns.
    EXPECT_EQ(world.manager->stats.modelsMade, static_cast<int>(seen.size()));
    // Ids are unique per model.
    std::set<int> ids;
    for (const auto& [node, entry] : seen)
    {
        ids.insert(entry.first);
    }
    EXPECT_EQ(ids.size(), seen.size());
}

TEST(CusManagerTest, TheFirstTutorialCarBringsTheTutorialCustomerOnly)
{
    CustomerWorld world;
    gProgress.tutorialFinished = false;
    world.manager->StartComponent();
    engine::Node& car = world.engine.GetScenes().GetActiveScene().CreateNode("Car");
    car.SetPosition({2.0f, 0.0f, 8.0f});
    // The event carries no car, so the reference has to point at it before the trigger; the
    // customer's car position is checked against it below.
    world.manager->refTransCar->currentRef(&car);
    world.manager->actionSpawnCus->Trigger();
    ASSERT_EQ(world.manager->arrCus.size(), 1u);
    CusController* tutorial = world.manager->tutorialCustomer();
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(tutorial->isCustomerTutorial);
    EXPECT_EQ(tutorial->GetCarPosition(), engine::Vector3(2.0f, 0.0f, 8.0f));

    // Later cars bring ordinary customers, also while the tutorial runs.
    world.manager->actionSpawnCus->Trigger();
    world.manager->actionSpawnCus->Trigger();
    ASSERT_EQ(world.manager->arrCus.size(), 3u);
    EXPECT_FALSE(world.manager->arrCus[1]->isCustomerTutorial);
    EXPECT_EQ(world.manager->tutorialCustomer(), tutorial);

    // The tutorial's start: the camera follows the customer and the trees tick again.
    GlobalVA::togglePauseBehaviorManagerUpdate()->SetValue(true);
    GlobalVA::actionStartCustomerMoveDept()->Trigger();
    EXPECT_FALSE(GlobalVA::togglePauseBehaviorManagerUpdate()->Value());
    EXPECT_EQ(GlobalVA::refTutorialCameraFollow()->currentRef(), &tutorial->GetNode());
}

TEST(CusManagerTest, ATutorialThatEndsBeforeItsFirstCarLeavesThatCarOneCustomer)
{
    CustomerWorld world;
    gProgress.tutorialFinished = false;
    world.manager->StartComponent();
    gProgress.tutorialFinished = true;
    engine::Node& car = world.engine.GetScenes().GetActiveScene().CreateNode("Car");
    world.manager->refTransCar->currentRef(&car);
    // The tutorial was open at StartComponent and is finished by now. The car must be served
    // exactly once: two customers would mean that both the tutorial and the ordinary way answered
    // it, none that neither did.
    world.manager->actionSpawnCus->Trigger();
    EXPECT_EQ(world.manager->arrCus.size(), 1u);
    EXPECT_EQ(world.manager->tutorialCustomer(), nullptr);
    world.manager->actionSpawnCus->Trigger();
    EXPECT_EQ(world.manager->arrCus.size(), 2u);
}

TEST(CusManagerTest, TheSpeedComesFromTheDesignTable)
{
    CustomerWorld world;
    gProgress.tutorialFinished = true;
    world.manager->StartComponent();
    const float speed = GlobalVA::dsMiscAsset()->GetValueFloat("customer_speed_move", 3.0f);
    EXPECT_FLOAT_EQ(world.manager->agentMoveStoreConfig->Value()->speed, speed);
    // Random walking is half as fast again as store walking: a table speed of 3.0 gives 4.5.
    EXPECT_FLOAT_EQ(world.manager->agentMoveRandomConfig->Value()->speed, speed * 1.5f);
    // Starting twice must not listen twice, or the single car below would bring two customers.
    world.manager->StartComponent();
    engine::Node& car = world.engine.GetScenes().GetActiveScene().CreateNode("Car");
    world.manager->refTransCar->currentRef(&car);
    world.manager->actionSpawnCus->Trigger();
    EXPECT_EQ(world.manager->arrCus.size(), 1u) << "listened once";
    EXPECT_EQ(world.manager->tutorialCustomer(), nullptr);
}

TEST(CusManagerTest, AMovedBackCustomerIsToldItsTicket)
{
    CustomerWorld world;
    CusController& cus = world.Spawn();
    ICustomerLookup& lookup = *world.manager;
    EXPECT_TRUE(lookup.SetNewTempTicket(cus.customerId, TempTicket{6}));
    ASSERT_TRUE(cus.tempTicket().has_value());
    EXPECT_EQ(cus.tempTicket()->ticket, 6);
    // The world holds one customer, so this id matches nobody and the call reports false.
    EXPECT_FALSE(lookup.SetNewTempTicket(cus.customerId + 100, TempTicket{1}));
}

} // namespace
} // namespace game::test
