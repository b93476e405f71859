/*
 * Translates key codes to and from their names, and from SDL key symbols. The name functions share
 * one table indexed by the enum value, while the SDL mapping uses arithmetic for runs of keys and
 * a switch for the rest. Both depend on the order of the enum, so a change there has to be matched
 * here.
 */
#include "KeyCode.h"

#include <SDL_keycode.h>

#include <array>

namespace engine
{

namespace
{

// Entries must stand in enum order. Too many names fail to compile, but a missing one only leaves
// an empty name at the end.
constexpr std::array<std::string_view, static_cast<size_t>(KeyCode::Count)> kNames = {
    "None",       "A",           "B",
    "C",          "D",           "E",
    "F",          "G",           "H",
    "I",          "J",           "K",
    "L",          "M",           "N",
    "O",          "P",           "Q",
    "R",          "S",           "T",
    "U",          "V",           "W",
    "X",          "Y",           "Z",
    "Alpha0",     "Alpha1",      "Alpha2",
    "Alpha3",     "Alpha4",      "Alpha5",
    "Alpha6",     "Alpha7",      "Alpha8",
    "Alpha9",     "Space",       "Return",
    "Escape",     "Backspace",   "Tab",
    "Delete",     "LeftArrow",   "RightArrow",
    "UpArrow",    "DownArrow",   "LeftShift",
    "RightShift", "LeftControl", "RightControl",
    "LeftAlt",    "RightAlt",    "F1",
    "F2",         "F3",          "F4",
    "F5",         "F6",          "F7",
    "F8",         "F9",          "F10",
    "F11",        "F12",
};

} // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name)
{
    // Starts past `None`, so the text "None" gives nothing rather than a key. The match is
    // case-sensitive.
    for (size_t i = 1; i < kNames.size(); ++i)
    {
        if (kNames[i] == name)
        {
            return static_cast<KeyCode>(i);
        }
    }
    return std::nullopt;
}

std::string_view KeyCodeName(KeyCode key)
{
    const auto index = static_cast<size_t>(key);
    return index < kNames.size() ? kNames[index] : std::string_view("None");
}

KeyCode KeyCodeFromSdl(int32_t symbol)
{
    // Letters, digits and F1 to F12 are unbroken runs in both SDL and the enum, so the offset
    // carries over: SDLK_c is SDLK_a + 2, which gives A + 2, or C.
    if (symbol >= SDLK_a && symbol <= SDLK_z)
    {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (symbol - SDLK_a));
    }
    if (symbol >= SDLK_0 && symbol <= SDLK_9)
    {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (symbol - SDLK_0));
    }
    if (symbol >= SDLK_F1 && symbol <= SDLK_F12)
    {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (symbol - SDLK_F1));
    }
    switch (symbol)
    {
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_RETURN:
    // The keypad's Enter reads as Return, so callers cannot tell the two apart.
    case SDLK_KP_ENTER:
        return KeyCode::Return;
    case SDLK_ESCAPE:
        return KeyCode::Escape;
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_DELETE:
        return KeyCode::Delete;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    default:
        return KeyCode::None;
    }
}

} // namespace engine
