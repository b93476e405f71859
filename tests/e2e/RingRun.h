#pragma once

#include "GameRun.h"

#include <filesystem>
#include <string>

namespace e2e
{

/// Runs of the game whose dump's "ring" part is read back; every run starts from a fresh data folder
/// and must end cleanly, without an error logged.
class RingRunBase : public GameRunTest
{
protected:
    /// A headless run of `script` for `seconds` of game time; null when the run failed.
    nlohmann::json Ring(const std::string& script, double seconds, const std::string& options = "")
    {
        Fresh();
        ScriptRun run;
        const nlohmann::json dump = RunScript(script, seconds, run, options);
        return Checked(dump, run);
    }

    /// An offscreen window run of `frames` fixed frames whose last frame is Shot().
    nlohmann::json RingWindow(int frames, const std::string& script, const std::string& options = "")
    {
        Fresh();
        ScriptRun run;
        const nlohmann::json dump = RunWindow(frames, script, run, options);
        return Checked(dump, run);
    }

    /// A player past the tutorial with the first two rooms open.
    void StartFromTwoRooms() { _save = BOXGYM_FIXTURES "/UserInfo-ring-two-rooms.dat"; }

    std::string output;

private:
    void Fresh()
    {
        FreshData();
        if (!_save.empty())
        {
            std::filesystem::create_directories(_dir / "Zeqo");
            std::filesystem::copy_file(_save, _dir / "Zeqo" / "UserInfo.dat");
        }
    }

    nlohmann::json Checked(const nlohmann::json& dump, const ScriptRun& run)
    {
        output = run.output;
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(dump["errorsLogged"], 0) << run.output;
        return dump.is_object() && dump.contains("ring") ? dump["ring"] : nlohmann::json();
    }

    std::filesystem::path _save;
};

} // namespace e2e
