/*
 * Checks the command bus, where handlers are registered under string ids and called by id with
 * dynamic arguments and a typed result. The tests fix the line between the two kinds of failure: a
 * missing, null or throwing handler gives one warning and the default of the asked type, while a
 * result of the wrong type throws in the caller. They also cover rewriting, argument passing,
 * nested calls and handlers tied to an owner's lifetime. LogCapture records the warnings, so where
 * it is created decides which ones a test counts.
 */
#include "framework/ApiSystem.h"

#include "engine/core/LogCapture.h"
#include "framework/AssetObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace game
{
namespace
{

using engine::LogCapture;
using engine::LogLevel;

// The bus is process-wide and never cleared, so every test uses its own ids.
std::string UniqueId(const std::string& stem)
{
    // Shared by all calls in the process, so even equal stems give different ids, such as "kept_1"
    // and "late_2".
    static int counter = 0;
    return stem + "_" + std::to_string(++counter);
}

// Makes a handler that ignores its arguments and returns a fixed value; the closure holds its own
// copy, since the handler runs long after this call has returned.
CommandHandler Answer(Dynamic value)
{
    return CommandHandler([value](ArgList) { return value; });
}

// An object that can own handlers and be returned as a reference result; the call count shows that
// a bound member ran on this very instance.
class Probe : public AssetObject
{
public:
    Dynamic Answer(ArgList) { return ++calls; }

    int calls = 0;
};

// Adds nothing but a type, to tell an allowed cast to the base from a refused cast to the derived
// class.
class DerivedProbe : public Probe
{};

struct FailureRow
{
    const char* name;
    // Sets the bus up and returns the id to execute (empty: only the registration is checked).
    std::function<std::string()> arrange;
    // Only the start of the message is compared.
    std::string expectedWarningStem;
};

// GoogleTest finds this by its name and prints the row with it; otherwise it would dump the bytes
// of the struct.
void PrintTo(const FailureRow& row, std::ostream* out)
{
    *out << row.name;
}

class ApiSystemFailureTest : public ::testing::TestWithParam<FailureRow>
{};

TEST_P(ApiSystemFailureTest, LogsOneWarningAndYieldsTheDefault)
{
    // Must exist before `arrange` runs, because some of the rows fail while registering.
    LogCapture log;
    std::string id = GetParam().arrange();
    if (!id.empty())
    {
        EXPECT_FALSE(ApiSystem::Execute<bool>(id));
    }
    // Stops the test when the count is wrong, so that the first entry is not read from an empty
    // list.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
    // Searching backwards from position 0 can match only at 0, which makes this a prefix test.
    EXPECT_EQ(log.Entries()[0].message.rfind(GetParam().expectedWarningStem, 0), 0u) << log.Entries()[0].message;
}

INSTANTIATE_TEST_SUITE_P(
    FiveFailures,
    ApiSystemFailureTest,
    ::testing::Values(
        FailureRow{
            "RegisteredBefore",
            [] {
                ApiSystem::AddCommand("dup_cmd", Answer(1), false);
                // Rewriting is off, so this second registration is refused and gives the one
                // warning; the first is silent.
                ApiSystem::AddCommand("dup_cmd", Answer(2), false);
                return std::string();
            },
            "CommandId dup_cmd registered before!"},
        FailureRow{
            "NullHandler",
            [] {
                // Nothing is stored under this id yet, so the null is refused at once, even with
                // rewriting on.
                ApiSystem::AddCommand("null_cmd", nullptr, true);
                return std::string();
            },
            "Can not register a null cmd, commandId = null_cmd"},
        FailureRow{
            "NotFound", [] { return std::string("never_registered"); }, "Command never_registered can not be found!"},
        FailureRow{
            "NullAfterRewrite",
            [] {
                ApiSystem::AddCommand("nulled_cmd", Answer(true), true);
                // Over an existing command with rewriting on, the null is accepted without a
                // warning. The single expected entry comes from executing it.
                ApiSystem::AddCommand("nulled_cmd", nullptr, true);
                return std::string("nulled_cmd");
            },
            "Command is null!!! nulled_cmd"},
        FailureRow{
            "HandlerThrows",
            [] {
                // The body only throws, so the return type must be written out; it would otherwise
                // be deduced as void.
                ApiSystem::AddCommand(
                    "throwing_cmd", CommandHandler([](ArgList) -> Dynamic { throw std::runtime_error("boom"); }), true);
                return std::string("throwing_cmd");
            },
            "Exception when executing command throwing_cmd \n std::runtime_error: boom"}),
    [](const ::testing::TestParamInfo<FailureRow>& info) { return info.param.name; });

TEST(ApiSystemTest, MissingCommandGivesEachTypesDefault)
{
    LogCapture log;
    EXPECT_EQ(ApiSystem::Execute<bool>("missing_a"), false);
    EXPECT_EQ(ApiSystem::Execute<int>("missing_b", 3), 0);
    EXPECT_EQ(ApiSystem::Execute<std::string>("missing_c"), "");
    EXPECT_EQ(ApiSystem::Execute<Probe*>("missing_d"), nullptr);
    EXPECT_TRUE(log.Contains("Command missing_a can not be found!", LogLevel::Warning));
    // One warning for each of the four calls; arguments passed to a missing command change
    // nothing.
    EXPECT_EQ(log.Count(LogLevel::Warning), 4);
}

TEST(ApiSystemTest, RewriteDecidesWhichHandlerRuns)
{
    LogCapture log;
    std::string kept = UniqueId("kept");
    ApiSystem::AddCommand(kept, Answer(1), false);
    ApiSystem::AddCommand(kept, Answer(2), false);
    // The refused registration leaves the first handler in place.
    EXPECT_EQ(ApiSystem::Execute<int>(kept), 1);

    std::string replaced = UniqueId("replaced");
    ApiSystem::AddCommand(replaced, Answer(1), true);
    // Drops the warning that the refused registration above has logged, so that the check below
    // sees only the rewrite and its call.
    log.Clear();
    ApiSystem::AddCommand(replaced, Answer(2), true);
    EXPECT_EQ(ApiSystem::Execute<int>(replaced), 2);
    EXPECT_TRUE(log.Entries().empty());
}

TEST(ApiSystemTest, NullRegistrationStoresNothingSoALaterRealOneSucceedsSilently)
{
    std::string id = UniqueId("late");
    ApiSystem::AddCommand(id, nullptr, false);
    EXPECT_FALSE(ApiSystem::HasCommand(id));
    // Created after the null registration, whose own warning is not the point here.
    LogCapture log;
    ApiSystem::AddCommand(id, Answer(7), false);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(ApiSystem::Execute<int>(id), 7);
}

TEST(ApiSystemTest, IdsAreCaseSensitive)
{
    ApiSystem::AddCommand("initAudio_case", Answer(1), true);
    ApiSystem::AddCommand("InitAudio_case", Answer(2), true);
    EXPECT_EQ(ApiSystem::Execute<int>("initAudio_case"), 1);
    EXPECT_EQ(ApiSystem::Execute<int>("InitAudio_case"), 2);
}

TEST(ApiSystemTest, ArgumentsReachTheHandlerInOrderAndUnchanged)
{
    std::string id = UniqueId("args");
    const Dynamic* seen = nullptr;
    ApiSystem::AddCommand(
        id,
        CommandHandler([&](ArgList args) {
            seen = args.Data();
            // The getters match the argument types exactly, and std::to_string writes six
            // decimals, hence 0.500000 for 0.5.
            return args.Get<std::string>(0) + ":" + std::to_string(args.Get<int>(1)) + ":" +
                   (args.Get<bool>(2) ? "y" : "n") + ":" + std::to_string(args.Get<double>(3));
        }),
        true);
    EXPECT_EQ((ApiSystem::Execute<std::string>(id, "dept", 3, true, 0.5)), "dept:3:y:0.500000");

    std::vector<Dynamic> list{std::string("a"), 1, false, 2.0};
    // A list passed alone becomes the argument list itself. The handler sees the same storage,
    // which proves that nothing was copied.
    ApiSystem::Execute(id, list);
    EXPECT_EQ(seen, list.data());
}

TEST(ApiSystemTest, ArrayArgumentArrivesWholeAtItsIndex)
{
    std::string id = UniqueId("array");
    ApiSystem::AddCommand(
        id,
        CommandHandler([](ArgList args) {
            auto values = args.Get<std::vector<Dynamic>>(1);
            // Two elements plus the 40 at index 1 make 42. Next to another argument the list stays
            // a single value, unlike when it is passed alone.
            return static_cast<int>(values.size()) + values[1].Cast<int>();
        }),
        true);
    std::vector<Dynamic> values{std::string("key"), 40};
    EXPECT_EQ((ApiSystem::Execute<int>(id, std::string("event"), values)), 42);
}

TEST(ApiSystemTest, WrongArgumentTypeFailsAsAThrowingHandler)
{
    std::string id = UniqueId("wrongArg");
    ApiSystem::AddCommand(id, CommandHandler([](ArgList args) { return args.Get<float>(0) > 0.0f; }), true);
    LogCapture log;
    EXPECT_FALSE(ApiSystem::Execute<bool>(id, 1)); // an int is no float
    EXPECT_FALSE(ApiSystem::Execute<bool>(id));    // too few arguments
    // A failed read throws inside the handler, so the caller gets the default and a warning, not
    // an exception.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.ContainsText("game::InvalidCastException"));
}

TEST(ApiSystemTest, ResultOfAnotherValueTypeRaisesInvalidCastInTheCaller)
{
    std::string id = UniqueId("intResult");
    ApiSystem::AddCommand(id, Answer(5), true);
    // The handler itself succeeded; the conversion of its result fails outside it, so the
    // exception reaches the caller and is not turned into a default.
    EXPECT_THROW(ApiSystem::Execute<float>(id), InvalidCastException);
    EXPECT_EQ(ApiSystem::Execute<int>(id), 5);

    std::string nullId = UniqueId("nullResult");
    ApiSystem::AddCommand(nullId, Answer(nullptr), true);
    // A null result fits each type and gives its default without throwing.
    EXPECT_EQ(ApiSystem::Execute<float>(nullId), 0.0f);
}

TEST(ApiSystemTest, ReferenceResultsNeedAnInstanceOfTheAskedType)
{
    auto derived = std::make_unique<DerivedProbe>();
    auto plain = std::make_unique<Probe>();
    std::string derivedId = UniqueId("derived");
    std::string plainId = UniqueId("plain");
    ApiSystem::AddCommand(derivedId, Answer(derived.get()), true);
    ApiSystem::AddCommand(plainId, Answer(plain.get()), true);

    EXPECT_EQ(ApiSystem::Execute<Probe*>(derivedId), derived.get());
    EXPECT_EQ(ApiSystem::Execute<engine::Ref<Probe>>(derivedId).Get(), derived.get());
    // The object is a plain Probe, so asking for the derived type is refused, while the opposite
    // direction above is fine.
    EXPECT_THROW(ApiSystem::Execute<DerivedProbe*>(plainId), InvalidCastException);

    plain.reset(); // a destroyed object counts as none
    // The same call threw while the object lived; now there is no instance left to have the wrong
    // type.
    EXPECT_EQ(ApiSystem::Execute<DerivedProbe*>(plainId), nullptr);
}

TEST(ApiSystemTest, NestedExecutionIsAPlainCallAndANestedFailureStaysInside)
{
    std::string inner = UniqueId("inner");
    std::string outer = UniqueId("outer");
    std::string failing = UniqueId("failing");
    ApiSystem::AddCommand(inner, CommandHandler([](ArgList args) { return args.Get<int>(0) * 2; }), true);
    ApiSystem::AddCommand(
        outer,
        CommandHandler([&](ArgList args) { return ApiSystem::Execute<int>(inner, args.Get<int>(0)) + 1; }),
        true);
    // `inner` returns the int 2, so asking for a float throws inside this handler. The Execute
    // that runs `failing` catches it.
    ApiSystem::AddCommand(failing, CommandHandler([&](ArgList) { return ApiSystem::Execute<float>(inner, 1); }), true);
    // 20 * 2 + 1 = 41.
    EXPECT_EQ(ApiSystem::Execute<int>(outer, 20), 41);

    // The invalid cast inside `failing` is its own exception, reported once, for `failing`.
    LogCapture log;
    EXPECT_EQ(ApiSystem::Execute<float>(failing), 0.0f);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message.rfind("Exception when executing command " + failing + " \n ", 0), 0u);
}

TEST(ApiSystemTest, HandlerMayReplaceItsOwnCommandWhileRunning)
{
    std::string id = UniqueId("self");
    std::string tag = "first";
    ApiSystem::AddCommand(
        id,
        CommandHandler([id, tag](ArgList) {
            // Replaces the handler that is running. The bus must keep the old closure alive until
            // it returns, or reading `tag` below would touch freed memory.
            ApiSystem::AddCommand(id, Answer(std::string("second")), true);
            return tag; // the closure is still alive here
        }),
        true);
    EXPECT_EQ(ApiSystem::Execute<std::string>(id), "first");
    EXPECT_EQ(ApiSystem::Execute<std::string>(id), "second");
}

TEST(ApiSystemTest, HandlerOfADestroyedOwnerFailsLikeAThrowingHandler)
{
    auto owner = std::make_unique<Probe>();
    std::string member = UniqueId("member");
    std::string bound = UniqueId("bound");
    ApiSystem::AddCommand(member, CommandHandler(owner.get(), &Probe::Answer), true);
    // This lambda never uses the owner, yet it must fail once the owner is gone: being bound is
    // what counts, not being used.
    ApiSystem::AddCommand(bound, CommandHandler(*owner, [](ArgList) { return true; }), true);
    EXPECT_EQ(ApiSystem::Execute<int>(member), 1);
    EXPECT_TRUE(ApiSystem::Execute<bool>(bound));

    // The commands stay registered; only executing them reveals that the owner is gone.
    owner.reset();
    LogCapture log;
    EXPECT_EQ(ApiSystem::Execute<int>(member), 0);
    EXPECT_FALSE(ApiSystem::Execute<bool>(bound));
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_TRUE(log.ContainsText("game::ObjectDestroyedException"));
}

TEST(ApiSystemTest, RemoveCommandsOfTakesAwayOnlyTheOwnersHandlers)
{
    Probe owner;
    Probe other;
    const std::string member = UniqueId("member");
    const std::string bound = UniqueId("bound");
    const std::string takenOver = UniqueId("taken_over");
    const std::string free = UniqueId("free");
    ApiSystem::AddCommand(member, CommandHandler(&owner, &Probe::Answer), true);
    ApiSystem::AddCommand(bound, CommandHandler(owner, [](ArgList) { return true; }), true);
    ApiSystem::AddCommand(takenOver, CommandHandler(owner, [](ArgList) { return 1; }), true);
    // The rewrite also passes the id to a new owner, so removing the first owner's commands must
    // leave it alone.
    ApiSystem::AddCommand(takenOver, CommandHandler(other, [](ArgList) { return 2; }), true);
    ApiSystem::AddCommand(free, Answer(3), true);

    // Two, not three: `takenOver` now belongs to `other`, and `free` has no owner.
    EXPECT_EQ(ApiSystem::RemoveCommandsOf(owner), 2);
    EXPECT_FALSE(ApiSystem::HasCommand(member));
    EXPECT_FALSE(ApiSystem::HasCommand(bound));
    EXPECT_EQ(ApiSystem::Execute<int>(takenOver), 2);
    EXPECT_EQ(ApiSystem::Execute<int>(free), 3);
    EXPECT_EQ(ApiSystem::RemoveCommandsOf(owner), 0);
}

TEST(ApiSystemTest, IsLogSilencesTheBus)
{
    LogCapture log;
    ApiSystem::isLog = false;
    ApiSystem::Execute<bool>("missing_silent");
    // The flag is shared by the whole process, so it is put back before the check, or later tests
    // would miss their warnings.
    ApiSystem::isLog = true;
    EXPECT_TRUE(log.Entries().empty());
}

} // namespace
} // namespace game
