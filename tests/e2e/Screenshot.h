#pragma once

#include <nlohmann/json.hpp>
#include <stb/stb_image.h>

#include <algorithm>
#include <filesystem>

namespace e2e
{

/// A PNG the game wrote, read back for checks at the screen points of a state dump (pixels from the
/// bottom left, as the dump gives them).
class Screenshot
{
public:
    explicit Screenshot(const std::filesystem::path& file)
        : _pixels(stbi_load(file.c_str(), &_width, &_height, &_channels, 3))
    {}

    ~Screenshot() { stbi_image_free(_pixels); }

    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;

    bool Loaded() const { return _pixels != nullptr; }

    bool OnScreen(const nlohmann::json& point) const
    {
        return point.is_array() && point[0].get<float>() >= 0.0f && point[0].get<float>() < _width &&
               point[1].get<float>() >= 0.0f && point[1].get<float>() < _height;
    }

    /// The pixels within `radius` of `point` that `match(r, g, b)` accepts; -1 when the point is none.
    template <class Match>
    int Around(const nlohmann::json& point, int radius, Match&& match) const
    {
        if (!point.is_array())
        {
            return -1;
        }
        int count = 0;
        const int cx = static_cast<int>(point[0].get<float>());
        const int cy = _height - 1 - static_cast<int>(point[1].get<float>());
        for (int y = std::max(0, cy - radius); y <= std::min(_height - 1, cy + radius); ++y)
        {
            for (int x = std::max(0, cx - radius); x <= std::min(_width - 1, cx + radius); ++x)
            {
                const unsigned char* p = _pixels + (static_cast<size_t>(y) * _width + x) * 3;
                count += match(p[0], p[1], p[2]) ? 1 : 0;
            }
        }
        return count;
    }

private:
    int _width = 0;
    int _height = 0;
    int _channels = 0;
    unsigned char* _pixels = nullptr;
};

} // namespace e2e
