/*
 * Drives DsMissionAsset through a fake player: the asset asks for levels, lists and payouts by
 * command, and the handlers installed by MissionWorld answer from the global gFake. A test builds
 * a MissionWorld, which resets gFake and loads the mission table, then sets levels in gFake, calls
 * the asset, and reads the outcome from the return values, gFake or the notify icon. The tests
 * follow a mission from its selection into the list of three, through progress and analytics, to
 * the claim that pays diamonds and lets the next one in. The last test checks the authored table
 * instead.
 */
#include "gamedata/DsMissionAsset.h"

#include "GameDataWorld.h"
#include "engine/core/LogCapture.h"
#include "framework/ApiSystem.h"
#include "framework/BoolAsset.h"
#include "framework/IntAsset.h"
#include "gamedata/UserInfo.h"

#include <gtest/gtest.h>

#include <set>

namespace game::test
{
namespace
{

/// The player-state answers the missions read, as stand-ins on the command bus.
struct FakeMissionPlayer
{
    // Room levels by index, STORE01 first: -1 is a room not yet open, 0 an open room without
    // upgrades.
    std::array<int, 6> dept{0, -1, -1, -1, -1, -1};
    bool studio2 = false;
    int locker = 0;
    int parking = 0;
    /// Check-in counters by index; index 0 is always hired.
    std::array<int, 6> checkIn{0, -1, -1, -1, -1, -1};
    // Both lists are shared because the handlers give out the pointer and the asset changes the
    // current list in place; CurrentIds sees a new selection only through this sharing.
    std::shared_ptr<std::vector<int>> claimed = std::make_shared<std::vector<int>>();
    std::shared_ptr<std::vector<DsMission>> current = std::make_shared<std::vector<DsMission>>();
    int diamonds = 0;
    // Counts the save commands, not the missions: a selection that changes nothing must leave it
    // as it is.
    int listUpdates = 0;
    std::vector<std::string> reads;
    std::vector<std::pair<std::string, std::string>> analytics;
};

// Global, since the command handlers capture nothing. Anything set here before a MissionWorld is
// constructed is lost, because the constructor resets it.
FakeMissionPlayer gFake;

// Ids 10.., kinds and targets chosen so each case of the table below can be set by the measures.
const std::string kTable = "rawMissionType\trawDestination\trawValue\trawMissionDescription\trewardDiamond\ttypeDev\t"
                           "valueCheck\tidMission\n"
                           "Upgrade\tSkipping\t3\tr01 to 3\t5\ttype_level_r01\t3\t10\n"
                           "Upgrade\tTreadmill\t5\tr02 to 5\t6\ttype_level_r02\t5\t11\n"
                           "Hire\tthird counter\t0\tcounter 3\t7\ttype_unlock_counter_3\t0\t12\n"
                           "Upgrade\tLockers\t2\tlockers to 2\t8\ttype_level_locker_room\t2\t13\n"
                           "Open\tstudio 2\t1\tstudio\t9\ttype_unlock_studio\t1\t14\n"
                           "Upgrade\tParking\t4\tparking to 4\t10\ttype_level_parking_lot\t4\t15\n";

// A game data world with the mission table replaced and the player commands answered by gFake.
// Sorted by target, the default rows are 12 (0), 14 (1), 13 (2), 10 (3), 15 (4) and 11 (5), the
// order on which the expected selections below are built.
class MissionWorld : public GameDataWorld
{
public:
    MissionWorld(const std::string& table = kTable)
    {
        gFake = FakeMissionPlayer{};
        missions = GlobalVA::dsMissionAsset();
        // GoogleTest's ASSERT macros return from the function and cannot be used in a constructor,
        // so this is an EXPECT.
        EXPECT_NE(missions, nullptr);
        Replace(missions, table);
        // Fixes the draw among fulfilled missions; the test about their order seeds again before
        // ReloadValue.
        engine.GetRandom().Seed(7);
        Add(UserInfo::CMD_GetDeptInfo, [](ArgList args) -> Dynamic {
            const std::string id = args.Get<std::string>(0);
            gFake.reads.push_back(id);
            // The last digit of the id selects the room: STORE03 gives '3' - '1' = 2. Outside 0 to
            // 5 the answer is an empty Dynamic.
            const int index = id.back() - '1';
            return index >= 0 && index < 6 ? Dynamic(UserInfo::MakeDept(id, gFake.dept[size_t(index)])) : Dynamic();
        });
        Add(UserInfo::CMD_CheckPlayingStudio2, [](ArgList) -> Dynamic {
            gFake.reads.push_back("studio");
            return gFake.studio2;
        });
        Add(UserInfo::CMD_LockerRoomGetLevel, [](ArgList) -> Dynamic {
            gFake.reads.push_back("locker");
            return gFake.locker;
        });
        Add(UserInfo::CMD_ParkingLotGetLevel, [](ArgList) -> Dynamic {
            gFake.reads.push_back("parking");
            return gFake.parking;
        });
        Add(UserInfo::CMD_GetLevelCheckIn, [](ArgList args) -> Dynamic {
            const int index = args.Get<int>(0);
            gFake.reads.push_back("checkIn" + std::to_string(index));
            return index >= 0 && index < 6 ? gFake.checkIn[size_t(index)] : -1;
        });
        Add(UserInfo::CMD_GetListMissionDone, [](ArgList) -> Dynamic { return gFake.claimed; });
        Add(UserInfo::CMD_GetListMissionCurrent, [](ArgList) -> Dynamic { return gFake.current; });
        // Saving only counts; the list itself is changed through the shared pointer.
        Add(UserInfo::CMD_UpdateListMissionCurrent, [](ArgList) -> Dynamic {
            ++gFake.listUpdates;
            return true;
        });
        Add(UserInfo::CMD_AddMissionDone, [](ArgList args) -> Dynamic {
            const int id = args.Get<int>(0);
            if (std::find(gFake.claimed->begin(), gFake.claimed->end(), id) != gFake.claimed->end())
            {
                return false;
            }
            gFake.claimed->push_back(id);
            return true;
        });
        Add(UserInfo::CMD_ChangeUserDiamond, [](ArgList args) -> Dynamic {
            gFake.diamonds += args.Get<int>(0);
            return true;
        });
        Add("CMD_Analytic_LogEventFirebaseAndUnity", [](ArgList args) -> Dynamic {
            const auto pairs = args.Get<std::vector<Dynamic>>(1);
            // The parameters are expected as one name and one value; the value at index 1 is kept,
            // and any other count shows up as "?" in the comparison.
            gFake.analytics.emplace_back(
                args.Get<std::string>(0), pairs.size() == 2 ? pairs[1].Cast<std::string>() : std::string("?"));
            return true;
        });
    }

    static void Add(const std::string& id, std::function<Dynamic(ArgList)> handler)
    {
        ApiSystem::AddCommand(id, CommandHandler(std::move(handler)), true);
    }

    static std::vector<int> CurrentIds()
    {
        std::vector<int> ids;
        for (const DsMission& mission : *gFake.current)
        {
            ids.push_back(mission.idMission);
        }
        return ids;
    }

    // Returns a copy, so a caller may change it without touching the table. An unknown id fails
    // the test but still returns a default mission, which lets the rest run on.
    DsMission Row(int id)
    {
        for (const DsMission& row : *missions->GetList())
        {
            if (row.idMission == id)
            {
                return row;
            }
        }
        ADD_FAILURE() << "no row " << id;
        return {};
    }

    void SetCurrent(std::initializer_list<int> ids)
    {
        gFake.current->clear();
        for (int id : ids)
        {
            DsMission copy = Row(id);
            copy.weight = DsMissionAsset::kWeightCurrent;
            gFake.current->push_back(copy);
        }
    }

    // 0 means nothing to show, 1 a fulfilled mission waiting for its claim, 2 a newly fulfilled
    // one that the player has not looked at yet.
    static int Icon() { return GlobalVA::stateIconMissionNotify()->intValue(); }

    DsMissionAsset* missions = nullptr;
};

TEST(DsMissionAssetTest, SelectionsAsATable)
{
    // A selection keeps the valid current missions in their order, then fills up to three places,
    // first with fulfilled missions in random order and then by smallest target. In the fifth case
    // 13 is claimed, so 15 and 11 stay and 12 with target 0 takes the free place. A save is
    // expected only where the list changes.
    const struct
    {
        const char* name;
        std::function<void(MissionWorld&)> set;
        std::vector<int> claimed;
        std::vector<int> expected;
        int updates;
        int icon;
        /// The first ones are the fulfilled missions, drawn in random order: compared as a set.
        size_t drawn;
    } cases[] = {
        {"a new player: smallest targets first", [](MissionWorld&) {}, {}, {12, 14, 13}, 1, 0, 0},
        {"a new player with fulfilled missions: those first, then the smallest target",
         [](MissionWorld&) {
             gFake.dept[0] = 3;
             gFake.locker = 2;
         },
         {},
         {13, 10, 12},
         1,
         1,
         2},
        {"fulfilled missions alone fill the places and are still saved",
         [](MissionWorld&) {
             gFake.locker = 2;
             gFake.parking = 4;
             gFake.checkIn[2] = 0;
         },
         {},
         {12, 13, 15},
         1,
         1,
         3},
        {"three current missions stay as they are",
         [](MissionWorld& w) {
             w.SetCurrent({15, 11, 13});
         },
         {},
         {15, 11, 13},
         0,
         0,
         0},
        {"a claimed mission leaves and the next smallest target joins",
         [](MissionWorld& w) {
             w.SetCurrent({15, 11, 13});
         },
         {13},
         {15, 11, 12},
         1,
         0,
         0},
        {"a saved mission the table no longer has is dropped",
         [](MissionWorld& w) {
             w.SetCurrent({15, 11});
             DsMission gone;
             gone.idMission = 99;
             gone.typeDev = "type_level_r01";
             gFake.current->insert(gFake.current->begin(), gone);
         },
         {},
         {15, 11, 12},
         1,
         0,
         0},
        {"fewer than three left: all of them", [](MissionWorld&) {}, {10, 12, 13, 14}, {15, 11}, 1, 0, 0},
        {"every mission claimed: none, icon 0", [](MissionWorld&) {}, {10, 11, 12, 13, 14, 15}, {}, 0, 0, 0},
    };

    for (const auto& c : cases)
    {
        // The world comes first, since it resets gFake; set and the claimed ids then describe the
        // player, and ReloadValue makes the selection.
        MissionWorld world;
        c.set(world);
        gFake.claimed->assign(c.claimed.begin(), c.claimed.end());
        world.missions->ReloadValue();
        std::vector<int> ids = MissionWorld::CurrentIds();
        std::vector<int> expected = c.expected;
        // Only the drawn part is sorted, in both lists. The length test keeps the iterators in
        // range when a selection is too short, and the comparison below then reports it.
        if (ids.size() >= c.drawn && expected.size() >= c.drawn)
        {
            std::sort(ids.begin(), ids.begin() + static_cast<ptrdiff_t>(c.drawn));
            std::sort(expected.begin(), expected.begin() + static_cast<ptrdiff_t>(c.drawn));
        }
        EXPECT_EQ(ids, expected) << c.name;
        EXPECT_EQ(gFake.listUpdates, c.updates) << c.name;
        EXPECT_EQ(MissionWorld::Icon(), c.icon) << c.name;
        for (const DsMission& mission : *gFake.current)
        {
            EXPECT_EQ(mission.weight, DsMissionAsset::kWeightCurrent) << c.name << ": saved copies are current";
        }
        for (const DsMission& row : *world.missions->GetList())
        {
            const bool isCurrent = std::count(c.expected.begin(), c.expected.end(), row.idMission) > 0;
            const bool isClaimed = std::count(c.claimed.begin(), c.claimed.end(), row.idMission) > 0;
            // Row weight 2 marks a current mission and 1 a claimed one. Nothing is asserted for
            // the other rows.
            if (isCurrent || isClaimed)
            {
                EXPECT_EQ(row.weight, isCurrent ? 2 : 1) << c.name << ": row " << row.idMission;
            }
        }
    }
}

TEST(DsMissionAssetTest, TheFulfilledMissionsOrderFollowsTheSeedAndRepeats)
{
    std::set<std::vector<int>> orders;
    for (uint64_t seed : {1, 2, 3, 4, 5, 6, 1})
    {
        MissionWorld world;
        // Replaces the constructor's seed; this must precede ReloadValue, which makes the draw.
        // With the levels below, missions 10, 13 and 15 are all past their targets, so the three
        // places are filled by the draw alone.
        world.engine.GetRandom().Seed(seed);
        gFake.dept[0] = 3;
        gFake.locker = 2;
        gFake.parking = 4;
        world.missions->ReloadValue();
        const std::vector<int> ids = MissionWorld::CurrentIds();
        EXPECT_EQ(std::set<int>(ids.begin(), ids.end()), (std::set<int>{10, 13, 15}));
        orders.insert(ids);
    }
    EXPECT_GT(orders.size(), 1u) << "the draw is random";
    std::vector<int> once;
    for (int run = 0; run < 2; ++run)
    {
        MissionWorld world;
        world.engine.GetRandom().Seed(3);
        gFake.dept[0] = 3;
        gFake.locker = 2;
        gFake.parking = 4;
        world.missions->ReloadValue();
        if (run == 0)
        {
            once = MissionWorld::CurrentIds();
        }
        else
        {
            EXPECT_EQ(MissionWorld::CurrentIds(), once) << "the same seed draws the same order";
        }
    }
}

TEST(DsMissionAssetTest, DoneTestsProgressTextsAndFractionsAsATable)
{
    // Room, locker and parking levels count from 0 but are shown from 1: level 2 of target 5 reads
    // 3/5, while the fraction is 2 / (5 - 1) = 0.5. A counter is not shifted: level 1 of 4 reads
    // 1/4 and 0.25. Locked rooms and unhired counters read 0/1, and even a target of 0 needs them
    // open or hired. A done mission has an empty text and the fraction 1.
    const struct
    {
        const char* name;
        const char* kind;
        int target;
        std::function<void()> set;
        bool done;
        const char* text;
        float percent;
    } cases[] = {
        {"level 5 at level 4 shows 5/5: done", "type_level_r02", 5, [] { gFake.dept[1] = 4; }, true, "", 1.0f},
        {"level 5 at level 2", "type_level_r02", 5, [] { gFake.dept[1] = 2; }, false, "3/5", 0.5f},
        {"level 1 with the room locked", "type_level_r03", 1, [] {}, false, "0/1", 0.0f},
        {"level 0 with the room locked", "type_level_r03", 0, [] {}, false, "0/1", 0.0f},
        {"level 1 once the room is open", "type_level_r03", 1, [] { gFake.dept[2] = 0; }, true, "", 1.0f},
        {"locker room level 3 at level 1", "type_level_locker_room", 3, [] { gFake.locker = 1; }, false, "2/3", 0.5f},
        {"parking level 2 at level 1", "type_level_parking_lot", 2, [] { gFake.parking = 1; }, true, "", 1.0f},
        {"a counter with target 0 not hired", "type_unlock_counter_3", 0, [] {}, false, "0/1", 0.0f},
        {"a counter with target 0 hired", "type_unlock_counter_3", 0, [] { gFake.checkIn[2] = 0; }, true, "", 1.0f},
        {"a counter at level 1 of 4", "type_unlock_counter_2", 4, [] { gFake.checkIn[1] = 1; }, false, "1/4", 0.25f},
        {"the sixth counter reads index 5", "type_unlock_counter_6", 1, [] { gFake.checkIn[5] = 1; }, true, "", 1.0f},
        {"the studio kind in the first studio", "type_unlock_studio", 1, [] {}, false, "", 0.0f},
        {"the studio kind in the second studio", "type_unlock_studio", 1, [] { gFake.studio2 = true; }, true, "", 1},
        {"an unknown kind", "type_level_r07", 1, [] { gFake.dept.fill(9); }, false, "", 0.0f},
    };

    for (const auto& c : cases)
    {
        MissionWorld world;
        c.set();
        DsMission mission;
        mission.typeDev = c.kind;
        mission.valueCheck = c.target;
        mission.idMission = 50;
        // Both outputs start with values no case expects, which shows that the call overwrites
        // them.
        std::string text = "stale";
        float percent = -1.0f;
        EXPECT_EQ(world.missions->IsMissionDone(&mission, text, percent), c.done) << c.name;
        EXPECT_EQ(text, c.text) << c.name;
        EXPECT_FLOAT_EQ(percent, c.percent) << c.name;
    }
    MissionWorld world;
    std::string text = "stale";
    float percent = -1.0f;
    EXPECT_FALSE(world.missions->IsMissionDone(nullptr, text, percent));
    EXPECT_EQ(text, "");
    EXPECT_EQ(percent, 0.0f);
}

TEST(DsMissionAssetTest, EveryTestReadsAllMeasuresInTheFixedOrder)
{
    MissionWorld world;
    world.missions->PrepareCurrentProgress();
    // Whatever the preparation has read is dropped, so the log holds the queries of the single
    // test below.
    gFake.reads.clear();
    std::string text;
    float percent = 0.0f;
    // Mission 13 concerns the locker room alone, yet the rooms, studio, parking lot and counters
    // are queried as well. The counter queries start at index 1.
    DsMission mission = world.Row(13);
    world.missions->IsMissionDone(&mission, text, percent);
    EXPECT_EQ(
        gFake.reads,
        (std::vector<std::string>{
            "STORE01",
            "STORE02",
            "STORE03",
            "STORE04",
            "STORE05",
            "STORE06",
            "studio",
            "locker",
            "parking",
            "checkIn1",
            "checkIn2",
            "checkIn3",
            "checkIn4",
            "checkIn5"}));
}

TEST(DsMissionAssetTest, ClaimsPayOnlyForADoneUnclaimedMission)
{
    MissionWorld world;
    // Locker level 2 shows as 3 and meets the target 2 of mission 13; missions 11 and 15 stay
    // unfinished.
    gFake.locker = 2;
    world.SetCurrent({13, 11, 15});
    world.missions->ReloadValue();
    // Starts at true so that a successful claim, which sets it to false, can be told from a
    // refused one.
    GlobalVA::changeDiamondUIAsset()->SetValue(true);

    EXPECT_FALSE(world.missions->Claim(world.Row(11))) << "unfinished";
    EXPECT_TRUE(gFake.claimed->empty());
    EXPECT_EQ(gFake.diamonds, 0);
    EXPECT_TRUE(GlobalVA::changeDiamondUIAsset()->Value()) << "a refused claim holds no counter";

    const DsMission lockers = world.Row(13);
    EXPECT_TRUE(world.missions->Claim(lockers));
    EXPECT_EQ(gFake.diamonds, 8);
    EXPECT_EQ(*gFake.claimed, std::vector<int>{13});
    // Mission 12 has the smallest target of those not yet listed or claimed. It joins at the end,
    // behind 11 and 15, which move up.
    EXPECT_EQ(MissionWorld::CurrentIds(), (std::vector<int>{11, 15, 12})) << "the next mission takes its place";
    EXPECT_FALSE(GlobalVA::changeDiamondUIAsset()->Value()) << "the counters wait for the flying diamonds";

    // The id is in the claimed list by now, so the same mission does not pay twice.
    EXPECT_FALSE(world.missions->Claim(lockers)) << "a repeated claim";
    EXPECT_EQ(gFake.diamonds, 8);
}

TEST(DsMissionAssetTest, AnUpgradeThatFinishesAMissionCallsForAttentionUntilTheScreenCloses)
{
    MissionWorld world;
    world.SetCurrent({13, 11, 15});
    world.missions->ReloadValue();
    EXPECT_EQ(MissionWorld::Icon(), 0);
    world.missions->UpdateMissionIconStatus();
    EXPECT_EQ(MissionWorld::Icon(), 0) << "nothing done yet";
    // Locker level 1 shows as 2 and just reaches the target of mission 13.
    gFake.locker = 1;
    world.missions->UpdateMissionIconStatus();
    EXPECT_EQ(MissionWorld::Icon(), 2);
    world.missions->HandleNoticeMission(*gFake.current);
    EXPECT_EQ(MissionWorld::Icon(), 1) << "seen: waits for its claim";
    gFake.current->clear();
    world.missions->HandleNoticeMission(*gFake.current);
    EXPECT_EQ(MissionWorld::Icon(), 0);
}

TEST(DsMissionAssetTest, ProgressIsReportedOncePerChangeAndAFinishOncePerMission)
{
    using Event = std::pair<std::string, std::string>;
    std::string text;
    float percent = 0.0f;
    {
        // The inner block ends this world before the next one is built, since both would use the
        // same gFake and command ids.
        MissionWorld world;
        const DsMission treadmill = world.Row(11);
        gFake.dept[1] = 1;
        world.missions->IsMissionDone(&treadmill, text, percent);
        world.missions->IsMissionDone(&treadmill, text, percent);
        EXPECT_TRUE(gFake.analytics.empty()) << "the first test is the baseline";
        // The target is 5. Level 2 is a change and gives the progress event, the repeated 2 gives
        // none, level 4 shows as 5 and gives the finish event, and neither the second 4 nor level
        // 5 adds anything.
        for (int level : {2, 2, 4, 4, 5})
        {
            gFake.dept[1] = level;
            world.missions->IsMissionDone(&treadmill, text, percent);
        }
        EXPECT_EQ(
            gFake.analytics, (std::vector<Event>{{"mission_in_progress", "r02 to 5"}, {"mission_finish", "r02 to 5"}}))
            << "the description text is the mission's analytics id";
    }
    // The next run starts from the same state: the finished mission is not reported again.
    MissionWorld nextRun;
    gFake.dept[1] = 5;
    const DsMission again = nextRun.Row(11);
    nextRun.missions->IsMissionDone(&again, text, percent);
    EXPECT_TRUE(gFake.analytics.empty());
}

TEST(DsMissionAssetTest, ARowWithANegativeRewardIsLeftOutWithAWarningNamingIt)
{
    // Must stand before the world, because the constructor loads the table and the warning arises
    // there.
    engine::LogCapture log;
    MissionWorld world(kTable + "Bad\trow\t1\tbad\t-5\ttype_level_r01\t1\t77\n");
    EXPECT_TRUE(log.ContainsText("idMission 77")) << "the row is named";
    for (const DsMission& row : *world.missions->GetList())
    {
        EXPECT_NE(row.idMission, 77);
    }
    EXPECT_EQ(world.missions->Count(), 6u);
}

TEST(DsMissionAssetTest, TheAuthoredTableHasUniqueIdsPositiveRewardsAndKnownKinds)
{
    // A plain GameDataWorld leaves the mission table as it was loaded instead of replacing it with
    // kTable.
    GameDataWorld world;
    DsMissionAsset* missions = GlobalVA::dsMissionAsset();
    ASSERT_NE(missions, nullptr);
    EXPECT_GE(missions->Count(), 12u);
    std::set<int> ids;
    std::set<std::string> kinds;
    for (const DsMission& row : *missions->GetList())
    {
        EXPECT_TRUE(ids.insert(row.idMission).second) << "duplicate id " << row.idMission;
        EXPECT_GT(row.rewardDiamond, 0) << row.idMission;
        MissionMeasures none;
        // Default measures are enough, since only the known flag is read and not the progress.
        EXPECT_TRUE(MissionProgress::Of(row, none).known) << row.typeDev;
        kinds.insert(row.typeDev);
    }
    EXPECT_TRUE(kinds.contains("type_unlock_studio"));
    EXPECT_TRUE(kinds.contains("type_unlock_counter_2"));
    EXPECT_TRUE(kinds.contains("type_level_r01"));
}

} // namespace
} // namespace game::test
