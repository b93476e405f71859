#include "framework/PrefabElementFiller.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "framework/FrameworkComponents.h"
#include "framework/PrefabModule.h"

#include <gtest/gtest.h>

namespace game
{
namespace
{

TEST(PrefabElementFillerTest, ElementsListedByIdGetTheirNodesComponents)
{
    nlohmann::json tree = nlohmann::json::parse(R"({
      "name": "ViewShop",
      "components": [{"type": "PrefabModule", "fields": {"lstElement": [
        {"id": "buyBtn"}, {"id": "pivot"}, {"id": "title", "component": [{"node": "Panel/title", "component": "Text"}]},
        {"id": "missing"}]}}],
      "children": [
        {"name": "Panel", "children": [
          {"name": "title", "components": [{"type": "Text"}]},
          {"name": "buyBtn", "components": [{"type": "Button"}, {"type": "Text"}]}]},
        {"name": "pivot"}]
    })");
    std::vector<std::string> problems = PrefabElementFiller::Fill(tree);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "node '': element 'missing': no node named 'missing' below the module");

    const nlohmann::json& elements = tree["components"][0]["fields"]["lstElement"];
    EXPECT_EQ(elements[0]["component"].size(), 2u);
    EXPECT_EQ(elements[0]["componentType"], "Button");
    EXPECT_EQ(elements[1]["component"][0], (nlohmann::json{{"node", "pivot"}}));
    EXPECT_EQ(elements[1]["componentType"], "Node");
    EXPECT_EQ(elements[2]["componentType"], "Text");

    // The filled tree loads, and the elements answer.
    tree["components"][0]["fields"]["lstElement"].erase(3);
    engine::Engine engine;
    engine::ui::UiTypes::Register(engine.GetTypes());
    RegisterFrameworkComponents(engine);
    engine.GetAssets().AddTemplate("ViewShop", tree);
    PrefabModule* view = PrefabModule::Load("ViewShop", nullptr);
    ASSERT_NE(view, nullptr);
    EXPECT_NE(view->GetElementT<engine::ui::Button>("buyBtn"), nullptr);
    EXPECT_EQ(view->GetElementsT<engine::Object>("buyBtn")->size(), 2u);
    EXPECT_EQ(view->GetElementT<engine::Node>("pivot"), view->GetNode().Find("pivot"));
}

} // namespace
} // namespace game
