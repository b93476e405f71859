/*
 * Plays the game in an SDL window. Run builds the window, engine, renderer and overlay in that
 * order, loads the first scene, then repeats event polling, a script step if there is one, one
 * engine frame and pacing, until a quit, a limit, the script's end or an error. PollEvents offers
 * each event to the overlay first and turns what is left into engine input, pause, focus and quit
 * calls. After a normal end come the screenshot, the save, the quit event and the state dump, in
 * that order, and their failures decide the exit code.
 */
#include "DesktopApp.h"

#include "GameSetup.h"
#include "ScriptRunner.h"
#include "devtools/DevTools.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/DevOverlay.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/GlWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/sdk/DebugPanel.h"
#include "engine/sdk/SdkServices.h"
#include "engine/ui/UiSystem.h"
#include "framework/DiscordLogger.h"

#include <SDL.h>
#include <stb_image_write.h>

#include <cstdio>
#include <string_view>

namespace app
{

namespace
{

// Used by PaceFrame when the engine's target rate is zero or negative.
constexpr int kDefaultFrameRate = 60;
constexpr double kScriptFrameSeconds = 1.0 / 60.0;
constexpr int kReportJpegQuality = 80;

// The error reporter's screenshot: the current state drawn again and read back, as JPEG bytes.
std::string CaptureJpeg(engine::RenderSystem& render)
{
    // With no renderer, or when no pixels can be read back, the caller gets an empty string
    // instead of an image.
    engine::Renderer* renderer = render.GetRenderer();
    if (renderer == nullptr)
    {
        return {};
    }
    renderer->Draw(render.Collect(renderer->GetWidth(), renderer->GetHeight()));
    const std::unique_ptr<engine::Texture> pixels = renderer->ReadPixels();
    if (!pixels)
    {
        return {};
    }
    std::string jpeg;
    // stb delivers the encoded file in pieces, so the callback appends each one to the string. The
    // 4 is the number of channels per pixel; JPEG drops the alpha.
    stbi_write_jpg_to_func(
        [](void* target, void* data, int size) {
            static_cast<std::string*>(target)->append(static_cast<char*>(data), size);
        },
        &jpeg,
        pixels->GetWidth(),
        pixels->GetHeight(),
        4,
        pixels->GetPixels().data(),
        kReportJpegQuality);
    return jpeg;
}

} // namespace

// The options are held by reference, so the caller's object must outlive this app.
DesktopApp::DesktopApp(const Options& options) : _options(options) {}

DesktopApp::~DesktopApp()
{
    // The engine's renderer and the overlay need the window's context, which outlives them (see Run).
    _overlay.reset();
    // The renderer's overlay callback dereferences `_overlay`, so nothing may draw between these
    // two resets.
    _engine.reset();
}

int DesktopApp::Run()
{
    // Asked before the window is created; the answer later decides the log line and whether links
    // may launch.
    bool offscreen = engine::GlWindow::UseOffscreenWithoutDisplay();
    std::string error;
    // Kept until the process exits: Mesa's memory looks leaked to LeakSanitizer once SDL unloads it.
    _window = engine::GlWindow::Shared({.title = "boxgym"}, &error);
    if (!_window)
    {
        std::fprintf(stderr, "boxgym: %s\n", error.c_str());
        return 1;
    }
    _engine = std::make_unique<engine::Engine>(engine::EngineOptions{
        .assetsDir = _options.assetsDir, .dataDir = _options.dataDir, .seed = _options.seed, .headless = false});
    engine::Engine& engine = *_engine;
    if (offscreen)
    {
        engine::Log::Info("No display: drawing offscreen");
    }
    GameSetup::RegisterTypes(engine);
    // Links reach the system's browser only from a played window; drawn-offscreen and scripted runs
    // (tests, shots) record them.
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    // The variable also covers a run whose environment names the offscreen driver itself. Only
    // that exact name counts.
    const bool drawnOffscreen = offscreen || (driver != nullptr && std::string_view(driver) == "offscreen");
    engine.GetService<engine::SdkServices>().GetLocalLinks().SetLaunching(!drawnOffscreen && _options.script.empty());
    // Has to come before the IsEnabled check below, which decides whether the overlay gets the
    // debug panel.
    GameSetup::SetUpDevTools(engine, _options);
    engine.GetService<engine::AudioSystem>().OpenDevice();
    auto renderer = std::make_unique<engine::GlRenderer>(*_window);
    _overlay = std::make_unique<engine::DevOverlay>(*_window);
    if (engine.GetService<game::DevTools>().IsEnabled())
    {
        _overlay->SetDebugPanel(&engine.GetService<engine::DebugPanel>());
    }
    // The callback reads `_lastFrameSeconds` when it draws, not now, so the overlay shows the
    // current frame's time.
    renderer->overlays.push_back([this] { _overlay->Draw(_lastFrameSeconds); });
    engine::RenderSystem& render = engine.GetService<engine::RenderSystem>();
    // Ownership passes to the render system here and `renderer` is null afterwards, so the overlay
    // callback had to be added first.
    render.SetRenderer(std::move(renderer));
    game::DiscordLogger::screenCapture = [&render] { return CaptureJpeg(render); };

    // The capture holds the renderer, which goes with the engine: forget it on every way out.
    struct ForgetCapture
    {
        // Runs as Run returns, which is before the destructor frees the engine and the render
        // system the capture refers to.
        ~ForgetCapture() { game::DiscordLogger::screenCapture = nullptr; }
    } forgetCapture;

    engine.GetTime().SetTimeScale(_options.timeScale);
    if (!GameSetup::LoadFirstScene(engine, _options.scene))
    {
        return 1;
    }

    StartupWatch watch;
    ScriptRunner script;
    if (!LoadScript(script, render))
    {
        return 2;
    }
    script.state = [&](std::string_view part) { return GameSetup::StateDump(_options, engine, watch, part); };
    // Taken after the scene has loaded, so the loading time does not count as part of the first
    // frame.
    uint64_t last = SDL_GetPerformanceCounter();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!engine.IsQuitRequested())
    {
        // Both limits are tested before a frame runs, so a limit that is already reached runs no
        // further frame.
        if (_options.frames && engine.GetTime().FrameCount() >= *_options.frames)
        {
            break;
        }
        // Adding 1/60 s steps can end a hair below a limit such as 1.0. The small slack stops the
        // run there instead of playing one frame too many.
        if (_options.gameSeconds && engine.GetTime().GameTime() >= *_options.gameSeconds - 1e-9)
        {
            break;
        }
        uint64_t frameStart = SDL_GetPerformanceCounter();
        PollEvents();
        // The canvases lay out, and cameras aim, on the window's drawable size.
        engine.GetService<engine::ui::UiSystem>().SetScreenSize(
            {static_cast<float>(_window->GetWidth()), static_cast<float>(_window->GetHeight())});
        engine::Screen::SetSize(_window->GetWidth(), _window->GetHeight());
        // Measured from one frame's start to the next, so it includes the previous frame's pacing
        // wait. It is set before RunFrame because the overlay callback reads it.
        _lastFrameSeconds = static_cast<double>(frameStart - last) / ticksPerSecond;
        last = frameStart;
        // The script steps ahead of the engine, so what it does is in place when this frame runs.
        // A failed step leaves at once, without the save or the quit event below.
        if (!_options.script.empty() && !script.Advance(engine, error))
        {
            std::fprintf(stderr, "boxgym: %s\n", error.c_str());
            return 1;
        }
        if (script.IsEnded())
        {
            break;
        }
        // A scripted run steps fixed frames, so that its screenshots repeat.
        engine.RunFrame(_options.script.empty() ? _lastFrameSeconds : kScriptFrameSeconds);
        watch.Observe(engine);
        if (!engine.GetScenes().LastError().empty())
        {
            std::fprintf(stderr, "boxgym: %s\n", engine.GetScenes().LastError().c_str());
            return 1;
        }
        // Scripted runs skip the wait, as their game time comes from the fixed step and not from
        // the clock.
        if (_options.script.empty())
        {
            PaceFrame(frameStart);
        }
    }

    script.ReportUnfinished();
    int exitCode = 0;
    // Taken before the save and the quit event, so that neither can change what the picture shows.
    if (!_options.screenshot.empty() && !render.SaveScreenshot(_options.screenshot, &error))
    {
        std::fprintf(stderr, "boxgym: %s\n", error.c_str());
        exitCode = 1;
    }
    // Code 3 stands for a failed save alone: an earlier screenshot failure keeps its 1, and a
    // failed dump below turns 3 into 1.
    if (!GameSetup::SaveOnExit() && exitCode == 0)
    {
        exitCode = 3;
    }
    // Raised before the dump is written, so the dump includes whatever the quit handlers change.
    engine.RaiseQuit();
    if (!_options.dumpState.empty() && !GameSetup::WriteDump(_options, engine, watch))
    {
        exitCode = 1;
    }
    return exitCode;
}

bool DesktopApp::LoadScript(ScriptRunner& script, engine::RenderSystem& render)
{
    // Having no script counts as success; Run tests the same option before it advances the script.
    if (_options.script.empty())
    {
        return true;
    }
    std::string error;
    if (!script.Load(_options.script, error))
    {
        std::fprintf(stderr, "boxgym: %s\n", error.c_str());
        return false;
    }
    script.screenshot = [&render](const std::filesystem::path& file, std::string& why) {
        return render.SaveScreenshot(file, &why);
    };
    return true;
}

void DesktopApp::PollEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
        // An event the overlay reports as handled stops here and does not reach the game.
        if (_overlay && _overlay->ProcessEvent(event))
        {
            continue;
        }
        switch (event.type)
        {
        case SDL_QUIT:
            // This only records the request. The frame under way still runs, and Run's loop sees
            // the request on its next turn.
            _engine->RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event);
            break;
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            HandlePointerEvent(event);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Held keys repeat in SDL; the game sees one press and one release.
            if (!event.key.repeat)
            {
                _engine->GetService<engine::InputSystem>().InjectKey(
                    engine::KeyCodeFromSdl(event.key.keysym.sym), event.type == SDL_KEYDOWN);
            }
            break;
        default:
            break;
        }
    }
}

void DesktopApp::HandleWindowEvent(const SDL_Event& event)
{
    switch (event.window.event)
    {
    case SDL_WINDOWEVENT_MINIMIZED:
        // The flag pairs the calls: repeated minimise events raise one pause, and the matching
        // resume needs that pause first.
        if (!_minimised)
        {
            _minimised = true;
            _engine->RaisePause(true);
        }
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        // SHOWN can also arrive for a window that was never minimised, for example when it first
        // opens; the flag keeps that from raising a resume.
        if (_minimised)
        {
            _minimised = false;
            _engine->RaisePause(false);
        }
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        _engine->RaiseFocus(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        _engine->RaiseFocus(false);
        break;
    default:
        break;
    }
}

void DesktopApp::HandlePointerEvent(const SDL_Event& event)
{
    engine::InputSystem& input = _engine->GetService<engine::InputSystem>();
    int windowWidth = 1;
    int windowHeight = 1;
    SDL_GetWindowSize(_window->GetSdlWindow(), &windowWidth, &windowHeight);
    float width = static_cast<float>(_window->GetWidth());
    float height = static_cast<float>(_window->GetHeight());
    // Window points, y down, to drawable pixels from the lower-left corner.
    auto toScreen = [&](int x, int y) {
        // The two sizes differ on high-density displays. With an 800x600 window and a 1600x1200
        // drawable, point (200, 150) becomes x = 200 * 1600 / 800 = 400 and y = 1200 - 150 * 1200
        // / 600 = 900.
        return engine::Vector2(
            static_cast<float>(x) * width / static_cast<float>(windowWidth),
            height - static_cast<float>(y) * height / static_cast<float>(windowHeight));
    };
    switch (event.type)
    {
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID)
        {
            break; // touches arrive as fingers too
        }
        input.InjectMouseMove(toScreen(event.motion.x, event.motion.y));
        // The pan finger moves only while the right button is held, which lies between the touch
        // down and touch up sent for that button below.
        if (event.motion.state & SDL_BUTTON_RMASK)
        {
            input.InjectTouchMove(kPanFinger, toScreen(event.motion.x, event.motion.y));
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        if (event.button.which == SDL_TOUCH_MOUSEID)
        {
            break;
        }
        bool down = event.type == SDL_MOUSEBUTTONDOWN;
        // Left is 0 and right is 1; the middle button and any side buttons all become 2.
        int button = event.button.button == SDL_BUTTON_LEFT ? 0 : event.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
        // The position goes in before the button, so the press or release happens where this event
        // took place and not at the last motion.
        input.InjectMouseMove(toScreen(event.button.x, event.button.y));
        input.InjectMouseButton(button, down);
        // The right button drags one finger of its own: the gym camera's pan.
        if (button == 1 && down)
        {
            input.InjectTouchDown(kPanFinger, toScreen(event.button.x, event.button.y));
        }
        else if (button == 1)
        {
            input.InjectTouchUp(kPanFinger);
        }
        break;
    }
    case SDL_MOUSEWHEEL:
    {
        input.InjectScroll({static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)});
        // A short two-finger pinch around the pointer, so zoom code written for fingers works.
        int x = 0;
        int y = 0;
        SDL_GetMouseState(&x, &y);
        engine::Vector2 center = toScreen(x, y);
        float from = 60.0f;
        // Each finger starts 60 pixels from the centre, 120 apart. A wheel step up moves them to
        // 75, so 150 apart; a step down moves them to 48, so 96 apart.
        float to = from * (event.wheel.y > 0 ? 1.25f : 0.8f);
        // Both fingers go down before either moves, so the moves belong to a two-finger gesture.
        // The whole pinch is injected within this one event.
        input.InjectTouchDown(kPinchFingers, center - engine::Vector2(from, 0.0f));
        input.InjectTouchDown(kPinchFingers + 1, center + engine::Vector2(from, 0.0f));
        input.InjectTouchMove(kPinchFingers, center - engine::Vector2(to, 0.0f));
        input.InjectTouchMove(kPinchFingers + 1, center + engine::Vector2(to, 0.0f));
        input.InjectTouchUp(kPinchFingers);
        input.InjectTouchUp(kPinchFingers + 1);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    {
        // SDL gives finger positions as fractions of the window with y down. On a 1600x1200
        // drawable, (0.25, 0.25) becomes (400, 900).
        engine::Vector2 at{event.tfinger.x * width, (1.0f - event.tfinger.y) * height};
        // The remainder keeps real touches clear of the ids the mouse plays, which start at 1001;
        // id 12003 becomes finger 3.
        int finger = static_cast<int>(event.tfinger.fingerId % 1000);
        if (event.type == SDL_FINGERDOWN)
        {
            input.InjectTouchDown(finger, at);
        }
        else if (event.type == SDL_FINGERMOTION)
        {
            input.InjectTouchMove(finger, at);
        }
        else
        {
            input.InjectTouchUp(finger);
        }
        break;
    }
    default:
        break;
    }
}

void DesktopApp::PaceFrame(uint64_t frameStart)
{
    int rate = _engine->GetTargetFrameRate() > 0 ? _engine->GetTargetFrameRate() : kDefaultFrameRate;
    double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                     static_cast<double>(SDL_GetPerformanceFrequency());
    // At 60 frames per second a frame has 16.67 ms. After 5 ms of work 11.67 ms are left, and the
    // cast below rounds that down to an 11 ms delay.
    double left = 1.0 / rate - elapsed;
    // Skips waits of a millisecond or less, and also keeps a late frame's negative remainder from
    // being cast to an unsigned delay.
    if (left > 0.001)
    {
        SDL_Delay(static_cast<Uint32>(left * 1000.0));
    }
}

} // namespace app
