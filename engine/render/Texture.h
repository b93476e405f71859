#pragma once

#include "engine/core/Object.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

/// An RGBA image in memory, rows from the top. Loaded from "textures/<id>.png" or made in code
/// (text, render targets read back, tests). `version` grows when the pixels change, so the renderer
/// knows to upload them again.
class Texture : public Object
{
public:
    Texture(std::string name, int width, int height, std::vector<uint8_t> pixels = {});

    const std::string& GetName() const override { return _name; }

    int GetWidth() const { return _width; }

    int GetHeight() const { return _height; }

    const std::vector<uint8_t>& GetPixels() const { return _pixels; }

    void SetPixels(int width, int height, std::vector<uint8_t> pixels);

    uint64_t GetVersion() const { return _version; }

    /// The RGBA bytes of one pixel (x right, y down).
    const uint8_t* PixelAt(int x, int y) const { return &_pixels[(static_cast<size_t>(y) * _width + x) * 4]; }

    static std::unique_ptr<Texture>
    LoadPng(const std::string& name, const std::filesystem::path& file, std::string* error);
    /// False with `error` when the file cannot be written.
    bool SavePng(const std::filesystem::path& file, std::string* error) const;

private:
    std::string _name;
    int _width;
    int _height;
    std::vector<uint8_t> _pixels;
    uint64_t _version = 1;
};

} // namespace engine
