/*
 * Plays through the shop, settings and rating screens by script in the running game, once for the
 * results and once for the pictures. The first test reads the final state dump and compares it
 * with the link and analytics logs in the run's folder. The second takes four window screenshots
 * on the way and samples them at the points held in Spot, with Near deciding which colours match.
 * Both begin with kBuyPrinter, which stops at the open confirmation pop-up, so the steps that
 * follow choose between paying and going back.
 */
#include "GameRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace e2e
{
namespace
{

const std::string kShop = "GameRoot/UI/ViewShop/view_shop/Panel/";
// Joined from kShop at program start, so it has to stay below it, and above kBuyPrinter, which
// uses it in turn.
const std::string kList = kShop + "contentScroll/Viewport/Content/";
const std::string kSettings = "GameRoot/UI/ViewSettings/view_settings/Panel/";
const std::string kRating = "GameRoot/UI/ViewRating/view_rating/Panel/";
// 120 UTF-16 units, with the characters a mail link must encode.
const std::string kFeedback = "More rings + a bigger ring & faster queues please, the caf\xC3\xA9 is great. "
                              "Also a night mode for the gym would be really welcome!";

// The start takes 285 frames (4.75 s); the scripts begin once the main screen is up.
const std::string kBuyPrinter =
    "wait 5.5\nevent GE_Shop\nwait 0.6\ntapnode " + kList + "Printers/Printer1/btn\nwait 0.8\n";

TEST_F(GameRunTest, AScriptBuysClaimsSwitchesAndRatesLow)
{
    // The pop-up is still open here, and the tap on diamondBuyBtn is what pays. The screens are
    // visited one after another, each closed and given 0.6 s before the next event opens another.
    const std::string script = kBuyPrinter + "tapnode " + kShop +
                               "popupConfirm/Root/content/diamondBuyBtn\nwait 0.6\n" +
                               // The community tiles sit below the fold: drag the list up.
                               "swipe 640 150 640 450 0.3\nwait 1.0\n"
                               "tapnode " +
                               kList +
                               "Community/fbItem\nwait 0.2\n"
                               "tapnode " +
                               kList +
                               "Community/discordItem\nwait 0.2\n"
                               "tapnode " +
                               kList +
                               "Community/fbItem\nwait 0.2\n"
                               "tapnode " +
                               kShop +
                               "exitBtn\nwait 0.6\n"
                               "event GE_Settings\nwait 0.5\n"
                               "tapnode " +
                               kSettings +
                               "sfxRow/sfxBtn\nwait 0.2\n"
                               "tapnode " +
                               kSettings +
                               "musicRow/musicBtn\nwait 0.2\n"
                               "tapnode " +
                               kSettings +
                               "vibrationRow/vibrationBtn\nwait 0.2\n"
                               "tapnode " +
                               kSettings +
                               "Links/btnPolicy\nwait 0.2\n"
                               "tapnode " +
                               kSettings +
                               "exitBtn\nwait 0.6\n"
                               "event GE_Rating\nwait 0.5\n"
                               "tapnode " +
                               kRating +
                               "Choice/lowRateBtn\nwait 0.3\n"
                               "tapnode " +
                               kRating +
                               "Form/feedbackInput\n"
                               "type " +
                               kFeedback +
                               "\n"
                               "tapnode " +
                               kRating + "Form/sendBtn\nwait 0.6\n";
    ScriptRun run;
    // The waits and the swipe add up to 13.3 s, within the 16.0 passed here; added steps use up
    // that margin.
    const nlohmann::json dump = RunScript(script, 16.0, run);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(dump["shop"]["lastPack"], "MONEY_PACK_1") << run.output;
    // 30 to start, 20 for the printer, 20 and 80 for the community pages.
    EXPECT_EQ(dump["diamonds"], 110);
    // One tap on each switch turned it off, so all three start on.
    EXPECT_EQ(dump["settings"], nlohmann::json({{"sound", false}, {"music", false}, {"vibration", false}}));
    EXPECT_EQ(dump["rated"], true);
    EXPECT_EQ(dump["rating"]["shown"], false);
    EXPECT_EQ(dump["screens"]["visible"], nlohmann::json({"Main"}));
    // Characters with a meaning in a link must arrive encoded: a bare & would end the body field.
    // The é becomes its two UTF-8 bytes, %C3%A9. The text stops at "Also", so the rest of the body
    // is not compared.
    const std::string mail = "mailto:feedback%40boxgym.example?subject=Feedback&body=More%20rings%20%2B%20a%20bigger%20"
                             "ring%20%26%20faster%20queues%20please%2C%20the%20caf%C3%A9%20is%20great.%20Also";
    // The social page is tapped twice and opens twice, as entries 0 and 2, yet the balance of 110
    // has room for one payment per page. The assertion is fatal because the entries are indexed
    // below.
    ASSERT_EQ(dump["linksOpened"].size(), 5u) << dump["linksOpened"].dump();
    EXPECT_EQ(dump["linksOpened"][0], "https://boxgym.example/community/social");
    EXPECT_EQ(dump["linksOpened"][1], "https://boxgym.example/community/chat");
    EXPECT_EQ(dump["linksOpened"][2], "https://boxgym.example/community/social");
    EXPECT_EQ(dump["linksOpened"][3], "https://boxgym.example/privacy");
    // rfind with position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(dump["linksOpened"][4].get<std::string>().rfind(mail, 0), 0u) << dump["linksOpened"][4];

    // The log holds one JSON object per line and must list the same addresses in the same order as
    // the dump.
    std::ifstream log(_dir / "links.jsonl");
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(log, line);)
    {
        lines.push_back(nlohmann::json::parse(line));
    }
    ASSERT_EQ(lines.size(), 5u);
    for (size_t i = 0; i < lines.size(); ++i)
    {
        EXPECT_EQ(lines[i]["address"], dump["linksOpened"][i]);
        EXPECT_EQ(lines[i]["accepted"], true);
    }
    std::ifstream analytics(_dir / "analytics.jsonl");
    bool transfer = false;
    bool shortFeedback = false;
    for (std::string line; std::getline(analytics, line);)
    {
        const nlohmann::json record = nlohmann::json::parse(line);
        // The name is tested first, so `params` is read only from a transfer record; other records
        // may lack it. value() gives an empty string where a record has no name.
        transfer = transfer || (record.value("name", "") == "transfer_currency" &&
                                record["params"].value("pack", "") == "MONEY_PACK_1");
        shortFeedback = shortFeedback || record.value("name", "") == "feedback_content_short";
    }
    EXPECT_TRUE(transfer);
    EXPECT_FALSE(shortFeedback) << "a long feedback goes into the mail only";
    EXPECT_EQ(dump["errorsLogged"], 0) << run.output;
}

/// Pixels within 24 of `colour` (0xRRGGBB).
auto Near(unsigned colour)
{
    // The channels are compared as int so that a difference can go below zero before abs. Each has
    // its own tolerance: for 0x4CD964 red is 76, so 52 to 100 passes. The colour is captured by
    // copy and outlives the call.
    return [colour](unsigned char r, unsigned char g, unsigned char b) {
        return std::abs(int(r) - int((colour >> 16) & 255)) <= 24 &&
               std::abs(int(g) - int((colour >> 8) & 255)) <= 24 && std::abs(int(b) - int(colour & 255)) <= 24;
    };
}

// A sample point: x and y in window pixels from the lower left, the colour in the form Near takes,
// and a name for the failure message.
struct Spot
{
    const char* what;
    float x, y;
    unsigned colour;
};

TEST_F(GameRunTest, TheShopPopUpSettingsAndBothRatingStatesAreDrawn)
{
    const auto shot = [this](const char* name) { return (_dir / name).string(); };
    // Leaves the pop-up by its back button, so nothing is bought. Music alone is switched, which
    // lets one settings picture show a switch in both states. The waits come to 10.4 s, or 624 of
    // the 720 frames.
    const std::string script = kBuyPrinter + "screenshot " + shot("popup.png") + "\ntapnode " + kShop +
                               "popupConfirm/Root/content/backBtn\nwait 0.6\ntapnode " + kShop +
                               "exitBtn\nwait 0.6\nevent GE_Settings\nwait 0.5\ntapnode " + kSettings +
                               "musicRow/musicBtn\nwait 0.4\nscreenshot " + shot("settings.png") + "\ntapnode " +
                               kSettings + "exitBtn\nwait 0.6\nevent GE_Rating\nwait 0.5\nscreenshot " +
                               shot("rating.png") + "\ntapnode " + kRating +
                               "Choice/lowRateBtn\nwait 0.3\nscreenshot " + shot("form.png") + "\n";
    ScriptRun run;
    RunWindow(720, script, run);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Points in window pixels from the lower left of the 1280 x 720 window (1 canvas unit = 1 pixel).
    const std::vector<std::pair<std::string, std::vector<Spot>>> shots{
        {"popup.png",
         {{"pop-up panel", 640, 360, 0x2E3B55},
          {"buy button", 820, 153, 0x4CD964},
          {"printer icon", 640, 408, 0x5BC0DE}}},
        {"settings.png",
         {{"sound switch on", 850, 512, 0x4CD964},
          {"music switch off", 905, 420, 0x55607A},
          {"close button", 918, 640, 0xE5484D}}},
        {"rating.png", {{"first star", 487, 436, 0xF2B705}, {"love it button", 760, 170, 0x4CD964}}},
        {"form.png", {{"feedback box", 640, 380, 0xFFFFFF}, {"send button", 700, 200, 0x4CD964}}},
    };
    for (const auto& [file, spots] : shots)
    {
        const Picture picture(_dir / file);
        ASSERT_TRUE(picture.Loaded()) << file << "\n" << run.output;
        for (const Spot& spot : spots)
        {
            // Radius 4 covers a 9 by 9 square, 81 pixels. More than 60 must match, so up to 20 may
            // differ, for example where an edge or a glyph crosses the square.
            const int near = picture.CountAround(nlohmann::json::array({spot.x, spot.y}), 4, Near(spot.colour));
            EXPECT_GT(near, 60) << file << ": " << spot.what;
            if (near <= 60)
            {
                // Puts the picture outside the run's folder under a fixed name, so that it can be
                // looked at afterwards. Without overwrite_existing the copy would fail when an
                // earlier failure had left a file there.
                std::filesystem::copy_file(
                    _dir / file,
                    std::filesystem::temp_directory_path() / ("boxgym-failed-" + file),
                    std::filesystem::copy_options::overwrite_existing);
            }
        }
    }
}

} // namespace
} // namespace e2e
