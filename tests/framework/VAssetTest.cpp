/*
 * Checks the rules that variable assets follow when their value is set, announced, converted or
 * read from text. `SetValue` first compares and checks `readOnly`, then stores, raises the asset's
 * own event and last tells its parent. Several tests record this order in one string that the
 * listeners and the parent both add to. The others cover the ways around this path, such as
 * `FromJson`, raw values and `FinishEditValueDirectly`, and the helpers for number texts, enums
 * and references.
 */
#include "engine/core/LogCapture.h"
#include "framework/BoolAsset.h"
#include "framework/ColorAsset.h"
#include "framework/DoubleAsset.h"
#include "framework/EnumAssetT.h"
#include "framework/FloatAsset.h"
#include "framework/IntAsset.h"
#include "framework/NumberStyles.h"
#include "framework/StringAsset.h"
#include "framework/VEvent.h"
#include "framework/VRefT.h"

#include <gtest/gtest.h>

#include <clocale>
#include <memory>

namespace game
{
namespace
{

using engine::LogCapture;
using engine::LogLevel;

// Its action captures `this`, so a `Counter` must stay where it was made; a copy's action would
// still count in the original.
struct Counter
{
    int calls = 0;
    Action action{[this] { ++calls; }};
};

TEST(VAssetTest, EqualValueIsNoChangeUnlessTheCheckIsOverridden)
{
    IntAsset asset;
    VEvent changed;
    Counter counter;
    changed.AddListener(counter.action);
    asset.onChange = &changed;
    EXPECT_TRUE(asset.SetValue(5));
    EXPECT_EQ(counter.calls, 1);
    EXPECT_FALSE(asset.SetValue(5));
    EXPECT_EQ(counter.calls, 1);
    // The second argument overrides the equality check: with false an equal value counts as a
    // change and raises the event.
    EXPECT_TRUE(asset.SetValue(5, false));
    EXPECT_EQ(counter.calls, 2);
    EXPECT_TRUE(asset.SetValue(6, std::nullopt, std::nullopt, false)); // stored, no event
    EXPECT_EQ(counter.calls, 2);
    EXPECT_EQ(asset.Value(), 6);
}

TEST(VAssetTest, ReadOnlyRefusesADifferentValueWithAWarningAndAnEqualOneSilently)
{
    IntAsset asset;
    asset.SetName("maxLevel");
    // Has to come before `readOnly` is set, or the value would be refused and stay 0.
    asset.SetValue(3);
    asset.readOnly = true;
    LogCapture log;
    EXPECT_FALSE(asset.SetValue(3));
    // The comparison comes before the read-only check, so setting the same value gives false
    // without a warning.
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_FALSE(asset.SetValue(4));
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "maxLevel (IntAsset) is [READONLY]\n Failed to change value 3 --> 4");
    EXPECT_EQ(asset.Value(), 3);
}

// Stands in for a parent asset and writes down when it is told of a child's change. The other
// overrides do nothing; they are there so that the class can be created.
class Parent : public VAsset, public IParentAsset
{
public:
    void OnChildAssetChange(VAsset* child) override { order += "parent(" + child->GetName() + ")"; }

    void CopyChangesToChildren() override {}

    Dynamic GetRawValue() override { return nullptr; }

    bool SetRawValue(const Dynamic&, std::optional<bool>, std::optional<bool>, bool) override { return false; }

    bool LoadValue(const nlohmann::json&, std::string&) override { return true; }

    std::string order;
};

TEST(VAssetTest, ChildRaisesItsOwnEventFirstThenTellsItsParent)
{
    Parent parent;
    FloatAsset child;
    child.SetName("speed");
    child.parent = &parent;
    VEvent changed;
    // Adds to the same string as the parent, which makes the order of the two calls visible.
    changed.AddListener(Action([&] { parent.order += "child;"; }));
    child.onChange = &changed;
    child.SetValue(2.0f);
    EXPECT_EQ(parent.order, "child;parent(speed)");
    parent.order.clear();
    // The third argument overrides bubbling for this call only; the asset's own event is still
    // raised.
    child.SetValue(3.0f, std::nullopt, false); // no bubbling
    EXPECT_EQ(parent.order, "child;");
}

TEST(VAssetTest, FinishEditValueDirectlyAnnouncesOnWritableAndNotOnReadOnly)
{
    Parent parent;
    StringAsset asset;
    asset.SetName("title");
    asset.parent = &parent;
    asset.bubbleEvents = false; // the announcement bubbles anyway
    VEvent changed;
    Counter counter;
    changed.AddListener(counter.action);
    asset.onChange = &changed;
    // No value is set here; the call only announces, as after an edit made past `SetValue`.
    asset.FinishEditValueDirectly();
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(parent.order, "parent(title)");

    asset.readOnly = true;
    LogCapture log;
    // On a read-only asset the call does nothing, without the warning that `SetValue` would log.
    asset.FinishEditValueDirectly();
    EXPECT_EQ(counter.calls, 1);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(VAssetTest, ListenerExceptionOfAChangeEventReachesTheSetter)
{
    BoolAsset asset;
    VEvent changed;
    changed.AddListener(Action([] { throw std::runtime_error("listener"); }));
    asset.onChange = &changed;
    // The exception is not swallowed, so code that sets a value must be ready for errors from its
    // listeners.
    EXPECT_THROW(asset.SetValue(true), std::runtime_error);
    EXPECT_TRUE(asset.Value()); // stored before the event
}

TEST(VAssetTest, RawValuesFollowTheExactTypeRule)
{
    FloatAsset asset;
    EXPECT_TRUE(asset.SetRawValue(1.5f, std::nullopt, std::nullopt, true));
    EXPECT_EQ(asset.GetValueT<float>(), 1.5f);
    // An int is not converted to float, even for a whole number; the type held has to match
    // exactly. Reading as double fails in the same way.
    EXPECT_THROW(asset.SetRawValue(2, std::nullopt, std::nullopt, true), InvalidCastException);
    EXPECT_THROW(asset.SetRawValue(nullptr, std::nullopt, std::nullopt, true), InvalidCastException);
    EXPECT_THROW(asset.GetValueT<double>(), InvalidCastException);
    EXPECT_EQ(asset.Value(), 1.5f);
}

TEST(VAssetTest, BoolFromJsonReadsTrueOrOneInAnyCase)
{
    struct Row
    {
        const char* text;
        bool expected;
    };

    for (Row row : {Row{"TRUE", true}, Row{"1", true}, Row{"true", true}, Row{"yes", false}, Row{"0", false}})
    {
        BoolAsset asset;
        // Starts from the opposite value, so a `FromJson` that stored nothing would be noticed.
        asset.SetValue(!row.expected);
        // "yes" and "0" also return true: text that is not recognised is stored as false and not
        // reported as a failure.
        EXPECT_TRUE(asset.FromJson(row.text)) << row.text;
        EXPECT_EQ(asset.Value(), row.expected) << row.text;
    }
}

TEST(VAssetTest, NumberTextsFollowTheirOwnStyles)
{
    struct Row
    {
        const char* text;
        bool isInt;
        bool isFloat;
        bool isDouble;
        double value;
    };

    // Only the double style takes thousands commas, and it does not check their places, so "1,5"
    // is 15. A comma before the first digit is refused. 99999999999 is too large for an int but
    // fine for the other two.
    const Row rows[] = {
        {" 42 ", true, true, true, 42},
        {"+7", true, true, true, 7},
        {"-3", true, true, true, -3},
        {"1.5", false, true, true, 1.5},
        {"-2.5e3", false, true, true, -2500},
        {".5", false, true, true, 0.5},
        {"1,5", false, false, true, 15},
        {"1,000.25", false, false, true, 1000.25},
        {",5", false, false, false, 0},
        {"abc", false, false, false, 0},
        {"", false, false, false, 0},
        {"1e", false, false, false, 0},
        {"3 4", false, false, false, 0},
        {"99999999999", false, true, true, 99999999999.0},
    };
    // Applies to the whole process, so it is set back after the loop. If this locale is not
    // installed the call changes nothing, and the rows are then checked under the current one.
    std::setlocale(LC_ALL, "de_DE.UTF-8"); // a decimal comma must not matter
    for (const Row& row : rows)
    {
        int i = -1;
        float f = -1;
        double d = -1;
        EXPECT_EQ(NumberStyles::TryParseInt(row.text, i), row.isInt) << row.text;
        EXPECT_EQ(NumberStyles::TryParseFloat(row.text, f), row.isFloat) << row.text;
        EXPECT_EQ(NumberStyles::TryParseDouble(row.text, d), row.isDouble) << row.text;
        // Outputs are compared only after a successful parse; what a failed one leaves in them is
        // not tested.
        if (row.isFloat)
        {
            EXPECT_FLOAT_EQ(f, static_cast<float>(row.value)) << row.text;
        }
        if (row.isDouble)
        {
            EXPECT_DOUBLE_EQ(d, row.value) << row.text;
        }
    }
    std::setlocale(LC_ALL, "C");
}

TEST(VAssetTest, NumberFromJsonStoresDirectlyAndAnnouncesOrKeepsTheValue)
{
    FloatAsset asset;
    asset.SetValue(3.0f);
    VEvent changed;
    Counter counter;
    changed.AddListener(counter.action);
    asset.onChange = &changed;
    EXPECT_TRUE(asset.FromJson("1.5"));
    EXPECT_EQ(asset.Value(), 1.5f);
    EXPECT_EQ(counter.calls, 1);
    // Unreadable text gives false, keeps the 1.5 and raises no event.
    EXPECT_FALSE(asset.FromJson("fast"));
    EXPECT_EQ(asset.Value(), 1.5f);
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(asset.ToJson(), "1.5");

    // A read-only asset takes authored configuration silently.
    IntAsset limit;
    limit.readOnly = true;
    LogCapture log;
    EXPECT_TRUE(limit.FromJson("12"));
    EXPECT_EQ(limit.Value(), 12);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(VAssetTest, StringFromJsonHonoursNotEmpty)
{
    StringAsset asset;
    asset.SetValue("old");
    asset.notEmpty = true;
    EXPECT_FALSE(asset.FromJson(""));
    EXPECT_EQ(asset.Value(), "old");
    asset.notEmpty = false;
    EXPECT_TRUE(asset.FromJson(""));
    EXPECT_EQ(asset.Value(), "");
}

TEST(VAssetTest, ColoursCloserThanTheToleranceAreEqual)
{
    ColorAsset asset;
    engine::Color base{0.5f, 0.5f, 0.5f, 1.0f};
    // A difference of 0.000001 in one channel is within the tolerance, while 0.0001 is not.
    EXPECT_TRUE(asset.IsEqualT(base, {0.500001f, 0.5f, 0.5f, 1.0f}));
    EXPECT_FALSE(asset.IsEqualT(base, {0.5001f, 0.5f, 0.5f, 1.0f}));
    EXPECT_THROW(asset.ToJson(), std::logic_error);
}

TEST(VAssetTest, NumberAssetsConvertAndStep)
{
    DoubleAsset asset;
    asset.SetValue(-2.75);
    // The fraction is cut off towards zero; rounding down would give -3.
    EXPECT_EQ(asset.intValue(), -2);
    EXPECT_FLOAT_EQ(asset.floatValue(), -2.75f);
    asset.SetValue(1e20);
    // 1e20 is far beyond an int, so the result is held at the largest int. A plain cast would be
    // undefined behaviour in C++.
    EXPECT_EQ(asset.intValue(), std::numeric_limits<int>::max());
    IntAsset counter;
    ++counter;
    ++counter;
    --counter;
    EXPECT_EQ(counter.Value(), 1);
}

TEST(VAssetTest, MissingAssetReadsAsTheDefaultAndVariableNamesAreLowerCase)
{
    EXPECT_FALSE(BoolAsset::ValueOf(nullptr));
    EXPECT_EQ(IntAsset::ValueOf(nullptr), 0);
    IntAsset asset;
    asset.SetName("Config.MaxCustomers");
    // The dot becomes an underscore and capitals become small letters.
    EXPECT_EQ(asset.variableName(), "config_maxcustomers");
    asset.SetName("Other"); // fixed at the first read
    EXPECT_EQ(asset.variableName(), "config_maxcustomers");
}

enum class Mood
{
    Calm,
    Angry,
};

TEST(VAssetTest, EnumAssetRaisesTheEventOfItsNewValueAfterItsChangeEvent)
{
    EnumAssetT<Mood> asset;
    asset.SetName("mood");
    VEvent changed;
    VEvent angry;
    VEvent other;
    std::string order;
    changed.AddListener(Action([&] { order += "change;"; }));
    angry.AddListener(Action([&] { order += "angry;"; }));
    other.AddListener(Action([&] { order += "other;"; }));
    asset.onChange = &changed;
    asset.AttachHandler(Mood::Angry, &angry);
    asset.AttachHandler(Mood::Angry, &other); // the first wins
    asset.SetValue(Mood::Angry);
    // The general change event comes first, then the event of the new value. `other` stays silent
    // because the value already had a handler.
    EXPECT_EQ(order, "change;angry;");
    EXPECT_EQ(asset.intValue(), 1);

    LogCapture log;
    // A null event stands for one that was never created: the action cannot be attached, and the
    // call logs a message that names the event.
    asset.SetupListener(nullptr, "onAngry", Mood::Angry, Action([] {}), true);
    const std::string& message = log.Entries().at(0).message;
    // Only the start and the end are compared, since the text of the template's type name between
    // them can differ between compilers. `rfind` with position 0 tests for a prefix.
    EXPECT_EQ(message.rfind("mood (EnumAssetT<", 0), 0u) << message;
    EXPECT_TRUE(message.ends_with(") Event <onAngry> not yet enabled! ")) << message;
}

class Marker : public AssetObject
{};

TEST(VAssetTest, ReferenceChangesOnlyWhenTheObjectDiffersAndDestroyedReadsAsNone)
{
    VRef_EngineObject reference;
    VEvent changed;
    Counter counter;
    changed.AddListener(counter.action);
    reference.onChange = &changed;
    // Held by a `unique_ptr` so that the test can destroy the object while the reference still
    // names it.
    auto target = std::make_unique<Marker>();
    reference.currentRef(target.get());
    reference.currentRef(target.get());
    EXPECT_EQ(counter.calls, 1);
    target.reset();
    // The reference does not own its target and must read as null once that is destroyed, never as
    // a dangling pointer.
    EXPECT_EQ(reference.currentRef(), nullptr);
    EXPECT_EQ(VRef_EngineObject::RefOf(nullptr), nullptr);

    VRef_Transform transform;
    Marker notANode;
    // The untyped setter checks the type when it is called: an object of another kind is refused
    // with an exception.
    EXPECT_THROW(transform.currentRefObject(&notANode), InvalidCastException);
    // Null is accepted as "no target"; an exception here would fail the test.
    transform.currentRefObject(nullptr);
}

} // namespace
} // namespace game
