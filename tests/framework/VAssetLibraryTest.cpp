/*
 * Checks how the library turns JSON files into linked variable assets. Each test writes its files
 * into a folder of its own, then starts an engine on that folder and asks the library for assets
 * by id. Loading one asset also loads those it names as event, child or list entry, and later
 * requests return the same object. The second test gives the library broken files and expects null
 * and a message that leads to the fault.
 */
#include "framework/VAssetLibrary.h"

#include "engine/core/LogCapture.h"
#include "framework/BoolAsset.h"
#include "framework/ConfigAsset.h"
#include "framework/FloatAsset.h"
#include "framework/IntAsset.h"
#include "framework/VClassAssetT.h"
#include "framework/VEvent.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace game
{
namespace
{

// The defaults matter: a field that the JSON leaves out must keep them, as `speed` does in the
// first test.
struct Tuning
{
    int lanes = 2;
    float speed = 1.0f;

    static void Describe(engine::TypeBuilder<Tuning>& type)
    {
        type.Field("lanes", &Tuning::lanes).Field("speed", &Tuning::speed);
    }
};

class TuningAsset : public VClassAssetT<Tuning>
{};

class VAssetLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test's name is part of the folder, so tests running at the same time do not delete
        // each other's files.
        _root = std::filesystem::temp_directory_path() /
                ("boxgym_va_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // An aborted run never reaches `TearDown`, so old files may still be there.
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root / "variables");
    }

    void TearDown() override { std::filesystem::remove_all(_root); }

    void Write(const std::string& id, const std::string& json)
    {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // an engine reads it.
        std::ofstream(_root / "variables" / (id + ".json")) << json;
    }

    std::filesystem::path _root;
};

TEST_F(VAssetLibraryTest, LoadsAssetsByIdWithTheirFieldsEventsAndChildren)
{
    Write("musicChanged", R"({"type": "VEvent"})");
    Write("musicVolume", R"({"type": "FloatAsset", "value": 0.8, "readOnly": false, "onChange": "musicChanged"})");
    // `idFromParent` names the field of the parent's value that this asset stands for.
    Write("lanes", R"({"type": "IntAsset", "value": 2, "idFromParent": "lanes"})");
    Write("tuning", R"({"type": "TuningAsset", "value": {"lanes": 3}, "children": ["lanes"]})");
    Write("globalConfig", R"({"type": "ConfigAsset", "value": ["musicVolume", "tuning"]})");

    engine::Engine engine({.assetsDir = _root});
    auto& library = engine.GetService<VAssetLibrary>();
    // Needed before "tuning" is first requested, directly or through "globalConfig"; the library
    // can only create types whose names it knows.
    library.RegisterType<TuningAsset>("TuningAsset");

    auto* volume = library.Get<FloatAsset>("musicVolume");
    ASSERT_NE(volume, nullptr);
    EXPECT_EQ(volume->Value(), 0.8f);
    // The event is named by its id in the file, and both ways of reaching it must give one object,
    // or listeners would be attached to another one.
    EXPECT_EQ(volume->onChange, library.Get<VEvent>("musicChanged"));
    EXPECT_EQ(library.Get<FloatAsset>("musicVolume"), volume); // loaded once

    auto* tuning = library.Get<TuningAsset>("tuning");
    ASSERT_NE(tuning, nullptr);
    EXPECT_EQ(tuning->Value()->lanes, 3);
    EXPECT_EQ(tuning->Value()->speed, 1.0f);
    auto* lanes = library.Get<IntAsset>("lanes");
    // The parent is set through the "children" list of "tuning"; the file of "lanes" does not name
    // it.
    EXPECT_EQ(lanes->parent, tuning);
    lanes->SetValue(5);
    // The child's change arrives in the parent's field: 3 from the file becomes 5.
    EXPECT_EQ(tuning->Value()->lanes, 5);

    auto* config = library.Get<ConfigAsset>("globalConfig");
    ASSERT_NE(config, nullptr);
    // The keys are the lower-case names of the variables, while the ids keep their capitals. Each
    // text goes to the asset of that name, and the JSON for "tuning" sets only the field it
    // mentions.
    EXPECT_TRUE(config->FromDictionary(KeyTextList{{"musicvolume", "0.25"}, {"tuning", R"({"speed": 2})"}}));
    // `volume` was fetched earlier and shows the new value, so the configuration writes to the
    // shared asset and not to a copy.
    EXPECT_EQ(volume->Value(), 0.25f);
    EXPECT_EQ(tuning->Value()->speed, 2.0f);
    EXPECT_EQ(engine.GetAssets().Resolve("variable", "musicVolume"), volume);
}

TEST_F(VAssetLibraryTest, BadFilesNameTheFileAndTheField)
{
    Write("wrongValue", R"({"type": "BoolAsset", "value": 3})");
    Write("unknownField", R"({"type": "IntAsset", "colour": 3})");
    Write("unknownType", R"({"type": "MagicAsset"})");
    Write("badEvent", R"({"type": "IntAsset", "onChange": "missingEvent"})");
    // The two lists name each other, so loading either comes back to the one it started with. This
    // must end in an error and not in endless recursion.
    Write("loopA", R"({"type": "ConfigAsset", "value": ["loopB"]})");
    Write("loopB", R"({"type": "ConfigAsset", "value": ["loopA"]})");
    engine::Engine engine({.assetsDir = _root});
    auto& library = engine.GetService<VAssetLibrary>();

    struct Row
    {
        const char* id;
        const char* expected;
    };

    for (Row row : {
             Row{"wrongValue", "variables/wrongValue.json: field 'value': expected true or false"},
             Row{"unknownField", "variables/unknownField.json"},
             Row{"unknownType", "variables/unknownType.json: field 'type': no asset type named 'MagicAsset'"},
             Row{"badEvent", "variables/badEvent.json: field 'onChange'"},
             Row{"loopA", "variables/loopA.json: links back to itself"},
             Row{"../secret", ""},
         })
    {
        // A new capture for each row, so that a message from an earlier row cannot satisfy the
        // check.
        engine::LogCapture log;
        EXPECT_EQ(library.Load(row.id), nullptr) << row.id;
        ASSERT_GE(log.Count(engine::LogLevel::Error), 1) << row.id;
        EXPECT_TRUE(log.ContainsText(row.expected)) << row.id << ": " << log.Entries().back().message;
    }
    // A failed load leaves no half-filled asset behind: asking again still gives null.
    EXPECT_EQ(library.Get<IntAsset>("wrongValue"), nullptr);
}

} // namespace
} // namespace game
