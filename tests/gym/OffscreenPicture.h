#pragma once

#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/GlWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace game::test
{

/// One offscreen picture of a test world through an orthographic main camera, with the screen sized to
/// the picture while it lives (restored afterwards). Make it after the world (it needs the engine) and
/// before the world draws anything.
///
///     ParkingWorld world;
///     OffscreenPicture shot(480, 320);
///     ASSERT_TRUE(shot.Ready()) << shot.error;
///     shot.PlaceCamera(world.engine, {40, 45, 0}, lookAt, 4.0f);
///     shot.Take(world.engine, "KEEP_PICTURE");          // the environment variable names a file to keep
///     EXPECT_GT(shot.CountAround(shot.Project(point), 3, match), 4);
class OffscreenPicture
{
public:
    OffscreenPicture(int width, int height)
        : width(width)
        , height(height)
        , _window(engine::GlWindow::Shared({.width = width, .height = height, .resizable = false}, &error))
    {
        engine::Screen::SetSize(width, height);
    }

    ~OffscreenPicture() { engine::Screen::SetSize(_screenWidth, _screenHeight); }

    OffscreenPicture(const OffscreenPicture&) = delete;
    OffscreenPicture& operator=(const OffscreenPicture&) = delete;

    bool Ready() const { return _window != nullptr; }

    /// A camera tagged "MainCamera" 30 m back from `lookAt` along its view.
    void PlaceCamera(engine::Engine& engine, engine::Vector3 eulerDegrees, engine::Vector3 lookAt, float size)
    {
        engine::Node& node = engine.GetScenes().GetActiveScene().CreateNode("MainCamera");
        node.SetTag("MainCamera");
        node.SetEulerAngles(eulerDegrees);
        node.SetPosition(lookAt - node.Forward() * 30.0f);
        auto& camera = node.AddComponent<engine::Camera>();
        camera.orthographic = true;
        camera.orthographicSize = size;
    }

    /// Draws the world once; false when nothing could be read back.
    bool Take(engine::Engine& engine, const char* keepVariable)
    {
        engine::RenderSystem& render = engine.GetService<engine::RenderSystem>();
        auto gl = std::make_unique<engine::GlRenderer>(*_window);
        engine::GlRenderer* renderer = gl.get();
        render.SetRenderer(std::move(gl));
        _list = render.Collect(width, height);
        renderer->Draw(_list);
        picture = renderer->ReadPixels();
        if (const char* keep = std::getenv(keepVariable))
        {
            render.SaveScreenshot(keep, nullptr);
        }
        render.SetRenderer(nullptr);
        return picture != nullptr;
    }

    /// Where a world point lands in the picture (pixels from the top left).
    glm::ivec2 Project(engine::Vector3 point) const
    {
        engine::Vector4 clip = _list.view.projection * _list.view.view * engine::Vector4(point, 1.0f);
        engine::Vector3 ndc = engine::Vector3(clip) / clip.w;
        return glm::ivec2(
            static_cast<int>(std::floor((ndc.x + 1.0f) * 0.5f * width)),
            static_cast<int>(std::floor((1.0f - ndc.y) * 0.5f * height)));
    }

    /// The pixels in the square of `radius` around `at` that `match(r, g, b)` accepts.
    template <class Match>
    int CountAround(glm::ivec2 at, int radius, Match&& match) const
    {
        int count = 0;
        for (int y = std::max(0, at.y - radius); y <= std::min(height - 1, at.y + radius); ++y)
        {
            for (int x = std::max(0, at.x - radius); x <= std::min(width - 1, at.x + radius); ++x)
            {
                const uint8_t* pixel = picture->PixelAt(x, y);
                count += match(pixel[0], pixel[1], pixel[2]) ? 1 : 0;
            }
        }
        return count;
    }

    const int width;
    const int height;
    std::string error;
    std::unique_ptr<engine::Texture> picture;

private:
    int _screenWidth = engine::Screen::Width();
    int _screenHeight = engine::Screen::Height();
    engine::GlWindow* _window = nullptr;
    engine::DrawList _list;
};

} // namespace game::test
