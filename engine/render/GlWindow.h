#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace engine
{

struct WindowOptions
{
    std::string title = "boxgym";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    /// Wait for the display's refresh when presenting (ignored by the offscreen driver).
    bool vsync = true;
};

/// An SDL window with an OpenGL 3.3 core context, current on the calling thread. With SDL's
/// "offscreen" video driver it needs no display, which is how tests and screenshots run.
///
/// NOTE: Mesa's allocations look leaked to LeakSanitizer once SDL unloads it, so processes that run
/// under it keep their window until exit (see GlWindow::Shared) instead of destroying it.
class GlWindow
{
public:
    /// Null with `error` when SDL has no video or no GL 3.3 context can be made.
    static std::unique_ptr<GlWindow> Create(const WindowOptions& options, std::string* error);
    /// The one window kept until the process exits (the game's, or the tests'); made on first use with
    /// `options`, later calls get the same window.
    static GlWindow* Shared(const WindowOptions& options, std::string* error);
    /// Picks the offscreen driver when no video driver is named and there is no display to open.
    /// Returns true when it did.
    static bool UseOffscreenWithoutDisplay();
    /// A video driver is named, or an X11 or Wayland display is set.
    static bool HasDisplay();

    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* GetSdlWindow() const { return _window; }

    void* GetContext() const { return _context; }

    /// The drawable size in pixels.
    int GetWidth() const;
    int GetHeight() const;
    /// Resizes the window (offscreen: the drawable too).
    void SetSize(int width, int height);
    void Swap();
    /// The SDL video driver in use ("x11", "wayland", "offscreen", ...).
    std::string GetDriverName() const;

private:
    GlWindow() = default;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
};

} // namespace engine
