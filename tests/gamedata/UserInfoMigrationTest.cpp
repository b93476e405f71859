/*
 * Checks that saves of older layouts are brought up to layout 11, one numbered step at a time.
 * OldSave() builds the text, FromJson() or Load() reads it, and SyncVersion() runs the steps above
 * the stored SAVE_VERSION, raising the version as they finish. The static migrationProbe is called
 * with a step's number before that step changes the record, so a test can count steps or throw to
 * stop one. Progress is kept in SAVE_VERSION, which is what lets a stopped migration go on without
 * repeating finished steps.
 */
#include "PlayerWorld.h"
#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace game
{
namespace
{

using test::PlayerWorld;

// A save written at layout `version`: four departments before step 3 appended the fifth, five after;
// every field a step rewrites holds a value the step would change.
std::string OldSave(int version)
{
    nlohmann::json depts = nlohmann::json::array();
    const int count = version >= 3 ? 5 : 4;
    for (int i = 1; i <= count; ++i)
    {
        // The profit level tells which department an entry came from: STORE04 has 14 and STORE05
        // has 15.
        depts.push_back(
            {{"id", "STORE0" + std::to_string(i)},
             {"lvlProfit", 10 + i},
             {"lvlHireSlot", 2},
             {"lvlProductivity", 3},
             {"lvlResearch1", 1},
             {"lvlResearch2", 4}});
    }
    // nlohmann turns a brace list into an object when each element is a pair starting with a
    // string, and into an array otherwise. That is why lstMissionCurrent has one more pair of
    // braces: it is an array holding one object.
    nlohmann::json save = {
        {"session", 9},
        {"nVideoAdsInstantIncomeShow", 7},
        {"nVideoAdsDoubleMoneyShown", 7},
        {"nVideoAdsBusShown", 7},
        {"nVideoAdsTrainingShow", 7},
        {"currentStudioStay", 2},
        {"currentBossUnlock", 4},
        {"currentBossUserTry", 3},
        {"deptManagerInfo",
         {{"parkingLotData", {{"level", 1}, {"levelAdvertising", 1}}},
          {"arrDeptData", depts},
          {"lockerRoomData", {{"lvl", 2}}},
          {"arrCheckInData",
           {{{"lvl", 1}}, {{"lvl", 0}}, {{"lvl", -1}}, {{"lvl", -1}}, {{"lvl", -1}}, {{"lvl", -1}}}}}},
        {"diamond", 99},
        {"lstMissionDone", {5}},
        {"lstMissionCurrent", {{{"idMission", 8}, {"weight", 2}}}},
        {"currency", 777.0},
        {"isRated", true},
        {"timeEnoughTriggerNextBoss", 1234.0},
        {"checkFinishTutorial", true},
        {"isFinishTutBoxingRing", false}};
    // Layout 0 is written without the key, which a reader takes as version 0.
    if (version > 0)
    {
        save["SAVE_VERSION"] = version;
    }
    return save.dump();
}

class MigrationTest : public testing::TestWithParam<int>
{};

TEST_P(MigrationTest, EachOlderLayoutReachesLayout11)
{
    const int version = GetParam();
    PlayerWorld world;
    // FromJson and SyncVersion are called directly, so the results come from the migration steps
    // and not from what Load() does besides.
    ASSERT_TRUE(world.asset->FromJson(OldSave(version)));
    world.asset->SyncVersion();
    const UserInfo& info = world.info();
    // A step runs when the save is older than its number. A save at layout 4 runs steps 5 to 11,
    // so it keeps its 99 diamonds (step 4) but loses its missions (step 5).
    auto ran = [version](int step) { return version < step; };

    EXPECT_EQ(info.SAVE_VERSION, 11);
    EXPECT_EQ(info.nVideoAdsBusShown, ran(2) ? 0 : 7);
    EXPECT_EQ(info.currentStudioStay, ran(3) ? 1 : 2);
    EXPECT_EQ(info.deptManagerInfo.arrDeptData[0]->lvlResearch2, ran(4) ? 0 : 4);
    EXPECT_EQ(info.diamond, ran(4) ? 30 : 99);
    EXPECT_EQ(info.lstMissionDone->size(), ran(5) ? 0u : 1u);
    EXPECT_EQ(info.lstMissionCurrent->size(), ran(5) ? 0u : 1u);
    EXPECT_EQ(info.currentBossUnlock, ran(6) ? 1 : 4);
    EXPECT_EQ(info.currentBossUserTry, ran(7) ? -1 : 3);
    // The one flag here that a step turns on: the save holds false, and step 8 makes it true.
    EXPECT_EQ(info.isFinishTutBoxingRing, ran(8));
    EXPECT_EQ(info.timeEnoughTriggerNextBoss, ran(9) ? 0.0 : 1234.0);
    EXPECT_EQ(info.isRated, !ran(10));

    const auto& depts = info.deptManagerInfo.arrDeptData;
    ASSERT_EQ(depts.size(), 6u);
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(depts[i]->id, "STORE0" + std::to_string(i + 1));
    }
    // 10 + 4 from the save: the steps that append departments leave the levels of existing ones
    // alone.
    EXPECT_EQ(depts[3]->lvlProfit, 14);
    // A department the file did not have is appended locked.
    EXPECT_EQ(depts[4]->lvlProfit, version >= 3 ? 15 : -1);
    EXPECT_EQ(depts[5]->lvlProfit, -1);
    EXPECT_EQ(depts[5]->lvlHireSlot, 0);
}

// Range leaves out its end, so this gives layouts 0 to 10; layout 11 has no step left to run.
INSTANTIATE_TEST_SUITE_P(Layouts, MigrationTest, testing::Range(0, 11));

TEST(UserInfoMigrationTest, Layout2WithFourDepartmentsLoadsAsLayout11AndIsSaved)
{
    PlayerWorld world;
    world.WriteSave(OldSave(2));
    world.asset->Load();
    world.Frame();
    const auto saved = nlohmann::json::parse(world.ReadSave());
    EXPECT_EQ(saved["SAVE_VERSION"], 11);
    EXPECT_EQ(saved["deptManagerInfo"]["arrDeptData"].size(), 6u);
    EXPECT_EQ(saved["deptManagerInfo"]["arrDeptData"][4]["id"], "STORE05");
    EXPECT_EQ(saved["deptManagerInfo"]["arrDeptData"][5]["id"], "STORE06");
    // Step 4 sets diamonds to 30, so the 99 in the file is gone. The session goes from 9 to 10
    // because Load() also counts the start.
    EXPECT_EQ(saved["diamond"], 30);
    EXPECT_EQ(saved["session"], 10);
}

TEST(UserInfoMigrationTest, ALaterLayoutIsRelabelledAndRunsNoStep)
{
    PlayerWorld world;
    // Built as layout 5 and then relabelled, so the values a step would rewrite are still there to
    // show whether one ran.
    auto save = nlohmann::json::parse(OldSave(5));
    save["SAVE_VERSION"] = 12;
    ASSERT_TRUE(world.asset->FromJson(save.dump()));
    int steps = 0;
    UserInfoAsset::migrationProbe = [&steps](int) { ++steps; };
    world.asset->SyncVersion();
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(world.info().SAVE_VERSION, 11);
    EXPECT_EQ(world.info().diamond, 99);
    EXPECT_EQ(world.info().currentBossUnlock, 4);
}

TEST(UserInfoMigrationTest, AFailedStepRecordsTheStepsDoneAndRunningAgainGoesOnAfterThem)
{
    PlayerWorld world;
    ASSERT_TRUE(world.asset->FromJson(OldSave(2)));
    UserInfoAsset::migrationProbe = [](int version) {
        // Starting from layout 2, steps 3, 4 and 5 finish before this throws.
        if (version == 6)
        {
            throw std::runtime_error("disk on fire");
        }
    };
    engine::LogCapture log;
    // The exception does not leave SyncVersion: it is logged, and the version stays at the last
    // finished step.
    world.asset->SyncVersion();
    EXPECT_EQ(world.info().SAVE_VERSION, 5) << "steps 3 to 5 are done";
    EXPECT_TRUE(log.ContainsText("migration step 6 failed: disk on fire"));
    EXPECT_EQ(world.info().diamond, 30) << "steps before the failure stay applied";
    // Still the saved 4, where a finished step 6 would have made it 1.
    EXPECT_EQ(world.info().currentBossUnlock, 4);

    std::vector<int> steps;
    UserInfoAsset::migrationProbe = [&steps](int version) { steps.push_back(version); };
    world.asset->SyncVersion();
    // Goes on at the step that failed and does not run 3 to 5 again.
    EXPECT_EQ(steps, (std::vector<int>{6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(world.info().SAVE_VERSION, 11);
    const auto& depts = world.info().deptManagerInfo.arrDeptData;
    // Running twice must not append a department twice.
    ASSERT_EQ(depts.size(), 6u);
    EXPECT_EQ(depts[4]->id, "STORE05");
    EXPECT_EQ(depts[5]->id, "STORE06");
}

TEST(UserInfoMigrationTest, AMigrationRetriedAtTheNextStartKeepsWhatWasEarnedMeanwhile)
{
    PlayerWorld world;
    world.WriteSave(OldSave(2));
    UserInfoAsset::migrationProbe = [](int version) {
        // Steps 3 to 7 finish and are saved as version 7 by the frame below.
        if (version == 8)
        {
            throw std::runtime_error("interrupted");
        }
    };
    world.asset->Load();
    world.Frame();
    EXPECT_EQ(nlohmann::json::parse(world.ReadSave())["SAVE_VERSION"], 7);
    // Earned between the two starts.
    ASSERT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_ChangeUserDiamond, 45));
    world.asset->GetStoreData("STORE01")->lvlResearch1 = 1;
    world.asset->GetStoreData("STORE02")->lvlResearch2 = 3;
    ASSERT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_AddMissionDone, 12));
    world.info().currentBossUnlock = 3;
    world.info().currentBossUserTry = 2;
    ASSERT_TRUE(world.asset->Save());

    // The probe is static, so a new asset alone would not stop it from throwing again.
    UserInfoAsset::migrationProbe = nullptr;
    world.asset = std::make_unique<UserInfoAsset>();
    world.asset->Load();
    EXPECT_EQ(world.info().SAVE_VERSION, 11);
    EXPECT_EQ(world.info().diamond, 75);
    EXPECT_EQ(world.asset->GetStoreData("STORE01")->lvlResearch1, 1);
    EXPECT_EQ(world.asset->GetStoreData("STORE02")->lvlResearch2, 3);
    // Only the new mission: step 5 had already cleared the 5 from the old save.
    EXPECT_EQ(*world.info().lstMissionDone, std::vector<int>{12});
    EXPECT_EQ(world.info().currentBossUnlock, 3);
    EXPECT_EQ(world.info().currentBossUserTry, 2);
    EXPECT_EQ(world.info().deptManagerInfo.arrDeptData.size(), 6u);
}

TEST(UserInfoMigrationTest, AnyDepartmentListLoadsAsSixDepartmentsAndSixDesks)
{
    PlayerWorld world;
    // Layout 11 runs no migration step, so it is Load() itself that repairs the lists. OldSave
    // also marks the tutorial as finished, which keeps the levels from being reset.
    auto save = nlohmann::json::parse(OldSave(11));
    // Out of order, with a repeated id and an unknown one, and four departments missing. The load
    // puts them in id order, drops STORE09 and adds the missing ones locked at -1.
    save["deptManagerInfo"]["arrDeptData"] = {
        {{"id", "STORE02"}, {"lvlProfit", 3}},
        {{"id", "STORE02"}, {"lvlProfit", 9}},
        {{"id", "STORE09"}, {"lvlProfit", 1}},
        {{"id", "STORE01"}, {"lvlProfit", 5}}};
    save["deptManagerInfo"]["arrCheckInData"] = {{{"lvl", 2}}, {{"lvl", 1}}};
    world.WriteSave(save.dump());
    world.asset->Load();
    const auto& manager = world.info().deptManagerInfo;
    ASSERT_EQ(manager.arrDeptData.size(), 6u);
    EXPECT_EQ(manager.arrDeptData[0]->id, "STORE01");
    EXPECT_EQ(manager.arrDeptData[0]->lvlProfit, 5);
    EXPECT_EQ(manager.arrDeptData[1]->lvlProfit, 3) << "the first of a repeated id wins";
    EXPECT_EQ(manager.arrDeptData[2]->lvlProfit, -1);
    ASSERT_EQ(manager.arrCheckInData->size(), 6u);
    // The two desks in the file keep their places and levels; the four added after them are
    // locked.
    EXPECT_EQ((*manager.arrCheckInData)[1].lvl, 1);
    EXPECT_EQ((*manager.arrCheckInData)[2].lvl, -1);
}

} // namespace
} // namespace game
