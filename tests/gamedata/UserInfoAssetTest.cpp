/*
 * Checks how a player's record goes from memory to the save file and back. Tests reach the record
 * through world.info() or through commands on ApiSystem, then look at the record, the log or the
 * file. A change made by a command is only marked for saving and reaches the file when
 * world.Frame() runs, while Save() writes at once. Putting a new UserInfoAsset in world.asset
 * plays a restart of the game, because a second Load() on the same asset reads no file. The fault
 * hook of AtomicFile and the command bus are static, so they outlive a single asset.
 */
#include "PlayerWorld.h"
#include "engine/bt/BehaviorManager.h"
#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

namespace game
{
namespace
{

using test::PlayerWorld;

// The order counts, not just the set: the list is compared as a vector with the keys in the order
// they stand in the written text. Adding, moving or renaming a saved field means changing this
// list too.
const std::vector<std::string> kSaveKeys = {
    "SAVE_VERSION",
    "session",
    "enableSound",
    "enableMusic",
    "enableVibration",
    "statusTutorial",
    "isShowedRatting",
    "nFullAdsShow",
    "nVideoAdsShow",
    "ticksFirstOpenTimeStamp",
    "nVideoAdsInstantIncomeShow",
    "nVideoAdsDoubleMoneyShown",
    "nVideoAdsBusShown",
    "nVideoAdsTrainingShow",
    "currentStudioStay",
    "currentBossUnlock",
    "currentBossUserTry",
    "deptManagerInfo",
    "diamond",
    "lstMissionDone",
    "lstMissionCurrent",
    "currency",
    "money",
    "moneyFactor",
    "signInDays",
    "isRated",
    "isClaimRewardFb",
    "isClaimRewardDiscord",
    "timeRewardOfflineNotReceived",
    "appOutMoment",
    "overMoneyX2Moment",
    "timeEnoughTriggerNextBoss",
    "currentTutorialId",
    "currentTutorialType",
    "checkFinishTutorial",
    "isFinishTutBoxingRing"};

// Takes ordered_json because that type keeps keys in the order of the text. A plain nlohmann::json
// sorts them by name, which would hide a writer that changed the order.
std::vector<std::string> KeysOf(const nlohmann::ordered_json& object)
{
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it)
    {
        keys.push_back(it.key());
    }
    return keys;
}

// Every field different from a new record's value, so a field the writer or reader drops shows.
void FillEveryField(UserInfo& info)
{
    // 11 is the current layout, so a Load() of this record runs no migration step that would
    // rewrite the values below.
    info.SAVE_VERSION = 11;
    info.session = 7;
    info.enableSound = true;
    info.enableMusic = false;
    info.enableVibration = true;
    info.statusTutorial = 3;
    info.isShowedRatting = true;
    info.nFullAdsShow = 11;
    info.nVideoAdsShow = 12;
    // An odd number this large has no exact double (doubles are 128 apart here), so a reader or
    // writer that goes through floating point would change the last digits.
    info.ticksFirstOpenTimeStamp = 638'000'000'000'000'123LL;
    info.nVideoAdsInstantIncomeShow = 13;
    info.nVideoAdsDoubleMoneyShown = 14;
    info.nVideoAdsBusShown = 15;
    info.nVideoAdsTrainingShow = 16;
    info.currentStudioStay = 2;
    info.currentBossUnlock = 4;
    info.currentBossUserTry = 2;
    info.deptManagerInfo.parkingLotData->level = 5;
    info.deptManagerInfo.parkingLotData->levelAdvertising = 6;
    // Needs six departments and six check-in entries already in the record, since it writes
    // through them by index. The numbers tell both the department and the field: STORE03 (i = 2)
    // gets profit 12, hire slot 22, productivity 32, research 1 and 42, and the third desk gets
    // 52, so swapped fields show up.
    for (int i = 0; i < 6; ++i)
    {
        *info.deptManagerInfo.arrDeptData[i] = DeptData(10 + i, 20 + i, 30 + i, 1, 40 + i);
        info.deptManagerInfo.arrDeptData[i]->id = "STORE0" + std::to_string(i + 1);
        (*info.deptManagerInfo.arrCheckInData)[i].lvl = 50 + i;
    }
    info.deptManagerInfo.lockerRoomData->lvl = 17;
    info.diamond = 123;
    *info.lstMissionDone = {3, 1, 4};
    DsMission mission;
    mission.rawMissionType = "UPGRADE";
    mission.rawDestination = "STORE02";
    mission.rawValue = 25;
    // The inner quotes make the writer escape the text and the reader undo it.
    mission.rawMissionDescription = "Raise the skipping room to level 25 \"now\"";
    mission.rewardDiamond = 5;
    mission.typeDev = "dev";
    mission.valueCheck = 9;
    mission.idMission = 42;
    mission.weight = 2;
    info.lstMissionCurrent->push_back(mission);
    info.currency = 1234.5;
    info.money.SetValue(1234.5);
    info.moneyFactor = 1.1f;
    info.signInDays = 20455;
    info.isRated = true;
    info.isClaimRewardFb = true;
    info.isClaimRewardDiscord = true;
    info.timeRewardOfflineNotReceived = 12.25;
    // The moments are counted in minutes, and their fractions (.5, .75, .125) are exact in binary,
    // so they can be compared without rounding trouble.
    info.appOutMoment = 29'000'000.5;
    info.overMoneyX2Moment = 29'000'100.75;
    info.timeEnoughTriggerNextBoss = 29'000'200.125;
    info.currentTutorialId = "END";
    info.currentTutorialType = "M2";
    info.checkFinishTutorial = true;
    info.isFinishTutBoxingRing = true;
}

TEST(UserInfoAssetTest, SaveKeepsEveryKeyAndNestedRecordInOrderAndReadsBackTheSame)
{
    PlayerWorld world;
    FillEveryField(world.info());
    // The text is kept as well as the parsed form, because spacing and the spelling of numbers can
    // only be checked on the text.
    const std::string text = world.asset->ToJson();
    const auto json = nlohmann::ordered_json::parse(text);

    EXPECT_EQ(KeysOf(json), kSaveKeys);
    EXPECT_EQ(text.find('\n'), std::string::npos) << "compact";
    const auto& manager = json["deptManagerInfo"];
    EXPECT_EQ(
        KeysOf(manager),
        (std::vector<std::string>{"parkingLotData", "arrDeptData", "lockerRoomData", "arrCheckInData"}));
    EXPECT_EQ(KeysOf(manager["parkingLotData"]), (std::vector<std::string>{"level", "levelAdvertising"}));
    ASSERT_EQ(manager["arrDeptData"].size(), 6u);
    EXPECT_EQ(
        KeysOf(manager["arrDeptData"][0]),
        (std::vector<std::string>{
            "id", "lvlProfit", "lvlHireSlot", "lvlProductivity", "lvlResearch1", "lvlResearch2"}));
    EXPECT_EQ(KeysOf(manager["lockerRoomData"]), (std::vector<std::string>{"lvl"}));
    // Desk 5 was filled with 50 + 5. Comparing the whole object also fails if the entry gains a
    // second key.
    EXPECT_EQ(manager["arrCheckInData"][5], nlohmann::ordered_json({{"lvl", 55}}));
    EXPECT_EQ(KeysOf(json["money"]), (std::vector<std::string>{"number", "text"}));
    EXPECT_EQ(
        KeysOf(json["lstMissionCurrent"][0]),
        (std::vector<std::string>{
            "rawMissionType",
            "rawDestination",
            "rawValue",
            "rawMissionDescription",
            "rewardDiamond",
            "typeDev",
            "valueCheck",
            "idMission",
            "weight"}));
    // 1.1f widened to double would print as 1.10000002..., so finding 1.1 with the comma right
    // after it shows that the shortest float form was written.
    EXPECT_NE(text.find("\"moneyFactor\":1.1,"), std::string::npos) << "a float is written as the float it is";
    EXPECT_NE(text.find("\"ticksFirstOpenTimeStamp\":638000000000000123"), std::string::npos);

    // A separate asset that was never filled, so its values can only come from the text. Since the
    // filled values differ from a new record's, a field the reader skips would come back with its
    // default and change the second text.
    UserInfoAsset other;
    ASSERT_TRUE(other.FromJson(text));
    EXPECT_EQ(other.ToJson(), text);
    EXPECT_EQ(other.info().lstMissionCurrent->at(0), world.info().lstMissionCurrent->at(0));
}

TEST(UserInfoAssetTest, MissingKeysKeepNewRecordValuesAndUnknownKeysAreIgnored)
{
    UserInfoAsset asset;
    ASSERT_TRUE(asset.FromJson(R"({"diamond":5,"notAField":[1,2],"deptManagerInfo":{"extra":1}})"));
    EXPECT_EQ(asset.info().diamond, 5);
    // FromJson only parses. Without the key the version stays 0, which SyncVersion later treats as
    // the oldest layout.
    EXPECT_EQ(asset.info().SAVE_VERSION, 0);
    EXPECT_FLOAT_EQ(asset.info().moneyFactor, 1.0f) << "a new record's factor";
    // Parsing does not fill the list up to six departments either; that is left to the migration
    // and to Load().
    EXPECT_TRUE(asset.info().deptManagerInfo.arrDeptData.empty());
}

TEST(UserInfoAssetTest, ValuesOfTheWrongKindMakeTheTextInvalid)
{
    engine::LogCapture log;
    UserInfoAsset asset;
    // A known value set beforehand, so that a rejected text which had already changed part of the
    // record would be noticed.
    asset.info().diamond = 30;
    EXPECT_FALSE(asset.FromJson(R"({"diamond":"many"})"));
    // A bool does not count as a number, even deep inside a list. The log line checked below must
    // name the full path, index included, so the bad value can be found in a large save.
    EXPECT_FALSE(asset.FromJson(R"({"deptManagerInfo":{"arrDeptData":[{"lvlProfit":true}]}})"));
    // This text is cut off, so it fails in the JSON parser, before any field has its kind checked.
    EXPECT_FALSE(asset.FromJson("{\"diamond\":"));
    EXPECT_EQ(asset.info().diamond, 30) << "the record in memory stays";
    EXPECT_TRUE(log.ContainsText("field 'deptManagerInfo.arrDeptData[0].lvlProfit': expected a number"));
}

TEST(UserInfoAssetTest, FirstStartWithoutAFileMakesANewPlayerAndSavesOnce)
{
    PlayerWorld world;
    // With no save file, Load() builds the record of a new player: 500 money, 30 diamonds and
    // session 1.
    world.asset->Load();
    UserInfo& info = world.info();
    EXPECT_TRUE(world.asset->doneLoad);
    EXPECT_EQ(info.session, 1);
    // Only a new player starts at the opening's first step, on the fresh gym the gym sequence starts with.
    EXPECT_EQ(info.currentTutorialId, "INTRO");
    EXPECT_EQ(info.currentTutorialType, "A100");
    EXPECT_DOUBLE_EQ(info.money.numberValue(), 500.0);
    EXPECT_EQ(info.diamond, 30);
    EXPECT_DOUBLE_EQ(info.appOutMoment, world.Now());
    EXPECT_FLOAT_EQ(info.moneyFactor, 2.0f) << "the authored factor, so the first customer already pays";
    EXPECT_EQ(info.signInDays, 20455);
    // Load() only marks the record for saving. The file must not be there until the next frame has
    // run.
    EXPECT_FALSE(std::filesystem::exists(world.SaveFile())) << "deferred";
    world.Frame();
    const auto saved = nlohmann::json::parse(world.ReadSave());
    EXPECT_EQ(saved["session"], 1);
    // The amount of money is also stored under currency, the key a later load rebuilds money from.
    EXPECT_EQ(saved["currency"], 500.0);

    // A later load in the same run reads no file and does not count a session.
    info.diamond = 99;
    // Had this read the file, diamond would fall back from 99 to the saved 30 and session would
    // rise to 2.
    world.asset->Load();
    EXPECT_EQ(info.session, 1);
    EXPECT_EQ(info.diamond, 99);
}

TEST(UserInfoAssetTest, LoadRebuildsMoneyFromCurrencyAndCountsTheSession)
{
    PlayerWorld world;
    FillEveryField(world.info());
    // currency and money are made to disagree on purpose, 1234.5 against 99, so the result shows
    // which of the two the load believes.
    world.info().currency = 1234.5;
    world.info().money.SetValue(99.0);
    world.info().session = 4;
    // Plain json sorts the keys, so the file written here is not in the writer's order. The load
    // must find its fields by name.
    auto json = nlohmann::json::parse(world.asset->ToJson());
    // Set in the JSON as well, so the file holds the conflicting 99 whatever ToJson wrote for
    // money.
    json["money"]["number"] = 99;
    world.WriteSave(json.dump());

    // The new asset is built before the assignment destroys the old one, so both exist for a
    // moment. After this line the values can only come from the file.
    world.asset = std::make_unique<UserInfoAsset>();
    world.asset->Load();
    EXPECT_DOUBLE_EQ(world.info().money.numberValue(), 1234.5);
    // The file held 4, and each start that reads it adds one.
    EXPECT_EQ(world.info().session, 5);
    // A finished tutorial restarts at the gym step and keeps its levels.
    EXPECT_EQ(world.info().currentTutorialId, "INTRO");
    EXPECT_EQ(world.info().currentTutorialType, "M1");
    EXPECT_TRUE(world.info().checkFinishTutorial);
    // FillEveryField gave STORE03 (index 2) a profit level of 10 + 2. It is still there, because
    // only the tutorial position is reset for a player who finished the tutorial.
    EXPECT_EQ(world.asset->GetStoreData("STORE03")->lvlProfit, 12);
    EXPECT_FLOAT_EQ(world.info().moneyFactor, 1.1f) << "a set factor is kept";
}

TEST(UserInfoAssetTest, AnUnfinishedTutorialStartsAFreshGym)
{
    PlayerWorld world;
    FillEveryField(world.info());
    // The levels stay filled and only the tutorial fields change, so what differs from the
    // previous test comes from the unfinished tutorial.
    world.info().checkFinishTutorial = false;
    world.info().currentTutorialId = "CHECK_IN";
    world.info().currentTutorialType = "A2";
    world.WriteSave(world.asset->ToJson());
    world.asset = std::make_unique<UserInfoAsset>();
    world.asset->Load();

    const auto& depts = world.info().deptManagerInfo.arrDeptData;
    // The first department is open at level 0, while the next three go to -1, the level of a
    // locked one. Hire slots drop to 0 in all four.
    EXPECT_EQ(depts[0]->lvlProfit, 0);
    EXPECT_EQ(depts[0]->lvlHireSlot, 0);
    EXPECT_EQ(depts[0]->lvlProductivity, 30) << "productivity stays";
    for (int i = 1; i < 4; ++i)
    {
        EXPECT_EQ(depts[i]->lvlProfit, -1);
        EXPECT_EQ(depts[i]->lvlHireSlot, 0);
    }
    // Index 4 was filled with 10 + 4 and index 5 with hire slot 20 + 5. This reset stops at the
    // fourth department, unlike ReleaseNewLife, which locks departments 2 to 6.
    EXPECT_EQ(depts[4]->lvlProfit, 14) << "departments 5 and 6 keep their levels";
    EXPECT_EQ(depts[5]->lvlHireSlot, 25);
    EXPECT_EQ(world.info().deptManagerInfo.lockerRoomData->lvl, 0);
    EXPECT_EQ(world.info().deptManagerInfo.parkingLotData->levelAdvertising, 0);
    // The desks follow the same pattern: the first is open at 0 and the next is locked at -1.
    EXPECT_EQ((*world.info().deptManagerInfo.arrCheckInData)[0].lvl, 0);
    EXPECT_EQ((*world.info().deptManagerInfo.arrCheckInData)[1].lvl, -1);
    EXPECT_DOUBLE_EQ(world.info().money.numberValue(), 500.0);
    EXPECT_EQ(world.info().diamond, 123) << "diamonds stay";
}

TEST(UserInfoAssetTest, AnUnreadableFileIsKeptAsideAndTheBackupLoaded)
{
    PlayerWorld world;
    world.asset->Load();
    world.Frame();
    world.info().diamond = 77;
    // A save keeps the file it replaces as the backup. After one call the backup would still hold
    // the 30 diamonds of the first start, so a second is needed to get 77 there.
    ASSERT_TRUE(world.asset->Save());
    ASSERT_TRUE(world.asset->Save()) << "the 77 save is now the backup too";
    const std::string broken = "{\"SAVE_VERSION\":11,\"diamond\":";
    // Written straight to the main file, so the backup stays whole.
    world.WriteSave(broken);

    // Has to exist before Load(), or the messages of the recovery would be missed.
    engine::LogCapture log;
    world.asset = std::make_unique<UserInfoAsset>();
    world.asset->Load();
    EXPECT_EQ(world.info().diamond, 77);
    EXPECT_TRUE(log.ContainsText("loaded the backup"));
    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(world.SaveFile().parent_path()))
    {
        // The end of the name varies, so the file is found by its prefix.
        if (entry.path().filename().string().starts_with("UserInfo.dat.bad-"))
        {
            aside.push_back(entry.path());
        }
    }
    // Exactly one: the broken file is moved aside once, not copied again at a later step.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(engine::AtomicFile::Read(aside[0]).value_or(""), broken) << "kept as it was";
    world.Frame();
    // After a frame the recovered record is back in the main file, so the next start can read that
    // one again.
    EXPECT_EQ(nlohmann::json::parse(world.ReadSave())["diamond"], 77);
}

TEST(UserInfoAssetTest, AnUnreadableFileWithoutBackupGoesOnWithTheRecordInMemory)
{
    PlayerWorld world;
    world.WriteSave("not json at all");
    engine::LogCapture log;
    world.asset->Load();
    EXPECT_TRUE(log.ContainsText("Invalid json for: "));
    // A first start ends with session 1. The 2 shows that the load counted a session on top of the
    // record in memory instead of making a new player.
    EXPECT_EQ(world.info().session, 2) << "the in-memory record is prepared as if it had been read";
    EXPECT_EQ(world.info().deptManagerInfo.arrDeptData.size(), 6u);
    EXPECT_DOUBLE_EQ(world.info().money.numberValue(), 500.0);
    world.Frame();
    EXPECT_EQ(nlohmann::json::parse(world.ReadSave())["session"], 2);
}

TEST(UserInfoAssetTest, AFailedWriteDoesNotStopLaterSaves)
{
    PlayerWorld world;
    world.asset->Load();
    // Writes the first-start save before faults are switched on, so there is a good file to
    // compare with.
    world.Frame();
    const std::string before = world.ReadSave();

    // Returning false makes the write fail. The hook is static and stays in force until it is
    // replaced.
    engine::AtomicFile::SetFaultInjection([](size_t) { return false; });
    engine::LogCapture log;
    // The command succeeds even though the save will fail: memory goes from 30 to 35 while the
    // file keeps 30.
    ASSERT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_ChangeUserDiamond, 5));
    world.Frame();
    EXPECT_TRUE(log.ContainsText("the next change saves again"));
    EXPECT_EQ(world.ReadSave(), before) << "the old file is whole";

    engine::AtomicFile::SetFaultInjection(nullptr);
    ASSERT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_ChangeUserDiamond, 1));
    world.Frame();
    // 30 + 5 + 1: the change whose write failed is not lost, because the next save writes the
    // whole record.
    EXPECT_EQ(nlohmann::json::parse(world.ReadSave())["diamond"], 36);
}

TEST(UserInfoAssetTest, TenChangesInOneFrameGiveOneWrite)
{
    PlayerWorld world;
    world.asset->Load();
    // Gets the save of the first start out of the way, so it is not counted below.
    world.Frame();
    int writes = 0;
    // The hook serves as a counter here: it is asked once for the write, and returning true lets
    // it go on.
    engine::AtomicFile::SetFaultInjection([&writes](size_t) {
        ++writes;
        return true;
    });
    for (int i = 0; i < 10; ++i)
    {
        ASSERT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_ChangeUserDiamond, 1));
    }
    world.Frame();
    // A second frame without changes shows that the mark for saving was cleared by the write.
    world.Frame();
    EXPECT_EQ(writes, 1);
    // 30 from the first start plus ten times 1, so the single write came after the last change.
    EXPECT_EQ(nlohmann::json::parse(world.ReadSave())["diamond"], 40);
}

TEST(UserInfoAssetTest, SafeSaveWritesOnlyOnceTheFolderExists)
{
    PlayerWorld world;
    // SafeSave neither writes nor creates the folder while it is missing.
    world.asset->SafeSave();
    EXPECT_FALSE(std::filesystem::exists(world.SaveFile().parent_path()));
    std::filesystem::create_directories(world.SaveFile().parent_path());
    world.asset->SafeSave();
    EXPECT_TRUE(std::filesystem::exists(world.SaveFile()));
}

TEST(UserInfoAssetTest, ReleaseNewLifeResetsTheGymAndKeepsTheRest)
{
    PlayerWorld world;
    FillEveryField(world.info());
    // Works on the record in memory; no Load() or file is involved.
    world.asset->ReleaseNewLife();
    const UserInfo& info = world.info();
    EXPECT_EQ(info.deptManagerInfo.arrDeptData[0]->lvlProfit, 0);
    // Every department after the first is locked here, the fifth and sixth included.
    for (int i = 1; i < 6; ++i)
    {
        EXPECT_EQ(info.deptManagerInfo.arrDeptData[i]->lvlProfit, -1);
    }
    EXPECT_EQ(info.deptManagerInfo.arrDeptData[2]->lvlHireSlot, 0);
    EXPECT_EQ(info.deptManagerInfo.arrDeptData[2]->lvlResearch2, 42) << "research stays";
    EXPECT_EQ(info.deptManagerInfo.parkingLotData->level, 0);
    EXPECT_EQ((*info.deptManagerInfo.arrCheckInData)[3].lvl, -1);
    EXPECT_DOUBLE_EQ(info.money.numberValue(), 500.0);
    EXPECT_EQ(info.currentStudioStay, 2);
    EXPECT_TRUE(info.lstMissionDone->empty());
    EXPECT_TRUE(info.lstMissionCurrent->empty());
    // Filled with 4 and 2 before the call. Boss progress goes back to the first boss and to -1 for
    // the boss being tried.
    EXPECT_EQ(info.currentBossUnlock, 1);
    EXPECT_EQ(info.currentBossUserTry, -1);
    // From here on the filled values must survive: diamonds, bonuses, ratings and claimed rewards,
    // tutorial position and ad counters.
    EXPECT_EQ(info.diamond, 123);
    EXPECT_FLOAT_EQ(info.moneyFactor, 1.1f);
    EXPECT_DOUBLE_EQ(info.overMoneyX2Moment, 29'000'100.75);
    EXPECT_TRUE(info.isRated);
    EXPECT_TRUE(info.isClaimRewardDiscord);
    EXPECT_EQ(info.currentTutorialId, "END");
    EXPECT_EQ(info.nVideoAdsBusShown, 15);
}

TEST(UserInfoAssetTest, UserDayCountsWholeDaysFromTheFirstRead)
{
    PlayerWorld world;
    UserInfo& info = world.info();
    // No Load() comes first, so reading the day must work on a record that was never loaded.
    EXPECT_EQ(info.userDay(), 0.0);
    EXPECT_GT(info.ticksFirstOpenTimeStamp, 0);
    // 36 hours are 1.5 days, and the half day is dropped.
    world.engine.GetSystemClock().Advance(36 * 3600.0);
    EXPECT_EQ(info.userDay(), 1.0);
}

TEST(UserInfoAssetTest, ClockSetBackNeverCreditsOfflineTimeTwice)
{
    PlayerWorld world;
    world.asset->Load();
    auto& clock = world.engine.GetSystemClock();
    auto offline = [] { return ApiSystem::Execute<double>(UserInfo::CMD_GetTimeUserOffline); };

    // The clock advances in seconds while the command answers in minutes, so 3600 seconds give 60.
    clock.Advance(60 * 60.0);
    EXPECT_DOUBLE_EQ(offline(), 60.0);
    ASSERT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_ResetAppOutMoment)); // reward taken
    const double taken = world.info().appOutMoment;

    // The clock is now an hour before the stamp. A plain difference would be -60, so the result
    // has to stop at 0.
    clock.Advance(-60 * 60.0);
    EXPECT_DOUBLE_EQ(offline(), 0.0) << "a moment in the future gives no time";
    ASSERT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_ResetAppOutMoment)); // left the game
    // If the stamp had followed the clock back, the step below would find 60 minutes between stamp
    // and clock and pay the same hour twice.
    EXPECT_DOUBLE_EQ(world.info().appOutMoment, taken) << "the stamp does not move back";

    clock.Advance(60 * 60.0);
    EXPECT_DOUBLE_EQ(offline(), 0.0) << "the same hour is not paid again";

    const int day = world.info().signInDays;
    clock.Advance(-3 * 86400.0);
    // With the clock three days back, the day must not be lowered, or the same days could be
    // counted as new once more.
    world.info().ResetNewDay();
    EXPECT_EQ(world.info().signInDays, day);
}

} // namespace
} // namespace game

namespace game
{
namespace
{

TEST(UserInfoAssetTest, LoadSetsEachDepartmentsServiceTimeForTheTrees)
{
    test::PlayerWorld world;
    auto* table = world.library.Get<DsDeptAsset>("ds_dept_store03");
    ASSERT_NE(table, nullptr);
    // Stands in for the studio: it fills both outputs and returns true for STORE03 only, so the
    // other departments have no details to compute a time from.
    world.asset->studio.deptDetail = [table](const std::string& id, int& maxLevelProductivity, DsDeptAsset*& dept) {
        if (id != "STORE03")
        {
            return false;
        }
        maxLevelProductivity = DesignParse::SetMaxLevelProductivity(table);
        dept = table;
        return true;
    };
    int initialised = 0;
    world.asset->studio.initValue = [&initialised] { ++initialised; };
    // With an unfinished tutorial Load() would reset the gym, so the flag is set to keep this to
    // the service time alone.
    world.info().checkFinishTutorial = true;
    world.asset->GetStoreData("STORE03")->lvlProductivity = 2;
    world.asset->GetStoreData("STORE03")->lvlResearch1 = 1;
    world.WriteSave(world.asset->ToJson());
    world.asset->Load();

    auto& trees = world.engine.GetService<engine::BehaviorManager>();
    const float p = DesignParse::GetProcessing(DesignParse::SetMaxLevelProductivity(table), table, 2);
    const float coach = DesignParse::GetResearchPercentReduceTrainingTime(1);
    // With p or coach at 0 the check below would pass without showing that productivity and
    // research were used.
    ASSERT_GT(p, 0.0f);
    ASSERT_GT(coach, 0.0f);
    // Research takes off a share of the time: a p of 10 and a coach of 0.1 would give 9.
    EXPECT_FLOAT_EQ(trees.GetGlobalFloat("r03TimeProcess", -1.0f), p - p * coach);
    EXPECT_EQ(trees.GetGlobalFloat("r01TimeProcess", -1.0f), 0.0f) << "a department without details is left alone";
    EXPECT_EQ(initialised, 1);
}

// A second game in the same process: the first game's record takes its commands with it when it goes, but
// not an id the second record already took over.
TEST(UserInfoAssetTest, ItsCommandsLeaveTheBusWithIt)
{
    PlayerWorld world;
    world.asset->Load();
    ASSERT_TRUE(ApiSystem::HasCommand(UserInfo::CMD_GetVibrationSetting));
    auto second = std::make_unique<UserInfoAsset>();
    // Handing this id to the second asset while the first is still alive sets up the case to test:
    // the first must not remove it when it goes. The 7.0 tells the new handler from the old one.
    ApiSystem::AddCommand(
        UserInfo::CMD_GetUserMoney, CommandHandler(*second, [](ArgList) -> Dynamic { return 7.0; }), true);
    engine::LogCapture log;
    // Destroying the first asset removes the ids it still owns, such as the vibration setting, and
    // leaves the money command that now belongs to the second.
    world.asset.reset();
    EXPECT_FALSE(ApiSystem::HasCommand(UserInfo::CMD_GetVibrationSetting));
    EXPECT_DOUBLE_EQ(ApiSystem::Execute<double>(UserInfo::CMD_GetUserMoney), 7.0);
    EXPECT_FALSE(log.ContainsText("ObjectDestroyedException"));
}

} // namespace
} // namespace game
