#pragma once

#include "PastTheTutorial.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

namespace e2e
{

/// The game's answer to the script's command on `line` ("<none>" for none).
inline std::string ScriptAnswer(const nlohmann::json& dump, int line)
{
    for (const auto& answer : dump["script"]["answers"])
    {
        if (answer["line"] == line)
        {
            return answer["answer"];
        }
    }
    return "<none>";
}

struct ScriptRun
{
    int exitCode = -1;
    std::string output;
};

/// A picture read back from a screenshot, with its pixels counted around the dumped screen points.
class Picture
{
public:
    explicit Picture(const std::filesystem::path& file)
        : _pixels(stbi_load(file.c_str(), &_width, &_height, &_channels, 3), &stbi_image_free)
    {}

    bool Loaded() const { return _pixels != nullptr; }

    /// The pixels within `tolerance` of the colour in the rectangle (from the top left); -1 without a picture.
    int CountNear(int x0, int y0, int w, int h, int r, int g, int b, int tolerance = 12) const
    {
        if (!_pixels)
        {
            return -1;
        }
        int count = 0;
        for (int y = std::max(0, y0); y < std::min(_height, y0 + h); ++y)
        {
            for (int x = std::max(0, x0); x < std::min(_width, x0 + w); ++x)
            {
                const unsigned char* p = _pixels.get() + (static_cast<size_t>(y) * _width + x) * 3;
                count += std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance &&
                                 std::abs(p[2] - b) <= tolerance
                             ? 1
                             : 0;
            }
        }
        return count;
    }

    int Width() const { return _width; }

    int Height() const { return _height; }

    /// The pixels within `radius` of a dumped screen point (from the bottom left) that `match` accepts;
    /// -1 when the point is not a point.
    template <class Match>
    int CountAround(const nlohmann::json& point, int radius, Match&& match) const
    {
        if (!point.is_array() || !_pixels)
        {
            return -1;
        }
        const int cx = static_cast<int>(point[0].get<float>());
        const int cy = _height - 1 - static_cast<int>(point[1].get<float>());
        int count = 0;
        for (int y = std::max(0, cy - radius); y <= std::min(_height - 1, cy + radius); ++y)
        {
            for (int x = std::max(0, cx - radius); x <= std::min(_width - 1, cx + radius); ++x)
            {
                const unsigned char* p = _pixels.get() + (static_cast<size_t>(y) * _width + x) * 3;
                count += match(p[0], p[1], p[2]) ? 1 : 0;
            }
        }
        return count;
    }

private:
    int _width = 0;
    int _height = 0;
    int _channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> _pixels;
};

/// Runs the game binary in a private data folder: headless with a script, or drawn offscreen with a
/// screenshot; the state dump is read back.
class GameRunTest : public ::testing::Test
{
protected:
    GameRunTest()
    {
        std::random_device device;
        _dir = std::filesystem::temp_directory_path() / ("boxgym-run-" + std::to_string(device()));
        std::filesystem::create_directories(_dir);
    }

    ~GameRunTest() override { std::filesystem::remove_all(_dir); }

    /// Empties the data folder; the next run starts as a player who has just finished the tutorial.
    void FreshData()
    {
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
    }

    /// The next run starts from the save fixture `file` (a name in tests/e2e/fixtures).
    void UseSave(const std::string& file)
    {
        std::filesystem::create_directories(_dir / "Zeqo");
        std::filesystem::copy_file(
            std::filesystem::path(BOXGYM_FIXTURES) / file,
            _dir / "Zeqo" / "UserInfo.dat",
            std::filesystem::copy_options::overwrite_existing);
    }

    /// Empties the data folder for a new player: the next run starts in the tutorial's opening.
    void NewPlayer()
    {
        FreshData();
        _newPlayer = true;
    }

    /// A save made during the tutorial: the game restarts it at the gym sequence.
    void InTheTutorial()
    {
        NewPlayer();
        std::filesystem::create_directories(_dir / "Zeqo");
        std::ifstream in(BOXGYM_FIXTURES "/UserInfo-past-tutorial.dat");
        nlohmann::json save = nlohmann::json::parse(in);
        save["checkFinishTutorial"] = false;
        std::ofstream(_dir / "Zeqo" / "UserInfo.dat") << save.dump();
    }

    /// A headless run of `script` for `seconds` of game time (with `options` added, such as a time scale);
    /// the dump read back.
    nlohmann::json RunScript(const std::string& script, double seconds, ScriptRun& run, const std::string& options = "")
    {
        std::ofstream(_dir / "script.txt") << script;
        return Launch(
            std::string(" --headless --game-seconds ") + std::to_string(seconds) + " --script " +
                (_dir / "script.txt").string() + " " + options,
            "",
            run);
    }

    /// A run drawn offscreen for `frames` frames (playing `script` when given, with `options` added)
    /// whose last frame is written to shot.png in the data folder.
    nlohmann::json RunWindow(int frames, const std::string& script, ScriptRun& run, const std::string& options = "")
    {
        return RunFrames(frames, script, run, "--screenshot " + Shot().string() + " " + options, true);
    }

    /// A run of `frames` frames (playing `script` when given, with `options` added), headless or drawn
    /// offscreen (`window`); the dump read back.
    nlohmann::json RunFrames(
        int frames, const std::string& script, ScriptRun& run, const std::string& options = "", bool window = false)
    {
        std::string extra =
            std::string(window ? "" : " --headless") + " --frames " + std::to_string(frames) + " " + options;
        if (!script.empty())
        {
            std::ofstream(_dir / "script.txt") << script;
            extra += " --script " + (_dir / "script.txt").string();
        }
        return Launch(extra, window ? kOffscreen : "", run);
    }

    std::filesystem::path Shot() const { return _dir / "shot.png"; }

    static constexpr const char* kOffscreen = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ";

    std::filesystem::path _dir;
    bool _newPlayer = false;

    /// Runs the game binary on the data folder with `arguments`, `environment` before it; the dump read back
    /// (null when the run wrote none).
    nlohmann::json Launch(const std::string& arguments, const std::string& environment, ScriptRun& run)
    {
        if (!_newPlayer)
        {
            PastTheTutorial(_dir);
        }
        const auto dump = _dir / "dump.json";
        std::filesystem::remove(dump);
        const std::string command = environment + BOXGYM_BINARY + " --assets " + BOXGYM_ASSETS + " --data-dir " +
                                    _dir.string() + arguments + " --dump-state " + dump.string() + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        char buffer[4096];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        {
            run.output.append(buffer, n);
        }
        const int status = pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(dump);
        return in ? nlohmann::json::parse(in) : nlohmann::json();
    }
};

} // namespace e2e
