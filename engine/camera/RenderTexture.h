#pragma once

#include "engine/core/Object.h"

#include <string>

namespace engine
{

/// An offscreen picture a camera draws into (portraits, the pose preview, captures). The renderer owns
/// the pixels; this is the description cameras and UI raw images share.
class RenderTexture : public Object
{
public:
    RenderTexture(std::string name, int width, int height, int depthBits = 24);

    const std::string& GetName() const override { return _name; }

    int GetWidth() const { return _width; }

    int GetHeight() const { return _height; }

    int GetDepthBits() const { return _depthBits; }

    /// Sizes below 1 become 1.
    void Resize(int width, int height);

private:
    std::string _name;
    int _width;
    int _height;
    int _depthBits;
};

} // namespace engine
