#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace e2e
{

/// Makes the data folder hold a player who has just finished the tutorial: a new player's record and
/// fresh gym, left in the gym from the first frame (a new player starts in the tutorial's opening).
/// A folder that already holds a save, or any file of one, is left alone.
inline void PastTheTutorial(const std::filesystem::path& dataDir)
{
    const std::filesystem::path folder = dataDir / "Zeqo";
    std::error_code code;
    if (std::filesystem::exists(folder, code) && !std::filesystem::is_empty(folder, code))
    {
        return;
    }
    std::filesystem::create_directories(folder);
    const double now =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count() / 60.0;
    // A new player's whole record, with the tutorial finished and its clocks set to now.
    std::ifstream in(BOXGYM_FIXTURES "/UserInfo-past-tutorial.dat");
    nlohmann::json save = nlohmann::json::parse(in);
    save["appOutMoment"] = now;
    save["signInDays"] = static_cast<int>(now / 1440.0);
    std::ofstream(folder / "UserInfo.dat") << save.dump();
}

} // namespace e2e
