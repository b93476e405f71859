/*
 * Checks which copy of a component `Instance()` answers with, and how the helpers of `Zeqo` walk
 * nodes, read the clock, build paths and fill maps. Each test builds its own engine, so nodes and
 * clock start fresh. Nodes go away through `DestroyImmediate` when the result is needed at once,
 * or through a frame when the delayed path is under test. The static instance is not part of an
 * engine, so the singleton tests end by destroying the nodes they made and expecting null.
 */
#include "framework/Singleton.h"

#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "framework/Zeqo.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace game
{
namespace
{

// With `IsPersistence` set, the first copy stays the instance and a later copy has its whole node
// destroyed.
class PersistentService : public Singleton<PersistentService>
{
public:
    // Set in the constructor because registration is already done when `AddComponent` returns;
    // setting it afterwards would come too late.
    PersistentService() { IsPersistence = true; }
};

// Leaves `IsPersistence` at its default, which lets the newest copy take over as the instance.
class LatestService : public Singleton<LatestService>
{};

class Marker : public engine::Behaviour
{};

TEST(SingletonTest, PersistentKeepsTheFirstCopyAcrossLoadsAndRemovesLaterOnes)
{
    engine::Engine engine;
    engine::Node& first = engine.GetScenes().GetActiveScene().CreateNode("Services");
    auto& kept = first.AddComponent<PersistentService>();
    EXPECT_EQ(PersistentService::Instance(), &kept);

    // A new scene brings a second copy.
    engine::Scene& next = engine.GetScenes().CreateScene("Next", engine::LoadSceneMode::Single);
    engine::Node& second = next.CreateNode("Services");
    // The node is gone after the next frame, so the test watches it through a `Ref`, which then
    // tests false, where a plain reference would dangle.
    engine::Ref<engine::Node> secondRef(&second);
    second.AddComponent<PersistentService>();
    EXPECT_EQ(PersistentService::Instance(), &kept);
    engine.RunFrame(1.0 / 60.0); // the duplicate's destruction runs
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(PersistentService::Instance(), &kept);

    // Removing the kept copy clears the instance; the duplicate is not promoted, as it is already
    // gone.
    engine.DestroyImmediate(&first);
    EXPECT_EQ(PersistentService::Instance(), nullptr);
}

TEST(SingletonTest, NonPersistentFollowsTheLatestCopy)
{
    engine::Engine engine;
    engine::Scene& scene = engine.GetScenes().GetActiveScene();
    engine::Node& older = scene.CreateNode("Older");
    older.AddComponent<LatestService>();
    engine::Node& newer = scene.CreateNode("Newer");
    auto& latest = newer.AddComponent<LatestService>();
    EXPECT_EQ(LatestService::Instance(), &latest);
    // The older copy is no longer the instance, so its destruction must leave the newer
    // registration alone.
    engine.DestroyImmediate(&older);
    EXPECT_EQ(LatestService::Instance(), &latest);
    engine.DestroyImmediate(&newer);
    EXPECT_EQ(LatestService::Instance(), nullptr);
}

TEST(SingletonTest, OneOnAnInactiveNodeRegistersWhenItIsCreatedThere)
{
    // A component on a node that starts inactive is created (woken) when the node first becomes active,
    // as on the platform; from then on it is the instance.
    engine::Engine engine;
    engine::Node& hidden = engine.GetScenes().GetActiveScene().CreateNode("Hidden");
    // Must come before `AddComponent`; on an active node the component would wake and register at
    // once.
    hidden.SetActive(false);
    auto& service = hidden.AddComponent<LatestService>();
    EXPECT_EQ(LatestService::Instance(), nullptr);
    hidden.SetActive(true);
    EXPECT_EQ(LatestService::Instance(), &service);
    hidden.SetActive(false);
    EXPECT_EQ(LatestService::Instance(), &service) << "deactivating does not unregister";
    engine.DestroyImmediate(&hidden);
    EXPECT_EQ(LatestService::Instance(), nullptr);
}

TEST(ZeqoTest, GetParentsListsTheChainFromTheRootDown)
{
    engine::Engine engine;
    engine::Node& top = engine.GetScenes().GetActiveScene().CreateNode("Top");
    engine::Node& root = top.CreateChild("Root");
    engine::Node& middle = root.CreateChild("Middle");
    engine::Node& child = middle.CreateChild("Child");
    using Chain = std::vector<engine::Node*>;
    // The given root is part of the result and ends the climb: Top lies above Root and is left
    // out. The flag decides whether the child itself is listed.
    EXPECT_EQ(Zeqo::GetParents(&child, true, &root), (Chain{&root, &middle, &child}));
    EXPECT_EQ(Zeqo::GetParents(&child, false, &root), (Chain{&root, &middle}));
    // Without a root the climb runs to the topmost node.
    EXPECT_EQ(Zeqo::GetParents(&child, true, nullptr), (Chain{&top, &root, &middle, &child}));
    EXPECT_TRUE(Zeqo::GetParents(nullptr, true, &root).empty());
}

TEST(ZeqoTest, ComponentsInChildrenIncludeInactiveNodesDepthFirst)
{
    engine::Engine engine;
    engine::Node& top = engine.GetScenes().GetActiveScene().CreateNode("Top");
    auto& own = top.AddComponent<Marker>();
    engine::Node& hidden = top.CreateChild("Hidden");
    auto& deep = hidden.CreateChild("Deep").AddComponent<Marker>();
    // Added after the component on Deep, yet expected before it: the order follows the place in
    // the tree, parent before child, and not the order of creation.
    auto& inHidden = hidden.AddComponent<Marker>();
    auto& sibling = top.CreateChild("Sibling").AddComponent<Marker>();
    hidden.SetActive(false);
    EXPECT_EQ(Zeqo::GetComponentsInChildren<Marker>(&top), (std::vector<Marker*>{&own, &inHidden, &deep, &sibling}));
    EXPECT_EQ(Zeqo::GetComponent<Marker>(&hidden), &inHidden);
    EXPECT_EQ(Zeqo::GetComponent<LatestService>(&top), nullptr);
}

TEST(ZeqoTest, SecondsStampCountsLocalSecondsFrom2010)
{
    engine::Engine engine;
    // 23:01 UTC on the last day of 2009 is 00:01 local time one hour east.
    engine.GetSystemClock().SetManual(engine::DateTime::FromDate(2009, 12, 31, 23, 1), 3600);
    EXPECT_EQ(Zeqo::SecondsTS(), 60);
    // With no offset, 59 seconds past midnight on 1 January 2010 gives 59.
    engine.GetSystemClock().SetManual(engine::DateTime::FromDate(2010, 1, 1, 0, 0, 59), 0);
    EXPECT_EQ(Zeqo::SecondsTS(), 59);
}

TEST(ZeqoTest, PathsLandInTheDataFolderAndCreateTheirFolder)
{
    std::filesystem::path data = std::filesystem::temp_directory_path() / "boxgym_zeqo_test";
    std::filesystem::remove_all(data);
    engine::Engine engine({.dataDir = data});
    std::string save = Zeqo::GetPersistentPath("Zeqo", "UserInfo.dat", true);
    EXPECT_EQ(save, (data / "Zeqo" / "UserInfo.dat").string());
    EXPECT_TRUE(std::filesystem::is_directory(data / "Zeqo"));
    // With false as the last argument only the path is built, so the folder must not appear on
    // disk.
    Zeqo::GetTempPath("shots", "a.jpg", false);
    EXPECT_FALSE(std::filesystem::exists(data / "cache" / "shots"));
    std::filesystem::remove_all(data);
}

TEST(ZeqoTest, ToDictionaryKeepsTheFirstItemOfEachKey)
{
    // "apple" and "avocado" both give the key 'a' and the first stays; the empty item gives no key
    // and is skipped.
    std::vector<std::string> items{"apple", "avocado", "", "banana"};
    auto map = Zeqo::ToDictionary<char, std::string>(items, [](const std::string& item, int) -> std::optional<char> {
        if (item.empty())
        {
            return std::nullopt;
        }
        return item[0];
    });
    EXPECT_EQ(map, (std::map<char, std::string>{{'a', "apple"}, {'b', "banana"}}));
}

} // namespace
} // namespace game
