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

int RunDesktop(const std::string& arguments, std::string& output, const std::string& environment = "")
{
    std::string command = environment + " " + std::string(BOXGYM_BINARY) + " " + arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
    {
        output.append(buffer, n);
    }
    int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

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
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    ASSERT_TRUE(in) << "no PNG written: " << output;
    EXPECT_EQ(std::string(reinterpret_cast<char*>(header + 1), 3), "PNG");
    EXPECT_EQ(BigEndian(header + 16), 1280u);
    EXPECT_EQ(BigEndian(header + 20), 720u);

    output.clear();
    EXPECT_EQ(
        RunDesktop("--frames 1 --screenshot /no/such/folder/x.png --data-dir " + dir.string(), output, offscreen), 1);
    EXPECT_NE(output.find("cannot write /no/such/folder/x.png"), std::string::npos) << output;
    std::filesystem::remove_all(dir);
}

TEST(DesktopRunTest, WithoutADisplayItSaysSoAndRunsHeadless)
{
    std::random_device device;
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("boxgym-nodisplay-" + std::to_string(device()));
    std::string output;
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
    const auto assets = dir / "assets";
    std::filesystem::create_directories(dir);
    std::filesystem::copy(BOXGYM_ASSETS, assets, std::filesystem::copy_options::recursive);
    // A template module told to attach a logic that is none throws when it wakes.
    nlohmann::json service;
    std::ifstream(assets / "scenes" / "Service.json") >> service;
    service["nodes"].push_back(nlohmann::json::parse(R"({"name": "Broken", "components": [{"type": "PrefabModule",
        "fields": {"script": {"autoAttach": true, "classType": {"fullTypeName": "Rotater"}}}}]})"));
    std::ofstream(assets / "scenes" / "Service.json") << service.dump(2);
    std::string output;
    const int code = RunDesktop(
        "--assets " + assets.string() + " --data-dir " + (dir / "data").string() + " --frames 30",
        output,
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(code, 0) << output;
    const auto report = dir / "data" / "reports" / "report-0001";
    std::ifstream content(report / "content.txt");
    std::stringstream contentText;
    contentText << content.rdbuf();
    EXPECT_NE(contentText.str().find("[Exception]: \nAwake of a component on 'Broken' threw"), std::string::npos)
        << contentText.str() << output;
    std::ifstream shot(report / "screenshot.jpg", std::ios::binary);
    unsigned char magic[3] = {};
    shot.read(reinterpret_cast<char*>(magic), 3);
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
    int code = RunDesktop(
        "--assets " + std::string(BOXGYM_ASSETS) + " --data-dir " + dir.string() + " --frames 5 --screenshot " +
            shot.string(),
        output,
        noDisplay);
    EXPECT_EQ(code, 0) << output;
    EXPECT_TRUE(std::filesystem::exists(shot)) << output;

    output.clear();
    code = RunDesktop("--headless --frames 5 --screenshot " + shot.string() + " --data-dir " + dir.string(), output);
    EXPECT_EQ(code, 2);
    EXPECT_NE(output.find("--screenshot needs the drawn game; leave out --headless"), std::string::npos) << output;
    std::filesystem::remove_all(dir);
}

} // namespace
