#pragma once

#include "engine/core/Math.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Engine;
class InputScript;
} // namespace engine

namespace app
{

/// The `--script` file: one action per line, played in order. The input actions of the engine's
/// input script (tap, swipe, pinch, scroll, key, wait) play on unscaled time; a line waits until the
/// actions before it have finished. More actions reach into the game:
///     tapnode PATH            taps a node ("GameRoot/UI/ViewMain/view_main/ToolSide/statisticsBtn",
///                             looked up in every loaded scene): a UI node at its rectangle's centre,
///                             any other node at its screen point as the main camera sees it
///     holdnode PATH S         presses a node as tapnode does and keeps the finger there S seconds
///     command ID [ARG ...]    executes a bus command; arguments are whole numbers, decimals, true/false,
///                             money:N (a boxed Money, the facility commands' prices) or texts
///     event NAME              sends the UI game event NAME
///     screenshot FILE         writes the frame drawn so far as PNG (the window run only)
///     type TEXT               types the rest of the line (UTF-8, spaces kept) into the focused field
///     until POINTER [OP VALUE] [| LINE]
///                             waits, frame after frame, until the state dump holds: the value at the JSON
///                             pointer ("/ring/phase") exists, or compares with OP (=, !=, <, >) to VALUE
///                             (a JSON value, else a text); LINE (an input line such as "tap 300 360") is
///                             played again whenever the input is idle while it waits
///     end                     ends the run here: --screenshot and --dump-state show the frame drawn last
/// Blank lines and lines starting with '#' are skipped. A run that stops while an until line still
/// waits logs an error naming it.
class ScriptRunner
{
public:
    /// Reads and checks the file; false with "FILE:LINE: what is wrong" in `error`.
    bool Load(const std::filesystem::path& file, std::string& error);

    /// Before each frame: hands due lines to the input script or runs them. False with the reason in
    /// `error` when a line cannot be played (a node that does not exist).
    bool Advance(engine::Engine& engine, std::string& error);

    bool IsDone() const { return _lines.empty(); }

    /// True once an `end` line has been played: the run stops before the next frame.
    bool IsEnded() const { return _ended; }

    /// Logs the until line still waiting, if any, when the run stops.
    void ReportUnfinished() const;

    /// The state dump as --dump-state would write it now, only its top-level `part` ("ring") built; set by
    /// the runs (unset: an until line is an error).
    std::function<nlohmann::json(std::string_view part)> state;

    /// Writes a screenshot; set by the window run (unset: a `screenshot` line is an error).
    std::function<bool(const std::filesystem::path& file, std::string& error)> screenshot;

private:
    /// An until line's wait, parsed once at load.
    struct Until
    {
        nlohmann::json::json_pointer pointer;
        std::string part; ///< the pointer's first step
        std::string op;   ///< "" (exists), "=", "!=", "<" or ">"
        nlohmann::json value;
        std::string repeat; ///< an input line played while waiting, or ""
    };

    struct Line
    {
        std::string text;
        int number = 0;
        std::optional<Until> until;
    };

    bool Play(engine::Engine& engine, const Line& line, std::string& error);
    /// True when the until line's condition holds in the state dump now.
    bool Holds(const Until& until) const;
    static bool ParseUntil(const std::string& text, Until& until, std::string& why);
    /// The lines that reach the screens: tapnode, event, screenshot. False when `words` is none of them.
    bool PlayScreenLine(
        engine::Engine& engine,
        const std::vector<std::string>& words,
        const std::string& where,
        std::string& error,
        bool& handled);
    static bool IsScreenLine(const std::string& action);
    /// A tap at `point`, or for a holdnode line a press held there for its seconds.
    static void PressAt(engine::InputScript& input, const std::vector<std::string>& words, engine::Vector2 point);

    std::filesystem::path _file;
    std::deque<Line> _lines;
    bool _ended = false;
};

} // namespace app
