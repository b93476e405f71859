/*
 * Checks that the Adjust component can be built from scene JSON by its type name, and that its
 * presence does not make the Adjust analytics command answer true. A second, engine-free test
 * checks the shape of the event token tables for Android and iOS.
 */
#include "services/Zeqo_Adjust.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NodeLoader.h"
#include "framework/ApiSystem.h"
#include "services/AnalyticSystem.h"
#include "services/LstEventsAdjustAndroidTracking.h"
#include "services/LstEventsAdjustIOsTracking.h"
#include "services/ServiceTypes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>

namespace game
{
namespace
{

TEST(Zeqo_AdjustTest, TheSceneComponentLoadsAndTheAdjustCommandStaysUnhandled)
{
    engine::Log::SetEcho(false);
    engine::Engine engine;
    // The loader finds a component by the type name in the JSON, so the service types are
    // registered before Build runs.
    RegisterServiceTypes(engine);
    std::string error;
    engine::Node* node = engine::NodeLoader(engine).Build(
        nlohmann::json::parse(R"({"name": "Zeqo_Adjust", "components": [{"type": "Zeqo_Adjust"}]})"),
        "scenes/Service.json",
        engine.GetScenes().GetActiveScene(),
        nullptr,
        &error);
    // Stops the test here with the loader's message, since the next line dereferences the node.
    ASSERT_NE(node, nullptr) << error;
    EXPECT_NE(node->GetComponent<Zeqo_Adjust>(), nullptr);
    EXPECT_FALSE(ApiSystem::Execute<bool>(AnalyticSystem::CMD_Analytic_LogEventAdjust));
}

TEST(Zeqo_AdjustTest, EachPlatformHasThirteenDistinctSixCharacterTokens)
{
    using Android = LstEventsAdjustAndroidTracking;
    using IOs = LstEventsAdjustIOsTracking;
    // A set drops duplicates, so its size proves the tokens distinct: 13 are listed, and two equal
    // ones would leave 12.
    const std::set<std::string> android{
        Android::Session_start,
        Android::First_open,
        Android::Tutorial_start,
        Android::Tutorial_end,
        Android::Studio_unlock,
        Android::Mission_claim,
        Android::Offline_earning_claim,
        Android::Reward_vipcar_open,
        Android::Reward_investor_open,
        Android::Reward_doubleprofit_open,
        Android::Reward_bus_open,
        Android::Reward_express_lane_open,
        Android::Upgrade_checkin};
    const std::set<std::string> ios{
        IOs::Session_start,
        IOs::First_open,
        IOs::Tutorial_start,
        IOs::Tutorial_end,
        IOs::Studio_unlock,
        IOs::Mission_claim,
        IOs::Offline_earning_claim,
        IOs::Reward_vipcar_open,
        IOs::Reward_investor_open,
        IOs::Reward_doubleprofit_open,
        IOs::Reward_bus_open,
        IOs::Reward_express_lane_open,
        IOs::Upgrade_checkin};
    EXPECT_EQ(android.size(), 13u);
    EXPECT_EQ(ios.size(), 13u);
    // Pointers let one loop visit both sets without copying them into the initializer list.
    for (const std::set<std::string>* tokens : {&android, &ios})
    {
        for (const std::string& token : *tokens)
        {
            EXPECT_EQ(token.size(), 6u) << token;
        }
    }
}

} // namespace
} // namespace game
