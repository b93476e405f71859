#pragma once

#include "DrawList.h"

#include <memory>

namespace engine
{

class RenderTexture;
class Texture;

/// Draws a frame's draw list. GlRenderer draws with OpenGL; NullRenderer (headless) only counts.
class Renderer
{
public:
    virtual ~Renderer() = default;

    /// Size of the screen in pixels (the window's drawable size).
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;

    virtual void Draw(const DrawList& list) = 0;

    /// Shows the drawn frame (swaps the window's buffers).
    virtual void Present() {}

    /// The frame drawn last and not yet presented, rows from the top; null when there are no pixels.
    virtual std::unique_ptr<Texture> ReadPixels() { return nullptr; }

    /// What a camera last drew into `target`, rows from the top; null when it has not drawn there.
    virtual std::unique_ptr<Texture> ReadTarget(const RenderTexture& /*target*/) { return nullptr; }
};

/// The headless renderer: keeps the counts of what it was asked to draw.
class NullRenderer : public Renderer
{
public:
    NullRenderer(int width = 1280, int height = 720) : _width(width), _height(height) {}

    int GetWidth() const override { return _width; }

    int GetHeight() const override { return _height; }

    void Draw(const DrawList& list) override
    {
        ++frames;
        meshesDrawn = list.meshes.size();
        worldQuadsDrawn = list.world.size();
        uiQuadsDrawn = list.ui.size();
        targetPassesDrawn = list.targets.size();
    }

    int64_t frames = 0;
    size_t meshesDrawn = 0;
    size_t worldQuadsDrawn = 0;
    size_t uiQuadsDrawn = 0;
    size_t targetPassesDrawn = 0;

private:
    int _width;
    int _height;
};

} // namespace engine
