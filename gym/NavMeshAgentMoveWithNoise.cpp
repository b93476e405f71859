/*
 * Walks an agent to a target, either straight or with random sideways detours. For a detoured walk
 * GeneratePath queues corners and detour points in generatedPath, and GoToNextCorner takes the
 * next one when CheckPath finds the agent without a path. The flag _generatorNoise selects the
 * arrival test in CheckAgentStopMove: the state of the queue while it is true, the exact position
 * once it is false. StartComponent empties the queue and records the start position and pivot
 * nodes.
 */
#include "NavMeshAgentMoveWithNoise.h"

#include "engine/core/Random.h"

namespace game
{

void NavMeshAgentMoveWithNoise::StartComponent(engine::Node* mDummyRoot, engine::Node* mDummyNode)
{
    generatedPath.clear();
    _thisTransform = &GetNode();
    lastDestination = GetNode().GetPosition();
    // Either pivot may be null; NoisePoint then works out the turn without them.
    _dummyRootTrans = mDummyRoot;
    _dummyNodeTrans = mDummyNode;
}

void NavMeshAgentMoveWithNoise::MoveToTarget(engine::Vector3 target, bool withoutNoise)
{
    if (!HasAgent() || IsSameTarget(target))
    {
        return;
    }
    arrPathNoise.clear();
    // Assumes a detoured walk; SetupMoveWithoutNoise sets it back to false for a straight one.
    _generatorNoise = true;
    agent->ResetPath();
    // Emptying the queue also disarms a check left from the previous walk: it finds no corner to
    // go to and ends.
    generatedPath.clear();
    lastDestination = target;
    agent->SetIsStopped(false);
    // The setting is a fraction from 0 to 1: at 0.25 a draw of 0.2 gives detours and a draw of 0.6
    // a straight walk. With `withoutNoise` nothing is drawn.
    if (!withoutNoise && engine::Random::Get().Range(0.0f, 1.0f) <= percentPlayWithNoise)
    {
        WanderMoveTo(target);
        return;
    }
    SetupMoveWithoutNoise(target);
}

void NavMeshAgentMoveWithNoise::SetupMoveWithoutNoise(engine::Vector3 targetPos)
{
    _generatorNoise = false;
    if (!HasAgent())
    {
        return;
    }
    const engine::Vector3 sampled = SampleNearest(targetPos, targetPos);
    const std::vector<engine::Vector3> corners = GetAvailablePosition(Walker().GetPosition(), sampled);
    lastDestination = corners.empty() ? sampled : corners.back();
    // Has to precede SetDestination, since snapping disables the agent and this call enables it
    // again.
    MakeAgentOnNavMesh(true);
    agent->SetDestination(lastDestination);
}

void NavMeshAgentMoveWithNoise::MakeAgentOnNavMesh(bool autoEnable)
{
    if (!HasAgent())
    {
        return;
    }
    SnapOntoMeshAndDisable();
    if (autoEnable)
    {
        agent->SetEnabled(true);
    }
}

void NavMeshAgentMoveWithNoise::WanderMoveTo(engine::Vector3 target)
{
    bool found = false;
    const engine::Vector3 sampled = SampleNearest(target, target, &found);
    if (!found)
    {
        // Nothing to walk on: the queue stays empty, so the walk counts as arrived.
        return;
    }
    lastDestination = sampled;
    engine::NavMeshPath path;
    // The agent plans for itself first; the walker's position is used only if that fails while the
    // agent is off the mesh.
    bool planned = agent->CalculatePath(sampled, path);
    if (!planned && !agent->IsOnNavMesh())
    {
        // The agent is not on the mesh yet (disabled or just spawned): plan from where the walker stands.
        path.corners = GetAvailablePosition(Walker().GetPosition(), sampled);
        planned = !path.corners.empty();
    }
    // The queue is still empty here and the flag still true, so CheckAgentStopMove reports this
    // walk as arrived.
    if (!planned)
    {
        return;
    }
    GeneratePath(path);
    GoToNextCorner();
}

void NavMeshAgentMoveWithNoise::GeneratePath(const engine::NavMeshPath& path)
{
    const std::vector<engine::Vector3>& corners = path.corners;
    if (corners.empty())
    {
        return;
    }
    generatedPath.push_back(corners[0]);
    // Drawn once per path, so its detours all turn the same way.
    const bool isRight = engine::Random::Get().Range(0, 2) == 1;
    for (size_t i = 1; i < corners.size(); ++i)
    {
        // The setting is compared with a squared length: a value of 4 allows detours on segments
        // longer than 2.
        if (CheckCanSpawn(corners[i - 1], corners[i], checkCanDrawBonus))
        {
            // The detour point is the middle of the segment turned about its first corner. For a
            // segment of 10 and a turn of 30 degrees it lies about 4.33 along and 2.5 to the side.
            // The corners leading there are queued before the segment's own end.
            for (const engine::Vector3& point :
                 NoisePoint(corners[i - 1], (corners[i - 1] + corners[i]) * 0.5f, isRight))
            {
                generatedPath.push_back(point);
            }
        }
        generatedPath.push_back(corners[i]);
    }
    lastDestination = corners.back();
    // Keeps the whole route, while generatedPath is used up corner by corner.
    arrPathNoise.assign(generatedPath.begin(), generatedPath.end());
}

std::vector<engine::Vector3>
NavMeshAgentMoveWithNoise::NoisePoint(engine::Vector3 root, engine::Vector3 node, bool isRight)
{
    engine::Random& random = engine::Random::Get();
    // The right side mirrors the range: limits of 20 and 40 give -40 to -20 there and 20 to 40 on
    // the left.
    const float angle =
        isRight ? random.Range(-angleTuningMax, -angleTuningMin) : random.Range(angleTuningMin, angleTuningMax);
    engine::Vector3 rotated;
    engine::Node* pivotRoot = _dummyRootTrans.Get();
    engine::Node* pivotNode = _dummyNodeTrans.Get();
    // Turning the root moves the node only if it hangs below it, so other pairs take the computed
    // way.
    if (pivotRoot != nullptr && pivotNode != nullptr && pivotNode->IsChildOf(*pivotRoot))
    {
        // Unturned first, so the turn is the drawn angle and not the sum with the previous detour's.
        pivotRoot->SetLocalRotation(engine::math::Identity());
        // The order matters: moving the root carries the child along, so the child is placed after
        // it, and the turn comes last to swing the child around `root`.
        pivotRoot->SetPosition(root);
        pivotNode->SetPosition(node);
        pivotRoot->SetLocalEulerAngles(engine::Vector3(0.0f, angle, 0.0f));
        rotated = pivotNode->GetPosition();
    }
    else
    {
        rotated = root + engine::math::FromEulerDegrees(engine::Vector3(0.0f, angle, 0.0f)) * (node - root);
    }
    // The turned point may lie off the mesh, so the nearest mesh point is used. If no path leads
    // there, the result is empty and the segment gets no detour.
    return GetAvailablePosition(root, SampleNearest(rotated, rotated));
}

void NavMeshAgentMoveWithNoise::GoToNextCorner()
{
    if (generatedPath.empty() || !HasAgent())
    {
        return;
    }
    MakeAgentOnNavMesh(true);
    const engine::Vector3 next = generatedPath.front();
    generatedPath.pop_front();
    // The refused corner is already off the queue and no check is started here. CheckAgentStopMove
    // then reports arrival if the queue is empty, or else starts the check.
    if (!agent->SetDestination(next))
    {
        return;
    }
    if (generatedPath.empty())
    {
        // The last corner is under way. With the flag left true, the empty queue would count as
        // arrival while the agent is still walking.
        _generatorNoise = false;
        agent->SetDestination(lastDestination);
        return;
    }
    RestartCheckPath();
}

void NavMeshAgentMoveWithNoise::RestartCheckPath()
{
    // Keeps a single check running; two of them could each take a corner off the queue.
    StopRoutine(_checkPath);
    _checkPath = StartRoutine(CheckPath());
}

engine::Routine NavMeshAgentMoveWithNoise::CheckPath()
{
    co_await engine::NextFrame{};
    while (true)
    {
        engine::NavMeshAgent* walker = agent.Get();
        if (walker == nullptr)
        {
            co_return;
        }
        if (!walker->HasPath() && !walker->PathPending())
        {
            // This routine ends here; the next corner may start a new one.
            _checkPath = {};
            // The handle is cleared before this, as GoToNextCorner may call RestartCheckPath,
            // which would otherwise stop the very routine it is called from.
            if (!generatedPath.empty())
            {
                GoToNextCorner();
            }
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

bool NavMeshAgentMoveWithNoise::CheckAgentStopMove()
{
    if (!HasAgent())
    {
        return true;
    }
    if (!_generatorNoise)
    {
        return CheckArrived();
    }
    if (generatedPath.empty())
    {
        agent->SetIsStopped(true);
        return true;
    }
    // Corners are left and the agent is still on its way to the current one.
    if (agent->HasPath() || agent->PathPending())
    {
        return false;
    }
    // Corners remain but the agent has no path, as after a refused corner, so the check is started
    // anew and the walk is not reported as finished.
    RestartCheckPath();
    return false;
}

bool NavMeshAgentMoveWithNoise::CheckCanSpawn(
    engine::Vector3 positionNext, engine::Vector3 positionCurrent, float checkValue)
{
    const engine::Vector3 delta = positionNext - positionCurrent;
    return glm::dot(delta, delta) > checkValue;
}

bool NavMeshAgentMoveWithNoise::IsAgentOnNavMesh() const
{
    const engine::Vector3 position = Walker().GetPosition();
    engine::NavMeshHit hit;
    if (!engine::NavMesh::SamplePosition(position, hit, kOnMeshSampleDistance, AreaMask()))
    {
        return false;
    }
    // Height is one-sided: a walker 0.2 above the sampled point counts as on the mesh, one below
    // it does not. Sideways the two must agree almost exactly.
    return engine::math::Approximately(hit.position.x, position.x) &&
           engine::math::Approximately(hit.position.z, position.z) && position.y >= hit.position.y;
}

void NavMeshAgentMoveWithNoise::Describe(engine::TypeBuilder<NavMeshAgentMoveWithNoise>& type)
{
    // The angles are in degrees, checkCanDrawBonus is a squared length and percentPlayWithNoise a
    // fraction of 1.
    type.Field<engine::Ref<engine::NavMeshAgent>>("agent", &NavMeshAgentMoveWithNoise::agent)
        .Field("angleTuningMin", &NavMeshAgentMoveWithNoise::angleTuningMin)
        .Field("angleTuningMax", &NavMeshAgentMoveWithNoise::angleTuningMax)
        .Field("distanceCheck", &NavMeshAgentMoveWithNoise::distanceCheck)
        .Field("checkCanDrawBonus", &NavMeshAgentMoveWithNoise::checkCanDrawBonus)
        .Field("percentPlayWithNoise", &NavMeshAgentMoveWithNoise::percentPlayWithNoise);
}

} // namespace game
