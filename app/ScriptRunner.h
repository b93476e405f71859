#pragma once

#include "engine/core/Math.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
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
/// Blank lines and lines starting with '#' are skipped.
class ScriptRunner
{
public:
    /// Reads and checks the file; false with "FILE:LINE: what is wrong" in `error`.
    bool Load(const std::filesystem::path& file, std::string& error);

    /// Before each frame: hands due lines to the input script or runs them. False with the reason in
    /// `error` when a line cannot be played (a node that does not exist).
    bool Advance(engine::Engine& engine, std::string& error);

    bool IsDone() const { return _lines.empty(); }

    /// Writes a screenshot; set by the window run (unset: a `screenshot` line is an error).
    std::function<bool(const std::filesystem::path& file, std::string& error)> screenshot;

private:
    struct Line
    {
        std::string text;
        int number = 0;
    };

    bool Play(engine::Engine& engine, const Line& line, std::string& error);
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
};

} // namespace app
