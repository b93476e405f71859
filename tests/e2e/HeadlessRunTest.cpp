/*
 * Runs the boxgym binary as a child process and checks what it leaves behind: its exit code, its
 * output, the state dump, its saves and its reports. Each test gets its own data directory, fills
 * it with a save, a script or altered assets where it needs them, then starts the game through
 * RunAndDump or RunBoxgym. Runs within one test share that directory, so a later run starts from
 * what an earlier one saved. Files must be in place before the game starts, and the exit code is
 * mostly asserted first, so that a failed run shows its log instead of a puzzling JSON mismatch.
 */
#include "GameRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/mount.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace
{

struct RunResult
{
    // Stays -1 unless the process exits by itself, so a run killed by a signal can't pass for any
    // real exit code.
    int exitCode = -1;
    std::string output;
};

// The arguments are pasted into a shell command, so one string can carry several options. Standard
// error is folded into standard output, which lets the tests search log lines and error messages
// in a single text.
RunResult RunBoxgym(const std::string& arguments)
{
    std::string command = std::string(BOXGYM_BINARY) + " " + arguments + " 2>&1";
    RunResult run;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    // A read of 0 bytes ends the loop. The pipe is drained before pclose, since closing it early
    // could cut off a game that is still writing.
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
    {
        run.output.append(buffer, n);
    }
    // pclose waits for the child and returns a wait status, not the exit code itself: the
    // WIFEXITED and WEXITSTATUS macros have to unpack it.
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// GoogleTest builds a new fixture object for each test, so no test sees another's saves.
class HeadlessRunTest : public ::testing::Test
{
protected:
    HeadlessRunTest()
    {
        std::random_device device;
        // The random suffix keeps test processes running at the same time apart. The directory is
        // named here but not created; a test that writes into it first has to create it.
        _dataDir = std::filesystem::temp_directory_path() / ("boxgym-e2e-" + std::to_string(device()));
    }

    // Takes the saves, scripts, dumps and copied assets with it. A directory that was never
    // created is no error for remove_all.
    ~HeadlessRunTest() override { std::filesystem::remove_all(_dataDir); }

    // More than a string builder: PastTheTutorial is applied to the data directory on each call,
    // just before the run. A test that supplies its own save therefore puts it there before asking
    // for the arguments.
    std::string CommonArguments() const
    {
        e2e::PastTheTutorial(_dataDir);
        return "--headless --assets " + std::string(BOXGYM_ASSETS) + " --data-dir " + _dataDir.string();
    }

    /// Runs with --dump-state to a file and reads it back (the log shares the terminal).
    nlohmann::json RunAndDump(const std::string& arguments, RunResult& run) const
    {
        std::filesystem::create_directories(_dataDir);
        auto dump = _dataDir / "dump.json";
        run = RunBoxgym(CommonArguments() + " " + arguments + " --dump-state " + dump.string());
        std::ifstream in(dump);
        // With no dump file the result is a null JSON value rather than a parse exception, so a
        // test can still report the exit code and output.
        return in ? nlohmann::json::parse(in) : nlohmann::json();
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
    EXPECT_EQ(state["errorsLogged"], 0);
    EXPECT_EQ(state["seed"], 7);
}

TEST_F(HeadlessRunTest, ANewPlayerIsSavedAndTheNextRunIsItsSecondSession)
{
    // Both passes use the same data directory, so the second can reach session 2 only by reading
    // the save that the first wrote.
    for (int session : {1, 2})
    {
        RunResult run;
        nlohmann::json state = RunAndDump("--game-seconds 8", run);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(state["isReady"], true) << run.output;
        EXPECT_EQ(state["rootStage"], 19);
        EXPECT_EQ(state["session"], session);
        EXPECT_EQ(state["errorsLogged"], 0);
        EXPECT_GT(state["startup"]["framesToReady"].get<int>(), 0);
        std::ifstream save(_dataDir / "Zeqo" / "UserInfo.dat");
        ASSERT_TRUE(save) << "no save file after session " << session;
        EXPECT_EQ(nlohmann::json::parse(save)["session"], session);
    }
}

TEST_F(HeadlessRunTest, AnOlderSaveIsMigratedAndWrittenAsTheCurrentLayout)
{
    std::filesystem::create_directories(_dataDir / "Zeqo");
    // The fixture takes the place of the player's save before the game starts; the checks below
    // read the same path again after the run.
    std::filesystem::copy_file(BOXGYM_FIXTURES "/UserInfo-layout2.dat", _dataDir / "Zeqo" / "UserInfo.dat");
    RunResult run;
    RunAndDump("--game-seconds 8", run);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(_dataDir / "Zeqo" / "UserInfo.dat");
    nlohmann::json save = nlohmann::json::parse(in);
    EXPECT_EQ(save["SAVE_VERSION"], 11);
    // The old save ended at session 9, so this run counts as the tenth: migration keeps the
    // counter instead of starting a new player.
    EXPECT_EQ(save["session"], 10);
    EXPECT_EQ(save["diamond"], 30) << "the layout-4 step grants the starting diamonds";
    EXPECT_EQ(save["currentStudioStay"], 1);
    EXPECT_EQ(save["deptManagerInfo"]["arrDeptData"].size(), 6u);
}

TEST_F(HeadlessRunTest, AScriptPlaysInputAndBusCommandsInOrder)
{
    std::filesystem::create_directories(_dataDir);
    const auto script = _dataDir / "script.txt";
    // The stream is a temporary, closed at the end of this statement, so the whole script is on
    // disk before the game opens it. Its waits add up to 6.5 seconds, which leaves time within the
    // 8 of the run for the last command.
    std::ofstream(script) << "# wait for the game scene, then give diamonds twice\n"
                             "wait 6\n"
                             "tapnode GameRoot/DirectionMap/Top\n"
                             "command changeUserDiamond 5\n"
                             "wait 0.5\n"
                             "command changeUserDiamond 7\n";
    RunResult run;
    nlohmann::json state = RunAndDump("--game-seconds 8 --script " + script.string(), run);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(state["diamonds"], 30 + 5 + 7) << "a new player starts with 30";

    std::ofstream(script) << "wait 1\nhop 3\n";
    run = RunBoxgym(CommonArguments() + " --script " + script.string());
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("script.txt:2: "), std::string::npos) << run.output;
}

TEST_F(HeadlessRunTest, AScriptWaitsOnTheDumpPassesWholeNumbersAsTheCommandReadsThemAndEndsWhereItSays)
{
    std::filesystem::create_directories(_dataDir);
    const auto script = _dataDir / "script.txt";
    // changeUserMoney reads a decimal, focusVCameraDept a whole number: both take the script's "-10" / "-1".
    std::ofstream(script) << "until /isReady = true\n"
                             "command changeUserMoney -10\n"
                             "command focusVCameraDept -1\n"
                             "until /frames > 400 | tap 640 360\n"
                             "end\n"
                             "command changeUserDiamond 5\n";
    RunResult run;
    // The 3000 frames are only a ceiling: the script's own "end" should stop the run long before.
    nlohmann::json state = RunAndDump("--frames 3000 --script " + script.string(), run);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(state["errorsLogged"], 0) << run.output;
    EXPECT_EQ(run.output.find("Exception when executing"), std::string::npos) << run.output;
    EXPECT_EQ(e2e::ScriptAnswer(state, 2), "True") << state["script"].dump(2);
    EXPECT_EQ(e2e::ScriptAnswer(state, 3), "False") << "no camera at -1, but the command read its number";
    EXPECT_EQ(e2e::ScriptAnswer(state, 6), "<none>") << "nothing after end runs";
    // The run stopped once the count passed 400 (a tap under way finishes first), far short of its limit.
    EXPECT_GT(state["frames"].get<int>(), 400);
    EXPECT_LT(state["frames"].get<int>(), 420);
    // Would be 35 if the command after "end" had run.
    EXPECT_EQ(state["diamonds"], 30);

    // A wait that never ends is an error naming the line; a malformed one stops the run before it starts.
    std::ofstream(script) << "wait 0.1\nuntil /ring/phase = nowhere\n";
    state = RunAndDump("--frames 30 --script " + script.string(), run);
    EXPECT_EQ(state["errorsLogged"], 1) << run.output;
    EXPECT_NE(run.output.find("script.txt:2: the run stopped while"), std::string::npos) << run.output;
    // In turn: a path without its slash or a comparison, a missing value, a word where ">" needs a
    // number, an unknown operator, and an unknown action after the bar.
    for (const char* bad :
         {"until ring/phase", "until /frames >", "until /frames > many", "until /x ~ 3", "until /x | hop"})
    {
        std::ofstream(script) << bad << "\n";
        run = RunBoxgym(CommonArguments() + " --script " + script.string());
        EXPECT_EQ(run.exitCode, 2) << bad;
        EXPECT_NE(run.output.find("script.txt:1: "), std::string::npos) << bad << ": " << run.output;
    }
}

TEST_F(HeadlessRunTest, TheGymMapIsLoadedWithItsSurfacesPathsAndRingAndAnswersItsCommand)
{
    std::filesystem::create_directories(_dataDir);
    const auto script = _dataDir / "script.txt";
    std::ofstream(script) << "wait 6\ncommand CMD_MapManager_ReloadBoxingRingModel\n";
    RunResult run;
    nlohmann::json state = RunAndDump("--game-seconds 8 --script " + script.string(), run);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(state["errorsLogged"], 0) << run.output;
    const nlohmann::json& map = state["gym"]["map"];
    EXPECT_EQ(map["mapId"], "map_urban_gym");
    EXPECT_EQ(map["ringModel"], "vexa_boxing_ring_01") << "a new player has one department";
    EXPECT_GE(map["navMeshBuilds"].get<int>(), 1);
    EXPECT_EQ(map["environmentWrites"], 1) << "the loading scene writes the map's environment once";
    for (const char* surface : {"navMesh", "navMeshMoveAround", "navMeshPathChallenge"})
    {
        EXPECT_GT(map["polygons"][surface].get<int>(), 0) << surface;
    }
    EXPECT_EQ(map["diagrams"]["cusWalkInMallLeft"], 4);
    EXPECT_EQ(map["diagrams"]["cusWalkOutMapRight"], 4);
    EXPECT_EQ(map["diagrams"]["bossWalkInMall"], 5);
    EXPECT_EQ(map["diagrams"]["mobWalkInPrepareBattle"], 4);
    // Waits leave no entry, so the script's single command gives exactly one answer.
    ASSERT_EQ(state["script"]["answers"].size(), 1u);
    EXPECT_EQ(state["script"]["answers"][0]["command"], "CMD_MapManager_ReloadBoxingRingModel");
    EXPECT_EQ(state["script"]["answers"][0]["answer"], "True");
}

TEST_F(HeadlessRunTest, GameSecondsFollowTheTimeScale)
{
    RunResult run;
    nlohmann::json state = RunAndDump("--game-seconds 2 --time-scale 2", run);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Two game seconds at double speed last one real second, which is 60 frames; at normal speed
    // it would be 120.
    EXPECT_EQ(state["frames"], 60);
}

TEST_F(HeadlessRunTest, ADeveloperReportLandsInTheReportsFolderWithFunctionNames)
{
    // Assets whose theme music is missing: the music player sends a developer report at start.
    const auto assets = _dataDir / "assets";
    std::filesystem::create_directories(_dataDir);
    std::filesystem::copy(BOXGYM_ASSETS, assets, std::filesystem::copy_options::recursive);
    // Overwrites the list in the copy, so the shared assets stay untouched. It now names only
    // "Nightfall", and the lookup of "royalty" fails.
    std::ofstream(assets / "variables" / "theme_music.json") << R"({"type": "SoundCollector", "list": ["Nightfall"]})";
    const auto data = _dataDir / "data";
    RunResult run =
        RunBoxgym("--headless --assets " + assets.string() + " --data-dir " + data.string() + " --game-seconds 6");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Not found music name: royalty"), std::string::npos) << run.output;
    const auto report = data / "reports" / "report-0001";
    std::ifstream content(report / "content.txt");
    std::stringstream contentText;
    contentText << content.rdbuf();
    EXPECT_EQ(contentText.str(), "```css\n[Dev]: \nEasySound $$ PlayMusic $ Not found music name: royalty\n```");
    std::ifstream text(report / "boxgym_v1.0.0.txt");
    std::stringstream reportText;
    reportText << text.rdbuf();
    // The two names are checked at both ends of the call stack, the function that sent the report
    // and the frame loop. They appear only if addresses are resolved to function names.
    EXPECT_NE(reportText.str().find("game::EasySound::PlayMusic("), std::string::npos) << reportText.str();
    EXPECT_NE(reportText.str().find("engine::Engine::RunFrame("), std::string::npos) << reportText.str();
    EXPECT_TRUE(std::filesystem::exists(report / "saveFile.txt"));
}

TEST_F(HeadlessRunTest, BadOptionsAndAssetsSayWhatToDo)
{
    struct Case
    {
        std::string arguments;
        int exitCode;
        std::string text;
    };

    // Bad options end with exit code 2, unusable assets with 1. CommonArguments is left out
    // because its own --headless and --assets would mix with the options under test.
    for (const Case& bad : {
             Case{"--frames many", 2, "--frames needs a whole number"},
             Case{"--nope", 2, "Unknown option '--nope' (see --help)"},
             Case{"--headless --assets /nonexistent-assets", 1, "check --assets"},
         })
    {
        RunResult run = RunBoxgym(bad.arguments + " --data-dir " + _dataDir.string());
        EXPECT_EQ(run.exitCode, bad.exitCode) << bad.arguments;
        EXPECT_NE(run.output.find(bad.text), std::string::npos) << run.output;
        // Counting newlines catches a usage text or log lines printed around the message.
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << "one clear line: " << run.output;
    }
}

} // namespace

// The save cases a player can meet on disk: the game starts from what can be read and says what it did.
TEST_F(HeadlessRunTest, ADeeplyNestedSaveStartsFromTheBackupAndIsKept)
{
    const std::filesystem::path folder = _dataDir / "Zeqo";
    std::filesystem::create_directories(folder);
    // The brackets balance, so this is well-formed JSON of about 600 kB; its depth of 300,000
    // arrays is what makes it hard to read.
    const std::string nested = "{\"lstMissionDone\":" + std::string(300000, '[') + std::string(300000, ']') + "}";
    std::ofstream(folder / "UserInfo.dat") << nested;
    std::filesystem::copy_file(BOXGYM_FIXTURES "/UserInfo-layout2.dat", folder / "UserInfo.dat.bak");
    RunResult run;
    nlohmann::json state = RunAndDump("--game-seconds 8", run);
    ASSERT_EQ(run.exitCode, 0) << run.output.substr(0, 2000);
    EXPECT_EQ(state["isReady"], true);
    EXPECT_EQ(state["session"], 10) << "the backup's ninth session, then this one";
    EXPECT_NE(run.output.find("loaded the backup"), std::string::npos) << run.output.substr(0, 2000);
    EXPECT_LT(run.output.size(), 20000u) << "the log holds an excerpt of the file, not all of it";
    bool kept = false;
    // The kept file's name has a suffix the test can't predict, so the folder is searched by
    // prefix and the content compared byte for byte.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        if (entry.path().filename().string().starts_with("UserInfo.dat.bad-"))
        {
            std::ifstream in(entry.path());
            kept = std::string(std::istreambuf_iterator<char>(in), {}) == nested;
        }
    }
    EXPECT_TRUE(kept);
}

TEST_F(HeadlessRunTest, AReadOnlySaveFolderEndsTheRunWithOneLineNamingIt)
{
    const std::filesystem::path folder = _dataDir / "Zeqo";
    std::filesystem::create_directories(folder);
    // Permission bits don't stop root from writing, but a read-only mount does. Mounting needs
    // privileges, and without them the test is skipped rather than failed.
    if (::mount("tmpfs", folder.c_str(), "tmpfs", MS_RDONLY, "size=64k") != 0)
    {
        GTEST_SKIP() << "a read-only folder for root needs mount(2): " << std::strerror(errno);
    }
    // Nothing between mount and unmount may return early, such as an ASSERT: the folder would stay
    // mounted when the destructor tries to delete it. The checks come after the unmount.
    RunResult run;
    RunAndDump("--game-seconds 8", run);
    ::umount2(folder.c_str(), MNT_DETACH);
    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_NE(run.output.find("boxgym: the game could not be saved in " + folder.string() + ": "), std::string::npos)
        << run.output;
}

TEST_F(HeadlessRunTest, TheDumpShowsTheStartBeyondItsWaitsAndTheFacilities)
{
    RunResult run;
    nlohmann::json state = RunAndDump("--game-seconds 8", run);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const nlohmann::json& beyond = state["startup"]["framesToReadyBeyondWaits"];
    ASSERT_TRUE(beyond.is_object()) << state.dump(2);
    std::vector<std::string> waits;
    for (const auto& wait : beyond["waits"])
    {
        waits.push_back(wait["name"]);
    }
    // The order counts too. Together the three waits make 2 + 60 + 150 = 212 frames, the figure
    // subtracted below, so a changed wait means changing both.
    EXPECT_EQ(
        waits,
        (std::vector<std::string>{
            "PrepareForCache.targetWait",
            "SdkInitializationControl.ProcessingLoad",
            "InitializationControl.ProcessingLoad"}));
    // 2 frames, 1 s and 2.5 s at 60 frames a second.
    EXPECT_EQ(beyond["frames"].get<int>(), state["startup"]["framesToReady"].get<int>() - 212);
    EXPECT_GT(beyond["frames"].get<int>(), 0);
    // The tolerance is a little over one frame, which lasts about 0.017 s.
    EXPECT_NEAR(beyond["seconds"].get<double>(), beyond["frames"].get<int>() / 60.0, 0.02);

    const nlohmann::json& facilities = state["facilities"];
    ASSERT_EQ(facilities["departments"].size(), 6u);
    EXPECT_EQ(facilities["departments"][0]["id"], "STORE01");
    EXPECT_EQ(facilities["departments"][0]["unlocked"], true);
    EXPECT_EQ(facilities["departments"][1]["unlocked"], false);
    // One entry for each of the six departments: 0 for the first, which is unlocked, and -1 for
    // the rest.
    EXPECT_EQ(facilities["checkIn"], nlohmann::json({0, -1, -1, -1, -1, -1}));
    EXPECT_EQ(facilities["lockerRoom"], 0);
    EXPECT_EQ(facilities["parking"]["level"], 0);
}
