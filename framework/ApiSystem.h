#pragma once

#include "Delegate.h"
#include "Dynamic.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace game
{

/// A command handler: takes the argument list (borrowed for the call) and answers one dynamic value,
/// null for none. Bind it to its component (Delegate(component, fn) or a member function) so that a
/// call after the component is gone fails cleanly.
using CommandHandler = Delegate<Dynamic(ArgList)>;

/// The process-wide command bus: components register handlers under string ids and call each other by
/// id without holding references. A missing or failing command never throws to the caller: the bus
/// logs a warning and answers null, which the typed wrappers turn into the type's default.
///
///     ApiSystem::AddCommand("changeUserMoney", CommandHandler(*this, [this](ArgList args) {
///         return ChangeMoney(args.Get<Money>(0));
///     }), true);
///     bool paid = ApiSystem::Execute<bool>("changeUserMoney", price);
///
/// Main thread only; handlers may execute other commands.
class ApiSystem
{
public:
    ApiSystem() = default;

    /// Gates every warning of the bus.
    static inline bool isLog = true;

    /// The shared empty list passed by the typed wrappers without arguments.
    static ArgList NO_PARAMS();

    /// Registers `cmd` under `commandId` (case-sensitive). An existing id is replaced silently when
    /// `rewrite` is true (also by a null handler), kept with a warning otherwise.
    static void AddCommand(const std::string& commandId, CommandHandler cmd, bool rewrite);

    /// Takes away every command whose handler is bound to `owner`, for an owner going away whose ids a
    /// later owner registers again; commands another owner took over stay. Answers how many went.
    static int RemoveCommandsOf(const engine::Object& owner);

    /// Runs the handler of `commandId` with `args` unchanged; null on every failure (logged).
    static Dynamic Execute(std::string_view commandId, ArgList args);

    /// As Execute, but the handler's exception reaches the caller (a missing id still answers null,
    /// logged), for callers that can mend their arguments and try again.
    static Dynamic ExecuteOrThrow(std::string_view commandId, ArgList args);

    /// Logs the exception being handled as the bus does for a failing handler; call inside a catch.
    static void LogHandlerFailure(std::string_view commandId);

    /// Typed form: boxes the arguments into a new list and converts the result. Null gives TResult's
    /// default; a result of another type throws InvalidCastException to the caller.
    template <class TResult, class... P>
    static TResult Execute(std::string_view commandId, const P&... params)
    {
        Dynamic result;
        if constexpr (sizeof...(P) == 0)
        {
            result = Execute(commandId, NO_PARAMS());
        }
        else
        {
            std::array<Dynamic, sizeof...(P)> list{Dynamic(params)...};
            result = Execute(commandId, ArgList(list));
        }
        return result.Cast<TResult>();
    }

    static void LogWarning(std::string_view message);

    /// True when `commandId` is registered (with or without a handler).
    static bool HasCommand(std::string_view commandId);

private:
    struct TextHash
    {
        using is_transparent = void;

        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    // Shared, so that a handler re-registering its own id mid-call does not free the running closure.
    using Map = std::unordered_map<std::string, std::shared_ptr<const CommandHandler>, TextHash, std::equal_to<>>;

    static Map& _map();
};

} // namespace game
