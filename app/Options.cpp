/*
 * Turns the command line into an Options value and works out the default folders for data and
 * assets. Parse walks the arguments once from left to right and stops at the first mistake, giving
 * back no options but a message for the user. The folder functions are separate from parsing: each
 * tries its preferred place first and falls back step by step, so both end with a usable path
 * expression. The help text calls one of them to show the real default.
 */
#include "Options.h"

#include <charconv>
#include <cstdlib>

namespace app
{

namespace
{

// The whole text must be a number: "42" passes, while "42x" fails because parsing stops before the
// end. An empty text, a leading space or a leading plus sign fails too.
template <class T>
bool ParseNumber(const std::string& text, T& value)
{
    const char* end = text.data() + text.size();
    auto [ptr, code] = std::from_chars(text.data(), end, value);
    return code == std::errc() && ptr == end;
}

} // namespace

std::optional<Options> Options::Parse(const std::vector<std::string>& arguments, std::string& error)
{
    // Starts from the defaults, and a repeated option overwrites the earlier one, so "--seed 1
    // --seed 2" leaves 2.
    Options options;
    for (size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& name = arguments[i];
        // Takes the next argument as the option's value and moves the loop index past it, so that
        // it is not read as an option itself. The value is taken as it stands, so "--scene
        // --headless" asks for a scene called "--headless".
        auto value = [&](std::string& out) {
            if (i + 1 >= arguments.size())
            {
                error = name + " needs a value (see --help)";
                return false;
            }
            out = arguments[++i];
            return true;
        };
        std::string text;
        if (name == "--headless")
        {
            options.headless = true;
        }
        else if (name == "--dev-tools")
        {
            options.devTools = true;
        }
        else if (name == "--scene")
        {
            if (!value(text))
            {
                return std::nullopt;
            }
            options.scene = text;
        }
        else if (name == "--help" || name == "-h")
        {
            // Parsing goes on after this, so a mistake later on the line still makes the whole
            // parse fail.
            options.help = true;
        }
        else if (name == "--data-dir")
        {
            if (!value(text))
            {
                return std::nullopt;
            }
            options.dataDir = text;
        }
        else if (name == "--assets")
        {
            if (!value(text))
            {
                return std::nullopt;
            }
            options.assetsDir = text;
        }
        else if (name == "--dump-state")
        {
            if (!value(text))
            {
                return std::nullopt;
            }
            options.dumpState = text;
        }
        else if (name == "--script")
        {
            if (!value(text))
            {
                return std::nullopt;
            }
            options.script = text;
        }
        else if (name == "--screenshot")
        {
            if (!value(text))
            {
                return std::nullopt;
            }
            options.screenshot = text;
        }
        else if (name == "--seed")
        {
            // If the value is missing, the lambda has already set the message and the number is
            // not parsed.
            if (!value(text) || !ParseNumber(text, options.seed))
            {
                // The more exact message about a missing value is kept, and the general one is
                // used only if none was set. This relies on the caller passing in an empty error
                // string.
                error = error.empty() ? "--seed needs a whole number, e.g. --seed 42" : error;
                return std::nullopt;
            }
        }
        else if (name == "--frames")
        {
            int64_t frames = 0;
            // The number is parsed as signed, so "-5" is read correctly and then refused by the
            // range test. 0 is accepted.
            if (!value(text) || !ParseNumber(text, frames) || frames < 0)
            {
                error = error.empty() ? "--frames needs a whole number of frames, e.g. --frames 600" : error;
                return std::nullopt;
            }
            options.frames = frames;
        }
        else if (name == "--game-seconds")
        {
            double seconds = 0.0;
            if (!value(text) || !ParseNumber(text, seconds) || seconds < 0.0)
            {
                error = error.empty() ? "--game-seconds needs a number of seconds, e.g. --game-seconds 30" : error;
                return std::nullopt;
            }
            // The field is set only when the option is given and valid, so a bad value never
            // reaches the result.
            options.gameSeconds = seconds;
        }
        else if (name == "--time-scale")
        {
            float scale = 1.0f;
            // A scale of 0 is allowed, and only negative values are refused.
            if (!value(text) || !ParseNumber(text, scale) || scale < 0.0f)
            {
                error = error.empty() ? "--time-scale needs a number of 0 or more, e.g. --time-scale 6" : error;
                return std::nullopt;
            }
            options.timeScale = scale;
        }
        else
        {
            // Arguments without dashes land here as well, since no option takes free-standing
            // text.
            error = "Unknown option '" + name + "' (see --help)";
            return std::nullopt;
        }
    }
    return options;
}

std::string Options::HelpText()
{
    // The default data folder is worked out when the text is built, so the user sees the path for
    // the current environment.
    return "Usage: boxgym [options]\n"
           "Without --headless the game opens a window (or draws offscreen when there is no display).\n"
           "  --headless           run without a window or sound, stepping 1/60 s frames as fast as possible\n"
           "  --data-dir DIR       persistent data folder (save file, settings); default " +
           DefaultDataDir().string() +
           "\n"
           "  --assets DIR         authored assets; default: assets/ beside the binary or in the source tree\n"
           "  --seed N             seed of every random source, so a headless run repeats\n"
           "  --frames N           stop after N frames, save and exit 0\n"
           "  --game-seconds S     stop after S seconds of game time, save and exit 0\n"
           "  --time-scale X       headless: start with this time scale\n"
           "  --dump-state FILE    write a JSON summary of the run at exit ('-' for stdout)\n"
           "  --script FILE        play the actions of FILE, one per line: tap X Y, swipe X0 Y0 X1 Y1 [S],\n"
           "                       pinch CX CY FROM TO [S], scroll DY, key NAME, wait S, tapnode PATH,\n"
           "                       command ID [ARG ...], event NAME, screenshot FILE (window run only);\n"
           "                       the window run then steps fixed 1/60 s frames\n"
           "  --screenshot FILE    desktop: write the last frame as PNG after the run (offscreen without a display)\n"
           "  --dev-tools          switch the developer tools on (also the stored setting devtools.enabled = 1):\n"
           "                       the options panel (F1), the FPS label and the CMD_Debug_<option> commands\n"
           "  --scene NAME         start in the scene NAME of assets/scenes/build.json instead of the first one\n"
           "  --help               show this text\n";
}

std::filesystem::path Options::DefaultDataDir()
{
    // A variable that is set but empty is treated like one that is not set. With
    // XDG_DATA_HOME=/data the result is /data/boxgym.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    {
        return std::filesystem::path(xdg) / "boxgym";
    }
    if (const char* home = std::getenv("HOME"); home && *home)
    {
        return std::filesystem::path(home) / ".local" / "share" / "boxgym";
    }
    // With neither variable available the folder depends on the directory the program was started
    // from.
    return std::filesystem::current_path() / "boxgym-data";
}

std::filesystem::path Options::DefaultAssetsDir(const std::filesystem::path& executable)
{
    std::error_code code;
    // Resolves symbolic links, so a linked binary is searched from its real place. The error code
    // form does not throw on a path that cannot be resolved, and the search is then skipped in
    // favour of the fallback below.
    std::filesystem::path binary = std::filesystem::canonical(executable, code);
    if (!code)
    {
        // Climbs from the binary's folder towards the root: for /opt/game/bin/boxgym it tries
        // /opt/game/bin, /opt/game, /opt and then /.
        for (std::filesystem::path dir = binary.parent_path(); !dir.empty(); dir = dir.parent_path())
        {
            // Testing for the scene list and not just for an "assets" folder avoids stopping at an
            // unrelated folder of that name.
            if (std::filesystem::exists(dir / "assets" / "scenes" / "build.json"))
            {
                return dir / "assets";
            }
            // The parent of the root is the root itself and never becomes empty, so without this
            // test the loop would not end.
            if (dir == dir.root_path())
            {
                break;
            }
        }
    }
#ifdef BOXGYM_SOURCE_ASSETS
    // The build can set a fixed assets path for binaries that lie outside the tree holding the
    // assets.
    return BOXGYM_SOURCE_ASSETS;
#else
    // This path is relative, so it depends on the working directory at the time it is used.
    return "assets";
#endif
}

} // namespace app
