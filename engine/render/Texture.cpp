/*
 * Keeps an image as tightly packed rows of four bytes per pixel, and reads or writes it through
 * the stb libraries, with failures returned as null or false plus an optional message.
 */
#include "Texture.h"

#include <stb_image.h>
#include <stb_image_write.h>

namespace engine
{

Texture::Texture(std::string name, int width, int height, std::vector<uint8_t> pixels)
    : _name(std::move(name))
    , _width(width)
    , _height(height)
    , _pixels(std::move(pixels))
{
    // Forces the buffer to match the size: a 2x2 image needs 16 bytes, so 12 given bytes gain four
    // of 255, an empty vector becomes opaque white, and extra bytes are cut.
    _pixels.resize(static_cast<size_t>(width) * height * 4, 255);
}

void Texture::SetPixels(int width, int height, std::vector<uint8_t> pixels)
{
    _width = width;
    _height = height;
    _pixels = std::move(pixels);
    _pixels.resize(static_cast<size_t>(width) * height * 4, 255);
    // Changes with every replacement, even at equal size, so a copy made earlier can be told from
    // the current pixels.
    ++_version;
}

std::unique_ptr<Texture>
Texture::LoadPng(const std::string& name, const std::filesystem::path& file, std::string* error)
{
    int width = 0;
    int height = 0;
    int channels = 0;
    // The last argument makes stb convert to four channels whatever the file holds; `channels`
    // receives the file's own count.
    stbi_uc* data = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!data)
    {
        if (error)
        {
            *error = file.string() + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "cannot read the image");
        }
        return nullptr;
    }
    // Copied because stb owns its buffer, which must go back through stbi_image_free.
    std::vector<uint8_t> pixels(data, data + static_cast<size_t>(width) * height * 4);
    stbi_image_free(data);
    return std::make_unique<Texture>(name, width, height, std::move(pixels));
}

bool Texture::SavePng(const std::filesystem::path& file, std::string* error) const
{
    if (!stbi_write_png(file.c_str(), _width, _height, 4, _pixels.data(), _width * 4))
    {
        if (error)
        {
            *error = "cannot write " + file.string() + " (is the folder there and writable?)";
        }
        return false;
    }
    return true;
}

} // namespace engine
