/*
 * Fills the small key and id tables from literal text and checks how their getters find a key and
 * convert its value. The misc, coach and pack tables answer from a dictionary that GenerateData
 * builds, so it has to run after FromTSV; the notify table is read without that step. Where a misc
 * key or coach id occurs twice the first row counts, and a getter with a default hands it back
 * when the key is absent.
 */
#include "gamedata/DesignTables.h"

#include <gtest/gtest.h>

#include <memory>

namespace game
{
namespace
{

std::unique_ptr<DsMiscAsset> MakeMisc()
{
    auto misc = std::make_unique<DsMiscAsset>();
    // The rows stand for the ways a value can be odd: a repeated key, outer spaces, an exponent,
    // digit grouping, no text, capitals, a plain word and a non-finite number.
    misc->FromTSV("key\tvalue\n"
                  "speed\t12\n"
                  "speed\t99\n"
                  "padded\t 12 \n"
                  "exponent\t1e2\n"
                  "grouped\t1,000\n"
                  "empty\t\n"
                  "flag\t TRUE \n"
                  "word\tyes\n"
                  "infinite\tinf\n");
    misc->GenerateData();
    return misc;
}

TEST(DesignTablesTest, MiscGettersTakeTheDefaultForAbsentEmptyAndBadValues)
{
    const auto miscOwner = MakeMisc();
    const DsMiscAsset& misc = *miscOwner;

    // The getters differ in strictness: 1e2 is a number for float and double but not for int, and
    // 1,000 only for double. Numbers and bools ignore outer spaces, text is returned as it stands,
    // and a blank value is a valid empty text, not a reason for the default.
    struct Case
    {
        const char* key;
        int asInt;
        float asFloat;
        double asDouble;
        bool asBool;
        const char* asText;
    };

    // Defaults: int -7, float -7.5, double -7.25, bool false, text "default".
    const Case cases[] = {
        {"speed", 12, 12.0f, 12.0, false, "12"}, // the first row with a key wins
        {"padded", 12, 12.0f, 12.0, false, " 12 "},
        {"exponent", -7, 100.0f, 100.0, false, "1e2"},
        {"grouped", -7, -7.5f, 1000.0, false, "1,000"},
        {"empty", -7, -7.5f, -7.25, false, ""},
        {"flag", -7, -7.5f, -7.25, true, " TRUE "},
        {"word", -7, -7.5f, -7.25, false, "yes"},
        {"infinite", -7, -7.5f, -7.25, false, "inf"},
        {"missing", -7, -7.5f, -7.25, false, "default"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(misc.GetValueInt(c.key, -7), c.asInt);
        EXPECT_EQ(misc.GetValueFloat(c.key, -7.5f), c.asFloat);
        EXPECT_EQ(misc.GetValueDouble(c.key, -7.25), c.asDouble);
        EXPECT_EQ(misc.GetValueBool(c.key, false), c.asBool);
        EXPECT_EQ(misc.GetValueString(c.key, "default"), c.asText);
    }
    // In the table above, false may be either a read value or the default; asking with true tells
    // the two apart.
    EXPECT_TRUE(misc.GetValueBool("word", true)) << "an unreadable bool gives the default";
}

TEST(DesignTablesTest, MiscKeysAreExactUntilTheDictionaryIsRebuilt)
{
    const auto miscOwner = MakeMisc();
    DsMiscAsset& misc = *miscOwner;
    EXPECT_EQ(misc.GetValueInt("Speed", -1), -1);
    EXPECT_EQ(misc.GetValueInt(" speed", -1), -1);
    misc.FromTSV("key\tvalue\nspeed\t3\n");
    EXPECT_EQ(misc.GetValueInt("speed", -1), 12) << "the dictionary is built by GenerateData only";
    misc.GenerateData();
    EXPECT_EQ(misc.GetValueInt("speed", -1), 3);
}

TEST(DesignTablesTest, NotifyKeysAreFoundTrimmed)
{
    DsOfflineNotifyAsset notify;
    notify.FromTSV("key\tvalue\n notify_comeback_content_no_1 \t0.25\nnotify_comeback_content\tCome back\n");
    // Spaces around the key in the table and around the key asked for are both ignored.
    EXPECT_EQ(notify.GetValueFloat("notify_comeback_content_no_1", -1), 0.25f);
    EXPECT_EQ(notify.GetValueFloat("  notify_comeback_content_no_1", -1), 0.25f);
    EXPECT_EQ(notify.GetValueString("notify_comeback_content", ""), "Come back");
    EXPECT_EQ(notify.GetValueFloat("notify_comeback_content_no_2", -1), -1.0f);
    EXPECT_EQ(notify.GetData("absent"), nullptr);
}

TEST(DesignTablesTest, DepartmentIdComesFromTheFirstProductId)
{
    // The id is the part between the first two underscores, trimmed and put in capitals: "x_
    // store05 _y_z" gives STORE05. Without a second underscore, or with nothing in between, the id
    // is empty.
    const struct
    {
        const char* sku;
        const char* id;
    } cases[] = {
        {"sku_store03_01", "STORE03"}, {"x_ store05 _y_z", "STORE05"}, {"sku__01", ""}, {"sku_store03", ""}, {"", ""}};

    for (const auto& c : cases)
    {
        DsDeptAsset dept;
        dept.FromTSV(std::string("h\n0\t") + c.sku + "\t1\t1\t1\t5\t1\t4\troom_r01_01\tA\n");
        // The id is derived from the rows, so this call has to follow FromTSV.
        dept.ReCacheIDDepartment();
        EXPECT_EQ(dept.ID(), c.id) << c.sku;
    }
}

TEST(DesignTablesTest, CoachAndPackDictionariesKeepTheFirstRow)
{
    DsCoachAsset coach;
    coach.FromTSV("id\tdiamondUpgrade\nSTORE01\t10\nSTORE01\t99\nSTORE02\t15\n");
    coach.GenerateData();
    EXPECT_EQ(coach.GetDiamondUpgrade("STORE01", -1), 10);
    EXPECT_EQ(coach.GetDiamondUpgrade("STORE09", -1), -1);

    DsShopMoneyPrinterAsset packs;
    packs.FromTSV("id\tprice\thours\nMONEY_PACK_1\t20\t1\n");
    packs.GenerateData();
    ASSERT_NE(packs.GetValueInfo("MONEY_PACK_1", nullptr), nullptr);
    EXPECT_EQ(packs.GetValueInfo("MONEY_PACK_1", nullptr)->diamondPriceMoneyPack, 20);
    EXPECT_EQ(packs.GetValueInfo("MONEY_PACK_2", nullptr), nullptr);
}

} // namespace
} // namespace game
