/*
 * Registers test types with the engine's TypeRegistry and moves their fields to JSON and back. A
 * type lists its fields in a static Describe, and the TypeInfo that Register returns uses that
 * list to write, read and look up fields. One test sends a component with many kinds of field
 * through a full round trip; the other reads faulty input and looks at the errors gathered in the
 * ReadContext.
 */
#include "engine/core/TypeRegistry.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

namespace engine
{
namespace
{

enum class Mood
{
    Calm,
    Angry,
};

struct Stats
{
    int level = 1;
    double money = 0.0;

    // The names given here are the JSON keys, so renaming one changes which input is accepted.
    static void Describe(TypeBuilder<Stats>& type) { type.Field("level", &Stats::level).Field("money", &Stats::money); }
};

struct Base : Behaviour
{
    bool flag = false;

    static void Describe(TypeBuilder<Base>& type) { type.Field("flag", &Base::flag); }
};

struct Everything : Base
{
    int count = 0;
    float ratio = 0.0f;
    std::string text;
    Vector3 where{0.0f};
    Quaternion turn = math::Identity();
    Color tint;
    Mood mood = Mood::Calm;
    Stats stats;
    std::vector<Stats> history;

    static void Describe(TypeBuilder<Everything>& type)
    {
        // Links the parent type, which lets flag be written, read and found through Everything and
        // makes IsA hold for Base.
        type.Base<Base>()
            .Field("count", &Everything::count)
            .Field("ratio", &Everything::ratio)
            .Field("text", &Everything::text)
            .Field("where", &Everything::where)
            .Field("turn", &Everything::turn)
            .Field("tint", &Everything::tint)
            .Field("mood", &Everything::mood)
            .Field("stats", &Everything::stats)
            .Field("history", &Everything::history);
    }
};

TEST(TypeRegistryTest, ComponentRoundTripsThroughJson)
{
    Engine engine;
    TypeRegistry& types = engine.GetTypes();
    types.Register<Base>("Base");
    const TypeInfo& info = types.Register<Everything>("game.Everything");

    Node& node = engine.GetScenes().GetActiveScene().CreateNode("n");
    auto& original = node.AddComponent<Everything>();
    // Each field gets a value other than its default; a field skipped on the way would otherwise
    // look right in the fresh copy.
    original.flag = true;
    original.count = -7;
    original.ratio = 0.25f;
    original.text = "a\tb";
    original.where = {1, -2, 3.5f};
    original.turn = math::FromEulerDegrees({10, 20, 30});
    original.tint = {0.5f, 0.25f, 1.0f, 0.75f};
    original.mood = Mood::Angry;
    original.stats = {3, 1234.5};
    original.history = {{1, 1.0}, {2, 2.0}};

    WriteContext write;
    nlohmann::json json = info.WriteFields(&original, write);
    // Creation goes by the registered name, not the C++ type, hence the cast below.
    auto created = types.CreateComponent("game.Everything");
    ASSERT_NE(created, nullptr);
    auto& copy = static_cast<Everything&>(*created);
    ReadContext read;
    info.ReadFields(&copy, json, read);
    EXPECT_TRUE(read.errors.empty());
    // Writing the copy again and comparing the whole JSON covers all the written fields in one
    // check.
    EXPECT_EQ(info.WriteFields(&copy, write), json);
    EXPECT_TRUE(copy.flag);
    EXPECT_EQ(copy.mood, Mood::Angry);
    EXPECT_EQ(copy.history.size(), 2u);
    EXPECT_TRUE(math::Approximately(copy.turn, original.turn));
    EXPECT_EQ(types.TypeOf(original), &info);
    EXPECT_TRUE(info.IsA(*types.Find("Base")));
    EXPECT_EQ(info.FindField("flag")->name, "flag");
}

TEST(TypeRegistryTest, UnknownFieldIsAnErrorAbsentFieldKeepsDefault)
{
    Engine engine;
    const TypeInfo& info = engine.GetTypes().Register<Stats>("Stats");
    Stats stats;
    ReadContext read;
    read.file = "f.json";
    read.nodePath = "Root";
    // The key levle is misspelt on purpose. It adds one error but does not stop money from being
    // read, and level, being absent, keeps its default of 1.
    info.ReadFields(&stats, {{"money", 5}, {"levle", 2}}, read);
    EXPECT_EQ(stats.level, 1);
    EXPECT_EQ(stats.money, 5.0);
    ASSERT_EQ(read.errors.size(), 1u);
    EXPECT_EQ(read.errors[0], "f.json: node 'Root': field 'levle': Stats has no such field");
}

} // namespace
} // namespace engine
