/*
 * Checks how a VSPropertyBase turns the text stored for a state into a value and writes it to a
 * node, a component or a UI element, and how VisualState drives such properties. MakeProperty
 * binds a target, a member path and one text per state; SetState writes one state, and
 * SetValueAmount mixes states by weight. The fixture's Gauge is the target in many tests, so
 * results are read from its members. Tests that depend on time run frames of 1/64 second, which is
 * exact in binary, so the added times carry no rounding error.
 */
#include "VSTestTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "framework/FrameworkComponents.h"
#include "framework/VSEngineUtils.h"
#include "framework/VSPropertyBase.h"
#include "framework/VisualState.h"

#include <gtest/gtest.h>

namespace game
{
namespace
{

using engine::ui::Image;
using engine::ui::Text;
using testing::Gauge;
using testing::MakeProperty;

// Builds one entry per state, so the position of an amount is the index of the state it weighs.
std::vector<AmountData> Weights(std::vector<float> amounts)
{
    std::vector<AmountData> weights;
    for (float amount : amounts)
    {
        weights.push_back({amount, AmountTweenType::Idle});
    }
    return weights;
}

class VSPropertyTest : public ::testing::Test
{
protected:
    VSPropertyTest()
    {
        engine::Log::SetEcho(false);
        // Registration comes before any component is added or tree is built, because properties
        // and authored trees refer to types and members by name.
        engine::ui::UiTypes::Register(_engine.GetTypes());
        RegisterFrameworkComponents(_engine);
        _engine.GetTypes().Register<Gauge>("Gauge");
        _node = &_engine.GetScenes().GetActiveScene().CreateNode("Icon");
        _gauge = &_node->AddComponent<Gauge>();
    }

    engine::Engine _engine;
    // Both pointers refer to objects in the active scene of _engine and are not owned by the
    // fixture.
    engine::Node* _node = nullptr;
    Gauge* _gauge = nullptr;
};

TEST_F(VSPropertyTest, TheActiveFlagOfANodeSwitchesItOffAndOn)
{
    engine::Node& child = _node->CreateChild("Glow");
    // Flags are read from digits as well as from words, whatever their case.
    VSPropertyBase active = MakeProperty(&child, "m_IsActive", {"0", "TRUE"});
    EXPECT_TRUE(active.SetState(0));
    EXPECT_FALSE(child.IsActiveSelf());
    EXPECT_TRUE(active.SetState(1));
    EXPECT_TRUE(child.IsActiveSelf());

    // A path that ends in one axis leaves the other two alone, so "-2" gives (-2, 0, 0).
    VSPropertyBase x = MakeProperty(&child, "m_LocalPosition.x", {"1.5", "-2"});
    EXPECT_TRUE(x.SetState(1));
    EXPECT_EQ(child.GetLocalPosition(), engine::Vector3(-2, 0, 0));
    VSPropertyBase scale = MakeProperty(&child, "m_LocalScale", {"[2, 2, 2]"});
    EXPECT_TRUE(scale.SetState(0));
    EXPECT_EQ(child.GetLocalScale(), engine::Vector3(2, 2, 2));
}

TEST_F(VSPropertyTest, MembersOfEveryKindAreDecodedAndWritten)
{
    struct Case
    {
        std::string property;
        std::string text;
        std::function<bool()> check;
    };

    // The cases run in order on one gauge and some build on earlier ones: "1" switches lit on
    // before "False" switches it off, and the green part is set to 0.5 before the whole style
    // brings it back to 0. The prefix m_ and a small first letter are matched to the member, so
    // m_Count reaches count. 0.25 and 0.5 are exact in binary, which permits == on floats.
    const Case cases[] = {
        {"m_Count", " +7 ", [&] { return _gauge->count == 7; }},
        {"fill", "2.5e-1", [&] { return _gauge->fill == 0.25f; }},
        {"total", "1,234.5", [&] { return _gauge->total == 1234.5; }},
        {"lit", "1", [&] { return _gauge->lit; }},
        {"lit", "False", [&] { return !_gauge->lit; }},
        {"label", "Max!", [&] { return _gauge->label == "Max!"; }},
        {"offset",
         "{\"val\": {\"x\": 1, \"y\": 2, \"z\": 3}}",
         [&] { return _gauge->offset == engine::Vector3(1, 2, 3); }},
        {"offset.y", "9", [&] { return _gauge->offset.y == 9.0f; }},
        {"style.size", "4", [&] { return _gauge->style.size == 4.0f; }},
        {"style.tint.g", "0.5", [&] { return _gauge->style.tint.g == 0.5f; }},
        {"style",
         "{\"size\": 6, \"tint\": \"#FF0000\"}",
         [&] { return _gauge->style.size == 6.0f && _gauge->style.tint.g == 0.0f; }},
        {"levels.Array.data[1]", "7", [&] { return _gauge->levels[1] == 7.0f; }},
    };
    for (const Case& c : cases)
    {
        VSPropertyBase property = MakeProperty(_gauge, c.property, {c.text});
        EXPECT_TRUE(property.SetState(0)) << c.property;
        EXPECT_TRUE(c.check()) << c.property << " = " << c.text;
    }
}

TEST_F(VSPropertyTest, BadValuesAndMissingMembersAreLoggedAndChangeNothing)
{
    struct Case
    {
        engine::Object* target;
        std::string property;
        std::string text;
        std::string warning;
    };

    engine::Node& glow = _node->CreateChild("Glow");
    // The expected texts are prefixes, since what follows "mess: " comes from the JSON parser. A
    // comma is refused in a float, as in "1,5", although the double above accepts "1,234.5" with a
    // grouping comma. A node answers m_Layer and m_Bits with two differently worded warnings.
    const Case cases[] = {
        {_gauge, "count", "abc", "Invalid <int> value: abc"},
        {_gauge, "fill", "1,5", "Invalid <float> value: 1,5"},
        {_gauge, "total", "x", "Invalid <double> value: x"},
        {_gauge, "offset", "[1, 2", "Parse error json: [1, 2 type: Vector3 mess: "},
        {_gauge, "m_Nope", "1", "Field is null! Gauge.m_Nope on Icon"},
        {_gauge, "offset.q", "1", "Field is null! Gauge.offset.q on Icon"},
        {&glow, "m_Layer", "1", "Property not implement :: m_Layer on Glow"},
        {&glow, "m_Bits", "1", "Property not implemented : m_Bits on Glow"},
        {nullptr, "count", "1", "Target is null !"},
    };
    for (const Case& c : cases)
    {
        engine::LogCapture log;
        // Set anew for each case, so that a stray write by any one of them shows up as a value
        // other than 3.
        _gauge->count = 3;
        VSPropertyBase property = MakeProperty(c.target, c.property, {c.text});
        EXPECT_FALSE(property.SetState(0)) << c.property;
        EXPECT_EQ(_gauge->count, 3);
        ASSERT_FALSE(log.Entries().empty()) << c.property;
        EXPECT_EQ(log.Entries()[0].message.rfind(c.warning, 0), 0u) << log.Entries()[0].message;
    }
    engine::LogCapture log;
    // The one unsupported path here that fails without a warning.
    VSPropertyBase hint = MakeProperty(_node, "m_LocalEulerAnglesHint.x", {"1"});
    EXPECT_FALSE(hint.SetState(0));
    EXPECT_TRUE(log.Entries().empty()); // ignored silently
}

TEST_F(VSPropertyTest, AnIndexOutsideTheListLeavesValuesAndGivesReferencesTheirDefault)
{
    _gauge->count = 3;
    VSPropertyBase count = MakeProperty(_gauge, "count", {"1", "2"});
    // Index 5 lies past the two texts, so the call reports false and writes nothing. A reference
    // differs: below, index 7 writes the default and reports true.
    EXPECT_FALSE(count.SetState(5));
    EXPECT_EQ(_gauge->count, 3);

    engine::Node& a = _node->CreateChild("A");
    engine::Node& fallback = _node->CreateChild("Fallback");
    VSPropertyBase icon = MakeProperty(_gauge, "icon", {"", ""});
    // Makes the property use the referenceValue of a state instead of its text; the two texts just
    // give it two states.
    icon.isReference = true;
    icon.stateValues[0].referenceValue = engine::Ref<engine::Object>(&a);
    icon.defaultValue.referenceValue = engine::Ref<engine::Object>(&fallback);
    EXPECT_TRUE(icon.SetState(0));
    EXPECT_EQ(_gauge->icon.Get(), &a);
    EXPECT_TRUE(icon.SetState(7));
    EXPECT_EQ(_gauge->icon.Get(), &fallback);
    EXPECT_TRUE(icon.SetState(1)); // a state without a reference writes none
    EXPECT_EQ(_gauge->icon.Get(), nullptr);
}

TEST_F(VSPropertyTest, AReferenceFlipsWhenTheNewWeightPassesTheOld)
{
    engine::Node& a = _node->CreateChild("A");
    engine::Node& b = _node->CreateChild("B");
    VSPropertyBase icon = MakeProperty(_gauge, "icon", {"", ""});
    icon.isReference = true;
    icon.stateValues[0].referenceValue = engine::Ref<engine::Object>(&a);
    icon.stateValues[1].referenceValue = engine::Ref<engine::Object>(&b);
    // The last two arguments are the old and the new state. References cannot be mixed, so one
    // side is chosen: 0.6 to 0.4 keeps a, and 0.4 to 0.6 gives b.
    icon.SetValueAmount(Weights({0.6f, 0.4f}), 0, 1);
    EXPECT_EQ(_gauge->icon.Get(), &a);
    icon.SetValueAmount(Weights({0.5f, 0.5f}), 0, 1); // a tie keeps the first
    EXPECT_EQ(_gauge->icon.Get(), &a);
    icon.SetValueAmount(Weights({0.4f, 0.6f}), 0, 1);
    EXPECT_EQ(_gauge->icon.Get(), &b);
}

TEST_F(VSPropertyTest, EachIntShareIsRoundedHalfToEvenBeforeTheSharesAreAdded)
{
    // For 2 and 3 the halves are 1 and 1.5, which round to 1 and 2 and add up to 3; rounding the
    // sum 2.5 would give 2. For 5 and 5 both halves are 2.5 and round to 2, so the result is 4
    // although the two states are equal.
    const std::tuple<std::string, std::string, int> cases[] = {
        {"3", "4", 4}, {"2", "3", 3}, {"0", "10", 5}, {"5", "5", 4}};
    for (const auto& [from, to, expected] : cases)
    {
        VSPropertyBase count = MakeProperty(_gauge, "count", {from, to});
        count.SetValueAmount(Weights({0.5f, 0.5f}), 0, 1);
        EXPECT_EQ(_gauge->count, expected) << from << " / " << to;
    }
    VSPropertyBase offset = MakeProperty(_gauge, "offset", {"[0, 0, 0]", "[2, 4, 8]"});
    // Float parts are not rounded: a quarter of (2, 4, 8) is (0.5, 1, 2).
    offset.SetValueAmount(Weights({0.75f, 0.25f}), 0, 1);
    EXPECT_EQ(_gauge->offset, engine::Vector3(0.5f, 1, 2));
}

TEST_F(VSPropertyTest, PercentOnLifeTimeSwitchesAtItsPointOfALinearBlend)
{
    auto& state = _node->AddComponent<VisualState>();
    state.stateNames = {"a", "b"};
    state.useAnim = true;
    state.listValue.push_back(MakeProperty(_gauge, "label", {"old", "new"}));
    state.listValue.back().animOverrideData.type = OverrideType::PercentOnLifeTime;
    // Text cannot be blended, so it changes in one step halfway through the blend.
    state.listValue.back().animOverrideData.PercentOnLifeTime = 0.5f;
    _engine.RunFrame(1.0 / 64.0);
    state.SetState(1);
    // 28 frames are 0.4375 of a second and the 8 below bring it to 0.5625, so the two checks lie
    // four frames on either side of the switch point in a blend of one second.
    for (int i = 0; i < 28; ++i)
    {
        _engine.RunFrame(1.0 / 64.0);
    }
    EXPECT_EQ(_gauge->label, "old");
    for (int i = 0; i < 8; ++i)
    {
        _engine.RunFrame(1.0 / 64.0);
    }
    EXPECT_EQ(_gauge->label, "new");
}

TEST_F(VSPropertyTest, APropertyWithATimeWindowBlendsOnlyInsideIt)
{
    auto& state = _node->AddComponent<VisualState>();
    state.stateNames = {"a", "b"};
    state.useAnim = true;
    state.listValue.push_back(MakeProperty(_gauge, "count", {"0", "100"}));
    // Moves the start of the blend to the middle of the second. After 32 frames the progress is
    // 0.5 and count is still 0; after 48 it is 0.75, which is (0.75 - 0.5) / 0.5 = 0.5 of the
    // window and gives 50; after 64 it is 100.
    state.listValue.back().animOverrideData.min = 0.5f;
    _engine.RunFrame(1.0 / 64.0);
    state.SetState(1);
    for (int i = 0; i < 32; ++i)
    {
        _engine.RunFrame(1.0 / 64.0);
    }
    EXPECT_EQ(_gauge->count, 0);
    for (int i = 0; i < 16; ++i)
    {
        _engine.RunFrame(1.0 / 64.0);
    }
    EXPECT_EQ(_gauge->count, 50);
    for (int i = 0; i < 16; ++i)
    {
        _engine.RunFrame(1.0 / 64.0);
    }
    EXPECT_EQ(_gauge->count, 100);
}

TEST_F(VSPropertyTest, UiMembersAreWrittenThroughTheirFieldTablesAndMarkedForRedrawing)
{
    auto& image = _node->AddComponent<Image>();
    auto& text = _node->AddComponent<Text>();
    uint32_t version = image.GetVersion();
    // Colors may be written as hex text or as an array. Hex text without an alpha part gives alpha
    // 1.
    VSPropertyBase color = MakeProperty(&image, "m_Color", {"#FF0000", "[0, 1, 0, 0.5]"});
    EXPECT_TRUE(color.SetState(0));
    EXPECT_EQ(image.color, (engine::Color{1, 0, 0, 1}));
    EXPECT_GT(image.GetVersion(), version);
    // Read again, because otherwise the second check would already be met by the change from
    // SetState.
    version = image.GetVersion();
    color.SetValueAmount(Weights({0.5f, 0.5f}), 0, 1);
    // Half of (1, 0, 0, 1) plus half of (0, 1, 0, 0.5), with alpha mixed like the other channels.
    EXPECT_EQ(image.color, (engine::Color{0.5f, 0.5f, 0, 0.75f}));
    EXPECT_GT(image.GetVersion(), version);

    VSPropertyBase alpha = MakeProperty(&image, "m_Color.a", {"0.25"});
    EXPECT_TRUE(alpha.SetState(0));
    EXPECT_FLOAT_EQ(image.color.a, 0.25f);

    // The text is the sprite's name and is stored as it stands.
    VSPropertyBase sprite = MakeProperty(&image, "m_Sprite", {"icon_locked", "icon_open"});
    EXPECT_TRUE(sprite.SetState(1));
    EXPECT_EQ(image.GetSprite(), "icon_open");
    VSPropertyBase fill = MakeProperty(&image, "fillAmount", {"0", "1"});
    fill.SetValueAmount(Weights({0.5f, 0.5f}), 0, 1);
    EXPECT_FLOAT_EQ(image.GetFillAmount(), 0.5f);

    VSPropertyBase label = MakeProperty(&text, "m_Text", {"Upgrade", "MAX"});
    EXPECT_TRUE(label.SetState(1));
    EXPECT_EQ(text.GetText(), "MAX");
}

TEST_F(VSPropertyTest, ANestedVisualStateAppliesItsStateAgainWhenWritten)
{
    engine::Node& inner = _node->CreateChild("Inner");
    auto& nested = inner.AddComponent<VisualState>();
    nested.stateNames = {"a", "b"};
    nested.listValue.push_back(MakeProperty(_gauge, "count", {"1", "2"}));
    auto& outer = _node->AddComponent<VisualState>();
    outer.stateNames = {"x", "y"};
    outer.listValue.push_back(MakeProperty(&nested, "useAnim", {"false", "false"}));
    // Neither nested state writes 0, so the result tells the cases apart: 0 means the nested state
    // was not applied, and 2 would mean that it took over the outer index.
    _gauge->count = 0;
    // The second argument applies the state at once; no frame runs before the check.
    outer.SetState(1, true);
    EXPECT_EQ(_gauge->count, 1); // nested state 0 applied again
}

TEST_F(VSPropertyTest, AnAuthoredVisualStateFindsItsTargetsInItsTree)
{
    // In these nested braces, a list whose elements are all pairs starting with a string becomes
    // an object, and other lists become arrays. The additional brace level around a component or a
    // child is what makes it an array element, so dropping one changes the shape of the tree.
    nlohmann::json tree = {
        {"name", "UpgradeButton"},
        {"components",
         {{{"type", "VisualState"},
           {"fields",
            {{"stateNames", {"normal", "maxed"}},
             {"listValue",
              {{{"target", {{"node", "Icon"}, {"component", "Image"}}},
                {"property", "m_Color"},
                {"stateValues", {{{"jsonValue", "#FFFFFF"}}, {{"jsonValue", "#808080"}}}}},
               {{"target", {{"node", "Badge"}}},
                {"property", "m_IsActive"},
                {"stateValues", {{{"jsonValue", "0"}}, {{"jsonValue", "1"}}}}}}}}}}}},
        {"children", {{{"name", "Icon"}, {"components", {{{"type", "Image"}}}}}, {{"name", "Badge"}}}},
    };
    const engine::NodeTemplate& source = _engine.GetAssets().AddTemplate("UpgradeButton", tree);
    // Targets are given by node name, with a component name if one is meant; Badge has none, so
    // its property acts on the node itself. They are looked up in this instance's own tree.
    engine::Node* button = _engine.Instantiate(source, nullptr);
    ASSERT_NE(button, nullptr);
    auto* state = button->GetComponent<VisualState>();
    state->SetState(1, true);
    // The hex pair 80 is 128 of 255, about 0.502. That has no exact float form, hence the
    // tolerance.
    EXPECT_NEAR(button->Find("Icon")->GetComponent<Image>()->color.r, 128.0f / 255.0f, 1e-6f);
    EXPECT_TRUE(button->Find("Badge")->IsActiveSelf());
    // Going back to state 0 switches Badge off, which shows that the active flag seen above was
    // not just the default.
    state->SetState(0, true);
    EXPECT_FALSE(button->Find("Badge")->IsActiveSelf());
}

} // namespace
} // namespace game
