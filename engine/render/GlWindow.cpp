/*
 * Opens an SDL window with an OpenGL 3.3 core context and ties SDL's video subsystem to its
 * lifetime. The choice of the offscreen driver is an SDL hint, read when video starts, so it has
 * to be made before a window is created. Creation runs in a fixed order, video, attributes,
 * window, context, and the destructor undoes it in reverse.
 */
#include "GlWindow.h"

#include <SDL.h>

#include <cstdlib>

namespace engine
{

bool GlWindow::HasDisplay()
{
    for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"})
    {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as not set.
        if (value && *value)
        {
            return true;
        }
    }
    return false;
}

bool GlWindow::UseOffscreenWithoutDisplay()
{
    if (HasDisplay())
    {
        return false;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    return true;
}

std::unique_ptr<GlWindow> GlWindow::Create(const WindowOptions& options, std::string* error)
{
    // The SDL error text is copied here, before the half-made window is destroyed on return and
    // its teardown can change it.
    auto fail = [&](const std::string& what) {
        if (error)
        {
            *error = what + ": " + SDL_GetError();
        }
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        return fail("cannot start SDL video (set SDL_VIDEODRIVER=offscreen to run without a display)");
    }
    // SDL applies these attributes when the window and context are created, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    std::unique_ptr<GlWindow> window(new GlWindow());
    window->_window = SDL_CreateWindow(
        options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window->_window)
    {
        return fail("cannot open a window");
    }
    window->_context = SDL_GL_CreateContext(window->_window);
    if (!window->_context)
    {
        return fail("cannot make an OpenGL 3.3 core context");
    }
    SDL_GL_MakeCurrent(window->_window, window->_context);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    return window;
}

// The static is initialised once, so later calls ignore `options` and leave `error` untouched; if
// the first call fails, later ones return null as well.
GlWindow* GlWindow::Shared(const WindowOptions& options, std::string* error)
{
    // Deliberately never destroyed: see the note on the class.
    static GlWindow* shared = Create(options, error).release();
    return shared;
}

GlWindow::~GlWindow()
{
    // Either handle is null when Create stopped halfway, yet video was started and must still be
    // quit.
    if (_context)
    {
        SDL_GL_DeleteContext(_context);
    }
    if (_window)
    {
        SDL_DestroyWindow(_window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int GlWindow::GetWidth() const
{
    int width = 0;
    SDL_GL_GetDrawableSize(_window, &width, nullptr);
    return width;
}

int GlWindow::GetHeight() const
{
    int height = 0;
    SDL_GL_GetDrawableSize(_window, nullptr, &height);
    return height;
}

void GlWindow::SetSize(int width, int height)
{
    SDL_SetWindowSize(_window, width, height);
}

void GlWindow::Swap()
{
    SDL_GL_SwapWindow(_window);
}

std::string GlWindow::GetDriverName() const
{
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

} // namespace engine
