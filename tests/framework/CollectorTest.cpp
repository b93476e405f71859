/*
 * Checks the collectors, which keep a list of items and find them by an id derived from each item.
 * Refresh sorts the list, reports missing and repeated items and rebuilds the cached ids; the
 * lookups by id and by index rely on that cache and differ in when they renew it. The last test
 * loads a collector from a JSON file through the asset library.
 */
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "framework/ColorCollector.h"
#include "framework/FrameworkComponents.h"
#include "framework/SoundCollector.h"
#include "framework/StringCollector.h"
#include "framework/TextureCollector.h"
#include "framework/VAssetLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace game
{
namespace
{

TEST(CollectorTest, TheFirstOfTwoEqualIdsIsFoundAndTheDuplicateIsNamed)
{
    engine::Engine engine;
    SoundCollector sounds;
    sounds.SetName("UiSounds");
    sounds.list = {"Get_Money_Cashier", "Button_Upgrade", "", "Button_Function", "Button_Upgrade"};
    engine::LogCapture log;
    sounds.Refresh();
    // The reported position, 2, is the one before sorting; afterwards the empty item stands at the
    // end.
    EXPECT_TRUE(log.Contains("UiSounds (SoundCollector) Asset is null at: 2", engine::LogLevel::Warning))
        << log.Entries()[0].message;
    EXPECT_TRUE(
        log.Contains("UiSounds (SoundCollector) Duplicated asset with id: Button_Upgrade", engine::LogLevel::Warning));
    EXPECT_EQ(*sounds.cacheIds, (std::vector<std::string>{"Button_Function", "Button_Upgrade", "Get_Money_Cashier"}));
    EXPECT_EQ(sounds.list.front(), "Button_Function"); // sorted by id, the missing item last
    EXPECT_EQ(sounds.list.back(), "");
    EXPECT_EQ(sounds.IndexOf("Button_Upgrade"), 1);
    EXPECT_EQ(sounds.IndexOf(""), -1);
    // Positions follow cacheIds, where the repeated Button_Upgrade counts once, which puts
    // Get_Money_Cashier at 2.
    EXPECT_EQ(sounds.GetIdAt(2), "Get_Money_Cashier");
    EXPECT_EQ(sounds.GetIdAt(9), "");
}

TEST(CollectorTest, IndexOfSeesNewItemsAndGetWaitsForTheNextRefresh)
{
    engine::Engine engine;
    StringCollector texts;
    texts.list = {"b", "a"};
    // No Refresh was called: the first lookup fills the map by itself.
    EXPECT_EQ(texts.Get("a"), "a");
    texts.list.push_back("c");
    EXPECT_EQ(texts.Get("c"), "");    // the map is stale
    EXPECT_EQ(texts.IndexOf("c"), 2); // the count changed: refreshed
    EXPECT_EQ(texts.Get("c"), "c");
}

TEST(CollectorTest, ItemIdsFollowTheirTextForms)
{
    ColorCollector colors;
    colors.list = {engine::Color{1, 0.5f, 0, 1}};
    EXPECT_EQ(colors.GetIdAt(0), "RGBA(1.000, 0.500, 0.000, 1.000)");
    EXPECT_EQ(colors.Get("RGBA(1.000, 0.500, 0.000, 1.000)").g, 0.5f);
    TextureCollector textures;
    textures.list = {"floor"};
    EXPECT_EQ(textures.IndexOf("floor (Texture)"), 0);
}

TEST(CollectorTest, RandomSoundsComeFromTheListAndAnEmptyListWarns)
{
    engine::Engine engine;
    SoundCollector sounds;
    {
        engine::LogCapture log;
        EXPECT_EQ(sounds.GetRandom(), "");
        EXPECT_TRUE(log.Contains("Sound Collector null", engine::LogLevel::Warning));
    }
    sounds.list = {"a", "b", "c"};
    std::set<std::string> seen;
    // With even odds, 60 draws miss one of three items with a chance of about 3 * (2/3)^60, less
    // than one in ten billion.
    for (int i = 0; i < 60; ++i)
    {
        seen.insert(sounds.GetRandom());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
}

TEST(CollectorTest, CollectorsLoadFromTheAssetLibrary)
{
    std::filesystem::path root = std::filesystem::temp_directory_path() / "boxgym_collector_test";
    std::filesystem::create_directories(root / "variables");
    // The temporary stream is destroyed at the end of the statement, which closes the file before
    // the engine reads it.
    std::ofstream(root / "variables" / "music.json") << R"({"type": "SoundCollector", "list": ["Theme", "Battle"]})";
    engine::Engine engine({.assetsDir = root});
    RegisterFrameworkComponents(engine);
    auto* music = engine.GetService<VAssetLibrary>().Get<SoundCollector>("music");
    ASSERT_NE(music, nullptr);
    // The file lists "Theme" first, but sorting puts "Battle" before it.
    EXPECT_EQ(music->IndexOf("Theme"), 1);
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace game
