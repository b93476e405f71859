/*
 * Gives static access to touch, mouse and key reads by forwarding each call to the InputSystem
 * that InputSystem::Get() returns. The system is fetched anew on every call and no state is held
 * here, so results, index ranges and button numbers are whatever InputSystem defines at that
 * moment.
 */
#pragma once

#include "InputSystem.h"

namespace engine
{

/// The platform-shaped reads of the current engine's input.
class Input
{
public:
    static int TouchCount() { return InputSystem::Get().TouchCount(); }

    static Touch GetTouch(int index) { return InputSystem::Get().GetTouch(index); }

    static Vector2 MousePosition() { return InputSystem::Get().MousePosition(); }

    static bool GetMouseButton(int button) { return InputSystem::Get().GetMouseButton(button); }

    static bool GetMouseButtonDown(int button) { return InputSystem::Get().GetMouseButtonDown(button); }

    static bool GetMouseButtonUp(int button) { return InputSystem::Get().GetMouseButtonUp(button); }

    static Vector2 MouseScrollDelta() { return InputSystem::Get().MouseScrollDelta(); }

    static bool GetKey(KeyCode key) { return InputSystem::Get().GetKey(key); }

    static bool GetKeyDown(KeyCode key) { return InputSystem::Get().GetKeyDown(key); }

    static bool GetKeyUp(KeyCode key) { return InputSystem::Get().GetKeyUp(key); }

    static bool MousePresent() { return InputSystem::Get().MousePresent(); }
};

} // namespace engine
