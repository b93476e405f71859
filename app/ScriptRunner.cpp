/*
 * Plays a text script of input, UI and game command lines against a running engine. Load reads and
 * checks the file, so that most bad lines are reported before the run. Advance then takes lines
 * from the front of the shared queue while the input script is idle and hands them to Play. An
 * `until` line stays at the front and holds back those behind it until its condition on the state
 * dump is met. The `state` and `screenshot` callbacks must be set before a line that needs them
 * plays, or that line fails with an error.
 */
#include "ScriptRunner.h"

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiNavigation.h"
#include "engine/ui/UiSystem.h"
#include "framework/ApiSystem.h"
#include "framework/Dynamic.h"
#include "gamedata/Money.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

namespace app
{
namespace
{

/// The seconds of a holdnode line: a number of 0 or more.
std::optional<double> HoldSeconds(const std::string& word)
{
    char* end = nullptr;
    const double seconds = std::strtod(word.c_str(), &end);
    // The whole word must be the number, so "2s" is refused. The negated comparison also catches
    // nan, which strtod accepts, and the upper bound of an hour catches inf.
    if (end == word.c_str() || *end != '\0' || !(seconds >= 0.0) || seconds > 3600.0)
    {
        return std::nullopt;
    }
    return seconds;
}

// Splits at any whitespace and drops it, so a blank line gives an empty list and runs of spaces
// are lost.
std::vector<std::string> Words(const std::string& text)
{
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
    {
        words.push_back(word);
    }
    return words;
}

constexpr std::string_view kMoneyPrefix = "money:";

/// "money:N" boxes a Money of N (a finite number), as the price arguments of the facility commands take;
/// false with the reason for a bad amount. Other words are not money: `isMoney` stays false.
bool MoneyArgument(const std::string& word, bool& isMoney, game::Dynamic& value, std::string& why)
{
    isMoney = word.starts_with(kMoneyPrefix);
    if (!isMoney)
    {
        return true;
    }
    const std::string_view amount = std::string_view(word).substr(kMoneyPrefix.size());
    double number = 0.0;
    auto [end, error] = std::from_chars(amount.data(), amount.data() + amount.size(), number);
    // Each test stops a different input: "money:" has no amount, "money:1e999" is out of range,
    // "money:15x" leaves a rest unread, and "money:inf" parses but is not finite.
    if (amount.empty() || error != std::errc() || end != amount.data() + amount.size() || !std::isfinite(number))
    {
        why = "'" + word + "' is not an amount: write money:N with N a finite number, e.g. money:1500";
        return false;
    }
    game::Money money;
    money.SetValue(number);
    value = game::Dynamic(money);
    return true;
}

// Picks the type by trying the narrowest reading first: money, bool, int, double, then text. "10"
// becomes an int; "10.5" fails as an int because the parse stops at the dot, and becomes a double;
// "10a" stays a text. A whole number too large for an int, such as 3000000000, also ends up as a
// double.
game::Dynamic Argument(const std::string& word)
{
    bool isMoney = false;
    game::Dynamic money;
    std::string why;
    // MoneyArgument returns true for words that are not money as well, so isMoney has to be tested
    // too.
    if (MoneyArgument(word, isMoney, money, why) && isMoney)
    {
        return money;
    }
    if (word == "true" || word == "false")
    {
        return game::Dynamic(word == "true");
    }
    int whole = 0;
    auto [wholeEnd, wholeError] = std::from_chars(word.data(), word.data() + word.size(), whole);
    if (wholeError == std::errc() && wholeEnd == word.data() + word.size())
    {
        return game::Dynamic(whole);
    }
    double decimal = 0.0;
    auto [decimalEnd, decimalError] = std::from_chars(word.data(), word.data() + word.size(), decimal);
    if (decimalError == std::errc() && decimalEnd == word.data() + word.size())
    {
        return game::Dynamic(decimal);
    }
    return game::Dynamic(word);
}

/// Runs a command line's command. A script cannot tell an int from a decimal argument, so a whole number
/// goes as an int first and, when the handler reads a decimal there ("changeUserMoney 10"), as a double.
game::Dynamic ExecuteCommand(const std::string& id, std::vector<game::Dynamic>& arguments)
{
    // The second set of arguments, with every int turned into a double. They change together, not
    // just the one the handler objects to: 10 and 3 become 10.0 and 3.0.
    std::vector<game::Dynamic> decimals = arguments;
    bool whole = false;
    for (game::Dynamic& argument : decimals)
    {
        if (argument.Is<int>())
        {
            argument = game::Dynamic(static_cast<double>(argument.Cast<int>()));
            whole = true;
        }
    }
    try
    {
        // The throwing variant is needed here, since the cast exception is what tells this
        // function to try the decimals.
        return game::ApiSystem::ExecuteOrThrow(id, game::ArgList(arguments));
    }
    catch (const game::InvalidCastException&)
    {
        // Without an int among the arguments the second call would be the same as the first, so
        // the failure is logged instead.
        if (whole)
        {
            return game::ApiSystem::Execute(id, game::ArgList(decimals));
        }
        game::ApiSystem::LogHandlerFailure(id);
    }
    catch (...)
    {
        game::ApiSystem::LogHandlerFailure(id);
    }
    // A command that failed answers null; Play records that answer and the script goes on.
    return nullptr;
}

engine::Node* FindNode(engine::Engine& engine, const std::string& path)
{
    engine::SceneManager& scenes = engine.GetScenes();
    // The first match wins: scenes are searched in index order, and the keep-alive scene only when
    // none of them has the path.
    for (size_t i = 0; i < scenes.GetSceneCount(); ++i)
    {
        if (engine::Node* node = scenes.GetSceneAt(i).Find(path))
        {
            return node;
        }
    }
    return scenes.GetKeepAliveScene().Find(path);
}

} // namespace

bool ScriptRunner::Load(const std::filesystem::path& file, std::string& error)
{
    std::ifstream in(file);
    if (!in)
    {
        error = "cannot read the script " + file.string() + ": check the path";
        return false;
    }
    _file = file;
    _lines.clear();
    std::string text;
    // Blank and comment lines are counted too, so the number in a message is the line's place in
    // the file.
    for (int number = 1; std::getline(in, text); ++number)
    {
        std::vector<std::string> words = Words(text);
        // The empty test must come first, as words[0] exists only after it. Later code relies on
        // it too: a queued line has at least one word.
        if (words.empty() || words[0][0] == '#')
        {
            continue;
        }
        const std::string where = file.string() + ":" + std::to_string(number) + ": ";
        if (words[0] == "until")
        {
            Until until;
            std::string why;
            if (!ParseUntil(text, until, why))
            {
                error = where + why;
                return false;
            }
            _lines.push_back({text, number, std::move(until)});
            continue;
        }
        if (words[0] == "end" && words.size() != 1)
        {
            error = where + "end takes nothing after it";
            return false;
        }
        if (words[0] == "command" || IsScreenLine(words[0]))
        {
            if (words.size() < 2)
            {
                error = where + words[0] + " needs " +
                        (words[0] == "command"                             ? "a command id"
                         : words[0] == "tapnode" || words[0] == "holdnode" ? "a node path"
                         : words[0] == "event"                             ? "an event name"
                         : words[0] == "type"                              ? "a text"
                                                                           : "a file name");
                return false;
            }
            if (words[0] == "holdnode" && (words.size() != 3 || !HoldSeconds(words[2])))
            {
                error = where + "holdnode needs a node path and the seconds to hold it (holdnode PATH S)";
                return false;
            }
            // Arguments start after the command id, at index 2. Checking the amounts here means
            // that Argument, which drops the reason, does not meet a bad one during the run.
            for (size_t i = 2; words[0] == "command" && i < words.size(); ++i)
            {
                bool isMoney = false;
                game::Dynamic money;
                std::string why;
                if (!MoneyArgument(words[i], isMoney, money, why))
                {
                    error = where + why;
                    return false;
                }
            }
        }
        else if (words[0] != "end")
        {
            // Checked on a scratch script, so that a bad line is reported before the run starts.
            engine::InputScript check;
            std::string why;
            if (!check.Execute(text, &why))
            {
                error =
                    where + why +
                    " (actions: tap, swipe, pinch, scroll, key, wait, tapnode, holdnode, command, event, screenshot, "
                    "type, until, end)";
                return false;
            }
        }
        // The raw text is kept rather than the words, because a `type` line needs its inner spaces
        // when it plays.
        _lines.push_back({text, number, std::nullopt});
    }
    return true;
}

bool ScriptRunner::Advance(engine::Engine& engine, std::string& error)
{
    engine::InputScript& input = engine.GetService<engine::InputSystem>().GetScript();
    // Lines that leave the input script idle, such as commands and events, follow one another
    // within one call. A line that makes it busy ends the loop, and the next line waits for a
    // later call.
    while (!_ended && !_lines.empty() && input.IsIdle())
    {
        const Line& front = _lines.front();
        if (front.until)
        {
            if (!state)
            {
                error = _file.string() + ":" + std::to_string(front.number) + ": until needs the run's state dump";
                return false;
            }
            if (!Holds(*front.until))
            {
                // Checked again next frame; the repeated line plays meanwhile.
                if (!front.until->repeat.empty())
                {
                    // ParseUntil has already run this text on a scratch script, so no reason is
                    // asked for.
                    input.Execute(front.until->repeat, nullptr);
                }
                // Leaves the loop so that the game can move on before the next check. Looping on
                // here without a repeated line would test the same condition forever.
                return true;
            }
            _lines.pop_front();
            continue;
        }
        // Copied because pop_front destroys the element `front` refers to. `front` must not be
        // used after that.
        Line line = front;
        _lines.pop_front();
        if (!Play(engine, line, error))
        {
            return false;
        }
    }
    return true;
}

void ScriptRunner::ReportUnfinished() const
{
    // Only a waiting `until` is reported; other lines left in the queue are passed over in
    // silence.
    if (!_lines.empty() && _lines.front().until)
    {
        engine::Log::Error(
            "script: " + _file.string() + ":" + std::to_string(_lines.front().number) + ": the run stopped while '" +
            _lines.front().text + "' still waited");
    }
}

bool ScriptRunner::ParseUntil(const std::string& text, Until& until, std::string& why)
{
    // Everything after the first '|' is the repeated line. "until /ring/phase = duel | tap 300
    // 360" gives the four condition words up to "duel" and the repeat "tap 300 360". A compared
    // value therefore cannot contain a '|'.
    const size_t bar = text.find('|');
    const std::vector<std::string> words = Words(text.substr(0, bar));
    if (bar != std::string::npos)
    {
        const size_t start = text.find_first_not_of(" \t", bar + 1);
        until.repeat = start == std::string::npos ? "" : text.substr(start);
        engine::InputScript check;
        std::string bad;
        if (until.repeat.empty() || !check.Execute(until.repeat, &bad))
        {
            why = "until repeats an input line after '|' (such as 'tap 300 360'): " + bad;
            return false;
        }
    }
    // Two words ask only whether the value exists; three would be an operator with nothing to
    // compare to.
    if (words.size() < 2 || words.size() == 3)
    {
        why = "until needs a JSON pointer into the state dump and maybe a comparison: until /ring/phase = duel";
        return false;
    }
    try
    {
        until.pointer = nlohmann::json::json_pointer(words[1]);
    }
    catch (const nlohmann::json::exception& bad)
    {
        why = "'" + words[1] + "' is no JSON pointer (write /ring/phase): " + bad.what();
        return false;
    }
    // The first step of the pointer, which tells `state` what to dump. In "/ring/phase" the second
    // slash is at 5, so 4 characters from 1 give "ring". For "/ring" the search finds nothing and
    // the count runs to the end of the word, again giving "ring".
    until.part = words[1].substr(1, words[1].find('/', 1) - 1);
    if (words.size() == 2)
    {
        return true;
    }
    until.op = words[2];
    if (until.op != "=" && until.op != "!=" && until.op != "<" && until.op != ">")
    {
        why = "until compares with =, !=, < or >, not '" + until.op + "'";
        return false;
    }
    std::string value = words[3];
    // The words are joined again with single blanks, so wider gaps in the value are not kept.
    for (size_t i = 4; i < words.size(); ++i)
    {
        value += " " + words[i];
    }
    // A JSON value when it reads as one (5, true, "a b"), else the words as a text (duel).
    until.value = nlohmann::json::parse(value, nullptr, false);
    // Parsing with exceptions off marks bad JSON as discarded instead of throwing.
    if (until.value.is_discarded())
    {
        until.value = value;
    }
    // Holds reads this value as a double for < and >, which would throw for a text.
    if ((until.op == "<" || until.op == ">") && !until.value.is_number())
    {
        why = "until compares with " + until.op + " to a number, not '" + value + "'";
        return false;
    }
    return true;
}

bool ScriptRunner::Holds(const Until& until) const
{
    const nlohmann::json dump = state(until.part);
    // A missing or null value fails every comparison, != included: "until /ring/phase != duel"
    // keeps waiting while the dump has no ring.
    if (!dump.contains(until.pointer) || dump.at(until.pointer).is_null())
    {
        return false;
    }
    const nlohmann::json& value = dump.at(until.pointer);
    if (until.op.empty())
    {
        // Without an operator the value only has to be there; false and 0 are enough.
        return true;
    }
    if (until.op == "=")
    {
        // JSON equality keeps types apart but compares numbers by value: 5 equals 5.0, while the
        // text "5" does not equal 5.
        return value == until.value;
    }
    if (until.op == "!=")
    {
        return value != until.value;
    }
    // A text in the dump is no error for < or >; the line simply goes on waiting.
    if (!value.is_number())
    {
        return false;
    }
    const double number = value.get<double>();
    return until.op == "<" ? number < until.value.get<double>() : number > until.value.get<double>();
}

bool ScriptRunner::Play(engine::Engine& engine, const Line& line, std::string& error)
{
    const std::vector<std::string> words = Words(line.text);
    const std::string where = _file.string() + ":" + std::to_string(line.number) + ": ";
    if (words[0] == "command")
    {
        std::vector<game::Dynamic> arguments;
        for (size_t i = 2; i < words.size(); ++i)
        {
            arguments.push_back(Argument(words[i]));
        }
        game::Dynamic result = ExecuteCommand(words[1], arguments);
        engine::Log::Info("script: " + words[1] + " answered " + result.ToText());
        // The first answer creates the `script` object and its array, and later ones are appended
        // in the order played.
        engine.GetStateDump()["script"]["answers"].push_back(
            {{"line", line.number}, {"command", words[1]}, {"answer", result.ToText()}});
        return true;
    }
    if (words[0] == "end")
    {
        // Stops the loop in Advance, so lines after `end` stay in the queue unplayed.
        _ended = true;
        return true;
    }
    if (words[0] == "type")
    {
        // The text as written after the verb and one blank, inner spaces kept.
        const size_t verb = line.text.find("type");
        // Load demands a second word, so there is text to find here. "type  a  b" submits "a  b".
        const size_t start = line.text.find_first_not_of(" \t", verb + 4);
        engine.GetService<engine::ui::UiSystem>().SubmitText(line.text.substr(start));
        return true;
    }
    bool handled = false;
    // `handled` tells a screen line that failed from a line of another kind, as the return value
    // is false for both.
    const bool played = PlayScreenLine(engine, words, where, error, handled);
    if (handled)
    {
        return played;
    }
    std::string why;
    // What remains are plain input actions. They are queued on the engine's own input script here,
    // which Advance then waits for.
    if (!engine.GetService<engine::InputSystem>().GetScript().Execute(line.text, &why))
    {
        error = where + why;
        return false;
    }
    return true;
}

void ScriptRunner::PressAt(engine::InputScript& input, const std::vector<std::string>& words, engine::Vector2 point)
{
    if (words[0] == "holdnode")
    {
        // A finger that stays put for the time given.
        input.Swipe(point, point, HoldSeconds(words[2]).value_or(0.0));
    }
    else
    {
        input.Tap(point);
    }
}

// Load uses this list to demand an argument, and PlayScreenLine to claim its lines. Play deals
// with `type` before it gets that far.
bool ScriptRunner::IsScreenLine(const std::string& action)
{
    return action == "tapnode" || action == "holdnode" || action == "event" || action == "screenshot" ||
           action == "type";
}

bool ScriptRunner::PlayScreenLine(
    engine::Engine& engine,
    const std::vector<std::string>& words,
    const std::string& where,
    std::string& error,
    bool& handled)
{
    // Set before any work, so that a screen line that fails below is not passed on to the input
    // script as well.
    handled = IsScreenLine(words[0]);
    if (words[0] == "event")
    {
        engine.GetService<engine::ui::UiNavigation>().SendGameEvent(words[1]);
        return true;
    }
    if (words[0] == "screenshot")
    {
        // Whether a screenshot can be taken is known only from the callback, so this is found when
        // the line plays, not in Load.
        if (!screenshot)
        {
            error = where + "screenshot needs the window run (leave out --headless; without a display it draws "
                            "offscreen)";
            return false;
        }
        std::string why;
        if (!screenshot(words[1], why))
        {
            error = where + why;
            return false;
        }
        return true;
    }
    if (words[0] != "tapnode" && words[0] != "holdnode")
    {
        return false;
    }
    // Looked up at the moment the line plays, since the node may be created during the run. A
    // script that taps a late node has to wait for it first, as a missing one is an error.
    engine::Node* node = FindNode(engine, words[1]);
    if (node == nullptr)
    {
        error = where + "no node at '" + words[1] + "'";
        return false;
    }
    engine::InputScript& input = engine.GetService<engine::InputSystem>().GetScript();
    // A UI node is tapped where it is drawn: the centre of its rectangle on the screen.
    if (const auto* rect = node->GetComponent<engine::ui::RectTransform>())
    {
        PressAt(input, words, rect->GetWorldRect().Center());
        return true;
    }
    // A node without a RectTransform is pressed where the main camera projects its position.
    engine::Camera* camera = engine::Camera::GetMain();
    if (camera == nullptr)
    {
        error = where + "no main camera sees the node";
        return false;
    }
    const engine::Vector3 screen = camera->WorldToScreenPoint(node->GetPosition());
    PressAt(input, words, {screen.x, screen.y});
    return true;
}

} // namespace app
