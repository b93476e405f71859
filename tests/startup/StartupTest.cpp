#include "StartupWorld.h"

#include "engine/core/Log.h"
#include "engine/ui/UiNavigation.h"
#include "framework/FloatAsset.h"
#include "framework/VAssetLibrary.h"
#include "framework/VEvent.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/UserInfoAsset.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>

namespace game::test
{
namespace
{

std::vector<std::string> Names(const std::vector<StartupWorld::SceneLoad>& loads)
{
    std::vector<std::string> names;
    for (const auto& load : loads)
    {
        names.push_back(load.name);
    }
    return names;
}

ptrdiff_t IndexOf(const std::vector<std::string>& list, const std::string& item)
{
    auto found = std::find(list.begin(), list.end(), item);
    return found == list.end() ? -1 : found - list.begin();
}

/// Every value the loading bar's progress takes, in order.
class ProgressRecorder
{
public:
    explicit ProgressRecorder(engine::Engine& engine)
        : _percent(engine.GetService<VAssetLibrary>().Get<FloatAsset>("percent_loading"))
    {
        _percent->onChange->AddListener(Action([this] { values.push_back(_percent->Value()); }));
    }

    std::vector<float> values;

private:
    FloatAsset* _percent;
};

TEST(StartupTest, ANewPlayerReachesTheGameAndTheNextStartLoadsTheSave)
{
    StartupWorld world;
    world.Frames(3);
    ASSERT_GE(world.sceneLoads.size(), 2u);
    // Scene 0 came first (frame 0); the service scene is asked for in the second frame, once.
    EXPECT_EQ(world.sceneLoads[1].name, "Service");
    EXPECT_EQ(world.sceneLoads[1].frame, 2);

    ProgressRecorder progress(*world.engine);
    ASSERT_TRUE(world.RunUntilReady());
    world.Frames(5);
    EXPECT_EQ(Names(world.sceneLoads), (std::vector<std::string>{"Cache", "Service", "Loading", "Game"}));
    EXPECT_EQ(world.engine->GetScenes().GetSceneByName("Loading"), nullptr) << "the loading scene unloads itself";
    EXPECT_EQ(engine::Log::ErrorCount(), 0);

    ASSERT_FALSE(progress.values.empty());
    EXPECT_FLOAT_EQ(progress.values.back(), 1.0f);
    EXPECT_TRUE(std::is_sorted(progress.values.begin(), progress.values.end())) << "the bar only moves forward";

    std::vector<std::string> events = world.AnalyticsEvents();
    for (const char* step : {"load_config", "load_global_va", "load_data", "load_asset", "push_firebase_properties",
                             "load_game_scene", "load_done", "game_play", "tutorial_start"})
    {
        EXPECT_GE(IndexOf(events, step), 0) << step;
    }
    EXPECT_LT(IndexOf(events, "load_config"), IndexOf(events, "load_done"));
    EXPECT_LT(IndexOf(events, "game_play"), IndexOf(events, "tutorial_start"));
    EXPECT_EQ(GlobalVA::userInfo().session, 1);

    world.Restart();
    ASSERT_TRUE(world.RunUntilReady());
    world.Frames(5);
    EXPECT_EQ(GlobalVA::userInfo().session, 2);
    EXPECT_EQ(IndexOf(world.AnalyticsEvents(), "tutorial_start"), IndexOf(events, "tutorial_start"))
        << "a returning player sends no second tutorial start";
}

TEST(StartupTest, TheBarCreepsWhileTheGameSceneStartsThenJumps)
{
    StartupWorld world;
    ProgressRecorder progress(*world.engine);
    ASSERT_TRUE(world.RunUntilReady());
    world.Frames(3);
    const std::vector<float>& values = progress.values;
    auto start = std::find_if(values.begin(), values.end(), [](float v) { return std::abs(v - 0.3f) < 1e-6f; });
    ASSERT_NE(start, values.end());
    auto it = start + 1;
    float last = 0.3f;
    for (; it != values.end() && *it < 0.97f - 1e-6f; ++it)
    {
        EXPECT_NEAR(*it - last, 0.01f, 1e-4f);
        last = *it;
    }
    ASSERT_NE(it, values.end());
    EXPECT_FLOAT_EQ(*it, 0.97f);
    EXPECT_FLOAT_EQ(values.back(), 1.0f);
}

} // namespace
} // namespace game::test
