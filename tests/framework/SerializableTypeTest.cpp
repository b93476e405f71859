/*
 * Checks how a stored type name is turned into type information and back. Lookups use a cache that
 * can be seeded with a few types and is completed by one scan of the engine's registry when a name
 * is not in it.
 */
#include "framework/SerializableType.h"

#include "engine/core/Engine.h"
#include "framework/PrefabModule.h"

#include <gtest/gtest.h>

namespace game
{
namespace
{

class Shape : public engine::Behaviour
{};

class Circle : public Shape
{
public:
    // Records the inheritance, so that the search for types derived from Shape can find Circle.
    static void Describe(engine::TypeBuilder<Circle>& type) { type.Base<Shape>(); }
};

TEST(SerializableTypeTest, NamesResolveTrimmedAndTheFullScanRunsOnce)
{
    engine::Engine engine;
    const engine::TypeInfo& shape = engine.GetTypes().Register<Shape>("Game.Shape");
    const engine::TypeInfo& circle = engine.GetTypes().Register<Circle>("Game.Circle");

    // Only Shape is seeded, which leaves Circle to be found by the scan.
    const engine::TypeInfo* early[] = {&shape};
    SerializableType::RegisterCacheTypes(early);
    EXPECT_EQ(SerializableType::GetTypeByName("  Game.Shape\t"), &shape);
    EXPECT_EQ(SerializableType::GetTypeByName(""), nullptr);
    EXPECT_EQ(SerializableType::GetTypeByName("   "), nullptr);
    // Not in the cache: the full scan finds it.
    EXPECT_EQ(SerializableType::GetTypeByName("Game.Circle"), &circle);
    EXPECT_EQ(SerializableType::GetTypeByName("Game.Square"), nullptr);

    // After the scan, registering adds nothing.
    const engine::TypeInfo& late = engine.GetTypes().Register<PrefabModule>("Game.Late");
    const engine::TypeInfo* after[] = {&late};
    SerializableType::RegisterCacheTypes(after);
    EXPECT_EQ(SerializableType::GetTypeByName("Game.Late"), nullptr);

    auto derived = SerializableType::GetDerrivedType<Shape>();
    // Shape itself counts as a result next to Circle.
    ASSERT_EQ(derived.size(), 2u);
    EXPECT_NE(std::find(derived.begin(), derived.end(), &circle), derived.end());

    SerializableType named{.fullTypeName = "Game.Circle"};
    EXPECT_EQ(named.Type(), &circle);
    // An empty name must clear the cached type, or the old Circle would remain.
    named.fullTypeName.clear();
    named.RefreshCacheType();
    EXPECT_EQ(named.cacheType, nullptr);
    // The other direction: saving writes the name from the cached type.
    named.cacheType = &shape;
    named.OnBeforeSerialize();
    EXPECT_EQ(named.fullTypeName, "Game.Shape");
}

TEST(SerializableTypeTest, EachEngineHasItsOwnCache)
{
    {
        // The inner block destroys this engine before the next one is created, and its types must
        // go with it.
        engine::Engine first;
        first.GetTypes().Register<Shape>("Game.Shape");
        EXPECT_NE(SerializableType::GetTypeByName("Game.Shape"), nullptr);
    }
    engine::Engine second;
    EXPECT_EQ(SerializableType::GetTypeByName("Game.Shape"), nullptr);
}

} // namespace
} // namespace game
