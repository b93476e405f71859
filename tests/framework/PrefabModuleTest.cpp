/*
 * Checks prefab modules from loading to use: a template is copied into the scene, and its nodes
 * and components are then looked up by element id and type. The fixture registers component types
 * and two templates in a fresh engine, and most checks run against the shop panel built by the
 * JSON helpers. Further tests cover typed configuration values, localisation ids, and a logic
 * object whose fields are bound to elements. Log output is captured throughout, since many
 * failures show up only as a null result and a message.
 */
#include "framework/PrefabModule.h"

#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "framework/FrameworkComponents.h"

#include <gtest/gtest.h>

namespace game
{
namespace
{

using engine::ui::Button;
using engine::ui::Image;
using engine::ui::Text;
using nlohmann::json;

json Ref(const std::string& node, const std::string& component = "")
{
    // Leaving out the "component" key makes the reference mean the node itself, which is how
    // "Pivot" is listed further down.
    json ref = {{"node", node}};
    if (!component.empty())
    {
        ref["component"] = component;
    }
    return ref;
}

json Element(const std::string& id, json components)
{
    return {{"id", id}, {"component", std::move(components)}};
}

/// A shop panel: a title text, a buy button with an image, a pivot node and a nested badge module.
json ShopTemplate()
{
    // The nested module writes its target as "Badge/Count", which is the path seen from the
    // ViewShop root and not from Badge itself.
    json badge = {
        {"name", "Badge"},
        {"components",
         {{{"type", "PrefabModule"}, {"fields", {{"lstElement", {Element("count", {Ref("Badge/Count", "Text")})}}}}}}},
        {"children", {{{"name", "Count"}, {"components", {{{"type", "Text"}}}}}}},
    };
    // The entries are objects, not pairs that start with a string, so the JSON library builds an
    // array from this list. The set covers the special cases: "title" appears twice, "buy" mixes
    // two components with a plain node, and "empty" has no components at all.
    json elements = {
        Element("title", {Ref("Title", "Text")}),
        Element("buy", {Ref("Buy", "Button"), Ref("Buy", "Image"), Ref("Pivot")}),
        Element("title", {Ref("Buy", "Image")}),
        Element("pivot", {Ref("Pivot")}),
        Element("empty", json::array()),
        Element("badge", {Ref("Badge", "PrefabModule")}),
    };
    return {
        {"name", "ViewShop"},
        {"position", {1, 2, 3}},
        {"components", {{{"type", "PrefabModule"}, {"fields", {{"lstElement", elements}}}}}},
        {"children",
         {{{"name", "Title"}, {"components", {{{"type", "Text"}}}}},
          {{"name", "Buy"}, {"components", {{{"type", "Button"}}, {{"type", "Image"}}}}},
          {{"name", "Pivot"}},
          badge}},
    };
}

// The test framework builds a new fixture for each test, so nodes, templates and registered types
// do not carry over from one test to the next.
class PrefabModuleTest : public ::testing::Test
{
protected:
    PrefabModuleTest()
    {
        engine::ui::UiTypes::Register(_engine.GetTypes());
        RegisterFrameworkComponents(_engine);
        _engine.GetAssets().AddTemplate("ViewShop", ShopTemplate());
        // This template exists but has no PrefabModule on it, which lets a test tell a missing
        // module from a missing template.
        _engine.GetAssets().AddTemplate("Plain", {{"name", "Plain"}});
    }

    // Each call creates another Canvas node, so a test that needs the same parent twice has to
    // keep the reference.
    engine::Node& Parent() { return _engine.GetScenes().GetActiveScene().CreateNode("Canvas"); }

    engine::Engine _engine;
};

TEST_F(PrefabModuleTest, LoadsACopyUnderTheParentAndFindsElementsByIdAndType)
{
    engine::Node& canvas = Parent();
    // The offset separates local from world position. A load that kept the world position would
    // leave the copy at local (-9, 2, 3) and not at (1, 2, 3).
    canvas.SetLocalPosition({10, 0, 0});
    PrefabModule* view = PrefabModule::Load("ViewShop", &canvas);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetNode().GetParent(), &canvas);
    EXPECT_EQ(view->GetNode().GetLocalPosition(), engine::Vector3(1, 2, 3));

    engine::Node& title = *view->GetNode().Find("Title");
    engine::Node& buy = *view->GetNode().Find("Buy");
    // The first element with the id answers.
    EXPECT_EQ(view->GetElementT<Text>("title"), title.GetComponent<Text>());
    EXPECT_EQ(view->GetElementT<Button>("buy"), buy.GetComponent<Button>());
    EXPECT_EQ(view->GetElementT<engine::Node>("pivot"), view->GetNode().Find("Pivot"));
    // Interfaces and bases work as well as exact types.
    EXPECT_EQ(view->GetElementT<engine::Behaviour>("title"), title.GetComponent<Text>());

    // Object is a base of components and nodes alike, so it is the type that can take all three
    // entries of "buy". They come back in the order in which the element lists them.
    auto all = view->GetElementsT<engine::Object>("buy");
    ASSERT_TRUE(all.has_value());
    ASSERT_EQ(all->size(), 3u);
    EXPECT_EQ((*all)[0], buy.GetComponent<Button>());
    EXPECT_EQ((*all)[1], buy.GetComponent<Image>());
    EXPECT_EQ((*all)[2], view->GetNode().Find("Pivot"));

    auto* badge = view->GetElementT<PrefabModule>("badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->GetElementT<Text>("count"), view->GetNode().Find("Badge/Count")->GetComponent<Text>());

    // Each load is a new copy.
    PrefabModule* second = PrefabModule::Load("ViewShop", &canvas);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, view);
    EXPECT_NE(second->GetElementT<Text>("title"), view->GetElementT<Text>("title"));
}

TEST_F(PrefabModuleTest, LoadWarnsForEmptyUnknownAndUnsafeIds)
{
    struct Case
    {
        std::string id;
        std::string warning;
    };

    // The two ids with a path end in the name of a registered template and still fail, so an id is
    // not reduced to its last part.
    const Case cases[] = {
        {"", "PrefabModule:: Id shouldn't be null or empty!"},
        {"Nope", "Prefab module not found: Nope"},
        {"../ViewShop", "Prefab module not found: ../ViewShop"},
        {"ui/ViewShop", "Prefab module not found: ui/ViewShop"},
        {"Plain", "Prefab module not found: Plain"}, // a template without a module
    };
    for (const Case& c : cases)
    {
        // A capture made inside the loop starts empty for each case, which is what makes the count
        // of exactly one entry meaningful.
        engine::LogCapture log;
        EXPECT_EQ(PrefabModule::Load(c.id, nullptr), nullptr) << c.id;
        ASSERT_EQ(log.Entries().size(), 1u) << c.id;
        EXPECT_EQ(log.Entries()[0].message, c.warning);
        EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Warning);
    }
}

TEST_F(PrefabModuleTest, MissingElementsAndFailedCastsAreLoggedOnlyWhenAsked)
{
    PrefabModule* view = PrefabModule::Load("ViewShop", nullptr);
    ASSERT_NE(view, nullptr);
    {
        engine::LogCapture log;
        EXPECT_EQ(view->GetElementT<Text>("nothing"), nullptr);
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].message, "ViewShop (Node) : elementId nothing not found!");
        EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Warning);
    }
    {
        engine::LogCapture log;
        // The id is found here but the type does not fit, which is logged as an error, whereas an
        // unknown id is only a warning. Both return null, so the caller can tell them apart only
        // by the log.
        EXPECT_EQ(view->GetElementT<Button>("title"), nullptr);
        ASSERT_EQ(log.Entries().size(), 1u);
        EXPECT_EQ(log.Entries()[0].level, engine::LogLevel::Error);
        EXPECT_EQ(
            log.Entries()[0].message,
            "ViewShop Can't Cast _ Element Name title from type Text to engine::ui::Button\n Unable to cast object of "
            "type 'Text' to type 'engine::ui::Button'.");
    }
    {
        engine::LogCapture log;
        // The false argument silences both kinds of message; the null result stays the same.
        EXPECT_EQ(view->GetElementT<Button>("title", false), nullptr);
        EXPECT_EQ(view->GetElementT<Text>("nothing", false), nullptr);
        EXPECT_EQ(view->GetElementT<Text>("empty"), nullptr); // no components: none, silently
        EXPECT_TRUE(log.Entries().empty());
    }
    {
        engine::LogCapture log;
        // The plural lookup keeps two cases apart: an element without components gives an empty
        // list and a warning, while an unknown id gives no list at all.
        auto none = view->GetElementsT<Text>("empty");
        ASSERT_TRUE(none.has_value());
        EXPECT_TRUE(none->empty());
        EXPECT_TRUE(
            log.Contains("ViewShop (Node) with elementId: empty should not be empty []", engine::LogLevel::Warning));
        EXPECT_FALSE(view->GetElementsT<Text>("nothing", false).has_value());
    }
    // "buy" starts with a Button, which is no Text. The plural form throws on such a mismatch,
    // where the singular form logs it and returns null.
    EXPECT_THROW(view->GetElementsT<Text>("buy"), InvalidCastException);
}

TEST_F(PrefabModuleTest, GetElementsFillsEveryPairAndWarnsOncePerMissingId)
{
    PrefabModule* view = PrefabModule::Load("ViewShop", nullptr);
    ASSERT_NE(view, nullptr);
    engine::LogCapture log;
    Text* title = nullptr;
    Image* icon = reinterpret_cast<Image*>(view); // must be overwritten
    Button* buy = nullptr;
    // Arguments come in pairs of a pointer to fill and an id, and the pointer's type selects the
    // component type. An id that is not found sets its own pointer to null and does not stop the
    // pairs after it, so "buy" is still filled.
    view->GetElements(title, "title", icon, "icon", buy, "buy");
    EXPECT_NE(title, nullptr);
    EXPECT_EQ(icon, nullptr);
    EXPECT_NE(buy, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("ViewShop (Node) : elementId icon not found!", engine::LogLevel::Warning));
}

TEST_F(PrefabModuleTest, ConfigurationDecodesEachTypeAndFalseReadsFalse)
{
    using K = PrefabModule::ConfigKType;

    struct Case
    {
        K type;
        std::string text;
        Dynamic expected;
    };

    // Unreadable numbers decode to 0 here, not to the -1 that Parser uses for cells, and "7.5" as
    // an integer is unreadable, not 7. Spaces around a number are accepted, so " 1.5e1 " gives 15.
    const Case cases[] = {
        {K::Boolean, "true", true},
        {K::Boolean, "false", false},
        {K::Boolean, "FALSE", false},
        {K::Boolean, "0", false},
        {K::Boolean, "", false},
        {K::Boolean, "1", true},
        {K::Float, " 1.5e1 ", 15.0f},
        {K::Float, "abc", 0.0f},
        {K::Integer, "+7", 7},
        {K::Integer, "7.5", 0},
        {K::String, "hi there", std::string("hi there")},
    };
    for (const Case& c : cases)
    {
        PrefabModule::ConfigKV entry{.key = "k", .value = c.text, .type = c.type};
        Dynamic decoded = entry.GetData();
        EXPECT_TRUE(decoded.Equals(c.expected)) << c.text << " gave " << decoded.ToText();
        // The type name is compared as well, because the typed GetConfig below depends on the
        // exact type that was stored.
        EXPECT_EQ(decoded.TypeName(), c.expected.TypeName()) << c.text;
    }
    engine::LogCapture log;
    // 9 is outside the known kinds. Such an entry decodes to a null value with a warning and does
    // not throw.
    PrefabModule::ConfigKV odd{.key = "k", .value = "x", .type = static_cast<K>(9)};
    EXPECT_TRUE(odd.GetData().IsNull());
    EXPECT_TRUE(log.Contains("Unsupported data type: 9", engine::LogLevel::Warning));

    PrefabModule* view = PrefabModule::Load("ViewShop", nullptr);
    view->config = {
        {.key = "speed", .value = "2.5", .type = K::Float}, {.key = "count", .value = "3", .type = K::Integer}};
    EXPECT_FLOAT_EQ(view->GetConfig<float>("speed", -1.0f), 2.5f);
    // The entry holds the float 2.5 and is not converted, so asking for an int returns the
    // caller's default just as a missing key does.
    EXPECT_EQ(view->GetConfig<int>("speed", -1), -1); // not exactly an int
    EXPECT_EQ(view->GetConfig<int>("missing", -1), -1);
    // The list alternates keys and values. "count" goes from 3 to 9, "name" is added as a new key,
    // and the last key has no value behind it and is dropped.
    view->OverwriteConfig({std::string("count"), 9, std::string("name"), std::string("x"), std::string("dangling")});
    EXPECT_EQ(view->GetConfig<int>("count", -1), 9);
    EXPECT_EQ(view->GetConfig<std::string>("name", ""), "x");
    EXPECT_FALSE(view->GetConfig().contains("dangling"));
}

TEST(PrefabModuleLocInfoTest, ShouldLocalizedSkipsNumbersAndNumericPrefixes)
{
    // A leading +, $, x or X is skipped only if a number follows: "x3" and "$100" need no
    // translation, but "xylophone" does. Text after a number counts as words, so "3 coins" is
    // translated.
    const std::pair<std::optional<std::string>, bool> cases[] = {
        {std::nullopt, false},
        {"  ", false},
        {"-", false},
        {"12.5", false},
        {"+5", false},
        {"x3", false},
        {"$100", false},
        {"X2.5", false},
        {"word", true},
        {"xylophone", true},
        {"3 coins", true},
        {" Play ", true},
    };
    for (const auto& [text, expected] : cases)
    {
        EXPECT_EQ(PrefabModule::LocInfo::ShouldLocalized(text), expected) << text.value_or("(none)");
    }
}

TEST_F(PrefabModuleTest, AutoIdsJoinNormalisedNamesWithoutRepeats)
{
    engine::Node& root = Parent();
    engine::Node& panel = root.CreateChild("shop-panel");
    engine::Node& label = panel.CreateChild("Shop_Title id");
    PrefabModule::LocInfo info{.locId = {}, .target = engine::Ref<engine::Component>(&label.AddComponent<Text>())};
    // Each node name from the root down adds a part in upper case, and "shop-panel" becomes
    // SHOPPANEL. Of "Shop_Title id" only TITLE is left, since SHOP and ID already occur in the
    // text before it.
    EXPECT_EQ(info.GetAutoId(&root), "ID_PREFAB_CANVAS_SHOPPANEL_TITLE");
    // Without a target there is no path to build from, so no id is returned.
    EXPECT_FALSE(PrefabModule::LocInfo{}.GetAutoId(&root).has_value());

    auto scanned = PrefabModule::LocInfo::Scan<Text>(&root);
    ASSERT_EQ(scanned.size(), 1u);
    EXPECT_EQ(PrefabModule::LocInfo::Scan<Text>(&root, scanned).size(), 1u); // already listed
}

/// A logic with fields named like the shop's elements.
class ShopLogic : public engine::Behaviour, public IPrefabModuleLogic
{
public:
    engine::Ref<Text> title;
    std::vector<engine::Ref<engine::Object>> buy;
    engine::Ref<engine::Node> pivot;
    // The name matches the element "badge", but an int cannot hold a component. Binding must leave
    // it at 0 and log a warning.
    int badge = 0;
    // Records the module passed to Init, so a test can see that Init ran and with which module.
    PrefabModule* initModule = nullptr;

    void Init(PrefabModule& module, const Dynamic&) override { initModule = &module; }

    // C++ keeps no list of fields at run time, so they have to be registered here by name to be
    // found. initModule is left out, as it belongs to no element.
    static void Describe(engine::TypeBuilder<ShopLogic>& type)
    {
        type.Field("title", &ShopLogic::title)
            .Field("buy", &ShopLogic::buy)
            .Field("pivot", &ShopLogic::pivot)
            .Field("badge", &ShopLogic::badge);
    }
};

TEST_F(PrefabModuleTest, AttachedLogicGetsElementsBoundToItsFields)
{
    // The script setting below names the class by this text, so it must be registered before the
    // logic is attached.
    _engine.GetTypes().Register<ShopLogic>("ShopLogic");
    PrefabModule* view = PrefabModule::Load("ViewShop", nullptr);
    ASSERT_NE(view, nullptr);
    {
        engine::LogCapture log;
        // No logic is attached yet, so the call only logs a warning.
        view->SetDataChangeCallback([](const Dynamic&) {});
        EXPECT_TRUE(log.Contains("SetDataChange Callback only works after attach logic!", engine::LogLevel::Warning));
    }
    // autoAttach is off so that the explicit call below does the attaching. The other two flags
    // let that call bind the fields and run Init.
    view->script = {.autoAttach = false, .autoRef = true, .autoInit = true, .classType = {.fullTypeName = "ShopLogic"}};
    engine::LogCapture log;
    auto* logic = view->AttachLogic<ShopLogic>();
    ASSERT_NE(logic, nullptr);
    EXPECT_EQ(view->AttachLogic(), logic); // attached once
    EXPECT_EQ(logic->initModule, view);
    EXPECT_EQ(logic->title.Get(), view->GetElementT<Text>("title"));
    // A vector field takes every component of its element, here the Button, the Image and the
    // Pivot node, while a single reference takes one.
    EXPECT_EQ(logic->buy.size(), 3u);
    EXPECT_EQ(logic->pivot.Get(), view->GetNode().Find("Pivot"));
    EXPECT_EQ(logic->badge, 0);
    EXPECT_TRUE(log.Contains("Not yet supported: int --> badge", engine::LogLevel::Warning));
    // A logic of another type is reported by an exception, not by a null pointer.
    EXPECT_THROW(view->GetLogicT<Text>(), InvalidCastException);
}

TEST_F(PrefabModuleTest, PrefabLoaderLoadsItsModuleWhenItStarts)
{
    engine::Node& holder = Parent();
    auto& loader = holder.AddComponent<PrefabLoader>();
    loader.id = "ViewShop";
    // Adding the loader does not load anything yet. Its start runs within the first frame, so the
    // id has to be set before this call.
    _engine.RunFrame(1.0 / 60.0);
    ASSERT_TRUE(loader.view);
    EXPECT_EQ(loader.view->GetNode().GetParent(), &holder);
}

} // namespace
} // namespace game
