#pragma once

#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace e2e
{

/// Runs a shell command, collecting its output and error text; its exit code, -1 when it did not exit.
inline int RunCommand(const std::string& command, std::string& output)
{
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
    {
        output.append(buffer, n);
    }
    int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// A screenshot read back as RGB rows (y down, as the file stores them).
struct Shot
{
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    explicit Shot(const std::filesystem::path& file)
    {
        int channels = 0;
        unsigned char* data = stbi_load(file.c_str(), &width, &height, &channels, 3);
        if (data != nullptr)
        {
            rgb.assign(data, data + static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
            stbi_image_free(data);
        }
    }

    uint32_t At(int x, int y) const
    {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
        return (uint32_t(rgb[i]) << 16) | (uint32_t(rgb[i + 1]) << 8) | rgb[i + 2];
    }

    /// How many pixels of the rectangle (x, y from the top left) are within 12 of the colour.
    int CountNear(int x0, int y0, int w, int h, uint32_t colour) const
    {
        int count = 0;
        for (int y = y0; y < y0 + h; ++y)
        {
            for (int x = x0; x < x0 + w; ++x)
            {
                const uint32_t c = At(x, y);
                bool near = true;
                for (int shift : {16, 8, 0})
                {
                    near = near && std::abs(int((c >> shift) & 255) - int((colour >> shift) & 255)) <= 12;
                }
                count += near ? 1 : 0;
            }
        }
        return count;
    }

    int DistinctColours(int x0, int y0, int w, int h) const
    {
        std::set<uint32_t> colours;
        for (int y = y0; y < y0 + h; ++y)
        {
            for (int x = x0; x < x0 + w; ++x)
            {
                colours.insert(At(x, y));
            }
        }
        return static_cast<int>(colours.size());
    }
};

struct Area
{
    const char* what;
    int x, y, w, h;
};

/// What a screenshot must show: areas mostly of a colour, and areas holding a text (not flat).
struct ShotExpect
{
    std::filesystem::path file;
    std::vector<std::pair<Area, uint32_t>> colours;
    std::vector<Area> texts;
};

/// Checks each shot (1280 x 720); a failing one is kept in the temporary folder for review.
inline void CheckShots(const std::vector<ShotExpect>& shots, const std::string& output)
{
    for (const ShotExpect& expect : shots)
    {
        Shot shot(expect.file);
        ASSERT_EQ(shot.width, 1280) << expect.file << "\n" << output;
        ASSERT_EQ(shot.height, 720);
        bool failed = false;
        for (const auto& [area, colour] : expect.colours)
        {
            const int near = shot.CountNear(area.x, area.y, area.w, area.h, colour);
            EXPECT_GT(near, area.w * area.h * 8 / 10) << expect.file.filename() << ": " << area.what;
            failed = failed || near <= area.w * area.h * 8 / 10;
        }
        for (const Area& area : expect.texts)
        {
            const int colours = shot.DistinctColours(area.x, area.y, area.w, area.h);
            EXPECT_GT(colours, 3) << expect.file.filename() << ": " << area.what << " is flat";
            failed = failed || colours <= 3;
        }
        if (failed)
        {
            // Kept for review: the temporary folder goes away with the test.
            const std::filesystem::path kept =
                std::filesystem::temp_directory_path() / ("boxgym-failed-" + expect.file.filename().string());
            std::filesystem::copy_file(expect.file, kept, std::filesystem::copy_options::overwrite_existing);
            ADD_FAILURE() << "the failing shot is kept at " << kept;
        }
    }
}

} // namespace e2e
