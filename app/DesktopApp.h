#pragma once

#include "Options.h"

#include <memory>

union SDL_Event;

namespace engine
{
class DevOverlay;
class Engine;
class GlWindow;
class RenderSystem;
} // namespace engine

namespace app
{

class ScriptRunner;

/// The game in a window: a real clock at up to 60 frames per second, sound, SDL events turned into
/// the engine's application events, and quit through the game's own save. Without a display it
/// draws offscreen, so `--frames N --screenshot FILE` works on a machine with no X server. With
/// `--script` it plays the script and steps fixed 1/60 s frames, so that its shots repeat.
class DesktopApp
{
public:
    explicit DesktopApp(const Options& options);
    ~DesktopApp();

    /// The exit code: 0 after a normal quit, 1 when the window, a scene or the screenshot failed.
    int Run();

private:
    /// Reads `--script` and points its screenshot lines at the window; false after printing why.
    bool LoadScript(ScriptRunner& script, engine::RenderSystem& render);
    void PollEvents();
    void HandleWindowEvent(const SDL_Event& event);
    /// Mouse, wheel and touch into the engine's input: the left button is the finger, the right button
    /// drags a finger of its own (pan), the wheel also makes a short two-finger pinch (zoom).
    void HandlePointerEvent(const SDL_Event& event);

    /// Finger ids the mouse plays besides the left-button finger; real touches use 0..999.
    static constexpr int kPanFinger = 1001;
    static constexpr int kPinchFingers = 1002;
    /// Waits out the rest of the frame when presenting does not wait for the display.
    void PaceFrame(uint64_t frameStart);

    const Options& _options;
    std::unique_ptr<engine::Engine> _engine;
    engine::GlWindow* _window = nullptr;
    std::unique_ptr<engine::DevOverlay> _overlay;
    bool _minimised = false;
    double _lastFrameSeconds = 0.0;
};

} // namespace app
