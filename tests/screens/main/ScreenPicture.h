#pragma once

#include "engine/camera/Screen.h"
#include "engine/core/Engine.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/GlWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiSystem.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace game::test
{

/// The screens of `engine` drawn offscreen at 1280 x 720 (the canvases' reference size, so a layout unit
/// is a pixel); null with `error` when no window can be made. The environment variable `keepVariable`,
/// when set, names a file the picture is also written to.
inline std::unique_ptr<engine::Texture>
DrawScreens(engine::Engine& engine, std::string& error, const char* keepVariable = nullptr)
{
    constexpr int kWidth = 1280;
    constexpr int kHeight = 720;
    engine::GlWindow* window =
        engine::GlWindow::Shared({.width = kWidth, .height = kHeight, .resizable = false}, &error);
    if (window == nullptr)
    {
        return nullptr;
    }
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    engine::Screen::SetSize(kWidth, kHeight);
    engine::ui::UiSystem& ui = engine.GetService<engine::ui::UiSystem>();
    const engine::Vector2 screen = ui.GetScreenSize();
    ui.SetScreenSize({kWidth, kHeight});
    engine.RunFrame(1.0 / 60.0);
    engine::RenderSystem& render = engine.GetService<engine::RenderSystem>();
    auto gl = std::make_unique<engine::GlRenderer>(*window);
    engine::GlRenderer* renderer = gl.get();
    render.SetRenderer(std::move(gl));
    renderer->Draw(render.Collect(kWidth, kHeight));
    std::unique_ptr<engine::Texture> picture = renderer->ReadPixels();
    if (const char* keep = keepVariable ? std::getenv(keepVariable) : nullptr)
    {
        render.SaveScreenshot(keep, nullptr);
    }
    render.SetRenderer(nullptr);
    ui.SetScreenSize(screen);
    engine::Screen::SetSize(width, height);
    return picture;
}

/// How many pixels of the rectangle (from the top left) are within 16 of the colour (0xRRGGBB).
inline int CountNear(const engine::Texture& picture, int x0, int y0, int w, int h, uint32_t colour)
{
    int count = 0;
    for (int y = y0; y < y0 + h; ++y)
    {
        for (int x = x0; x < x0 + w; ++x)
        {
            const uint8_t* pixel = picture.PixelAt(x, y);
            bool near = true;
            for (int channel = 0; channel < 3; ++channel)
            {
                const int want = static_cast<int>((colour >> (16 - 8 * channel)) & 255);
                near = near && std::abs(static_cast<int>(pixel[channel]) - want) <= 16;
            }
            count += near ? 1 : 0;
        }
    }
    return count;
}

} // namespace game::test
