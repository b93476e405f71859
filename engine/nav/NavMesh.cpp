/*
 * Answers static navigation queries by forwarding them to the NavSystem singleton, keeping no
 * state of its own. Agent types are read from the system's list on each call, so a settings index
 * is a position in that list and not an agent type id.
 */
#include "NavMesh.h"

#include "NavSystem.h"

namespace engine
{

bool NavMesh::SamplePosition(Vector3 position, NavMeshHit& hit, float maxDistance, int areaMask)
{
    return NavSystem::Get().SamplePosition(position, hit, maxDistance, areaMask);
}

bool NavMesh::CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path)
{
    return NavSystem::Get().CalculatePath(source, target, areaMask, path);
}

int NavMesh::GetAreaFromName(std::string_view name)
{
    return NavSystem::Get().GetAreaFromName(name);
}

int NavMesh::GetSettingsCount()
{
    return static_cast<int>(NavSystem::Get().GetAgentTypes().size());
}

NavMeshBuildSettings NavMesh::GetSettingsByIndex(int index)
{
    const auto& types = NavSystem::Get().GetAgentTypes();
    // An index outside the list gives settings with agentTypeID -1, the value GetAgentTypeIDByName
    // also returns for no match.
    if (index < 0 || index >= static_cast<int>(types.size()))
    {
        return NavMeshBuildSettings{.agentTypeID = -1, .name = ""};
    }
    return types[static_cast<size_t>(index)];
}

std::string NavMesh::GetSettingsNameFromID(int agentTypeID)
{
    const NavSystem& system = NavSystem::Get();
    return system.HasAgentType(agentTypeID) ? system.GetAgentType(agentTypeID).name : std::string();
}

int NavMesh::GetAgentTypeIDByName(std::string_view name)
{
    // The match is exact and case-sensitive, and the first type wins when two share a name.
    for (const NavMeshBuildSettings& type : NavSystem::Get().GetAgentTypes())
    {
        if (type.name == name)
        {
            return type.agentTypeID;
        }
    }
    return -1;
}

} // namespace engine
