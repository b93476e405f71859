#pragma once

namespace engine
{

/// The size of the game's screen in pixels (the window, or the headless stand-in: a 1080 x 1920
/// portrait phone). Read through the current engine's camera system.
class Screen
{
public:
    static int Width();
    static int Height();
    /// Called by the window when it opens or resizes, and by tests.
    static void SetSize(int width, int height);
};

} // namespace engine
