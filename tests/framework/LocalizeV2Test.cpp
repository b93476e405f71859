/*
 * Checks text look-up by id and language, the choice and storing of the language, the
 * tab-separated line format and the text components that follow a language change. The usual path
 * is to build a table in code, set the device language or the stored code, and call Init(), which
 * picks the language and makes the table the current one for the static look-ups. That current
 * table belongs to a running engine, so the order is engine, preferences, table, Init(). Tests
 * without an engine cover how the table behaves outside a run.
 */
#include "framework/LocalizeV2.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Node.h"
#include "engine/core/Settings.h"
#include "engine/ui/Text.h"
#include "framework/LoaderLocalizeTypes.h"
#include "framework/LocalizeV2Statics.h"
#include "framework/LocalizeV2_Text.h"
#include "framework/VAssetLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace game
{
namespace
{

namespace fs = std::filesystem;

fs::path FreshDir(const char* name)
{
    static int counter = 0;
    // The process id and the counter keep folders of parallel processes and repeated calls apart.
    fs::path dir = fs::temp_directory_path() /
                   ("boxgym-" + std::string(name) + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

/// A table of English and French with a few rows, as an import would make it.
std::unique_ptr<LocalizeV2> MakeTable()
{
    // Returned before Init(), because several tests still change languages or rows, and the
    // look-up and the language are settled there.
    auto table = std::make_unique<LocalizeV2>();
    table->langs = {"en", "fr"};
    // The last row has one value for two languages, which the fallback tests need.
    table->data = {
        {.locID = "GUI_ID_STRING_LEVEL_PARAM", .locValues = {"Level {N} of {N}", "Niveau {N} sur {N}"}},
        {.locID = "GUI_ID_STRING_PLAY", .locValues = {"Play", "Jouer"}},
        {.locID = "GUI_ID_STRING_ONLY_EN", .locValues = {"English only"}},
    };
    return table;
}

engine::ui::Text& MakeLabel(engine::Engine& engine, const std::string& text)
{
    engine::ui::Text& label = engine.GetScenes().GetActiveScene().CreateNode("Label").AddComponent<engine::ui::Text>();
    label.SetText(text);
    return label;
}

// --- Without a table ---

TEST(LocalizeV2Test, WithoutATableTextsShowTheirDefaultText)
{
    engine::Engine engine;
    engine::ui::Text& label = MakeLabel(engine, "Start");
    auto& localized = label.GetNode().AddComponent<LocalizeV2_Text>();
    // Disabled first, so that enabling it later is the step that writes the default text back over
    // "changed".
    localized.SetEnabled(false);
    // Takes the label's text as the default text and derives the id from it.
    localized.Add();
    EXPECT_EQ(localized.locID, "GUI_ID_STRING_START");
    EXPECT_EQ(localized.defaultText, "Start");
    label.SetText("changed");
    localized.SetEnabled(true);
    EXPECT_EQ(label.GetText(), "Start");
    EXPECT_FALSE(LocalizeV2::IsReady());
    EXPECT_EQ(LocalizeV2::Get("GUI_ID_STRING_START"), std::nullopt);
    EXPECT_EQ(LocalizeV2::currentLangCode(), std::nullopt);
    EXPECT_FALSE(LocalizeV2::SetLangCode("en", true));
}

TEST(LocalizeV2Test, AddMakesTheIdFromTheWords)
{
    engine::Engine engine;

    // Outer spaces are trimmed and the words put in upper case. With three or five words the first
    // and the last make the id; with six it is the first two.
    const struct
    {
        const char* text;
        const char* id;
    } cases[] = {
        {"  play ", "GUI_ID_STRING_PLAY"},
        {"Buy more gloves", "GUI_ID_STRING_BUY_GLOVES"},
        {"one two three four five", "GUI_ID_STRING_ONE_FIVE"},
        {"one two three four five six", "GUI_ID_STRING_ONE_TWO"},
    };

    for (const auto& entry : cases)
    {
        engine::ui::Text& label = MakeLabel(engine, entry.text);
        auto& localized = label.GetNode().AddComponent<LocalizeV2_Text>();
        localized.Add();
        EXPECT_EQ(localized.locID, entry.id) << entry.text;
    }
}

// --- Look-ups ---

TEST(LocalizeV2Test, FillsParametersInOrder)
{
    engine::Engine engine;
    std::unique_ptr<LocalizeV2> table = MakeTable();
    table->Init();
    const std::string id = "GUI_ID_STRING_LEVEL_PARAM";
    EXPECT_EQ(LocalizeV2::Get(id, 3, 10), "Level 3 of 10");
    EXPECT_EQ(LocalizeV2::Get(id, 3), "Level 3 of ???");
    EXPECT_EQ(LocalizeV2::Get(id, 3, 10, 99), "Level 3 of 10");
    EXPECT_EQ(LocalizeV2::Get(id), "Level {N} of {N}");
    EXPECT_EQ(LocalizeV2::Get(id, std::vector<std::string>{"a", "b"}), "Level a of b");
    // Values are turned into text, with a capital letter for a bool: true becomes "True".
    EXPECT_EQ(LocalizeV2::Get(id, 2.5f, true), "Level 2.5 of True");
    EXPECT_EQ(LocalizeV2::Get(id, "x", std::string("y")), "Level x of y");
    // The id is made from the key, and passing arguments adds the "_PARAM" ending: "level" finds
    // GUI_ID_STRING_LEVEL_PARAM, while "play" finds GUI_ID_STRING_PLAY.
    EXPECT_EQ(LocalizeV2::GetLocalizedString("level", 1, 2), "Level 1 of 2");
    EXPECT_EQ(LocalizeV2::GetLocalizedString("play"), "Play");
}

TEST(LocalizeV2Test, AMissingIdGivesNothingOrTheFallback)
{
    engine::Engine engine;
    std::unique_ptr<LocalizeV2> table = MakeTable();
    table->Init();
    EXPECT_EQ(LocalizeV2::Get("GUI_ID_STRING_NOPE"), std::nullopt);
    EXPECT_EQ(LocalizeV2::GetWithFallback("GUI_ID_STRING_NOPE", "fallback"), "fallback");
    EXPECT_EQ(LocalizeV2::GetCustom("nope", "custom", 1), "custom");
    EXPECT_EQ(LocalizeV2::GetWithFallback("GUI_ID_STRING_PLAY", "fallback"), "Play");
}

TEST(LocalizeV2Test, CreatesIdsFromKeys)
{
    EXPECT_EQ(LocalizeV2::CreateLocId("menu.play", true), "GUI_ID_STRING_MENU_PLAY_PARAM");
    EXPECT_EQ(LocalizeV2::CreateLocId("menu.play", false), "GUI_ID_STRING_MENU_PLAY");
    // A prefix that is already there is not added twice.
    EXPECT_EQ(LocalizeV2::CreateLocId("GUI_ID_STRING_shop.buy", false), "GUI_ID_STRING_SHOP_BUY");
    EXPECT_EQ(LocalizeV2::CreateLocId("", true), std::nullopt);
}

TEST(LocalizeV2Test, OfTwoRowsWithOneIdTheLaterIsFound)
{
    engine::Engine engine;
    std::unique_ptr<LocalizeV2> table = MakeTable();
    // The duplicates go in before Init(), which builds the look-up. It walks the rows from the
    // last to the first and keeps the first one met, so the later of two equal ids wins.
    table->data.insert(table->data.begin(), {.locID = " GUI_ID_STRING_FIRST ", .locValues = {"first"}});
    table->data.push_back({.locID = "GUI_ID_STRING_PLAY", .locValues = {"Play again"}});
    table->Init();
    EXPECT_EQ(LocalizeV2::Get("GUI_ID_STRING_PLAY"), "Play again");
    // The rows after the duplicate in the walk still enter the lookup, trimmed.
    EXPECT_EQ(LocalizeV2::Get("GUI_ID_STRING_FIRST"), "first");
    EXPECT_EQ(LocalizeV2::Get("GUI_ID_STRING_ONLY_EN"), "English only");
    // Five rows with one id listed twice leave four different ids.
    EXPECT_EQ(LocalizeV2::GetAllLocIds().size(), 4u);
}

// --- Language choice ---

TEST(LocalizeV2Test, AnUnknownDeviceLanguageGetsTheFirstCodeAndStoresIt)
{
    const fs::path dataDir = FreshDir("localize");
    engine::Engine engine({.dataDir = dataDir});
    // Has to be set before Init(), which reads it to choose the language.
    engine.GetService<LocalizeV2Statics>().deviceLanguage = SystemLanguage::Unknown;
    std::unique_ptr<LocalizeV2> table = MakeTable();
    // With French in front, the result shows that the first code of the list is taken and not
    // English by default.
    table->langs = {"fr", "en"};
    table->Init();
    EXPECT_EQ(LocalizeV2::currentLangCode(), "fr");
    EXPECT_EQ(engine.GetSettings().GetString(LocalizeV2::PLAYER_PREF_KEY), "fr");
    // The chosen code is also written to disk, not just held in memory.
    EXPECT_NE(engine::AtomicFile::Read(dataDir / "settings.json").value_or("").find("\"fr\""), std::string::npos);
}

TEST(LocalizeV2Test, TheDeviceLanguageChoosesTheLanguage)
{
    engine::Engine engine;
    engine.GetService<LocalizeV2Statics>().deviceLanguage = SystemLanguage::French;
    std::unique_ptr<LocalizeV2> table = MakeTable();
    table->Init();
    EXPECT_EQ(LocalizeV2::currentLangCode(), "fr");
    EXPECT_EQ(LocalizeV2::Get("GUI_ID_STRING_PLAY"), "Jouer");
    // A row without a French value falls back to the first language.
    EXPECT_EQ(LocalizeV2::Get("GUI_ID_STRING_ONLY_EN"), "English only");
}

TEST(LocalizeV2Test, TheStoredCodeWinsAndIsNotStoredAgain)
{
    const fs::path dataDir = FreshDir("localize");
    engine::Engine engine({.dataDir = dataDir});
    engine.GetService<LocalizeV2Statics>().deviceLanguage = SystemLanguage::English;
    // Sets the value in memory without saving it, so a settings file could only come from Init().
    // The stored "fr" must win over the English device.
    engine.GetSettings().SetString(LocalizeV2::PLAYER_PREF_KEY, "fr");
    std::unique_ptr<LocalizeV2> table = MakeTable();
    table->Init();
    EXPECT_EQ(LocalizeV2::Get("GUI_ID_STRING_PLAY"), "Jouer");
    EXPECT_FALSE(fs::exists(dataDir / "settings.json")) << "restoring the language saves nothing";
}

TEST(LocalizeV2Test, AMissingLanguageLeavesTheFirstLanguage)
{
    engine::Engine engine;
    engine.GetSettings().SetString(LocalizeV2::PLAYER_PREF_KEY, "de");
    std::unique_ptr<LocalizeV2> table = MakeTable();
    table->Init();
    EXPECT_EQ(LocalizeV2::currentLangCode(), std::nullopt);
    // -1 means that no language of the table is chosen. Look-ups then use the first language, and
    // the stored "de" is left in place.
    EXPECT_EQ(table->GetLangIndex(), -1);
    EXPECT_EQ(LocalizeV2::Get("GUI_ID_STRING_PLAY"), "Play");
    EXPECT_FALSE(LocalizeV2::SetLangCode("de", true));
    EXPECT_EQ(engine.GetSettings().GetString(LocalizeV2::PLAYER_PREF_KEY), "de");
}

TEST(LocalizeV2Test, ALanguageChangeUpdatesMonitoredAndLocalisedTexts)
{
    engine::Engine engine;
    engine.GetService<LocalizeV2Statics>().deviceLanguage = SystemLanguage::English;
    std::unique_ptr<LocalizeV2> table = MakeTable();
    table->Init();
    engine::ui::Text& monitored = MakeLabel(engine, "");
    // Monitoring fills the text at once and again after each language change. An id the table does
    // not have leaves the text alone, as with `refused` below.
    LocalizeV2::StartMonitor(&monitored, "GUI_ID_STRING_PLAY");
    EXPECT_EQ(monitored.GetText(), "Play");
    engine::ui::Text& refused = MakeLabel(engine, "kept");
    LocalizeV2::StartMonitor(&refused, "GUI_ID_STRING_NOPE");

    engine::ui::Text& label = MakeLabel(engine, "");
    auto& localized = label.GetNode().AddComponent<LocalizeV2_Text>();
    localized.target = engine::Ref<engine::ui::Text>(&label);
    localized.locID = "GUI_ID_STRING_PLAY";
    localized.toUpper = true;
    // The component was enabled when it was added, before its target and id were set. Turning it
    // off and on makes it apply the new values.
    localized.SetEnabled(false);
    localized.SetEnabled(true);
    EXPECT_EQ(label.GetText(), "PLAY");

    int changes = 0;
    engine.GetService<LocalizeV2Statics>().OnChange.Add(Action([&] { ++changes; }));
    EXPECT_TRUE(LocalizeV2::SetLangCode("fr", false));
    EXPECT_EQ(monitored.GetText(), "Jouer");
    EXPECT_EQ(label.GetText(), "JOUER");
    EXPECT_EQ(refused.GetText(), "kept");
    EXPECT_EQ(changes, 1);

    // After this neither text follows the language any more, yet the change itself still succeeds
    // and is still announced, so the count goes to 2.
    LocalizeV2::StopMonitor(&monitored);
    localized.SetEnabled(false);
    EXPECT_TRUE(LocalizeV2::SetLangCode("en", false));
    EXPECT_EQ(monitored.GetText(), "Jouer");
    EXPECT_EQ(label.GetText(), "JOUER");
    EXPECT_EQ(changes, 2);
}

TEST(LocalizeV2Test, OnlyTheFirstInitOfARunCounts)
{
    engine::Engine engine;
    std::unique_ptr<LocalizeV2> first = MakeTable();
    std::unique_ptr<LocalizeV2> second = MakeTable();
    // Changes the row that is looked up, so the result shows which of the two tables became the
    // current one.
    second->data[1].locValues = {"Other"};
    first->Init();
    second->Init();
    EXPECT_EQ(LocalizeV2::Get("GUI_ID_STRING_PLAY"), "Play");
}

// --- Lines ---

TEST(LocalizeV2Test, EscapesTheLineFormat)
{
    // Backslashes are doubled so that a real backslash followed by 't' or 'n' does not come back
    // as a tab or a line break. Each case is checked in both directions.
    const struct
    {
        std::string value;
        std::string escaped;
    } cases[] = {
        {"", ""},
        {"a\tb\r\nc", "a\\tb\\r\\nc"},
        {"path\\to\\nothing", "path\\\\to\\\\nothing"},
        {"C:\\temp", "C:\\\\temp"},
    };

    for (const auto& entry : cases)
    {
        EXPECT_EQ(LocalizeV2::Escape(entry.value), entry.escaped) << entry.value;
        EXPECT_EQ(LocalizeV2::Unescape(entry.escaped), entry.value) << entry.escaped;
    }
    LocalizeV2::Element row{.locID = "GUI_ID_STRING_X", .locValues = {"a\tb"}};
    // Every cell ends with a tab, so the missing French value leaves an empty cell: the two tabs
    // at the end.
    EXPECT_EQ(row.ToTSV({"en", "fr"}), "GUI_ID_STRING_X\ta\\tb\t\t");
}

TEST(LocalizeV2Test, ImportWhilePlayingKeepsValuesForEmptyCellsAndIgnoresDeletions)
{
    engine::Engine engine;
    std::unique_ptr<LocalizeV2> table = MakeTable();
    table->Init();
    // With an engine alive, the empty English cell keeps "Play" and the line with the leading '-'
    // deletes nothing. Cells are trimmed and "\n" is unescaped in the new row. The last three
    // lines have no tab or no id and add nothing, so 3 + 1 = 4 rows remain.
    table->ImportTSV({
        "GUI_ID_STRING_PLAY\t\tJouer!",
        "  GUI_ID_STRING_NEW \tNew\\nline\tNouveau  ",
        "-GUI_ID_STRING_LEVEL_PARAM",
        "no tab here",
        "\tno id",
        "",
    });
    EXPECT_EQ(table->Find("GUI_ID_STRING_PLAY")->locValues, (std::vector<std::string>{"Play", "Jouer!"}));
    const LocalizeV2::Element* added = table->Find("GUI_ID_STRING_NEW");
    ASSERT_NE(added, nullptr);
    EXPECT_TRUE(added->enable);
    EXPECT_EQ(added->locValues, (std::vector<std::string>{"New\nline", "Nouveau"}));
    EXPECT_NE(table->Find("GUI_ID_STRING_LEVEL_PARAM"), nullptr);
    EXPECT_EQ(table->data.size(), 4u);
}

TEST(LocalizeV2Test, ImportOutsideARunClearsEmptyCellsAndDeletes)
{
    // No engine is created here, which makes the import work in its other mode.
    std::unique_ptr<LocalizeV2> table = MakeTable();
    table->Init();
    engine::LogCapture log;
    table->ImportTSV({"GUI_ID_STRING_PLAY\t\tJouer!", "-GUI_ID_STRING_LEVEL_PARAM\tignored"});
    // The same line as in the test above now clears the English value instead of keeping it.
    EXPECT_EQ(table->Find("GUI_ID_STRING_PLAY")->locValues, (std::vector<std::string>{"", "Jouer!"}));
    EXPECT_EQ(table->Find("GUI_ID_STRING_LEVEL_PARAM"), nullptr);
    // The '-' line removes one of three rows; the text after its tab plays no part.
    EXPECT_EQ(table->data.size(), 2u);
    EXPECT_TRUE(log.Contains("Deleted: GUI_ID_STRING_LEVEL_PARAM", engine::LogLevel::Warning));
    EXPECT_FALSE(LocalizeV2::IsReady()) << "without a run there is no current table";

    LocalizeV2::Element row;
    // A line without a tab splits into one cell, which is too few. It is logged and the row stays
    // as it was.
    row.FromTSV("lonely", true, table->langs);
    EXPECT_TRUE(log.Contains("Invalid line value length : 1\nlonely", engine::LogLevel::Warning));
    EXPECT_EQ(row.locID, "");
    table->EditModeInit(true);
    EXPECT_TRUE(log.Contains("NOT IN EDITOR: False", engine::LogLevel::Warning));
}

TEST(LocalizeV2Test, RowsKnowTheirGroups)
{
    LocalizeV2::Element row{.locID = "GUI_ID_STRING_PLAY"};
    EXPECT_EQ(row.GetGroup(), "GUI");
    // GetGroup() also stores its result in the row. The group is the part before the first
    // underscore, and an id without one has an empty group.
    EXPECT_EQ(row.locGroup, "GUI");
    EXPECT_EQ(row.GetGroup2(), "GUI_ID_STRING");
    // Writing at index 2 of an empty list fills the places before it with empty texts. Reading
    // past the end gives an empty text and does not grow the list.
    row.SetValue("third", 2);
    EXPECT_EQ(row.locValues, (std::vector<std::string>{"", "", "third"}));
    EXPECT_EQ(row.GetValue(5), "");
    LocalizeV2::Element plain{.locID = "PLAIN"};
    EXPECT_EQ(plain.GetGroup(), "");
    EXPECT_EQ(plain.GetGroup2(), "");
}

TEST(LocalizeV2Test, DeviceLanguages)
{
    // The encoding after the dot does not matter. Chinese is split by region, Norwegian "nb"
    // becomes "no", and a locale that is not recognised gives Unknown, for which GetLangCode()
    // returns the caller's fallback.
    const struct
    {
        const char* locale;
        SystemLanguage language;
        const char* code;
    } cases[] = {
        {"fr_FR.UTF-8", SystemLanguage::French, "fr"},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional, "zh-tw"},
        {"zh_CN", SystemLanguage::ChineseSimplified, "zh-cn"},
        {"nb_NO", SystemLanguage::Norwegian, "no"},
        {"C", SystemLanguage::Unknown, "first"},
        {"", SystemLanguage::Unknown, "first"},
        {"hi_IN", SystemLanguage::Unknown, "first"},
    };

    for (const auto& entry : cases)
    {
        EXPECT_EQ(SystemLanguageFromLocale(entry.locale), entry.language) << entry.locale;
        EXPECT_EQ(LocalizeV2::GetLangCode(entry.language, "first"), entry.code) << entry.locale;
    }
    // Chinese without a region counts as simplified.
    EXPECT_EQ(LocalizeV2::GetLangCode(SystemLanguage::Chinese, ""), "zh-cn");
}

// --- Authored table ---

TEST(LocalizeV2Test, LoadsAnAuthoredTable)
{
    const fs::path assets = FreshDir("localize-assets");
    // The file name without its extension is the name used for the look-up below, and "type"
    // selects the registered class.
    ASSERT_TRUE(engine::AtomicFile::Write(
        assets / "variables" / "texts.json",
        R"({"type": "LocalizeV2", "langs": ["en", "fr"],
            "data": [{"locID": "GUI_ID_STRING_PLAY", "locValues": ["Play", "Jouer"]}]})"));
    engine::Engine engine({.assetsDir = assets});
    // Must run before the library is asked for the table, since it makes the type known to the
    // engine.
    RegisterLoaderLocalizeTypes(engine);
    engine.GetService<LocalizeV2Statics>().deviceLanguage = SystemLanguage::French;
    auto* table = engine.GetService<VAssetLibrary>().Get<LocalizeV2>("texts");
    ASSERT_NE(table, nullptr);
    // Loading fills just the rows and languages. Init() is still needed to choose the language and
    // make this the current table.
    table->Init();
    EXPECT_EQ(LocalizeV2::Get("GUI_ID_STRING_PLAY"), "Jouer");
    EXPECT_EQ(LocalizeV2::GetAvailableLangCodes(), (std::vector<std::string>{"en", "fr"}));
}

} // namespace
} // namespace game
