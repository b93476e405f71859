/*
 * Plays back scripted touches, scrolls, keys and waits as injected input. Each request, made
 * directly or parsed from text by Execute, queues a closure that gets its elapsed time and call
 * number and returns true when finished. Advance runs the front closure, so actions play strictly
 * one after another and each gesture spreads over successive calls.
 */
#include "InputScript.h"

#include "InputSystem.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace engine
{

// Press and release fall on separate calls, so a tap takes two.
void InputScript::Tap(Vector2 position)
{
    _actions.push_back({[position](double, int frame, InputSystem& input) {
        if (frame == 0)
        {
            input.InjectTouchDown(kScriptFingerId, position);
            return false;
        }
        input.InjectTouchUp(kScriptFingerId);
        return true;
    }});
}

void InputScript::Swipe(Vector2 from, Vector2 to, double seconds)
{
    _actions.push_back({[from, to, seconds](double elapsed, int frame, InputSystem& input) {
        if (frame == 0)
        {
            input.InjectTouchDown(kScriptFingerId, from);
            return false;
        }
        // A zero duration would divide by zero; it counts as complete instead, so the finger jumps
        // to `to` and lifts on the second call. Otherwise 0.1 s into a 0.25 s swipe gives t = 0.4.
        const double t = seconds > 0.0 ? std::min(1.0, elapsed / seconds) : 1.0;
        input.InjectTouchMove(kScriptFingerId, glm::mix(from, to, static_cast<float>(t)));
        if (t < 1.0)
        {
            return false;
        }
        input.InjectTouchUp(kScriptFingerId);
        return true;
    }});
}

void InputScript::Pinch(Vector2 center, float fromDistance, float toDistance, double seconds)
{
    _actions.push_back({[=](double elapsed, int frame, InputSystem& input) {
        // The fingers sit level on either side of the center: distance 100 around (200, 300) gives
        // (150, 300) and (250, 300).
        auto place = [&](float distance) {
            const Vector2 half(distance * 0.5f, 0.0f);
            return std::pair{center - half, center + half};
        };
        if (frame == 0)
        {
            auto [a, b] = place(fromDistance);
            input.InjectTouchDown(kScriptFingerId, a);
            input.InjectTouchDown(kScriptFingerId + 1, b);
            return false;
        }
        const double t = seconds > 0.0 ? std::min(1.0, elapsed / seconds) : 1.0;
        auto [a, b] = place(fromDistance + (toDistance - fromDistance) * static_cast<float>(t));
        input.InjectTouchMove(kScriptFingerId, a);
        input.InjectTouchMove(kScriptFingerId + 1, b);
        if (t < 1.0)
        {
            return false;
        }
        input.InjectTouchUp(kScriptFingerId);
        input.InjectTouchUp(kScriptFingerId + 1);
        return true;
    }});
}

void InputScript::Scroll(float delta)
{
    _actions.push_back({[delta](double, int, InputSystem& input) {
        input.InjectScroll(Vector2(0.0f, delta));
        return true;
    }});
}

void InputScript::Key(KeyCode key)
{
    _actions.push_back({[key](double, int frame, InputSystem& input) {
        // Down on the first call, up on the second, which also ends the action.
        input.InjectKey(key, frame == 0);
        return frame > 0;
    }});
}

void InputScript::Wait(double seconds)
{
    // The slack absorbs rounding: 0.3 - 0.1 is slightly less than 0.2 in doubles, and the wait
    // would last one call too long. The last value sets `chains`; -1 marks the action as not
    // started.
    _actions.push_back(
        {[seconds](double elapsed, int, InputSystem&) { return elapsed >= seconds - 1e-9; }, -1.0, 0, true});
}

void InputScript::Advance(double now, InputSystem& input)
{
    // One step per poll; a finished wait hands the same frame on to the next action.
    while (!_actions.empty())
    {
        Running& running = _actions.front();
        // The clock starts when the action reaches the front, not when it was queued. This relies
        // on `now` never being negative.
        if (running.startTime < 0.0)
        {
            running.startTime = now;
        }
        const bool done = running.action(now - running.startTime, running.frame++, input);
        // Copied out because pop_front destroys the action `running` refers to.
        const bool chains = running.chains;
        if (!done)
        {
            return;
        }
        _actions.pop_front();
        // After a wait, the next action starts in this same call: for a wait followed by a tap,
        // the finger goes down on the call that ends the wait.
        if (!chains)
        {
            return;
        }
    }
}

// Queues at most one action. A failed line queues nothing and returns false, with the reason in
// `error` if given; on success `error` is left untouched.
bool InputScript::Execute(std::string_view line, std::string* error)
{
    std::vector<std::string_view> words;
    size_t position = 0;
    // Splits on runs of spaces and tabs; the words are views into `line`, not copies.
    while (position < line.size())
    {
        const size_t start = line.find_first_not_of(" \t", position);
        if (start == std::string_view::npos)
        {
            break;
        }
        const size_t end = line.find_first_of(" \t", start);
        words.push_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        position = end == std::string_view::npos ? line.size() : end;
    }
    auto fail = [&](const std::string& problem) {
        if (error)
        {
            *error = "input script line '" + std::string(line) + "': " + problem;
        }
        return false;
    };
    if (words.empty())
    {
        return fail("empty line");
    }
    std::vector<double> numbers;
    for (size_t i = 1; i < words.size(); ++i)
    {
        double value = 0.0;
        const auto [end, status] = std::from_chars(words[i].data(), words[i].data() + words[i].size(), value);
        // The whole word must be a finite number, so "12px" and "inf" are refused. For "key" the
        // argument is a name, so the result of parsing doesn't matter.
        if (words[0] != "key" &&
            (status != std::errc() || end != words[i].data() + words[i].size() || !std::isfinite(value)))
        {
            return fail("'" + std::string(words[i]) + "' is not a number");
        }
        numbers.push_back(value);
    }
    // Checked before any f(i), which indexes `numbers` without a bounds check.
    auto count = [&](size_t least, size_t most) { return numbers.size() >= least && numbers.size() <= most; };
    auto f = [&](size_t i) { return static_cast<float>(numbers[i]); };
    const std::string_view verb = words[0];
    if (verb == "tap" && count(2, 2))
    {
        Tap({f(0), f(1)});
    }
    else if (verb == "swipe" && count(4, 5))
    {
        // The duration is optional, 0.25 s by default, and a negative one becomes 0.
        Swipe({f(0), f(1)}, {f(2), f(3)}, numbers.size() == 5 ? std::max(0.0, numbers[4]) : 0.25);
    }
    else if (verb == "pinch" && count(4, 5))
    {
        Pinch({f(0), f(1)}, f(2), f(3), numbers.size() == 5 ? std::max(0.0, numbers[4]) : 0.25);
    }
    else if (verb == "scroll" && count(1, 1))
    {
        Scroll(f(0));
    }
    else if (verb == "wait" && count(1, 1))
    {
        Wait(std::max(0.0, numbers[0]));
    }
    else if (verb == "key" && words.size() == 2)
    {
        auto key = KeyCodeFromName(words[1]);
        if (!key)
        {
            return fail("unknown key '" + std::string(words[1]) + "'");
        }
        Key(*key);
    }
    else
    {
        // Reached by an unknown verb and also by a known one with the wrong number of arguments.
        return fail("expected tap X Y, swipe X0 Y0 X1 Y1 [S], pinch CX CY FROM TO [S], scroll DY, key NAME or wait S");
    }
    return true;
}

} // namespace engine
