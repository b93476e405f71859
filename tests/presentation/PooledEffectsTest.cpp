/*
 * Shows pooled visual effects through their controls in a headless-style engine run and checks
 * what appears in the scene and what goes back to the pool. The fixture registers the component
 * types, builds prefab templates as JSON, declares one pool per template and puts one control of
 * each kind on its own node. A test then calls a control's show method, moves time on with frames
 * or fires the animation event the control waits for, and compares node state with the number of
 * objects waiting in the pool. The last test covers a template that lacks an element and a pool id
 * that was never declared.
 */
#include "engine/anim/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Node.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/ParticleSystemManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTypes.h"
#include "framework/EasyPool.h"
#include "framework/FrameworkComponents.h"
#include "framework/PrefabModule.h"
#include "presentation/AnimEvents.h"
#include "presentation/EasySound.h"
#include "presentation/FloatingText.h"
#include "presentation/PresentationFxTypes.h"
#include "presentation/VFXChangeClothingCustomerControl.h"
#include "presentation/VFXDamageControl.h"
#include "presentation/VFXPayingCustomerControl.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace game
{
namespace
{

using nlohmann::json;

constexpr double kFrame = 1.0 / 60.0;

json Ref(const std::string& node, const std::string& component)
{
    return {{"node", node}, {"component", component}};
}

// json::array keeps the single component wrapped in a list, where a bare one-item brace list could
// be read as a plain copy of that item.
json Element(const std::string& id, json component)
{
    return {{"id", id}, {"component", json::array({std::move(component)})}};
}

// The module sits on the root and its element points at the Particles child, which carries both
// the system and its renderer. Because playOnAwake is off, a playing system in a test shows that
// the control started it.
json Burst()
{
    return {
        {"name", "Burst"},
        {"components",
         {{{"type", "PrefabModule"},
           {"fields", {{"lstElement", {Element("particleSystem", Ref("Particles", "ParticleSystem"))}}}}}}},
        {"children",
         {{{"name", "Particles"},
           {"components",
            {{{"type", "ParticleSystem"}, {"fields", {{"playOnAwake", false}}}},
             {{"type", "ParticleSystemRenderer"}}}}}}}};
}

// A floating text; `textId` names its text element, and `withLookAt` false leaves that element out.
json FloatingTextTemplate(const std::string& name, const std::string& textId, bool withLookAt)
{
    // Each item is an object, so this brace list becomes a JSON array, which the push_back below
    // relies on.
    json elements = {
        Element("animator", Ref("", "Animator")),
        Element("animEvents", Ref("", "AnimEvents")),
        Element(textId, Ref("Text", "WorldText"))};
    if (withLookAt)
    {
        // Only the element is optional. The LookAt component itself is on the template either way,
        // so the broken variant fails at the element lookup and not for want of the component.
        elements.push_back(Element("lookAtControl", Ref("", "LookAt")));
    }
    return {
        {"name", name},
        {"components",
         {{{"type", "PrefabModule"}, {"fields", {{"lstElement", elements}}}},
          {{"type", "Animator"}},
          {{"type", "AnimEvents"}},
          {{"type", "LookAt"}}}},
        {"children", {{{"name", "Text"}, {"components", {{{"type", "WorldText"}}}}}}}};
}

class PooledEffectsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Log::SetEcho(false);
        // The templates name their components by string, so the types are registered before
        // anything is built from a template.
        engine::ui::UiTypes::Register(_engine.GetTypes());
        engine::RegisterAnimationTypes(_engine);
        engine::RegisterFxTypes(_engine);
        RegisterFrameworkComponents(_engine);
        RegisterPresentationFxTypes(_engine.GetTypes());
        auto& assets = _engine.GetAssets();
        assets.AddTemplate("VFX_ChangeClothing", Burst());
        assets.AddTemplate("VFX_Damage", FloatingTextTemplate("VFX_Damage", "valueTxt", true));
        assets.AddTemplate("VFX_Paying", FloatingTextTemplate("VFX_Paying", "moneyTxt", true));
        assets.AddTemplate("VFX_Broken", FloatingTextTemplate("VFX_Broken", "valueTxt", false));

        engine::Scene& scene = _engine.GetScenes().GetActiveScene();
        auto& pool = scene.CreateNode("Pools").AddComponent<EasyPool>();
        // Pool id, template id and the template's root name are the same string, which lets tests
        // look up a shown object in the scene by its pool id.
        for (const char* id : {"VFX_ChangeClothing", "VFX_Damage", "VFX_Paying", "VFX_Broken"})
        {
            EasyPool::Pool declared;
            declared.poolId = id;
            declared.templateId = id;
            declared.autoActive = true;
            pool.prebuiltPools.push_back(declared);
        }
        _clothing = &scene.CreateNode("Clothing").AddComponent<VFXChangeClothingCustomerControl>();
        _clothing->VFXChangeClothingCustomerId = "VFX_ChangeClothing";
        _damage = &scene.CreateNode("Damage").AddComponent<VFXDamageControl>();
        _damage->VFXDamageId = "VFX_Damage";
        _damage->eulerAnglesDefault = {40, 135, 0};
        _damage->eventAnimEffectFinish = "finish";
        _paying = &scene.CreateNode("Paying").AddComponent<VFXPayingCustomerControl>();
        _paying->VFXPayingCustomerId = "VFX_Paying";
        _paying->eventAnimEffectPayingFinish = "payingFinish";
        // The ids and event names are all set before this first frame, so components never run a
        // frame with blank settings.
        Frames(1);
    }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            _engine.RunFrame(kFrame);
        }
    }

    // Counts the objects waiting in a pool, so a shown object is missing from it until it is
    // returned. The pool must be declared in SetUp, because the lookup result is dereferenced
    // unchecked.
    size_t Idle(const char* poolId) { return EasyPool::Instance()->GetPool(poolId)->lstPrefab.size(); }

    engine::Engine _engine;
    // These point at components on scene nodes inside _engine and are valid only as long as it
    // lives.
    VFXChangeClothingCustomerControl* _clothing = nullptr;
    VFXDamageControl* _damage = nullptr;
    VFXPayingCustomerControl* _paying = nullptr;
};

// The checks sit on both sides of 120 frames, which is 2 s. The first burst is still on after 60 +
// 59 = 119 frames and gone after 121; the second, started 60 frames later, is gone after 59 + 2 +
// 60 = 121 frames of its own.
TEST_F(PooledEffectsTest, TwoBurstsASecondApartEachShowTheirFullTwoSeconds)
{
    _clothing->ShowEffectChangeClothing({1, 0, 2});
    // The control keeps the renderer on the Particles child, so the pooled root is its parent. The
    // next show call replaces this field, hence the copy taken here.
    engine::Node* first = _clothing->m_particleSystem->GetNode().GetParent();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetName(), "VFX_ChangeClothing");
    EXPECT_EQ(first->GetPosition(), engine::Vector3(1, 0, 2));
    EXPECT_TRUE(first->GetComponentInChildren<engine::ParticleSystem>()->IsPlaying());
    Frames(60);
    _clothing->ShowEffectChangeClothing({5, 0, 5});
    engine::ParticleSystemRenderer* second = _clothing->m_particleSystem.Get();
    // The first burst is still out of the pool, so the second one must be another instance. That
    // is why two objects are idle at the end.
    ASSERT_NE(second->GetNode().GetParent(), first);
    engine::ParticleSystemRenderer* firstRenderer = first->GetComponentInChildren<engine::ParticleSystemRenderer>();

    Frames(59);
    EXPECT_TRUE(firstRenderer->IsEnabled());
    EXPECT_TRUE(first->IsActiveSelf());
    Frames(2);
    EXPECT_FALSE(firstRenderer->IsEnabled());
    EXPECT_FALSE(first->IsActiveSelf()) << "back in its pool after 2 s";
    EXPECT_TRUE(second->IsEnabled()) << "the later burst keeps going";
    Frames(60);
    EXPECT_FALSE(second->IsEnabled());
    EXPECT_EQ(Idle("VFX_ChangeClothing"), 2u);
}

TEST_F(PooledEffectsTest, ADamageTextFacesItsAngleAndReturnsOnItsClipEvent)
{
    _damage->ShowEffectDamage({0, 2, 0}, "-12.3`k");
    EXPECT_EQ(Idle("VFX_Damage"), 0u);
    engine::Node* shown = _engine.GetScenes().GetActiveScene().Find("VFX_Damage");
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->IsActiveSelf());
    EXPECT_EQ(shown->GetPosition(), engine::Vector3(0, 2, 0));
    // The text reaches the element unchanged, backtick included.
    EXPECT_EQ(shown->Find("Text")->GetComponent<engine::ui::WorldText>()->text, "-12.3`k");
    EXPECT_TRUE(engine::math::Approximately(shown->GetRotation(), engine::math::FromEulerDegrees({40, 135, 0})));

    auto* events = shown->GetComponent<AnimEvents>();
    // This takes the route of an animation clip: an event with function Trigger and the parameter
    // that matches eventAnimEffectFinish. Further down Trigger is called directly with the same
    // name.
    events->OnClipEvent(engine::ClipEvent{.time = 1.0f, .function = "Trigger", .parameter = "finish"});
    EXPECT_FALSE(shown->IsActiveSelf());
    EXPECT_EQ(Idle("VFX_Damage"), 1u);

    // The same object again: its earlier return is not run twice.
    _damage->ShowEffectDamage({0, 0, 0}, "-1");
    EXPECT_EQ(Idle("VFX_Damage"), 0u);
    events->Trigger("finish");
    // Exactly one idle entry means that the handler from the first showing did not put the same
    // object into the pool again.
    EXPECT_EQ(Idle("VFX_Damage"), 1u);
}

TEST_F(PooledEffectsTest, APaymentPlaysTheCashierSound)
{
    SoundCollector sounds;
    // The same name goes into the collector's list and into the audio system as a clip. No frame
    // runs between the payment and the count, so the source has to start within the call itself.
    sounds.list = {"Get_Money_Cashier"};
    _engine.GetService<engine::AudioSystem>().AddClip("Get_Money_Cashier", 1.0f);
    auto& sound = _engine.GetScenes().GetActiveScene().CreateNode("Sound").AddComponent<EasySound>();
    sound.sounds = {engine::Ref<SoundCollector>(sounds)};

    _paying->ShowEffectPayingCustomer({0, 0, 0}, "1123T");
    EXPECT_EQ(_engine.GetService<engine::AudioSystem>().CountActiveSources(), 1u);
    engine::Node* shown = _engine.GetScenes().GetActiveScene().Find("VFX_Paying");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Find("Text")->GetComponent<engine::ui::WorldText>()->text, "1123T");
    shown->GetComponent<AnimEvents>()->Trigger("payingFinish");
    EXPECT_EQ(Idle("VFX_Paying"), 1u);
}

/// Stands for the gym's customer: the developer buttons find it by its registered name.
class StandInCustomer : public engine::Behaviour
{};

TEST_F(PooledEffectsTest, TheDeveloperButtonsShowTheirTextsAtTheFirstCustomer)
{
    // At this point no type named Customer is registered at all, so the search has to cope with an
    // unknown name as well as with an empty result.
    _damage->ShowEffectDamageTest();
    _paying->ShowEffectPayingTest();
    EXPECT_EQ(_engine.GetScenes().GetActiveScene().Find("VFX_Damage"), nullptr) << "no customer: nothing shown";

    _engine.GetTypes().Register<StandInCustomer>("Customer");
    engine::Scene& scene = _engine.GetScenes().GetActiveScene();
    // Created ahead of the real customer and then deactivated, so FirstCustomer must pass over an
    // inactive node. The active one is a child of Gym, so the search must also go below the root
    // nodes.
    engine::Node& hidden = scene.CreateNode("Hidden");
    hidden.AddComponent<StandInCustomer>();
    hidden.SetActive(false);
    engine::Node& customer = scene.CreateNode("Gym").CreateChild("Customer");
    customer.SetPosition({3, 0, 4});
    customer.AddComponent<StandInCustomer>();
    EXPECT_EQ(FloatingText::FirstCustomer(_engine), &customer);

    _damage->ShowEffectDamageTest();
    engine::Node* damage = scene.Find("VFX_Damage");
    ASSERT_NE(damage, nullptr);
    EXPECT_EQ(damage->GetPosition(), engine::Vector3(3, 0, 4));
    // The developer buttons take no arguments: this text and the payment's come from the controls
    // themselves.
    EXPECT_EQ(damage->Find("Text")->GetComponent<engine::ui::WorldText>()->text, "-99999");
    _paying->ShowEffectPayingTest();
    engine::Node* paying = scene.Find("VFX_Paying");
    ASSERT_NE(paying, nullptr);
    EXPECT_EQ(paying->Find("Text")->GetComponent<engine::ui::WorldText>()->text, "1123T");
}

TEST_F(PooledEffectsTest, AFailedSetUpIsReportedAndAMissingPoolShowsNothing)
{
    engine::LogCapture log;
    // This pool exists, but its template has no lookAtControl element, so showing it must log one
    // error and no more.
    _damage->VFXDamageId = "VFX_Broken";
    _damage->ShowEffectDamage({0, 0, 0}, "-1");
    EXPECT_TRUE(log.ContainsText("has no element lookAtControl"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);

    log.Clear();
    // No pool has this id. Both controls must then return quietly, without an error or an
    // exception in the log.
    _damage->VFXDamageId = "VFX_None";
    _damage->ShowEffectDamage({0, 0, 0}, "-1");
    _clothing->VFXChangeClothingCustomerId = "VFX_None";
    _clothing->ShowEffectChangeClothing({0, 0, 0});
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Exception), 0);
}

} // namespace
} // namespace game
