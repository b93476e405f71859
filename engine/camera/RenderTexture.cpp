/*
 * Holds the name, size and depth bits of an offscreen picture, with both sides kept at 1 or more.
 */
#include "RenderTexture.h"

#include <algorithm>

namespace engine
{

RenderTexture::RenderTexture(std::string name, int width, int height, int depthBits)
    : _name(std::move(name))
    , _width(std::max(1, width))
    , _height(std::max(1, height))
    , _depthBits(depthBits)
{}

void RenderTexture::Resize(int width, int height)
{
    _width = std::max(1, width);
    _height = std::max(1, height);
}

} // namespace engine
