/*
 * Checks the payment text and clothing burst effects shown at customers, using the ids and pools
 * written in the game's scene JSON. The helpers parse the scene files directly; the fixture copies
 * what they find onto components it adds itself, so no scene is loaded. Each effect test then
 * shows one effect through its control, advances the engine by a fixed number of frames, and
 * expects the instance to be inactive and back in its pool. SetUp has to fill the control ids
 * first, because those ids select which pools are looked up.
 */
#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Node.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "framework/EasyPool.h"
#include "presentation/VFXChangeClothingCustomerControl.h"
#include "presentation/VFXPayingCustomerControl.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace game::test
{
namespace
{

/// The fields the game scene gives the node `name` under its root, for the component `type`.
nlohmann::json SceneFields(const std::string& name, const std::string& type)
{
    std::ifstream file(std::string(BOXGYM_ASSETS_DIR) + "/scenes/Game.json");
    const nlohmann::json scene = nlohmann::json::parse(file);
    // Only direct children of the first root node are searched, so a control nested deeper would
    // not be found.
    for (const auto& child : scene["nodes"][0]["children"])
    {
        if (child.value("name", "") != name)
        {
            continue;
        }
        for (const auto& component : child["components"])
        {
            if (component["type"] == type)
            {
                // A component without fields gives an empty object, which still passes the
                // is_object checks in SetUp.
                return component.value("fields", nlohmann::json::object());
            }
        }
    }
    // This becomes a JSON null, so is_object is false and the ASSERT in SetUp stops the test
    // before any field is read.
    return nullptr;
}

/// The root field `field` names the node `name` and its component `type`.
bool RootNames(const std::string& field, const std::string& name, const std::string& type)
{
    std::ifstream file(std::string(BOXGYM_ASSETS_DIR) + "/scenes/Game.json");
    const nlohmann::json scene = nlohmann::json::parse(file);
    // Relies on the root's first component being the one that holds the references; reordering the
    // components in the scene breaks this lookup.
    const nlohmann::json& fields = scene["nodes"][0]["components"][0]["fields"];
    // The contains check must come first, since operator[] on a const json object requires the key
    // to exist.
    return fields.contains(field) && fields[field]["node"] == name && fields[field]["component"] == type;
}

/// The pool entry for `poolId` of an `EasyPool` at or below `node`.
bool FindPool(const nlohmann::json& node, const std::string& poolId, EasyPool::Pool& pool)
{
    for (const auto& component : node.value("components", nlohmann::json::array()))
    {
        if (component["type"] != "EasyPool")
        {
            continue;
        }
        for (const auto& entry : component["fields"]["prebuiltPools"])
        {
            if (entry["poolId"] == poolId)
            {
                // The output is written only on a match, so a failed search leaves the caller's
                // pool as it was.
                pool.poolId = poolId;
                pool.templateId = entry["template"].get<std::string>();
                pool.autoActive = entry.value("autoActive", false);
                return true;
            }
        }
    }
    // A node's own components are tried before its children, depth first, and the first matching
    // entry ends the whole search.
    for (const auto& child : node.value("children", nlohmann::json::array()))
    {
        if (FindPool(child, poolId, pool))
        {
            return true;
        }
    }
    return false;
}

/// The service scene's pool entry for `poolId`.
EasyPool::Pool AuthoredPool(const std::string& poolId)
{
    std::ifstream file(std::string(BOXGYM_ASSETS_DIR) + "/scenes/Service.json");
    const nlohmann::json scene = nlohmann::json::parse(file);
    EasyPool::Pool pool;
    for (const auto& node : scene["nodes"])
    {
        if (FindPool(node, poolId, pool))
        {
            break;
        }
    }
    // With no match this is still a default-constructed pool, which the poolId comparison in SetUp
    // reports.
    return pool;
}

/// The service scene's pools of the two customer effects and the game scene's controls of them, as
/// authored, over the authored templates.
class VisitEffectsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Log::SetEcho(false);
        app::GameSetup::RegisterTypes(engine);
        engine::Scene& scene = engine.GetScenes().GetActiveScene();
        auto& pools = scene.CreateNode("Pools").AddComponent<EasyPool>();
        engine::Node& effects = scene.CreateNode("Effects");
        const nlohmann::json paying = SceneFields("FxPayingCustomer", "VFXPayingCustomerControl");
        ASSERT_TRUE(paying.is_object());
        payingFx = &effects.AddComponent<VFXPayingCustomerControl>();
        payingFx->VFXPayingCustomerId = paying["VFXPayingCustomerId"].get<std::string>();
        payingFx->eventAnimEffectPayingFinish = paying["eventAnimEffectPayingFinish"].get<std::string>();
        const nlohmann::json clothing = SceneFields("FxChangeClothing", "VFXChangeClothingCustomerControl");
        ASSERT_TRUE(clothing.is_object());
        clothingFx = &effects.AddComponent<VFXChangeClothingCustomerControl>();
        clothingFx->VFXChangeClothingCustomerId = clothing["VFXChangeClothingCustomerId"].get<std::string>();
        for (const std::string& id : {payingFx->VFXPayingCustomerId, clothingFx->VFXChangeClothingCustomerId})
        {
            EasyPool::Pool pool = AuthoredPool(id);
            EXPECT_EQ(pool.poolId, id) << "the service scene pools " << id;
            EXPECT_TRUE(pool.autoActive) << id;
            pools.prebuiltPools.push_back(pool);
        }
        // The frame runs only after the ids and both pools are in place, so every test starts with
        // components that have been through one frame fully configured.
        Frames(1);
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            engine.RunFrame(kFrame);
        }
    }

    // Searches the scenes in index order and then the keep-alive scene, so a test need not know
    // which one holds the instance; null if none does.
    engine::Node* FindShown(const std::string& name)
    {
        engine::SceneManager& scenes = engine.GetScenes();
        for (size_t i = 0; i < scenes.GetSceneCount(); ++i)
        {
            if (engine::Node* node = scenes.GetSceneAt(i).Find(name))
            {
                return node;
            }
        }
        return scenes.GetKeepAliveScene().Find(name);
    }

    // Counts the instances waiting in the pool. The pool is dereferenced unchecked, so the id must
    // be one that SetUp registered.
    size_t Idle(const std::string& poolId) { return EasyPool::Instance()->GetPool(poolId)->lstPrefab.size(); }

    static constexpr double kFrame = 1.0 / 60.0;
    engine::Engine engine{{.assetsDir = BOXGYM_ASSETS_DIR, .seed = 7}};
    // Both controls belong to the Effects node inside the engine; these pointers do not own them.
    VFXPayingCustomerControl* payingFx = nullptr;
    VFXChangeClothingCustomerControl* clothingFx = nullptr;
};

TEST_F(VisitEffectsTest, TheRootNamesBothEffects)
{
    EXPECT_TRUE(RootNames("payingCusControlFx", "FxPayingCustomer", "VFXPayingCustomerControl"));
    EXPECT_TRUE(RootNames("changeClothingCusFx", "FxChangeClothing", "VFXChangeClothingCustomerControl"));
}

TEST_F(VisitEffectsTest, APaymentTextRisesAndGoesBackToItsPool)
{
    engine::LogCapture log;
    payingFx->ShowEffectPayingCustomer({1, 0, 2}, "12");
    engine::Node* shown = FindShown(payingFx->VFXPayingCustomerId);
    ASSERT_NE(shown, nullptr);
    auto* text = shown->Find("Text")->GetComponent<engine::ui::WorldText>();
    EXPECT_EQ(text->text, "12");
    // 30 frames of 1/60 s are half a second; the 60 further on bring the total to 1.5 s, by which
    // time the clip must have ended.
    Frames(30);
    const float halfway = shown->Find("Text")->GetLocalPosition().y;
    EXPECT_GT(halfway, 1.6f) << "the text rises";
    EXPECT_TRUE(shown->IsActiveSelf());
    Frames(60);
    EXPECT_FALSE(shown->IsActiveSelf()) << "its clip's end event returns it";
    EXPECT_EQ(Idle(payingFx->VFXPayingCustomerId), 1u);
    for (const auto& entry : log.Entries())
    {
        EXPECT_TRUE(entry.level == engine::LogLevel::Log || entry.level == engine::LogLevel::Warning) << entry.message;
    }
}

TEST_F(VisitEffectsTest, AClothingBurstPlaysAtTheCustomerForTwoSeconds)
{
    clothingFx->ShowEffectChangeClothing({0, 0, 3});
    ASSERT_TRUE(clothingFx->m_particleSystem);
    // The particle system sits on a child of the pooled instance; the parent is what gets
    // positioned and later deactivated.
    engine::Node* burst = clothingFx->m_particleSystem->GetNode().GetParent();
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->GetPosition(), engine::Vector3(0, 0, 3));
    Frames(2);
    auto* particles = burst->GetComponentInChildren<engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    EXPECT_GT(particles->GetParticleCount(), 0);
    // With the two frames above this makes 122, about 2.03 s, just past the two seconds the burst
    // lasts.
    Frames(120);
    EXPECT_FALSE(burst->IsActiveSelf());
    EXPECT_EQ(Idle(clothingFx->VFXChangeClothingCustomerId), 1u);
}

} // namespace
} // namespace game::test
