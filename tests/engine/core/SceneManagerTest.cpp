/*
 * Loads small scenes written to a temp folder and checks which nodes and scenes survive.
 * LoadSceneNow has finished when it returns, while LoadScene and UnloadScene are followed by a
 * RunFrame before their results are checked. Weak refs taken after the first load show whether a
 * node was destroyed by a later one.
 */
#include "engine/core/SceneManager.h"

#include "TestAssets.h"
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"

#include <gtest/gtest.h>

namespace engine
{
namespace
{

using nlohmann::json;

class SceneManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Position in this list is the build index: First is 0, Second is 1 and Broken is 2.
        _assets.WriteJson("scenes/build.json", {{"scenes", {"First", "Second", "Broken"}}});
        _assets.WriteJson(
            "scenes/First.json",
            {{"name", "First"}, {"nodes", {{{"name", "Keeper"}, {"persistent", true}}, {{"name", "Local"}}}}});
        _assets.WriteJson("scenes/Second.json", {{"name", "Second"}, {"nodes", {{{"name", "Other"}}}}});
        _assets.Write("scenes/Broken.json", "{ not json");
    }

    testing::TempFolder _assets;
};

TEST_F(SceneManagerTest, SingleLoadKeepsPersistentNodesAdditiveLoadKeepsScenes)
{
    Engine engine({.assetsDir = _assets.Path()});
    SceneManager& scenes = engine.GetScenes();
    ASSERT_TRUE(scenes.LoadSceneNow(0, LoadSceneMode::Single));
    // A persistent node is looked up in the keep-alive scene, not in the scene whose file declares
    // it.
    Ref<Node> keeper(scenes.GetKeepAliveScene().Find("Keeper"));
    Ref<Node> local(scenes.GetActiveScene().Find("Local"));
    ASSERT_TRUE(keeper);
    ASSERT_TRUE(local);

    scenes.LoadScene(1, LoadSceneMode::Additive);
    engine.RunFrame(1.0 / 60);
    EXPECT_TRUE(local) << "an additive load leaves the loaded scenes alone";
    EXPECT_NE(scenes.GetSceneByBuildIndex(1), nullptr);
    EXPECT_EQ(scenes.GetActiveScene().GetBuildIndex(), 0);

    scenes.LoadScene(1, LoadSceneMode::Single);
    engine.RunFrame(1.0 / 60);
    // The ref turns false once its node is gone, so it can be tested after the single load has
    // dropped the first scene.
    EXPECT_FALSE(local);
    EXPECT_TRUE(keeper);
    EXPECT_EQ(scenes.GetSceneCount(), 1u);
    EXPECT_EQ(scenes.GetActiveScene().GetName(), "Second");

    scenes.UnloadScene(1);
    engine.RunFrame(1.0 / 60);
    EXPECT_EQ(scenes.GetSceneByBuildIndex(1), nullptr);
}

TEST_F(SceneManagerTest, BadSceneReportsTheFileAndLeavesTheOldScene)
{
    Engine engine({.assetsDir = _assets.Path()});
    Log::SetEcho(false);
    LogCapture log;
    SceneManager& scenes = engine.GetScenes();
    ASSERT_TRUE(scenes.LoadSceneNow(0, LoadSceneMode::Single));
    std::string error;
    EXPECT_FALSE(scenes.LoadSceneNow(2, LoadSceneMode::Single, &error));
    EXPECT_NE(error.find("Broken.json"), std::string::npos);
    EXPECT_NE(scenes.GetActiveScene().Find("Local"), nullptr);
    // Index 7 is past the three listed scenes, so the error names the index where the broken
    // file's error names the path.
    EXPECT_FALSE(scenes.LoadSceneNow(7, LoadSceneMode::Single, &error));
    EXPECT_NE(error.find("build index 7"), std::string::npos);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

} // namespace
} // namespace engine
