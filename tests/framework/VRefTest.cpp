/*
 * Checks that reference assets load by type name, report their target type and refuse a target of
 * another type, and that the map from field types to asset types is exact. The fixture gives each
 * test a temporary assets directory, into which Write puts variable files. The engine is built by
 * the first call of Library or Engine, and the tests write their files before that call so that it
 * starts on a complete directory.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NodeLoader.h"
#include "framework/FrameworkComponents.h"
#include "framework/VAssetLibrary.h"
#include "framework/VRefT.h"
#include "framework/VRefViewer.h"
#include "framework/VUtils.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace game
{
namespace
{

class VRefTest : public ::testing::Test
{
protected:
    // The process id keeps test processes that run at the same time apart. Tests within one
    // process share the path, which works because the destructor deletes the directory after each.
    VRefTest() : _root(std::filesystem::temp_directory_path() / ("boxgym-vref-" + std::to_string(::getpid())))
    {
        engine::Log::SetEcho(false);
        // An ofstream does not create directories, so without this step Write would fail without a
        // sign.
        std::filesystem::create_directories(_root / "variables");
    }

    ~VRefTest() override
    {
        // Members are destroyed after this body, so without the reset the engine would outlive the
        // directory it was opened on.
        _engine.reset();
        std::filesystem::remove_all(_root);
    }

    VAssetLibrary& Library()
    {
        // Builds the engine once per test and registers the framework components before the
        // library is handed out. Later calls reuse the same engine.
        if (!_engine)
        {
            _engine = std::make_unique<engine::Engine>(engine::EngineOptions{.assetsDir = _root});
            RegisterFrameworkComponents(*_engine);
        }
        return _engine->GetService<VAssetLibrary>();
    }

    engine::Engine& Engine()
    {
        // Called for its side effect: before the first call _engine is null and could not be
        // dereferenced.
        Library();
        return *_engine;
    }

    void Write(const std::string& id, const std::string& json)
    {
        // The temporary stream closes at the end of the statement, so the text is written out when
        // Write returns. The id is both the file name and the name to load by.
        std::ofstream(_root / "variables" / (id + ".json")) << json;
    }

    std::filesystem::path _root;
    std::unique_ptr<engine::Engine> _engine;
};

TEST_F(VRefTest, EveryReferenceTypeLoadsByNameAndNamesItsTarget)
{
    struct Case
    {
        const char* type;
        // A reference is enough here, because the objects that typeid yields live until the
        // program ends.
        const std::type_info& target;
        bool component;
    };

    // The last column says whether the target is a component. VRef_Transform and VRef_SceneObject
    // both target Node, which is not counted as one, and VRef_Renderer targets MeshRenderer.
    const Case cases[] = {
        {"VRef_Animator", typeid(engine::Animator), true},
        {"VRef_AudioSource", typeid(engine::AudioSource), true},
        {"VRef_Camera", typeid(engine::Camera), true},
        {"VRef_Collider", typeid(engine::Collider), true},
        {"VRef_Behaviour", typeid(engine::Behaviour), true},
        {"VRef_Renderer", typeid(engine::MeshRenderer), true},
        {"VRef_Rigidbody", typeid(engine::Rigidbody), true},
        {"VRef_Image", typeid(engine::ui::Image), true},
        {"VRef_RectTransform", typeid(engine::ui::RectTransform), true},
        {"VRef_Text", typeid(engine::ui::Text), true},
        {"VRef_Transform", typeid(engine::Node), false},
        {"VRef_AnimatorController", typeid(engine::AnimatorController), false},
        {"VRef_AudioClip", typeid(engine::AudioClip), false},
        {"VRef_SceneObject", typeid(engine::Node), false},
        {"VRef_EngineObject", typeid(engine::Object), false},
    };
    // A loop of its own, so that all files exist before the first Library call below builds the
    // engine.
    for (const Case& c : cases)
    {
        Write(std::string("ref_") + c.type, std::string(R"({"type": ")") + c.type + R"(", "value": null})");
    }
    for (const Case& c : cases)
    {
        AssetObject* asset = Library().Load(std::string("ref_") + c.type);
        ASSERT_NE(asset, nullptr) << c.type;
        const auto* reference = dynamic_cast<IVRef*>(asset);
        ASSERT_NE(reference, nullptr) << c.type;
        EXPECT_EQ(reference->targetTypeT(), c.target) << c.type;
        // A null value in the file loads as a reference without a target, not as a failed load.
        EXPECT_EQ(reference->currentRefObject(), nullptr) << c.type;
        EXPECT_EQ(dynamic_cast<IVRefComponent*>(asset) != nullptr, c.component) << c.type;
    }
}

TEST_F(VRefTest, AComponentReferenceTakesItsTypeAndRefusesAnother)
{
    engine::Node& node = Engine().GetScenes().GetActiveScene().CreateNode("Model");
    auto& animator = node.AddComponent<engine::Animator>();
    auto& camera = node.AddComponent<engine::Camera>();
    VRef_Animator animatorRef;
    animatorRef.currentRefObject(&animator);
    EXPECT_EQ(animatorRef.currentRef(), &animator);
    EXPECT_THROW(animatorRef.currentRefObject(&camera), InvalidCastException);
    // A Camera is accepted here because the target type is a base class: the check asks whether
    // the object is a Behaviour, not whether the types are equal.
    VRef_Behaviour behaviourRef;
    behaviourRef.currentRefObject(&camera);
    EXPECT_EQ(behaviourRef.currentRef(), &camera);
    Engine().Destroy(&node);
    // The reference is read after a full frame, so the test does not promise that it is empty
    // straight after Destroy.
    Engine().RunFrame(1.0 / 60.0);
    EXPECT_EQ(animatorRef.currentRef(), nullptr) << "a destroyed target reads as none";
}

TEST_F(VRefTest, TheFieldTypeMapHasExactlyItsTwelveEntries)
{
    const auto& map = VUtils::TypeAssetTMap();
    // The size and the lookups below work together: twelve distinct keys found in a map of twelve
    // leave no room for an extra entry.
    EXPECT_EQ(map.size(), 12u);
    const std::pair<std::type_index, const char*> expected[] = {
        {typeid(bool), "BoolAsset"},
        {typeid(float), "FloatAsset"},
        {typeid(double), "DoubleAsset"},
        {typeid(int), "IntAsset"},
        {typeid(std::string), "StringAsset"},
        {typeid(engine::Ref<engine::Animator>), "VRef_Animator"},
        {typeid(engine::Ref<engine::AudioSource>), "VRef_AudioSource"},
        {typeid(engine::Ref<engine::Collider>), "VRef_Collider"},
        {typeid(engine::Ref<engine::Behaviour>), "VRef_Behaviour"},
        {typeid(engine::Ref<engine::MeshRenderer>), "VRef_Renderer"},
        {typeid(engine::Ref<engine::Rigidbody>), "VRef_Rigidbody"},
        {typeid(engine::Ref<engine::Node>), "VRef_Transform"},
    };
    for (const auto& [type, name] : expected)
    {
        ASSERT_TRUE(map.contains(type)) << name;
        EXPECT_EQ(map.at(type), name);
    }
    // VRef_Camera exists as an asset type, but fields that refer to a camera have no entry in this
    // map.
    EXPECT_FALSE(map.contains(typeid(engine::Ref<engine::Camera>)));
}

TEST_F(VRefTest, TheViewerListsTheAssetsItIsGiven)
{
    Write("viewed_event", R"({"type": "VEvent"})");
    Write("viewed_ref", R"({"type": "VRef_Camera", "value": null})");
    VAssetLibrary& library = Library();
    const nlohmann::json tree = nlohmann::json::parse(R"({"name": "Viewer", "components": [{"type": "VRefViewer",
        "fields": {"listRefs": [{"asset": "viewed_event", "kind": "variable"}, {"asset": "viewed_ref", "kind": "variable"}]}}]})");
    std::string error;
    engine::Engine& engine = Engine();
    engine::Node* node = engine::NodeLoader(engine).Build(
        tree, "scenes/test.json", engine.GetScenes().GetActiveScene(), nullptr, &error);
    // Build reports its reason through error, which is printed if no node comes back.
    ASSERT_NE(node, nullptr) << error;
    const auto* viewer = node->GetComponent<VRefViewer>();
    ASSERT_EQ(viewer->listRefs.size(), 2u);
    // The same pointer comes back, so the viewer and a later Load share one asset instead of
    // holding separate copies.
    EXPECT_EQ(viewer->listRefs[1].Get(), library.Load("viewed_ref"));
}

} // namespace
} // namespace game
