/*
 * Kills a child process at random moments while it saves, then checks that the file on disk still
 * parses in full. Parent and child share the data folder but not memory. The parent reads the file
 * only after the child has been reaped, so nothing is writing at that time.
 */
#include "PlayerWorld.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

namespace game
{
namespace
{

using test::PlayerWorld;

// How long to keep killing the saving child; CI sets BOXGYM_CRASH_SECONDS for a longer run.
double CrashSeconds()
{
    const char* text = std::getenv("BOXGYM_CRASH_SECONDS");
    // Text that is not a number gives 0, and the loop below then still makes its 10 kills.
    return text ? std::atof(text) : 1.5;
}

TEST(SaveCrashTest, AProcessKilledWhileSavingNeverLeavesAnUnreadableSave)
{
    PlayerWorld world;
    world.asset->Load();
    world.Frame();
    ASSERT_TRUE(std::filesystem::exists(world.SaveFile()));
    // A bigger file makes a kill in the middle of a write likely.
    for (int i = 0; i < 400; ++i)
    {
        DsMission mission;
        mission.idMission = i;
        mission.rawMissionDescription = std::string(100, 'a' + i % 26);
        world.info().lstMissionCurrent->push_back(mission);
    }
    ASSERT_TRUE(world.asset->Save());

    // The fixed seed repeats the same delays of 0 to 20 ms, though the scheduler still varies
    // where a kill lands.
    std::mt19937 random(1234);
    std::uniform_int_distribution<int> delayMicros(0, 20000);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(CrashSeconds());
    int kills = 0;
    while (std::chrono::steady_clock::now() < end || kills < 10)
    {
        const pid_t child = ::fork();
        // This must come before the kill: a pid of -1 would signal every process the user may
        // signal.
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            // The child loops until it is killed, so it never reaches the PlayerWorld destructor,
            // which would delete the folder the parent still uses.
            for (int i = 0;; ++i)
            {
                world.info().diamond = i;
                world.asset->Save();
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ++kills;

        const std::string text = world.ReadSave();
        UserInfoAsset reader;
        ASSERT_TRUE(reader.FromJson(text)) << "after kill " << kills;
        ASSERT_EQ(reader.info().lstMissionCurrent->size(), 400u) << "a whole file, not a prefix";
    }

    // A fresh start loads it without moving anything aside.
    world.asset = std::make_unique<UserInfoAsset>();
    world.asset->Load();
    for (const auto& entry : std::filesystem::directory_iterator(world.SaveFile().parent_path()))
    {
        EXPECT_FALSE(entry.path().filename().string().starts_with("UserInfo.dat.bad-")) << entry.path();
    }
}

} // namespace
} // namespace game
