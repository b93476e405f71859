#pragma once

#include <deque>
#include <filesystem>
#include <string>

namespace engine
{
class Engine;
}

namespace app
{

/// The headless `--script` file: one action per line, played in order. The input actions of the
/// engine's input script (tap, swipe, pinch, scroll, key, wait) play on unscaled time; a line waits
/// until the actions before it have finished. Two more actions reach into the game:
///     tapnode PATH            taps the screen point of a node ("GameRoot/Raycaster", looked up in every
///                             loaded scene) as the main camera sees it
///     command ID [ARG ...]    executes a bus command; arguments are whole numbers, decimals, true/false,
///                             money:N (a boxed Money, the facility commands' prices) or texts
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

private:
    struct Line
    {
        std::string text;
        int number = 0;
    };

    bool Play(engine::Engine& engine, const Line& line, std::string& error);

    std::filesystem::path _file;
    std::deque<Line> _lines;
};

} // namespace app
