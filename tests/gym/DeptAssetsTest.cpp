#include "DeptWorld.h"
#include "gamedata/DesignParse.h"

#include <gtest/gtest.h>

#include <set>

namespace game::test
{
namespace
{

/// The service places of a room model, -1 when it does not load or has no queue module.
int BuyStands(engine::Engine& engine, const std::string& modelId)
{
    engine::Node& holder = engine.GetScenes().GetActiveScene().CreateNode("holder");
    PrefabModule* model = PrefabModule::Load(modelId, &holder);
    auto* queue = model ? model->GetElementT<PrefabModule>("customerQueueModule", false) : nullptr;
    auto stands = queue ? queue->GetElementsT<engine::Node>(DeptBase::kPositionBuy, false) : std::nullopt;
    engine.DestroyImmediate(&holder);
    return stands ? static_cast<int>(stands->size()) : -1;
}

/// Names the first model whose service places differ from the first model's; empty when all agree.
std::string CheckOneBuyCount(engine::Engine& engine, const std::vector<std::string>& models)
{
    int expected = -2;
    for (const std::string& model : models)
    {
        const int count = BuyStands(engine, model);
        if (expected == -2)
        {
            expected = count;
        }
        if (count < 0 || count != expected)
        {
            return model + " has " + std::to_string(count) + " service places, " + models.front() + " has " +
                   std::to_string(expected);
        }
    }
    return "";
}

TEST(DeptAssetsTest, EveryModelOfADepartmentHasTheSameServicePlaces)
{
    DeptWorld world;
    for (const auto& details : world.studio->Value)
    {
        for (int map : {1, 2})
        {
            DesignParse::SetCurrentStudioConfig(map, 0);
            std::set<std::string> seen;
            std::vector<std::string> models;
            for (int level = 0; level <= details->maxLevelProfit; ++level)
            {
                const std::string id = DesignParse::GetPrefabId(details->dsDept.Get(), level);
                if (seen.insert(id).second)
                {
                    models.push_back(id);
                }
            }
            EXPECT_EQ(models.size(), 4u) << details->id;
            EXPECT_EQ(CheckOneBuyCount(world.engine, models), "") << details->id;
            // The tools need as many places as there are slots to hire.
            EXPECT_GE(BuyStands(world.engine, models.front()), details->maxLevelSlot + 1) << details->id;
        }
    }
    DesignParse::SetCurrentStudioConfig(1, 0);
}

TEST(DeptAssetsTest, AModelWithOtherServicePlacesIsNamed)
{
    DeptWorld world;
    EXPECT_EQ(
        CheckOneBuyCount(world.engine, {"room_r01_01_01", "vexa_tool_locked"}),
        "vexa_tool_locked has -1 service places, room_r01_01_01 has 6");
}

} // namespace
} // namespace game::test
