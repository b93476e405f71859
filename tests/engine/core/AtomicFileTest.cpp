/*
 * Checks that replacing a file either succeeds whole or leaves the old contents, and that settings
 * outlive the engine that wrote them. Each test works in a temporary folder of its own.
 */
#include "engine/core/AtomicFile.h"

#include "TestAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/Settings.h"

#include <gtest/gtest.h>

namespace engine
{
namespace
{

TEST(AtomicFileTest, InterruptedReplaceLeavesTheOldFileWhole)
{
    testing::TempFolder folder;
    auto file = folder.Path() / "Zeqo" / "UserInfo.dat";
    ASSERT_TRUE(AtomicFile::Write(file, "old contents"));

    std::string big(200 * 1024, 'x');
    // The hook is given the bytes written so far and returns whether to go on. It refuses from 64
    // KiB, so the 200 KiB write breaks off part way.
    AtomicFile::SetFaultInjection([](size_t written) { return written < 64 * 1024; });
    std::string error;
    EXPECT_FALSE(AtomicFile::Write(file, big, &error));
    // The hook is set through a static call and stays in force, so it has to be cleared before the
    // retry below can succeed.
    AtomicFile::SetFaultInjection(nullptr);

    EXPECT_NE(error.find("UserInfo.dat"), std::string::npos);
    EXPECT_EQ(AtomicFile::Read(file), "old contents");
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp")) << "no temporary file is left behind";
    ASSERT_TRUE(AtomicFile::Write(file, big));
    EXPECT_EQ(AtomicFile::Read(file)->size(), big.size());
}

TEST(AtomicFileTest, UnwritableFolderIsAFailureWithAMessage)
{
    testing::TempFolder folder;
    folder.Write("blocker", "a file where a folder should be");
    std::string error;
    // A plain file stands where the parent folder is needed, so the folder can't be created.
    EXPECT_FALSE(AtomicFile::Write(folder.Path() / "blocker" / "x.json", "{}", &error));
    EXPECT_NE(error.find("x.json"), std::string::npos);
}

TEST(AtomicFileTest, SettingsPersistAcrossRuns)
{
    testing::TempFolder folder;
    {
        // This engine is gone at the closing brace, before the second one opens the same folder.
        // Nothing saves explicitly, so the values must have reached the disk by then.
        Engine engine({.dataDir = folder.Path()});
        Settings& settings = engine.GetSettings();
        settings.SetString("LocalizeV2.langCode", "vi");
        settings.SetInt("count", 3);
        settings.SetFloat("volume", 0.5f);
    }
    Engine engine({.dataDir = folder.Path()});
    Settings& settings = engine.GetSettings();
    EXPECT_EQ(settings.GetString("LocalizeV2.langCode"), "vi");
    EXPECT_EQ(settings.GetInt("count"), 3);
    EXPECT_FLOAT_EQ(settings.GetFloat("volume"), 0.5f);
    EXPECT_EQ(settings.GetInt("missing", 42), 42);
    EXPECT_EQ(settings.GetInt("LocalizeV2.langCode", 7), 7) << "a value of another type reads as the fallback";
}

} // namespace
} // namespace engine
