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

struct RunResult
{
    int exitCode = -1;
    std::string output;
};

RunResult RunBoxgym(const std::string& arguments)
{
    std::string command = std::string(BOXGYM_BINARY) + " " + arguments + " 2>&1";
    RunResult run;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
    {
        run.output.append(buffer, n);
    }
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class HeadlessRunTest : public ::testing::Test
{
protected:
    HeadlessRunTest()
    {
        std::random_device device;
        _dataDir = std::filesystem::temp_directory_path() / ("boxgym-e2e-" + std::to_string(device()));
    }

    ~HeadlessRunTest() override { std::filesystem::remove_all(_dataDir); }

    std::string CommonArguments() const
    {
        return "--headless --assets " + std::string(BOXGYM_ASSETS) + " --data-dir " + _dataDir.string();
    }

    std::filesystem::path _dataDir;
};

TEST_F(HeadlessRunTest, RunsTheFramesAndDumpsTheState)
{
    auto dump = _dataDir / "dump.json";
    std::filesystem::create_directories(_dataDir);
    RunResult run = RunBoxgym(CommonArguments() + " --frames 120 --seed 7 --dump-state " + dump.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(dump);
    nlohmann::json state = nlohmann::json::parse(in);
    EXPECT_EQ(state["frames"], 120);
    EXPECT_EQ(state["framesCounted"], 120);
    EXPECT_EQ(state["errorsLogged"], 0);
    EXPECT_EQ(state["seed"], 7);
}

TEST_F(HeadlessRunTest, GameSecondsFollowTheTimeScale)
{
    RunResult run = RunBoxgym(CommonArguments() + " --game-seconds 2 --time-scale 2 --dump-state -");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    nlohmann::json state = nlohmann::json::parse(run.output);
    EXPECT_EQ(state["frames"], 60);
}

TEST_F(HeadlessRunTest, BadOptionsAndAssetsSayWhatToDo)
{
    struct Case
    {
        std::string arguments;
        int exitCode;
        std::string text;
    };

    for (const Case& bad : {
             Case{"--frames many", 2, "--frames needs a whole number"},
             Case{"--nope", 2, "Unknown option '--nope' (see --help)"},
             Case{"--headless --assets /nonexistent-assets", 1, "check --assets"},
         })
    {
        RunResult run = RunBoxgym(bad.arguments + " --data-dir " + _dataDir.string());
        EXPECT_EQ(run.exitCode, bad.exitCode) << bad.arguments;
        EXPECT_NE(run.output.find(bad.text), std::string::npos) << run.output;
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << "one clear line: " << run.output;
    }
}

} // namespace
