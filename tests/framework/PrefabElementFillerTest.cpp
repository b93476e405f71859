/*
 * Checks the step that completes a prefab's JSON: module elements listed by id alone get
 * references to the components of the node with that name, plus a component type. The first test
 * fills a tree in memory and then loads it through the engine to show that the result works for
 * lookups. The second runs the same step on a file, which is rewritten only if no problem was
 * reported.
 */
#include "framework/PrefabElementFiller.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "framework/FrameworkComponents.h"
#include "framework/PrefabModule.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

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
    // One bad element does not stop the rest: the tree is changed in place, and "missing" only
    // adds a line to the returned problems. The empty node name in that line stands for the root,
    // which holds the module.
    std::vector<std::string> problems = PrefabElementFiller::Fill(tree);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], "node '': element 'missing': no node named 'missing' below the module");

    const nlohmann::json& elements = tree["components"][0]["fields"]["lstElement"];
    // The node "buyBtn" lies one level down under Panel and is still found by its bare name. Both
    // of its components are listed, and the first one, Button, gives the element its type.
    EXPECT_EQ(elements[0]["component"].size(), 2u);
    EXPECT_EQ(elements[0]["componentType"], "Button");
    // A node without components is referenced by itself, with no "component" key, and its type is
    // "Node".
    EXPECT_EQ(elements[1]["component"][0], (nlohmann::json{{"node", "pivot"}}));
    EXPECT_EQ(elements[1]["componentType"], "Node");
    EXPECT_EQ(elements[2]["componentType"], "Text");

    // The filled tree loads, and the elements answer.
    tree["components"][0]["fields"]["lstElement"].erase(3);
    // The types must be registered before the load, because the template names its components by
    // text.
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

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(PrefabElementFillerTest, AFileIsWrittenOnlyWhenEveryElementWasFilled)
{
    // The process id in the name keeps test runs at the same time out of each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("boxgym-prefab-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "ViewShop.json";
    const std::string withProblem = R"({"name": "ViewShop", "components": [{"type": "PrefabModule", "fields": )"
                                    R"({"lstElement": [{"id": "pivot"}, {"id": "missing"}]}}],)"
                                    R"( "children": [{"name": "pivot"}]})";
    // The temporary stream is destroyed at the end of this statement, so the text is flushed and
    // closed before FillFile opens the file.
    std::ofstream(file) << withProblem;
    std::vector<std::string> problems = PrefabElementFiller::FillFile(file);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], file.string() + ": node '': element 'missing': no node named 'missing' below the module");
    // "pivot" could have been filled, yet the file keeps its old text: one unresolved element
    // holds back the whole write.
    EXPECT_EQ(ReadAll(file), withProblem) << "left as it was";

    std::ofstream(file) << R"({"name": "ViewShop", "components": [{"type": "PrefabModule", "fields": )"
                           R"({"lstElement": [{"id": "pivot"}]}}], "children": [{"name": "pivot"}]})";
    EXPECT_TRUE(PrefabElementFiller::FillFile(file).empty());
    EXPECT_EQ(
        nlohmann::json::parse(ReadAll(file))["components"][0]["fields"]["lstElement"][0]["componentType"], "Node");

    std::ofstream(file) << "{ not json";
    problems = PrefabElementFiller::FillFile(file);
    ASSERT_EQ(problems.size(), 1u);
    // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
    // JSON library's own wording open.
    EXPECT_EQ(problems[0].rfind(file.string() + ": not JSON: ", 0), 0u) << problems[0];
    EXPECT_EQ(ReadAll(file), "{ not json");
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace game
