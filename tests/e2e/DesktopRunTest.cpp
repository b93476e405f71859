/*
 * Starts the real desktop binary through a shell and judges it from outside: exit code, printed
 * text, and the PNG, JPEG, dump and report files it writes. RunDesktop does the launching, and the
 * environment text passed to it decides whether the game finds a display, draws offscreen or has
 * none. Each test works in a temporary folder with a random suffix and removes it at the end, so
 * runs side by side do not meet.
 */
#include "PastTheTutorial.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace
{

// Returns the exit code, or -1 when the shell did not exit normally. `environment` goes in front
// of the command, so it may hold assignments or an `env -u` call. Standard error is merged into
// `output`, which is appended to and never cleared here; a caller that reuses the string clears it
// first.
int RunDesktop(const std::string& arguments, std::string& output, const std::string& environment = "")
{
    std::string command = environment + " " + std::string(BOXGYM_BINARY) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    // Reads until the child closes its end. Draining the pipe before pclose matters: a child that
    // filled it would block while pclose waited for it.
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
    {
        output.append(buffer, n);
    }
    int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// PNG stores its numbers with the highest byte first: 00 00 05 00 is 5 * 256 = 1280. The casts
// come before the shifts so that a high top byte does not overflow a signed int.
uint32_t BigEndian(const unsigned char* bytes)
{
    return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | bytes[3];
}

TEST(DesktopRunTest, DrawsOffscreenAndWritesTheLastFrameAsPng)
{
    std::random_device device;
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("boxgym-desktop-" + std::to_string(device()));
    std::filesystem::create_directories(dir);
    std::filesystem::path shot = dir / "shot.png";
    std::string output;
    const std::string offscreen = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy";
    int code = RunDesktop(
        "--assets " + std::string(BOXGYM_ASSETS) + " --data-dir " + dir.string() + " --frames 12 --screenshot " +
            shot.string(),
        output,
        offscreen);
    ASSERT_EQ(code, 0) << output;
    std::ifstream in(shot, std::ios::binary);
    // Enough of a PNG to reach its size: 8 bytes of signature with the letters PNG at 1 to 3, 4 of
    // chunk length, 4 of chunk type, then the width at 16 and the height at 20.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    ASSERT_TRUE(in) << "no PNG written: " << output;
    EXPECT_EQ(std::string(reinterpret_cast<char*>(header + 1), 3), "PNG");
    EXPECT_EQ(BigEndian(header + 16), 1280u);
    EXPECT_EQ(BigEndian(header + 20), 720u);

    // Without this the first run's text would still be in the string searched below.
    output.clear();
    EXPECT_EQ(
        RunDesktop("--frames 1 --screenshot /no/such/folder/x.png --data-dir " + dir.string(), output, offscreen), 1);
    EXPECT_NE(output.find("cannot write /no/such/folder/x.png"), std::string::npos) << output;
    std::filesystem::remove_all(dir);
}

TEST(DesktopRunTest, TheGymShowsItsPlotsRingAndParkingLotInTheirColours)
{
    std::random_device device;
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("boxgym-gym-shot-" + std::to_string(device()));
    std::filesystem::create_directories(dir);
    e2e::PastTheTutorial(dir);
    // A script makes the run step fixed frames, so the cars and customers stand where they always stand at
    // the shot rather than wherever the machine's speed has taken them.
    std::ofstream(dir / "script.txt") << "wait 1\n";
    std::string output;
    int code = RunDesktop(
        "--assets " + std::string(BOXGYM_ASSETS) + " --data-dir " + dir.string() + " --script " +
            (dir / "script.txt").string() + " --frames 400 --screenshot " + (dir / "shot.png").string() +
            " --dump-state " + (dir / "dump.json").string(),
        output,
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
    ASSERT_EQ(code, 0) << output;
    std::ifstream in(dir / "dump.json");
    const nlohmann::json points = nlohmann::json::parse(in)["gym"]["map"]["screenPoints"];
    std::string error;
    auto shot = engine::Texture::LoadPng("shot", dir / "shot.png", &error);
    ASSERT_NE(shot, nullptr) << error;

    // The authored colours (scripts/maps/gen_maps.py), lit from above as the renderer lights a top face.
    const float lit = engine::FlatLight::Shade({0.0f, 1.0f, 0.0f});
    const std::vector<std::pair<std::string, std::string>> expected{
        {"Plot01", "#E05050"},
        {"Plot02", "#E89038"},
        {"Plot03", "#E0D040"},
        {"Plot04", "#50B060"},
        {"Plot05", "#4080E0"},
        {"Plot06", "#A060D0"},
        {"ring", "#20A0A0"},
        {"parkingLot", "#46586E"},
    };
    for (const auto& [name, hex] : expected)
    {
        ASSERT_TRUE(points.contains(name) && points[name].is_array()) << name;
        const int x = static_cast<int>(points[name][0].get<float>());
        // The dump counts y from the bottom of the screen and the picture counts rows from the
        // top, so in a picture 720 high y 0 is row 719.
        const int y = shot->GetHeight() - 1 - static_cast<int>(points[name][1].get<float>());
        ASSERT_TRUE(x >= 0 && x < shot->GetWidth() && y >= 0 && y < shot->GetHeight()) << name << " is off screen";
        const uint8_t* pixel = shot->PixelAt(x, y);
        for (int channel = 0; channel < 3; ++channel)
        {
            // `hex` is "#RRGGBB", so a channel's two digits start at 1, 3 or 5. For "#E05050"
            // channel 0 reads E0, 224, which is then scaled by the light; 10 steps either way are
            // allowed.
            const int authored = std::stoi(hex.substr(1 + 2 * channel, 2), nullptr, 16);
            EXPECT_NEAR(pixel[channel], authored * lit, 10.0)
                << name << " channel " << channel << " at " << x << "," << y;
        }
    }
    std::filesystem::remove_all(dir);
}

TEST(DesktopRunTest, WithoutADisplayItSaysSoAndRunsHeadless)
{
    std::random_device device;
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("boxgym-nodisplay-" + std::to_string(device()));
    std::string output;
    // Removing all three variables leaves SDL no display to find. No screenshot is asked for, so
    // the game falls back to headless and still exits with 0.
    int code = RunDesktop(
        "--assets " + std::string(BOXGYM_ASSETS) + " --data-dir " + dir.string() + " --frames 30",
        output,
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(code, 0) << output;
    EXPECT_NE(output.find("no display to open a window on"), std::string::npos) << output;
    std::filesystem::remove_all(dir);
}

TEST(DesktopRunTest, AnExceptionReportCarriesAJpegOfTheScreen)
{
    std::random_device device;
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("boxgym-shotreport-" + std::to_string(device()));
    // The scene file is changed below, so the test works on its own copy of the assets.
    const auto assets = dir / "assets";
    std::filesystem::create_directories(dir);
    std::filesystem::copy(BOXGYM_ASSETS, assets, std::filesystem::copy_options::recursive);
    // A template module told to attach a logic that is none throws when it wakes.
    nlohmann::json service;
    // The temporary stream closes at the end of this statement, before the same file is opened
    // again for writing.
    std::ifstream(assets / "scenes" / "Service.json") >> service;
    service["nodes"].push_back(nlohmann::json::parse(R"({"name": "Broken", "components": [{"type": "PrefabModule",
        "fields": {"script": {"autoAttach": true, "classType": {"fullTypeName": "Rotater"}}}}]})"));
    std::ofstream(assets / "scenes" / "Service.json") << service.dump(2);
    std::string output;
    const int code = RunDesktop(
        "--assets " + assets.string() + " --data-dir " + (dir / "data").string() + " --frames 30",
        output,
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
    // The exception is reported but does not end the run, so the exit code stays 0.
    EXPECT_EQ(code, 0) << output;
    // The data folder is new, so the first report gets number 1.
    const auto report = dir / "data" / "reports" / "report-0001";
    std::ifstream content(report / "content.txt");
    std::stringstream contentText;
    contentText << content.rdbuf();
    EXPECT_NE(contentText.str().find("[Exception]: \nAwake of a component on 'Broken' threw"), std::string::npos)
        << contentText.str() << output;
    std::ifstream shot(report / "screenshot.jpg", std::ios::binary);
    unsigned char magic[3] = {};
    shot.read(reinterpret_cast<char*>(magic), 3);
    // Fails both when the file is missing and when it is shorter than the three bytes FF D8 FF
    // that open a JPEG.
    ASSERT_TRUE(shot) << "no screenshot part";
    EXPECT_EQ(magic[0], 0xFF);
    EXPECT_EQ(magic[1], 0xD8);
    EXPECT_EQ(magic[2], 0xFF);
    std::filesystem::remove_all(dir);
}

TEST(DesktopRunTest, AScreenshotWithoutADisplayIsDrawnOffscreen)
{
    std::random_device device;
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("boxgym-noshot-" + std::to_string(device()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path shot = dir / "shot.png";
    const std::string noDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy";
    std::string output;
    // The same lack of a display as in the headless test, but the screenshot needs a drawn frame,
    // so the game draws offscreen instead of going headless.
    int code = RunDesktop(
        "--assets " + std::string(BOXGYM_ASSETS) + " --data-dir " + dir.string() + " --frames 5 --screenshot " +
            shot.string(),
        output,
        noDisplay);
    EXPECT_EQ(code, 0) << output;
    EXPECT_TRUE(std::filesystem::exists(shot)) << output;

    output.clear();
    // Asking for headless and a screenshot together is refused with code 2, unlike the 1 for a
    // picture that cannot be written.
    code = RunDesktop("--headless --frames 5 --screenshot " + shot.string() + " --data-dir " + dir.string(), output);
    EXPECT_EQ(code, 2);
    EXPECT_NE(output.find("--screenshot needs the drawn game; leave out --headless"), std::string::npos) << output;
    std::filesystem::remove_all(dir);
}

} // namespace
