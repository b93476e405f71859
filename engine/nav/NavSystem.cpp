/*
 * Holds the area and agent-type tables and the lists of registered surfaces, sources, volumes and
 * agents, and answers position and path queries by asking each queryable surface in turn. In the
 * Motion phase it first tries to place active agents that are on no mesh, then steps the crowd of
 * each surface. The lists hold plain pointers and own nothing, so an object has to be removed
 * before it is destroyed. The tables start with built-in defaults, and loaded settings replace
 * them only after the whole input has been checked.
 */
#include "NavSystem.h"

#include "NavMeshAgent.h"
#include "NavMeshSurface.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace engine
{

namespace
{

// Closes the gap and keeps the order of the rest; an item that is not in the list changes nothing.
template <class T>
void Erase(std::vector<T*>& list, T& item)
{
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

// Keeps each pointer in the list at most once, so registering twice does not make Tick step a
// surface twice.
template <class T>
void AddOnce(std::vector<T*>& list, T& item)
{
    if (std::find(list.begin(), list.end(), &item) == list.end())
    {
        list.push_back(&item);
    }
}

/// Detour searches boxes, so an unbounded distance becomes a box that holds the whole mesh.
Vector3 SearchExtents(const NavMeshSurface& surface, Vector3 position, float maxDistance)
{
    // No point of the bounding box is farther away than the distance to the box plus its diagonal.
    // At 10 units from a box with diagonal 30 the reach is 41: an infinite maxDistance becomes 41,
    // while a maxDistance of 5 stays 5.
    const float reach = surface.DistanceToBounds(position) + surface.BoundsDiagonal() + 1.0f;
    return Vector3(std::min(maxDistance, reach));
}

} // namespace

// The agent-type table starts with one default entry because GetAgentType falls back to the first
// one and needs the table to be non-empty.
NavSystem::NavSystem(Engine& engine)
    : _engine(engine)
    , _areaNames{"Walkable", "Not Walkable", "Jump"}
    , _agentTypes{NavMeshBuildSettings{}}
{
    engine.Subscribe(FramePhase::Motion, *this);
    if (!engine.GetAssets().Root().empty())
    {
        const std::filesystem::path file = engine.GetAssets().PathOf("nav", "settings", ".json");
        // A missing file is no error and leaves the defaults. A file that cannot be read or has a
        // bad field is logged, and the defaults stay too.
        if (std::filesystem::exists(file))
        {
            std::string error;
            auto json = engine.GetAssets().ReadJson("nav", "settings", &error);
            if (!json || !LoadSettings(*json, file.string(), &error))
            {
                Log::Error(error);
            }
        }
    }
}

NavSystem::~NavSystem()
{
    _engine.Unsubscribe(*this);
}

NavSystem& NavSystem::Get()
{
    return Engine::Current().GetService<NavSystem>();
}

// Checks HasCurrent before touching Current, so it can be called when no engine exists, unlike
// Get.
NavSystem* NavSystem::Find()
{
    return Engine::HasCurrent() ? Engine::Current().FindService<NavSystem>() : nullptr;
}

void NavSystem::Tick(FramePhase phase, const Time& time)
{
    if (phase != FramePhase::Motion)
    {
        return;
    }
    // Agents that woke before their surface was built get on it as soon as it exists. By index, with
    // the size read each time: placing an agent adds and removes nothing here, and the frame allocates
    // nothing.
    for (size_t i = 0; i < _agents.size(); ++i)
    {
        NavMeshAgent* agent = _agents[i];
        if (agent->IsActiveAndEnabled() && !agent->IsOnNavMesh())
        {
            agent->TryPlace();
        }
    }
    // Runs after the placement loop, so an agent placed above can take part in the crowd step of
    // the same frame.
    for (size_t i = 0; i < _surfaces.size(); ++i)
    {
        _surfaces[i]->StepCrowd(time.DeltaTime());
    }
}

// --- Settings ---

bool NavSystem::LoadSettings(const nlohmann::json& json, const std::string& file, std::string* error)
{
    // Returns false so that a check can report and leave in one statement. The field is given as a
    // path, such as 'agentTypes[1].radius'.
    auto fail = [&](const std::string& field, const std::string& problem) {
        if (error)
        {
            *error = file + ": field '" + field + "': " + problem;
        }
        return false;
    };
    if (!json.is_object())
    {
        return fail("(root)", "expected an object");
    }
    // Works on copies: a key missing from the JSON keeps the current table, and a failure further
    // down leaves both members untouched.
    std::vector<std::string> areas = _areaNames;
    if (json.contains("areas"))
    {
        const auto& list = json["areas"];
        if (!list.is_array() || list.size() > static_cast<size_t>(kMaxNavAreas))
        {
            return fail("areas", "expected a list of at most 16 names");
        }
        // A given list replaces the old names as a whole, and a name's position in it becomes its
        // area index.
        areas.clear();
        for (const auto& name : list)
        {
            if (!name.is_string())
            {
                return fail("areas", "expected names");
            }
            areas.push_back(name.get<std::string>());
        }
    }
    std::vector<NavMeshBuildSettings> types = _agentTypes;
    if (json.contains("agentTypes"))
    {
        const auto& list = json["agentTypes"];
        // An empty list is refused here, though not for areas, because GetAgentType returns the
        // first entry for an unknown id.
        if (!list.is_array() || list.empty())
        {
            return fail("agentTypes", "expected a non-empty list");
        }
        types.clear();
        for (size_t i = 0; i < list.size(); ++i)
        {
            const auto& entry = list[i];
            const std::string where = "agentTypes[" + std::to_string(i) + "]";
            if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_number_integer() ||
                !entry.contains("name") || !entry["name"].is_string())
            {
                return fail(where, "expected {\"id\": int, \"name\": text, ...}");
            }
            // Starts from the struct's defaults, so an optional key that is left out keeps its
            // default rather than the value of the type being replaced.
            NavMeshBuildSettings type;
            type.agentTypeID = entry["id"].get<int>();
            type.name = entry["name"].get<std::string>();
            // Pairs each key with the member it fills, so all these numbers share one check. The
            // pointers lead into this iteration's `type`.
            for (auto [key, slot] :
                 {std::pair{"radius", &type.agentRadius},
                  std::pair{"height", &type.agentHeight},
                  std::pair{"climb", &type.agentClimb},
                  std::pair{"slope", &type.agentSlope},
                  std::pair{"queryRange", &type.queryRange},
                  std::pair{"boundaryRefresh", &type.boundaryRefresh}})
            {
                if (entry.contains(key))
                {
                    if (!entry[key].is_number() || entry[key].get<float>() < 0.0f)
                    {
                        return fail(where + "." + key, "expected a number of at least 0");
                    }
                    *slot = entry[key].get<float>();
                }
            }
            // The same for whole numbers, with the highest value allowed as third element:
            // avoidance accepts 0 to 4.
            for (auto [key, slot, most] :
                 {std::tuple{"avoidance", &type.avoidance, 4},
                  std::tuple{"neighbours", &type.neighbours, kMaxNavNeighbours}})
            {
                if (entry.contains(key))
                {
                    if (!entry[key].is_number_integer() || entry[key].get<int>() < 0 || entry[key].get<int>() > most)
                    {
                        return fail(where + "." + key, "expected a whole number from 0 to " + std::to_string(most));
                    }
                    *slot = entry[key].get<int>();
                }
            }
            // The loop above lets 0 through, which is fine for climb or slope but not for the
            // agent's size.
            if (type.agentRadius <= 0.0f || type.agentHeight <= 0.0f)
            {
                return fail(where, "radius and height must be above 0");
            }
            types.push_back(type);
        }
    }
    // Nothing below can fail, so the two tables change together or not at all.
    _areaNames = std::move(areas);
    _agentTypes = std::move(types);
    return true;
}

// The match is exact, including case. The first of two equal names wins, and -1 means the name is
// unknown.
int NavSystem::GetAreaFromName(std::string_view name) const
{
    for (size_t i = 0; i < _areaNames.size(); ++i)
    {
        if (_areaNames[i] == name)
        {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// With duplicate ids the first entry wins. The reference points into the table, so it must not be
// kept across a successful LoadSettings.
const NavMeshBuildSettings& NavSystem::GetAgentType(int agentTypeID) const
{
    for (const NavMeshBuildSettings& type : _agentTypes)
    {
        if (type.agentTypeID == agentTypeID)
        {
            return type;
        }
    }
    return _agentTypes.front();
}

// Tells a known id from the silent fallback of GetAgentType.
bool NavSystem::HasAgentType(int agentTypeID) const
{
    return std::any_of(_agentTypes.begin(), _agentTypes.end(), [&](const NavMeshBuildSettings& type) {
        return type.agentTypeID == agentTypeID;
    });
}

// --- Queries ---

bool NavSystem::SamplePosition(
    Vector3 position, NavMeshHit& hit, float maxDistance, int areaMask, int agentTypeID) const
{
    // Reset first, so a failed call never leaves an earlier result in `hit`.
    hit = NavMeshHit{};
    // Written as a negated comparison so that a NaN distance is refused as well as a negative one.
    // Infinity passes and is cut down by SearchExtents.
    if (!(maxDistance >= 0.0f) || !std::isfinite(position.x) || !std::isfinite(position.y) ||
        !std::isfinite(position.z))
    {
        return false;
    }
    for (const NavMeshSurface* surface : _surfaces)
    {
        // A negative agentTypeID accepts surfaces of every type.
        if (!surface->IsQueryable() || (agentTypeID >= 0 && surface->agentTypeID != agentTypeID))
        {
            continue;
        }
        NavMeshHit candidate;
        // The box reaches farther at its corners than along its axes: with a half size of 2 a
        // corner is about 3.46 away, so the real distance is checked again. On equal distances the
        // surface registered first wins.
        if (surface->FindNearest(position, SearchExtents(*surface, position, maxDistance), areaMask, candidate) &&
            candidate.distance <= maxDistance && candidate.distance < hit.distance)
        {
            hit = candidate;
        }
    }
    return hit.hit;
}

// The corners are cleared before the search, so a call that finds no surface does not leave an old
// route behind.
bool NavSystem::CalculatePath(Vector3 source, Vector3 target, int areaMask, NavMeshPath& path, int agentTypeID) const
{
    path.ClearCorners();
    // Only the source picks the surface, within 2 units on each axis. The target is then searched
    // on that same surface, so a route does not cross from one surface to another.
    NavMeshSurface* surface = FindSurfaceNear(source, Vector3(2.0f), areaMask, agentTypeID);
    return surface && surface->CalculatePath(source, target, areaMask, path);
}

NavMeshSurface* NavSystem::FindSurfaceNear(Vector3 position, Vector3 extents, int areaMask, int agentTypeID) const
{
    NavMeshSurface* best = nullptr;
    // Starts at infinity so that the first surface with a finite distance is taken; later ones
    // must be strictly closer.
    float bestDistance = std::numeric_limits<float>::infinity();
    for (NavMeshSurface* surface : _surfaces)
    {
        if (!surface->IsQueryable() || (agentTypeID >= 0 && surface->agentTypeID != agentTypeID))
        {
            continue;
        }
        NavMeshHit hit;
        if (surface->FindNearest(position, extents, areaMask, hit) && hit.distance < bestDistance)
        {
            best = surface;
            bestDistance = hit.distance;
        }
    }
    return best;
}

// --- Registration ---

void NavSystem::AddSurface(NavMeshSurface& surface)
{
    AddOnce(_surfaces, surface);
}

// Has to run before the surface is destroyed, since Tick and the queries use the stored pointers
// without a check.
void NavSystem::RemoveSurface(NavMeshSurface& surface)
{
    Erase(_surfaces, surface);
}

void NavSystem::AddSource(NavMeshSource& source)
{
    AddOnce(_sources, source);
}

void NavSystem::RemoveSource(NavMeshSource& source)
{
    Erase(_sources, source);
}

void NavSystem::AddVolume(NavMeshModifierVolume& volume)
{
    AddOnce(_volumes, volume);
}

void NavSystem::RemoveVolume(NavMeshModifierVolume& volume)
{
    Erase(_volumes, volume);
}

void NavSystem::AddAgent(NavMeshAgent& agent)
{
    AddOnce(_agents, agent);
}

void NavSystem::RemoveAgent(NavMeshAgent& agent)
{
    Erase(_agents, agent);
}

// Places waiting agents at once instead of at the next Tick. The loop walks a copy of the list, so
// a change to _agents during TryPlace cannot invalidate its iterators.
void NavSystem::OnSurfaceBuilt(NavMeshSurface& surface)
{
    for (NavMeshAgent* agent : std::vector<NavMeshAgent*>(_agents))
    {
        if (agent->IsActiveAndEnabled() && !agent->IsOnNavMesh() && agent->agentTypeID == surface.agentTypeID)
        {
            agent->TryPlace();
        }
    }
}

} // namespace engine
