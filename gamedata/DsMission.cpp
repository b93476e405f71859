/*
 * Reads, writes, compares and describes a mission row. Reading and writing share one column order,
 * so a column added or moved in one has to change in the other too. The run-time weight stays out
 * of the TSV text but takes part in equality and in the described fields.
 */
#include "DsMission.h"

#include "framework/Zeqo.h"

namespace game
{

bool DsMission::FromTSV(std::string_view tsv, int st, int /*ed*/)
{
    // Parsing starts at offset st and is given no end. weight isn't passed, so it keeps the value
    // it had.
    return Zeqo::TryParseTSV(
        tsv,
        st,
        &rawMissionType,
        &rawDestination,
        &rawValue,
        &rawMissionDescription,
        &rewardDiamond,
        &typeDev,
        &valueCheck,
        &idMission);
}

bool DsMission::FromTSV(const std::string& tsv)
{
    return FromTSV(tsv, 0, static_cast<int>(tsv.size()));
}

std::string DsMission::ToTSV() const
{
    return Zeqo::ToTSV(
        rawMissionType, rawDestination, rawValue, rawMissionDescription, rewardDiamond, typeDev, valueCheck, idMission);
}

bool DsMission::operator==(const DsMission& other) const
{
    // Because weight counts, two copies of one mission differ once the selection has reweighted
    // one of them.
    return rawMissionType == other.rawMissionType && rawDestination == other.rawDestination &&
           rawValue == other.rawValue && rawMissionDescription == other.rawMissionDescription &&
           rewardDiamond == other.rewardDiamond && typeDev == other.typeDev && valueCheck == other.valueCheck &&
           idMission == other.idMission && weight == other.weight;
}

void DsMission::Describe(engine::TypeBuilder<DsMission>& type)
{
    type.Field("rawMissionType", &DsMission::rawMissionType)
        .Field("rawDestination", &DsMission::rawDestination)
        .Field("rawValue", &DsMission::rawValue)
        .Field("rawMissionDescription", &DsMission::rawMissionDescription)
        .Field("rewardDiamond", &DsMission::rewardDiamond)
        .Field("typeDev", &DsMission::typeDev)
        .Field("valueCheck", &DsMission::valueCheck)
        .Field("idMission", &DsMission::idMission)
        .Field("weight", &DsMission::weight);
}

} // namespace game
