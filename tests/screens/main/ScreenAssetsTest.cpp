/*
 * Checks that the authored assets agree with the code that uses them. Layout templates are loaded
 * and asked for the elements listed here by id and type, and their JSON is read directly to find
 * sprites without a texture. The game scene is loaded to compare its views with the open-view
 * tracker's canvas list, and the navigation graph is compared with the game's event names. An
 * element newly requested by one of these screens has to be added to `Layouts()` to be covered.
 */
#include "ScreenWorld.h"
#include "engine/anim/Animator.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/core/LogCapture.h"
#include "engine/core/SceneManager.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiView.h"
#include "framework/PrefabModule.h"
#include "framework/VisualState.h"
#include "gamedata/GEMessageName.h"
#include "gym/Vexa_Controller.h"
#include "presentation/AnimEvents.h"
#include "presentation/OptimizeLayoutUI.h"
#include "presentation/WrapperAnimation.h"
#include "screens/main/ManagementViewStatus.h"
#include "screens/main/ViewWaiting.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

namespace game::test
{
namespace
{

using Check = std::function<bool(const PrefabModule&, const std::string&)>;

// Builds a check for one component type. An element that is absent and one of another type both
// come back as null, so the check fails for either.
template <class T>
Check Is()
{
    return
        [](const PrefabModule& module, const std::string& id) { return module.GetElementT<T>(id, false) != nullptr; };
}

// Pairs an id with the check it must pass, which lets plain elements and the tile list with its
// own lambda sit in the same table.
struct Element
{
    std::string id;
    Check check;
};

struct Layout
{
    std::string file;
    std::vector<Element> elements;
};

// Elements that `view_main` and `view_management` have in common; each starts from its own copy of
// this list.
std::vector<Element> TopBar()
{
    return {
        {"moneyTxt", Is<engine::ui::Text>()},
        {"moneyPerMinTxt", Is<engine::ui::Text>()},
        {"diamondTxt", Is<engine::ui::Text>()},
        {"optimizeLayoutUI", Is<OptimizeLayoutUI>()},
        {"viewAnimator", Is<engine::Animator>()}};
}

// Every element id the screens' code asks for, by layout.
std::vector<Layout> Layouts()
{
    std::vector<Element> main = TopBar();
    for (const char* button : {"settingsBtn", "statisticsBtn", "shopBtn", "diamondBtn", "missionBtn", "nextStudioBtn"})
    {
        main.push_back({button, Is<engine::ui::Button>()});
    }
    for (const char* animator : {"statisticsAnimator", "missionBtnAnimator", "nextStudioBtnAnimator"})
    {
        main.push_back({animator, Is<engine::Animator>()});
    }
    main.push_back({"iconMissionNotifyWAnim", Is<WrapperAnimation>()});
    main.push_back({"nextStudioBtnFlash", Is<engine::LegacyAnimation>()});
    main.push_back({"iconMoneyTrans", Is<engine::Node>()});
    main.push_back({"iconDiamondTrans", Is<engine::Node>()});
    main.push_back({"receiveMoneyVfx", Is<engine::ParticleSystem>()});
    main.push_back({"receiveDiamondVfx", Is<engine::ParticleSystem>()});

    std::vector<Element> stats = TopBar();
    stats.push_back({"animEvent", Is<AnimEvents>()});
    for (const char* button : {"closeBtn", "btnBuild", "btnStats"})
    {
        stats.push_back({button, Is<engine::ui::Button>()});
    }
    stats.push_back({"storeManagerTrans", Is<engine::Node>()});
    stats.push_back({"vsGroupTab", Is<VisualState>()});
    stats.push_back({"vsAvailableLockers", Is<VisualState>()});
    for (const char* text :
         {"txtStudioFee",
          "txtEntranceFee",
          "txtNumberOfClients",
          "txtStudioCapacity",
          "txtEntranceQueues",
          "txtAvailableLockers"})
    {
        stats.push_back({text, Is<engine::ui::Text>()});
    }
    stats.push_back({"lstPrefabUnlocks", [](const PrefabModule& module, const std::string& id) {
                         auto tiles = module.GetElementsT<PrefabModule>(id, false);
                         // The size is tested before `all_of`, which would answer true for an
                         // empty list. At least six tiles are required, and further ones are
                         // checked the same way.
                         if (!tiles || tiles->size() < 6)
                         {
                             return false;
                         }
                         // Each tile module holds the tile's own elements.
                         return std::all_of(tiles->begin(), tiles->end(), [](PrefabModule* tile) {
                             // A null tile fails here before it is dereferenced.
                             return tile && tile->GetElementT<VisualState>("m_deptVS", false) &&
                                    tile->GetElementT<engine::ui::Text>("m_moneyUnlockTxt", false) &&
                                    tile->GetElementT<engine::ui::Button>("m_moneyUnlockBtn", false);
                         });
                     }});

    std::vector<Element> row;
    for (const char* text : {"nameStoreTxt", "productValueTxt", "profitTxt", "capacityTxt", "lvlStore"})
    {
        row.push_back({text, Is<engine::ui::Text>()});
    }
    row.push_back({"statusVS", Is<VisualState>()});
    row.push_back({"vsIcon", Is<VisualState>()});
    row.push_back({"canvasComponent", Is<engine::ui::Canvas>()});
    row.push_back({"layout", Is<engine::ui::LayoutElement>()});
    row.push_back({"showDeptBtn", Is<engine::ui::Button>()});
    // The names are template files without their extension, as `PrefabModule::Load` takes them.
    return {{"view_main", main}, {"view_management", stats}, {"stats_room_row", row}};
}

TEST(ScreenAssetsTest, EveryLayoutHasEveryElementItsScreenAsksFor)
{
    ScreenWorld world;
    engine::Node& parent = world.engine.GetScenes().GetActiveScene().CreateNode("Layouts");
    for (const Layout& layout : Layouts())
    {
        PrefabModule* module = PrefabModule::Load(layout.file, &parent);
        // A layout that does not load stops the test, since there would be no module to ask.
        // Missing elements below are only expectations, so one run reports them all.
        ASSERT_NE(module, nullptr) << "templates/" << layout.file << ".json does not load";
        for (const Element& element : layout.elements)
        {
            EXPECT_TRUE(element.check(*module, element.id))
                << "templates/" << layout.file << ".json: element '" << element.id << "' is missing or of another type";
        }
    }
}

TEST(ScreenAssetsTest, EverySpriteALayoutNamesIsATexture)
{
    const std::filesystem::path assets = BOXGYM_ASSETS_DIR;
    for (const char* file : {"view_main", "view_management", "stats_room_row"})
    {
        std::ifstream in(assets / "templates" / (std::string(file) + ".json"));
        // A file that cannot be opened or is not valid JSON makes the parse throw, which fails the
        // test.
        const nlohmann::json tree = nlohmann::json::parse(in);
        // Held in a named `std::function` so that the lambda can call itself for the children. It
        // captures by reference, which is fine as it runs only inside this loop pass.
        std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
            for (const auto& component : node.value("components", nlohmann::json::array()))
            {
                // A component without `fields`, or fields without `sprite`, yields an empty string
                // and is skipped. A node without components or children yields an empty array,
                // which also ends the recursion at the leaves.
                const std::string sprite = component.value("fields", nlohmann::json::object()).value("sprite", "");
                if (!sprite.empty())
                {
                    EXPECT_TRUE(std::filesystem::exists(assets / "textures" / (sprite + ".png")))
                        << file << ": sprite '" << sprite << "' has no texture (run scripts/ui/gen_icons.py)";
                }
            }
            for (const auto& child : node.value("children", nlohmann::json::array()))
            {
                walk(child);
            }
        };
        walk(tree);
    }
}

// Compares the tracker's list with the views really found in the scene, so a view added to the
// scene but not to the list fails here.
TEST(ScreenAssetsTest, TheTrackerListsEveryCoveringScreenCanvasAndNeverTheMainScreen)
{
    ScreenWorld world;
    std::string error;
    // Loads the actual game scene by its index, because the tracker's list is authored there and
    // the controller root comes with it.
    ASSERT_TRUE(world.engine.GetScenes().LoadSceneNow(3, engine::LoadSceneMode::Single, &error)) << error;
    Vexa_Controller* root = Vexa_Controller::instance();
    ASSERT_NE(root, nullptr);
    std::vector<ManagementViewStatus*> trackers = root->GetNode().GetComponentsInChildren<ManagementViewStatus>(true);
    ASSERT_EQ(trackers.size(), 1u) << "one open-view tracker in the game scene";
    std::vector<engine::ui::Canvas*> listed;
    for (const auto& canvas : trackers[0]->allViewCanvas)
    {
        listed.push_back(canvas.Get());
    }
    // Compares canvas pointers, so the list must hold the view's own canvas and not merely one of
    // the same name.
    auto isListed = [&](engine::ui::Canvas* canvas) {
        return std::find(listed.begin(), listed.end(), canvas) != listed.end();
    };
    int views = 0;
    for (engine::ui::UiView* view : root->GetNode().GetComponentsInChildren<engine::ui::UiView>(true))
    {
        ++views;
        if (view->GetViewName() == "Main" || view->GetViewName() == "Tutorial")
        {
            // The tutorial's layer lies over the gym while its tap steps want taps on the gym.
            EXPECT_FALSE(isListed(view->GetCanvas()))
                << "view '" << view->GetViewName() << "' would block every gym tap";
        }
        else
        {
            EXPECT_TRUE(isListed(view->GetCanvas())) << "view '" << view->GetViewName() << "' covers the gym";
        }
    }
    // Keeps the loop above from passing on nothing: with no views found, none of its expectations
    // would have run.
    EXPECT_GE(views, 2);
    // The waiting screen is reached through the controller's own field, and its canvas through the
    // element id `canvasUI`, so it is checked apart from the `UiView` loop.
    auto* waiting = dynamic_cast<ViewWaiting*>(root->viewWaiting.Get());
    ASSERT_NE(waiting, nullptr);
    EXPECT_TRUE(isListed(waiting->m_view->GetElementT<engine::ui::Canvas>("canvasUI")));
    // Compares the asset itself and not its value: the tracker and the global accessor must share
    // one flag.
    EXPECT_TRUE(GlobalVA::hasViewIsShow() == trackers[0]->hasViewIsShow.Get());
}

// Ties the event names in code to the graph file, so that a game event added without a transition
// is reported by name.
TEST(ScreenAssetsTest, TheNavigationGraphTakesEveryGameEventAndNamesTheRingView)
{
    ScreenWorld world;
    std::string error;
    ASSERT_TRUE(world.navigation().LoadGraph("navigation", &error)) << error;
    const auto& graph = *world.navigation().GetGraph();
    for (std::string_view name : GEMessageName::kAll)
    {
        if (!name.starts_with("GE_"))
        {
            continue; // the ring's gestures move no view
        }
        // A transition from any node will do, but its target must exist in the graph: one leading
        // to an unknown node does not count.
        const bool taken = std::any_of(graph.transitions.begin(), graph.transitions.end(), [&](const auto& t) {
            return t.on == name && graph.FindNode(t.to) != nullptr;
        });
        EXPECT_TRUE(taken) << "ui/navigation.json: no transition on '" << name << "'";
    }
    // Follows the ring event from the main screen to its target node. Both lookups may give null,
    // so each is asserted before it is used, and the node must then list `BoxingRing` among the
    // views it shows.
    const engine::ui::NavigationTransition* ring = graph.FindTransition("Main", "GE_BoxingRing");
    ASSERT_NE(ring, nullptr);
    const engine::ui::NavigationNode* node = graph.FindNode(ring->to);
    ASSERT_NE(node, nullptr);
    EXPECT_NE(std::find(node->show.begin(), node->show.end(), "BoxingRing"), node->show.end());
    // Loading scenes never leave a panel up; the finished load changes nothing at the main screen.
    EXPECT_EQ(graph.FindTransition("Main", "GE_FinishLoad"), nullptr);
}

} // namespace
} // namespace game::test
