#pragma once

#include "engine/core/TypeRegistry.h"
#include "framework/ISupportTSV.h"
#include "framework/ISupportTSV2.h"

#include <string>
#include <string_view>

namespace game
{

/// One mission row of the mission table. The save file stores the current missions as whole rows
/// (all nine fields); the table text has the first eight.
struct DsMission : public ISupportTSV2, public ISupportTSV
{
    std::string rawMissionType;
    std::string rawDestination;
    int rawValue = 0;
    std::string rawMissionDescription;
    int rewardDiamond = 0;
    std::string typeDev;
    int valueCheck = 0;
    int idMission = 0;
    /// Run-time state, not in the table: 1 done, 2 current, 3 not done, 4 not done but already fulfilled.
    int weight = 0;

    bool FromTSV(std::string_view tsv, int st, int ed) override;
    bool FromTSV(const std::string& tsv) override;
    std::string ToTSV() const override;

    bool operator==(const DsMission& other) const;

    static void Describe(engine::TypeBuilder<DsMission>& type);
};

} // namespace game
