// The full gym as the window draws it: customers training in the rooms, parked cars, the extra bus at its
// stop and a room's timer, each seen where the dump says the camera shows it.
#include "GameRun.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <string>

namespace
{

struct Colour
{
    int r, g, b;
};

/// True when the pixel is `colour` under some light (from a shade to a highlight), not another hue.
bool Lit(int r, int g, int b, Colour colour)
{
    const float dot = float(r * colour.r + g * colour.g + b * colour.b);
    const float k = dot / float(colour.r * colour.r + colour.g * colour.g + colour.b * colour.b);
    const float tolerance = 18.0f;
    return k >= 0.45f && k <= 1.2f && std::abs(r - k * colour.r) <= tolerance &&
           std::abs(g - k * colour.g) <= tolerance && std::abs(b - k * colour.b) <= tolerance;
}

// The templates' colours: the customers' skin tones, the car bodies and their glass, the bus's body and roof.
constexpr Colour kSkins[] = {
    {0xF1, 0xC2, 0x7D},
    {0xE0, 0xAC, 0x69},
    {0xC6, 0x86, 0x42},
    {0x8D, 0x55, 0x24},
    {0xFF, 0xDB, 0xAC},
    {0xE8, 0xB4, 0x8A},
    {0xC9, 0x8A, 0x5E},
    {0x8A, 0x5A, 0x3C}};
constexpr Colour kCarColours[] = {
    {0xD0, 0x3A, 0x30}, {0x2F, 0x6F, 0xD0}, {0xE8, 0xE8, 0xE0}, {0x3A, 0x9A, 0x50}, {0xA8, 0xC8, 0xE0}};
constexpr Colour kBusBody{0xF1, 0xC4, 0x0F};
constexpr Colour kBusRoof{0xEC, 0xF0, 0xF1};
constexpr Colour kLotFloor{0x46, 0x58, 0x6E};

class FullGymRunTest : public e2e::GameRunTest
{
protected:
    /// Every room, counter, the lockers and the lot at the top of their tables; no income waits from
    /// time away, so no popup covers the gym.
    void TopLevelGym()
    {
        std::filesystem::create_directories(_dir / "Zeqo");
        std::ifstream in(BOXGYM_FIXTURES "/UserInfo-top-level.dat");
        nlohmann::json save = nlohmann::json::parse(in);
        save["timeRewardOfflineNotReceived"] = 0.0;
        std::ofstream(_dir / "Zeqo" / "UserInfo.dat") << save.dump();
    }

    /// The most frequent colour of the square around a point: the floor a small figure stands on.
    static Colour Floor(const e2e::Picture& picture, const nlohmann::json& point, int radius)
    {
        std::map<int, int> counts;
        picture.CountAround(point, radius, [&](int r, int g, int b) {
            ++counts[(r << 16) | (g << 8) | b];
            return false;
        });
        const auto most = std::max_element(
            counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
        const int c = most == counts.end() ? 0 : most->first;
        return {c >> 16, (c >> 8) & 255, c & 255};
    }

    /// The pixels around a point of one of `colours` that are not the floor around it.
    static int CountOff(const e2e::Picture& picture, const nlohmann::json& point, int radius, const auto& colours)
    {
        const Colour floor = Floor(picture, point, 24);
        return picture.CountAround(point, radius, [&](int r, int g, int b) {
            const bool onFloor =
                std::abs(r - floor.r) <= 24 && std::abs(g - floor.g) <= 24 && std::abs(b - floor.b) <= 24;
            return !onFloor &&
                   std::any_of(std::begin(colours), std::end(colours), [&](Colour c) { return Lit(r, g, b, c); });
        });
    }

    /// On screen and clear of the main screen's buttons and bars.
    static bool Clear(const nlohmann::json& point)
    {
        if (!point.is_array())
        {
            return false;
        }
        const float x = point[0].get<float>();
        const float y = 719.0f - point[1].get<float>();

        struct Box
        {
            float x0, y0, x1, y1;
        };

        // Top bar, the left and right button columns, the double-income badge (with a margin).
        const Box covered[] = {{0, 0, 1280, 110}, {0, 140, 150, 580}, {140, 565, 290, 720}, {1130, 140, 1280, 520}};
        if (x < 10.0f || x >= 1270.0f || y < 0.0f || y >= 710.0f)
        {
            return false;
        }
        return std::none_of(std::begin(covered), std::end(covered), [&](const Box& box) {
            return x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1;
        });
    }
};

// A top-level gym two minutes in at ten times speed: the extra bus taken at 80 game seconds drives
// in (the camera jumps to the bus stop, the check-in and the rooms beside it) and the picture is taken as
// it parks, while customers train.
TEST_F(FullGymRunTest, TheWindowShowsCustomersInThreeRoomsCarsTheBusAndATimer)
{
    TopLevelGym();
    const std::string script = "until /isReady = true\n"
                               "wait 8\n"
                               "event GE_ExtraBus\n"
                               "wait 0.4\n"
                               "tapnode GameRoot/UI/ViewExtraBus/view_express_offer/Card/watchVideoBtn\n"
                               "until /gym/bus/status = 2\n"
                               "end\n";
    e2e::ScriptRun run;
    const nlohmann::json dump = RunWindow(1200, script, run, "--time-scale 10 --seed 5");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(dump["errorsLogged"], 0) << run.output;
    const e2e::Picture picture(Shot());
    ASSERT_TRUE(picture.Loaded()) << run.output;
    const nlohmann::json& gym = dump["gym"];

    // The bus at its stop: its white roof where the dump puts it, its yellow sides around.
    const nlohmann::json& bus = gym["bus"];
    ASSERT_EQ(bus["status"], 2) << bus.dump();
    ASSERT_TRUE(Clear(bus["screenPoint"])) << bus.dump();
    EXPECT_GT(
        picture.CountAround(bus["screenPoint"], 8, [](int r, int g, int b) { return Lit(r, g, b, kBusRoof); }), 150)
        << bus.dump();
    EXPECT_GT(
        picture.CountAround(bus["screenPoint"], 40, [](int r, int g, int b) { return Lit(r, g, b, kBusBody); }), 40)
        << bus.dump();

    // Customers in at least three rooms, each seen by its skin (not the room's floor) around where the dump
    // puts its head: a training pose swings the head up to a head's height from its standing point.
    int roomsSeen = 0;
    for (const auto& [id, room] : gym["departments"].items())
    {
        if (!room.is_object() || !room.contains("screenPoints"))
        {
            continue;
        }
        int seen = 0;
        for (const nlohmann::json& head : room["screenPoints"]["customers"])
        {
            seen += Clear(head) && CountOff(picture, head, 10, kSkins) >= 4 ? 1 : 0;
        }
        roomsSeen += seen > 0 ? 1 : 0;
    }
    EXPECT_GE(roomsSeen, 3) << gym["departments"].dump(2);

    // Parked cars: a body or glass colour where each stands, not the lot's floor.
    int carsSeen = 0;
    for (const nlohmann::json& car : gym["parking"]["screenPoints"]["parkedCars"])
    {
        if (!Clear(car))
        {
            continue;
        }
        ++carsSeen;
        EXPECT_GT(
            picture.CountAround(
                car,
                4,
                [](int r, int g, int b) {
                    return std::any_of(std::begin(kCarColours), std::end(kCarColours), [&](Colour colour) {
                        return Lit(r, g, b, colour);
                    });
                }),
            8)
            << car.dump();
        EXPECT_LT(
            picture.CountAround(
                car,
                3,
                [](int r, int g, int b) {
                    return std::abs(r - kLotFloor.r) < 14 && std::abs(g - kLotFloor.g) < 14 &&
                           std::abs(b - kLotFloor.b) < 14;
                }),
            10)
            << car.dump();
    }
    EXPECT_GE(carsSeen, 3) << gym["parking"].dump(2);

    // A room's timer: its green fill where the dump puts it.
    int timersSeen = 0;
    for (const nlohmann::json& timer : gym["visits"]["timers"])
    {
        if (Clear(timer["point"]) && timer["fill"].get<float>() > 0.2f)
        {
            ++timersSeen;
            EXPECT_GT(
                picture.CountAround(
                    timer["point"], 12, [](int r, int g, int b) { return g > 150 && r < 200 && b < 150; }),
                3)
                << timer.dump();
        }
    }
    EXPECT_GE(timersSeen, 1) << gym["visits"].dump(2);
}

} // namespace
