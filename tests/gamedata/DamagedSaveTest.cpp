/*
 * Starts the game on a save folder that has been damaged in a chosen way and checks what it
 * recovers, logs and leaves on disk. Each case may write settings while the PlayerWorld is being
 * built, then lays out the save files through a Layout, which remembers the bytes of the
 * unreadable ones. The shared test body then loads, runs a frame, saves again and compares the
 * folder with what the Layout remembers. Cases that need a failing disk mount a small tmpfs over
 * the folder and are skipped where that is not possible.
 */
#include "PlayerWorld.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Settings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <optional>

namespace game
{
namespace
{

using test::PlayerWorld;

// Must differ from the 30 diamonds of a new record, or a lost save could not be told from a
// recovered one.
constexpr int kEarnedDiamonds = 4242;

// A save of a player well into the game.
std::string GoodSave(int diamonds = kEarnedDiamonds)
{
    // Built through the asset's own ToJson, so the good copy follows the current save format
    // without a hand-written text to maintain.
    UserInfoAsset asset;
    asset.info().diamond = diamonds;
    asset.info().currency = 98765.0;
    asset.info().checkFinishTutorial = true;
    return asset.ToJson();
}

// The brackets are balanced, so only the depth is unusual: a depth of 2 gives
// "lstMissionDone":[[]].
std::string Nested(size_t depth)
{
    return "{\"SAVE_VERSION\":11,\"lstMissionDone\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
}

// A small tmpfs over the save folder, unmounted when it goes.
class SmallDisk
{
public:
    explicit SmallDisk(std::filesystem::path folder) : _folder(std::move(folder))
    {
        // A mount point has to exist before mount(2) can use it.
        std::filesystem::create_directories(_folder);
        if (::mount("tmpfs", _folder.c_str(), "tmpfs", 0, "size=64k") == 0)
        {
            _mounted = true;
        }
        else
        {
            // A refused mount is recorded rather than failed, so the case can be skipped with the
            // system's reason on machines without the rights.
            _reason = std::string("mounting a small tmpfs needs root and mount(2): ") + std::strerror(errno);
        }
    }

    // Undoes only a mount made here. MNT_DETACH takes the folder out of the tree even while
    // something still holds it open, and the files on the tmpfs go with it.
    ~SmallDisk()
    {
        if (_mounted)
        {
            ::umount2(_folder.c_str(), MNT_DETACH);
        }
    }

    bool Mounted() const { return _mounted; }

    const std::string& Reason() const { return _reason; }

    // A remount keeps the contents, so a save written beforehand stays readable while new writes
    // are refused.
    bool MakeReadOnly() const
    {
        return ::mount(nullptr, _folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

    /// Takes every free byte.
    void Fill() const
    {
        std::FILE* filler = std::fopen((_folder / "filler").c_str(), "wb");
        ASSERT_NE(filler, nullptr);
        // Writes blocks until one fails. Each is flushed at once, since stdio could otherwise hold
        // it in memory and report success on a full disk. A 64k disk takes at most 16 blocks of
        // 4096 bytes, so the loop is short.
        const std::string block(4096, 'f');
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0)
        {}
        std::fclose(filler);
    }

private:
    std::filesystem::path _folder;
    bool _mounted = false;
    std::string _reason;
};

// What a case left in the data folder, to be checked after the start.
struct Layout
{
    std::filesystem::path dataDir;
    std::filesystem::path saveDir;
    /// Files that cannot be read: their name and bytes, which must survive somewhere in the folder.
    std::map<std::string, std::string> unreadable;
    // Owned here so that the folder is unmounted when the layout goes, also when an assertion
    // leaves the test early.
    std::unique_ptr<SmallDisk> disk;
    // Empty means the case can run; any text is the reason for skipping it.
    std::string skip;

    void Write(const std::string& name, const std::string& text) const
    {
        std::filesystem::create_directories(saveDir);
        ASSERT_TRUE(engine::AtomicFile::Write(saveDir / name, text));
    }

    // Writes the file and records its bytes under its original name; the test later looks for them
    // under that name followed by ".bad-".
    void Bad(const std::string& name, const std::string& text)
    {
        Write(name, text);
        unreadable[name] = text;
    }

    /// False (the case is skipped with the reason) when no small disk can be mounted here.
    bool Mount()
    {
        // Has to come before any Write, because a mount hides the files already in the folder.
        disk = std::make_unique<SmallDisk>(saveDir);
        skip = disk->Mounted() ? "" : disk->Reason();
        return disk->Mounted();
    }
};

// One row of the test table. Either step may be null and is then left out.
struct DamageCase
{
    const char* name;
    /// Lays out the save folder; settings go in before the engine starts, so they have their own step.
    std::function<void(Layout&)> damage;
    std::function<void(const std::filesystem::path& dataDir)> settings;
    /// Diamonds once the game has started: the good copy's, or a new record's.
    int diamonds;
    // Pieces of text that must each occur somewhere in the log; the order is not checked.
    std::vector<std::string> logged;
    /// The folder refuses writes, so every save fails and says so.
    bool saveFails = false;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of the raw bytes of
// the struct.
void PrintTo(const DamageCase& test, std::ostream* out)
{
    *out << test.name;
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
std::string Describe(const testing::TestParamInfo<DamageCase>& info)
{
    return info.param.name;
}

class DamagedSaveTest : public testing::TestWithParam<DamageCase>
{};

// The game starts, the progress is the good copy's, every unreadable file is kept byte for byte and
// the log says what happened.
TEST_P(DamagedSaveTest, TheGameStartsWithTheGoodCopyAndKeepsEveryUnreadableFile)
{
    const DamageCase& test = GetParam();
    std::string settingsJunk;
    // Created before the world, since unreadable settings are reported while the engine starts.
    engine::LogCapture log;
    PlayerWorld world([&](const std::filesystem::path& dataDir) {
        if (test.settings)
        {
            test.settings(dataDir);
            // Read back before the engine opens the file, to have the exact bytes for the
            // comparison at the end.
            settingsJunk = engine::AtomicFile::Read(dataDir / "settings.json").value_or("");
        }
    });
    Layout layout{world.dataDir, world.SaveFile().parent_path()};
    if (test.damage)
    {
        test.damage(layout);
    }
    // The skip is raised here and not in the damage step, because GTEST_SKIP only returns from the
    // function it stands in.
    if (!layout.skip.empty())
    {
        GTEST_SKIP() << layout.skip;
    }

    world.asset->Load();
    world.Frame();
    EXPECT_EQ(world.info().diamond, test.diamonds);
    for (const std::string& text : test.logged)
    {
        EXPECT_TRUE(log.ContainsText(text)) << "log line: " << text;
    }
    // Adds up the length of all messages. The largest case holds over 8 million characters, so
    // quoting a damaged file in full even once would break the limit.
    size_t logged = 0;
    for (const auto& entry : log.Entries())
    {
        logged += entry.message.size();
    }
    EXPECT_LT(logged, 20000u) << "the log holds excerpts, not whole files";

    // A second save as well, so that the backup is rotated once more.
    world.info().diamond += 1;
    // The extra diamond marks this save: the file holds 4243 if it was written and still 4242 if
    // the write failed.
    const bool saved = world.asset->Save();
    EXPECT_EQ(saved, !test.saveFails);
    EXPECT_EQ(world.asset->LastSaveError().empty(), !test.saveFails);

    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(layout.saveDir))
    {
        names.push_back(entry.path().filename().string());
        EXPECT_FALSE(entry.path().extension() == ".tmp") << "left behind: " << entry.path();
    }
    for (const auto& [name, bytes] : layout.unreadable)
    {
        bool kept = false;
        for (const std::string& other : names)
        {
            // The prefix keeps the two files apart: "UserInfo.dat.bak.bad-" does not start with
            // "UserInfo.dat.bad-". What follows the prefix is left open, and the bytes decide.
            if (other.starts_with(name + ".bad-") && engine::AtomicFile::Read(layout.saveDir / other) == bytes)
            {
                kept = true;
            }
        }
        EXPECT_TRUE(kept) << name << " kept byte for byte beside the save";
    }
    // A fresh asset reads the file from disk, so the check does not depend on the record still in
    // memory.
    UserInfoAsset reader;
    ASSERT_TRUE(reader.FromJson(world.ReadSave()));
    EXPECT_EQ(reader.info().diamond, test.saveFails ? test.diamonds : test.diamonds + 1)
        << "a failed save leaves the last good file whole";
    if (test.settings)
    {
        engine::Settings& settings = world.engine.GetSettings();
        // Saves new settings over the old name first, to show that the unreadable copy survives a
        // later save as well.
        settings.SetString("installId", "fresh");
        ASSERT_TRUE(settings.Save());
        bool kept = false;
        for (const auto& entry : std::filesystem::directory_iterator(world.dataDir))
        {
            kept = kept || (entry.path().filename().string().starts_with("settings.json.bad-") &&
                            engine::AtomicFile::Read(entry.path()) == settingsJunk);
        }
        EXPECT_TRUE(kept) << "the unreadable settings are kept byte for byte";
    }
    // Comes after all checks, as the files they read live on the mounted disk, and while the world
    // still exists.
    layout.disk.reset();
}

INSTANTIATE_TEST_SUITE_P(
    Folders,
    DamagedSaveTest,
    testing::Values(
        DamageCase{
            "NestedSaveWithAGoodBackup",
            [](Layout& folder) {
                // 300000 opening and as many closing brackets, about 600 KB of text that is
                // refused for its depth alone.
                folder.Bad("UserInfo.dat", Nested(300000));
                folder.Write("UserInfo.dat.bak", GoodSave());
            },
            nullptr,
            kEarnedDiamonds,
            {"nested deeper than", "loaded the backup"}},
        DamageCase{
            "MainMissingWithAGoodBackup",
            [](Layout& folder) { folder.Write("UserInfo.dat.bak", GoodSave()); },
            nullptr,
            kEarnedDiamonds,
            {"no save at", "loaded the backup"}},
        DamageCase{
            "BothUnreadable",
            [](Layout& folder) {
                // One file is cut off after a key and the other is not JSON at all, so no good
                // copy is left and a new record's 30 diamonds are expected. Both files must still
                // be kept.
                folder.Bad("UserInfo.dat", "{\"diamond\":");
                folder.Bad("UserInfo.dat.bak", "\x01\x02 not json");
            },
            nullptr,
            30,
            {"the backup could not be read either", "going on with the record in memory"}},
        DamageCase{
            "MoveAsideRefused",
            [](Layout& folder) {
                folder.Bad("UserInfo.dat", "[1,2");
                folder.Write("UserInfo.dat.bak", GoodSave());
                const std::filesystem::path save = folder.saveDir / "UserInfo.dat";
                // Refuses only renames that start from the save itself, which forces the fallback
                // of copying it aside; other renames go through, so the later save can succeed.
                // The path is captured by value because the function outlives this lambda.
                engine::AtomicFile::SetRenameFaultInjection(
                    [save](const std::filesystem::path& from, const std::filesystem::path&) { return from != save; });
            },
            nullptr,
            kEarnedDiamonds,
            {"copied it to", "loaded the backup"}},
        DamageCase{
            "HugeUnreadableSave",
            [](Layout& folder) {
                // 8u << 20 is 8388608 characters in a string that is never closed, so the file is
                // both large and unreadable.
                std::string huge = "{\"currentTutorialId\":\"" + std::string(8u << 20, 'x');
                folder.Bad("UserInfo.dat", huge);
                folder.Write("UserInfo.dat.bak", GoodSave());
            },
            nullptr,
            kEarnedDiamonds,
            {"bytes)", "loaded the backup"}},
        DamageCase{
            "NumbersOutOfRange",
            [](Layout& folder) {
                // Uses Write and not Bad: the text is still valid JSON, so the save must load with
                // only the three odd values replaced. 1e25 is past the 64-bit integer range, -1e12
                // past the 32-bit one and 1e300 past that of a float.
                nlohmann::json save = nlohmann::json::parse(GoodSave());
                save["ticksFirstOpenTimeStamp"] = 1e25;
                save["session"] = -1e12;
                save["moneyFactor"] = 1e300;
                save["diamond"] = kEarnedDiamonds;
                folder.Write("UserInfo.dat", save.dump());
            },
            nullptr,
            kEarnedDiamonds,
            {"out-of-range values took their defaults: 'session'; 'ticksFirstOpenTimeStamp'; 'moneyFactor';"}},
        DamageCase{
            "SettingsJunk",
            [](Layout& folder) { folder.Write("UserInfo.dat", GoodSave()); },
            [](const std::filesystem::path& dataDir) {
                // Broken after a valid first entry. The save beside it is good, so damaged
                // settings must not cost the player any progress.
                ASSERT_TRUE(engine::AtomicFile::Write(dataDir / "settings.json", "{\"installId\": \"abc\", junk"));
            },
            kEarnedDiamonds,
            {"Stored settings in", "are unreadable"}},
        DamageCase{
            "ReadOnlyFolder",
            [](Layout& folder) {
                if (folder.Mount())
                {
                    folder.Write("UserInfo.dat", GoodSave());
                    // Only after the good save is written, as nothing can be added to the folder
                    // from here on.
                    ASSERT_TRUE(folder.disk->MakeReadOnly());
                }
            },
            nullptr,
            kEarnedDiamonds,
            {"Could not write"},
            true},
        DamageCase{
            "FullDisk",
            [](Layout& folder) {
                if (folder.Mount())
                {
                    // No older backup whose removal would free a page for the new save.
                    folder.Write("UserInfo.dat", GoodSave());
                    // Filled last, so that the good save fits and only the later one runs out of
                    // space.
                    folder.disk->Fill();
                }
            },
            nullptr,
            kEarnedDiamonds,
            {"Could not write"},
            true}),
    Describe);

} // namespace
} // namespace game
