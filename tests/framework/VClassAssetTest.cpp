/*
 * Runs assets that wrap a record, a list or a whole configuration through JSON and key-tab text,
 * and checks the resulting values, events and warnings. Shop is the plain record that ShopAsset
 * wraps, and Counter turns raises of an event into a number. Text enters a single asset through
 * FromJson, while ConfigAsset takes pairs or lines of text and hands each value to the listed
 * asset with the matching name. Rejected text leaves the old value in place, so several tests
 * compare state before and after the call.
 */
#include "engine/core/LogCapture.h"
#include "framework/BoolAsset.h"
#include "framework/ConfigAsset.h"
#include "framework/IntAsset.h"
#include "framework/StringAsset.h"
#include "framework/VClassAssetT.h"
#include "framework/VEvent.h"
#include "framework/VListAssetT.h"

#include <gtest/gtest.h>

namespace game
{
namespace
{

using engine::LogCapture;
using engine::LogLevel;

struct Shop
{
    int level = 1;
    std::string title = "gym";
    bool open = true;
    std::vector<int> prices{5, 10};

    // The names given here are the JSON keys in these tests and also the idFromParent values by
    // which child assets find their field.
    static void Describe(engine::TypeBuilder<Shop>& type)
    {
        type.Field("level", &Shop::level)
            .Field("title", &Shop::title)
            .Field("open", &Shop::open)
            .Field("prices", &Shop::prices);
    }
};

class ShopAsset : public VClassAssetT<Shop>
{};

struct Counter
{
    int calls = 0;
    // The lambda captures this, so a Counter has to stay at its address and outlive the raises it
    // counts. The action of a copy would still increment the original.
    Action action{[this] { ++calls; }};
};

TEST(VClassAssetTest, JsonRoundTripKeepsDefaultsForAbsentKeysAndIgnoresUnknownOnes)
{
    ShopAsset asset;
    asset.SetName("shop");
    asset.Value()->level = 4;
    asset.Value()->prices = {1, 2, 3};
    std::string json = asset.ToJson();
    EXPECT_EQ(json.find(' '), std::string::npos) << json; // compact

    ShopAsset copy;
    ASSERT_TRUE(copy.FromJson(json));
    EXPECT_EQ(copy.Value()->level, 4);
    EXPECT_EQ(copy.Value()->prices, (std::vector<int>{1, 2, 3}));

    // The text names level but neither title nor prices, so prices returns to {5, 10} instead of
    // keeping {1, 2, 3}: the record is built anew from its defaults, not merged. The key "retired"
    // matches no field and does not make the call fail.
    ASSERT_TRUE(copy.FromJson(R"({"level": 9, "retired": true})"));
    EXPECT_EQ(copy.Value()->level, 9);
    EXPECT_EQ(copy.Value()->title, "gym");
    EXPECT_EQ(copy.Value()->prices, (std::vector<int>{5, 10}));
}

TEST(VClassAssetTest, FromJsonReplacesTheRecordRaisesOnceAndDoesNotTellTheParent)
{
    ShopAsset parent;
    ShopAsset asset;
    asset.parent = &parent;
    VEvent changed;
    Counter own;
    Counter parents;
    changed.AddListener(own.action);
    asset.onChange = &changed;
    VEvent parentChanged;
    parentChanged.AddListener(parents.action);
    parent.onChange = &parentChanged;

    // Holding this pointer keeps the old record alive, so the new one cannot land on the same
    // address and the inequality below is conclusive.
    std::shared_ptr<Shop> before = asset.Value();
    std::string same = asset.ToJson();
    ASSERT_TRUE(asset.FromJson(same));
    EXPECT_NE(asset.Value(), before); // a new object, although equal
    EXPECT_EQ(before->level, 1);      // holders of the old record keep it
    EXPECT_EQ(own.calls, 1);
    EXPECT_EQ(parents.calls, 0);
}

TEST(VClassAssetTest, InvalidJsonKeepsTheOldRecordWithAWarning)
{
    ShopAsset asset;
    asset.SetName("Shop.Info");
    std::shared_ptr<Shop> before = asset.Value();
    // Three different failures: text that breaks off, an array where an object is needed, and a
    // string for an int field.
    for (const char* text : {"{\"level\": ", "[1, 2]", "{\"level\": \"high\"}"})
    {
        // A new capture per text, so that the count of one entry covers this call alone.
        LogCapture log;
        EXPECT_FALSE(asset.FromJson(text)) << text;
        EXPECT_EQ(asset.Value(), before);
        ASSERT_EQ(log.Entries().size(), 1u) << text;
        // With position 0, rfind can match only at the start, so this is a prefix test. The name
        // Shop.Info shows up in the message as shop_info, in lower case and with the dot replaced.
        EXPECT_EQ(log.Entries()[0].message.rfind("Invalid json for: shop_info\n", 0), 0u);
        EXPECT_TRUE(log.Entries()[0].message.ends_with(std::string("\n\n") + text));
    }
}

TEST(VClassAssetTest, ChildAssetsMirrorTheirFieldsBothWays)
{
    ShopAsset asset;
    IntAsset level;
    level.SetName("shopLevel");
    level.idFromParent = "level";
    level.parent = &asset;
    StringAsset title;
    title.idFromParent = "title";
    title.parent = &asset;
    asset.container.children = {&level, &title};
    // The id "open" is listed although no child stands for it, so the ids follow the record's
    // fields and not the children.
    EXPECT_EQ(asset.classInfo().fieldIds, (std::vector<std::string>{"level", "title", "open"})); // no list child

    std::string order;
    VEvent levelChanged;
    VEvent titleChanged;
    VEvent shopChanged;
    levelChanged.AddListener(Action([&] { order += "level;"; }));
    titleChanged.AddListener(Action([&] { order += "title;"; }));
    shopChanged.AddListener(Action([&] { order += "shop;"; }));
    level.onChange = &levelChanged;
    title.onChange = &titleChanged;
    asset.onChange = &shopChanged;

    // Child to record: the child's event, then the class asset's.
    level.SetValue(7);
    EXPECT_EQ(asset.Value()->level, 7);
    EXPECT_EQ(order, "level;shop;");

    // Record to children: only children whose value really changed raise, none bubbles back.
    order.clear();
    // The level child already holds 7 and stays silent, while title goes from "gym" to "boxing"
    // and raises. If that change bubbled back, "shop;" would appear twice.
    ASSERT_TRUE(asset.FromJson(R"({"level": 7, "title": "boxing"})"));
    EXPECT_EQ(title.Value(), "boxing");
    EXPECT_EQ(order, "title;shop;");
}

TEST(VClassAssetTest, ListAssetJsonIsTheBareArrayAndReadingItRaisesTheEvent)
{
    VListAssetJson<int> asset;
    asset.SetName("Prices");
    asset.GetList()->assign({1, 2});
    EXPECT_EQ(asset.ToJson(), "[1,2]");

    VEvent changed;
    Counter counter;
    changed.AddListener(counter.action);
    asset.onChange = &changed;
    ASSERT_TRUE(asset.FromJson("[3, 4, 5]"));
    EXPECT_EQ(asset.Count(), 3u);
    EXPECT_EQ(counter.calls, 1);

    asset[0] = 9; // the indexer raises nothing
    EXPECT_EQ(counter.calls, 1);

    LogCapture log;
    // An object is valid JSON but not a list, so the three elements read before must survive.
    EXPECT_FALSE(asset.FromJson("{\"a\": 1}"));
    EXPECT_EQ(asset.Count(), 3u);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message.rfind("Invalid Json Array format for: prices\n", 0), 0u);
    // The logged text is the input wrapped under a "data" key, unlike the class asset's warning,
    // which ends with the raw input.
    EXPECT_TRUE(log.Entries()[0].message.ends_with("\n\n{\"data\":{\"a\": 1}}"));
}

TEST(VClassAssetTest, ListIsCreatedOnFirstRead)
{
    VListAssetT<std::string> asset;
    asset.defaultListSize = 16;
    // This is the first access, so defaultListSize has to be set before it: the capacity is
    // reserved when the list is created. GetList then returns the same object.
    auto list = asset.GetRawValue().Cast<std::shared_ptr<std::vector<std::string>>>();
    ASSERT_NE(list, nullptr);
    EXPECT_GE(list->capacity(), 16u);
    EXPECT_EQ(asset.GetList(), list);
}

TEST(VUtilsTest, KeyTabTextReadsLinesTrimmedWithTheFirstKeyWinning)
{
    // The second speed line is dropped, so 1.5 stays and 9 is lost. A tab inside a value
    // disappears while the quotes stay, which turns "a\tb" into "ab" with its quotes.
    KeyTextList lf = VUtils::ReadKJson("speed\t1.5\nname\t\"a\tb\"\nspeed\t9", '\t');
    KeyTextList crlf = VUtils::ReadKJson("speed\t1.5\r\nname\t\"a\tb\"\r\nspeed\t9", '\t');
    KeyTextList expected{{"speed", "1.5"}, {"name", "\"ab\""}};
    EXPECT_EQ(lf, expected);
    EXPECT_EQ(crlf, expected);
    EXPECT_EQ(VUtils::ReadKJson("last\tline", '\t'), (KeyTextList{{"last", "line"}}));
    EXPECT_TRUE(VUtils::ReadKJson("", '\t').empty());
    // A blank line gives a pair of two empty strings, and the newline at the end adds no further
    // pair.
    EXPECT_EQ(VUtils::ReadKJson("a\t1\n\nb\t2\n", '\t'), (KeyTextList{{"a", "1"}, {"", ""}, {"b", "2"}}));
}

// Holds one asset of each kind and a ConfigAsset that lists them by address. The config is
// declared after the assets, so it is destroyed before them.
class ConfigAssetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        speed.SetName("Speed");
        speed.readOnly = true;
        title.SetName("title");
        enabled.SetName("enabled");
        prices.SetName("prices");
        shop.SetName("shop");
        // Differs from "Speed" in case alone, so both assets answer to the key "speed".
        duplicate.SetName("SPEED");
        // The order matters: it decides which of two equal names is served, it is the order of the
        // lines in ToKJson, and it puts the duplicate last, where pop_back can remove it.
        config.GetList()->assign({&speed, &title, &enabled, &prices, &shop, &duplicate});
        title.onChange = &titleChanged;
        titleChanged.AddListener(titleCounter.action);
    }

    IntAsset speed;
    StringAsset title;
    BoolAsset enabled;
    VListAssetJson<int> prices;
    ShopAsset shop;
    IntAsset duplicate;
    ConfigAsset config;
    VEvent titleChanged;
    Counter titleCounter;
};

TEST_F(ConfigAssetTest, KeyValuePairsReachTheAssetsOfTheirVariableNames)
{
    LogCapture log;
    // Covers the spaces around 12, "1" as a true flag, and a key without an asset, which neither
    // logs nor turns the result false.
    EXPECT_TRUE(config.FromDictionary(KeyTextList{
        {"speed", " 12 "},
        {"title", "Big Gym"},
        {"enabled", "1"},
        {"prices", "[7,8]"},
        {"shop", R"({"level": 3})"},
        {"unknown", "5"}}));
    EXPECT_EQ(speed.Value(), 12); // read-only, yet configured
    EXPECT_EQ(duplicate.Value(), 0);
    EXPECT_EQ(title.Value(), "Big Gym");
    EXPECT_EQ(titleCounter.calls, 1);
    EXPECT_TRUE(enabled.Value());
    EXPECT_EQ(*prices.GetList(), (std::vector<int>{7, 8}));
    EXPECT_EQ(shop.Value()->level, 3);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ConfigAssetTest, EmptyValueIsLoggedAndCountsAsNotAccepted)
{
    LogCapture log;
    // A std::map is accepted as well as a KeyTextList. The single log entry belongs to title,
    // since the unmatched key "nobody" is passed over silently.
    EXPECT_FALSE(config.FromDictionary(std::map<std::string, std::string>{{"title", ""}, {"nobody", "1"}}));
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "Empty value for key: title");
    EXPECT_FALSE(config.FromDictionary(KeyTextList{{"speed", "fast"}}));
}

TEST_F(ConfigAssetTest, KeyTabTextRoundTrips)
{
    // Mixes a CRLF line end with a last line that has no line end at all.
    EXPECT_TRUE(config.FromKJson("speed\t4\r\ntitle\tRing"));
    EXPECT_EQ(speed.Value(), 4);
    EXPECT_EQ(title.Value(), "Ring");
    config.GetList()->pop_back(); // the duplicate
    enabled.SetValue(true);
    prices.GetList()->assign({1});
    // An empty object gives a record of defaults. The expected text below asks shop for its JSON,
    // so it does not depend on how the fields are laid out.
    shop.FromJson("{}");
    EXPECT_EQ(config.ToKJson(), "speed\t4\ntitle\tRing\nenabled\ttrue\nprices\t[1]\nshop\t" + shop.ToJson() + "\n");
}

} // namespace
} // namespace game
