/*
 * Walks a node over a navigation surface by holding one agent slot in that surface's crowd.
 * TryPlace or Warp takes the slot and SetDestination gives the crowd a path. Around each crowd
 * step, PreStep pushes changed settings and outside moves in, and PostStep reads position and
 * velocity back, decides arrival and writes the node. A negative _crowdIndex means the agent is on
 * no surface. _lastWrittenNodePosition links one write to the next PreStep, which is how a node
 * moved by other code is noticed.
 */
#include "NavMeshAgent.h"

#include "NavCrowd.h"
#include "NavMeshSurface.h"
#include "NavSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine
{

namespace
{

/// How far from a surface an agent may be placed or a target may lie, per axis, in metres.
const Vector3 kPlacementExtents{2.0f, 2.0f, 2.0f};
/// A node that moved further than this since the agent last wrote it was moved from outside.
constexpr float kOutsideMoveTolerance = 1e-4f;
/// A walker standing this long with a path has stalled.
constexpr float kStallSeconds = 1.0f;
/// Slower than this (m/s) counts as standing.
constexpr float kStallSpeed = 0.02f;

} // namespace

NavMeshAgent::NavMeshAgent() = default;

NavMeshAgent::~NavMeshAgent()
{
    DetachFromSurface();
}

void NavMeshAgent::Describe(TypeBuilder<NavMeshAgent>& type)
{
    // Only settings are registered here; the path, the stop flag and the crowd slot are runtime
    // state and stay out.
    type.Field("speed", &NavMeshAgent::speed)
        .Field("angularSpeed", &NavMeshAgent::angularSpeed)
        .Field("acceleration", &NavMeshAgent::acceleration)
        .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .Field("autoBraking", &NavMeshAgent::autoBraking)
        .Field("radius", &NavMeshAgent::radius)
        .Field("height", &NavMeshAgent::height)
        .Field("baseOffset", &NavMeshAgent::baseOffset)
        .Field("obstacleAvoidanceType", &NavMeshAgent::obstacleAvoidanceType)
        .Field("avoidancePriority", &NavMeshAgent::avoidancePriority)
        .Field("autoTraverseOffMeshLink", &NavMeshAgent::autoTraverseOffMeshLink)
        .Field("autoRepath", &NavMeshAgent::autoRepath)
        .Field("areaMask", &NavMeshAgent::areaMask)
        .Field("agentTypeID", &NavMeshAgent::agentTypeID)
        .Field("updatePosition", &NavMeshAgent::updatePosition)
        .Field("updateRotation", &NavMeshAgent::updateRotation);
}

// --- Lifecycle ---

void NavMeshAgent::OnEnable()
{
    // Registration does not depend on placement: an agent that finds no surface stays registered,
    // and SetDestination tries TryPlace again.
    NavSystem::Get().AddAgent(*this);
    _hasPath = false;
    _pathStatus = NavMeshPathStatus::PathInvalid;
    _velocity = Vector3(0.0f);
    if (!TryPlace())
    {
        // Surfaces are often built a few frames after their agents wake; only warn when one exists.
        const NavSystem& system = NavSystem::Get();
        const bool anySurface = std::any_of(system.GetSurfaces().begin(), system.GetSurfaces().end(), [&](auto* s) {
            return s->IsQueryable() && s->agentTypeID == agentTypeID;
        });
        if (anySurface)
        {
            Log::Warning(
                "Failed to create agent because it is not close enough to the NavMesh ('" + GetNode().GetPath() + "')");
        }
    }
}

void NavMeshAgent::OnDisable()
{
    DetachFromSurface();
    _hasPath = false;
    _velocity = Vector3(0.0f);
    if (NavSystem* system = NavSystem::Find())
    {
        system->RemoveAgent(*this);
    }
}

bool NavMeshAgent::TryPlace()
{
    NavSystem* system = NavSystem::Find();
    if (!system)
    {
        return false;
    }
    // The surface is searched at the feet, not the node's origin: with baseOffset 1, a node at y =
    // 3 is looked up at y = 2.
    const Vector3 feet = GetNode().GetPosition() - Vector3(0.0f, baseOffset, 0.0f);
    NavMeshSurface* surface = system->FindSurfaceNear(feet, kPlacementExtents, areaMask, agentTypeID);
    if (!surface)
    {
        return false;
    }
    NavMeshHit hit;
    surface->FindNearest(feet, kPlacementExtents, areaMask, hit);
    // The old slot is given back before a new one is taken, so the agent never holds two.
    DetachFromSurface();
    _position = hit.position;
    _crowdIndex = surface->AddCrowdAgent(*this, hit.position);
    // AddCrowdAgent has just read these settings from the agent, so recording them keeps the next
    // PreStep from pushing them again.
    _pushed = CurrentSettings();
    if (_crowdIndex < 0)
    {
        return false;
    }
    _surface = surface;
    _velocity = Vector3(0.0f);
    WriteTransform();
    return true;
}

void NavMeshAgent::DetachFromSurface()
{
    // The surface may already be gone, in which case there is no slot to give back and only the
    // local state is cleared. A second call does nothing.
    if (NavMeshSurface* surface = _surface.Get(); surface && _crowdIndex >= 0)
    {
        surface->RemoveCrowdAgent(_crowdIndex);
    }
    _surface.Reset();
    _crowdIndex = -1;
}

void NavMeshAgent::OnCrowdRebuilt(int newIndex)
{
    // The index refers to the rebuilt crowd, so the old one is simply overwritten and not removed.
    // It must be in place before SetDestination below uses it.
    _crowdIndex = newIndex;
    _pushed = CurrentSettings();
    if (newIndex < 0)
    {
        _surface.Reset();
        _hasPath = false;
        return;
    }
    _position = _surface->GetCrowd()->GetPosition(newIndex);
    if (_hasPath)
    {
        // The layout changed: find the way again toward what was asked for.
        const Vector3 target = _requestedTarget;
        if (!SetDestination(target))
        {
            _hasPath = false;
        }
        _requestedTarget = target;
    }
}

// --- Movement ---

bool NavMeshAgent::SetDestination(Vector3 target)
{
    if (!IsActiveAndEnabled())
    {
        return false;
    }
    if (!IsOnNavMesh() && !TryPlace())
    {
        return false;
    }
    NavMeshPath path;
    if (!_surface->WalkCrowdAgent(_crowdIndex, target, areaMask, path))
    {
        return false;
    }
    // The raw request is kept apart from the path's end, so a later replan aims at what was asked
    // for even if this path stopped short. A failed call returns before this point and leaves the
    // earlier request and path state as they were.
    _requestedTarget = target;
    _stalledSeconds = 0.0f;
    _destination = path.corners.back();
    _pathStatus = path.status;
    _hasPath = true;
    // A new path does not lift a stop: the crowd agent is halted again and holds the path until
    // SetIsStopped(false).
    if (_isStopped)
    {
        _surface->GetCrowd()->Stop(_crowdIndex);
    }
    return true;
}

void NavMeshAgent::ResetPath()
{
    _hasPath = false;
    _pathStatus = NavMeshPathStatus::PathInvalid;
    _velocity = Vector3(0.0f);
    if (NavMeshSurface* surface = _surface.Get(); surface && _crowdIndex >= 0)
    {
        surface->GetCrowd()->Reset(_crowdIndex);
    }
}

void NavMeshAgent::SetIsStopped(bool stopped)
{
    if (_isStopped == stopped)
    {
        return;
    }
    // The flag is kept even when the agent is on no surface; SetDestination applies it once there
    // is a path.
    _isStopped = stopped;
    if (stopped)
    {
        _velocity = Vector3(0.0f);
    }
    if (NavMeshSurface* surface = _surface.Get(); surface && _crowdIndex >= 0)
    {
        if (stopped)
        {
            surface->GetCrowd()->Stop(_crowdIndex);
        }
        else
        {
            surface->GetCrowd()->Resume(_crowdIndex);
        }
    }
}

bool NavMeshAgent::CalculatePath(Vector3 target, NavMeshPath& path) const
{
    // Cleared first, so a call made off every surface does not leave the caller with corners from
    // an earlier query.
    path.ClearCorners();
    NavMeshSurface* surface = _surface.Get();
    return surface && _crowdIndex >= 0 && surface->CalculatePath(_position, target, areaMask, path);
}

bool NavMeshAgent::Warp(Vector3 position)
{
    NavSystem* system = NavSystem::Find();
    if (!system || !IsActiveAndEnabled())
    {
        return false;
    }
    const Vector3 feet = position - Vector3(0.0f, baseOffset, 0.0f);
    NavMeshSurface* surface = system->FindSurfaceNear(feet, kPlacementExtents, areaMask, agentTypeID);
    if (!surface)
    {
        return false;
    }
    NavMeshHit hit;
    surface->FindNearest(feet, kPlacementExtents, areaMask, hit);
    // Every refusal above leaves the agent untouched. From here the old slot and path are gone,
    // and a failed add leaves it on no surface.
    DetachFromSurface();
    _hasPath = false;
    _velocity = Vector3(0.0f);
    _position = hit.position;
    _crowdIndex = surface->AddCrowdAgent(*this, hit.position);
    _pushed = CurrentSettings();
    if (_crowdIndex < 0)
    {
        return false;
    }
    _surface = surface;
    WriteTransform();
    return true;
}

// --- Stepping ---

NavMeshAgent::PushedSettings NavMeshAgent::CurrentSettings() const
{
    return {speed, acceleration, radius, height, static_cast<int>(obstacleAvoidanceType), areaMask};
}

void NavMeshAgent::PreStep()
{
    NavMeshSurface* surface = _surface.Get();
    if (!surface || _crowdIndex < 0)
    {
        return;
    }
    if (updatePosition)
    {
        const Vector3 nodePosition = GetNode().GetPosition();
        // The comparison is with the value read back after the last write, so the agent's own
        // movement does not count as a teleport.
        if (glm::distance(nodePosition, _lastWrittenNodePosition) > kOutsideMoveTolerance)
        {
            // Warp drops the path, so whether there was one is saved first and the walk is asked
            // for again from the new place.
            const bool hadPath = _hasPath;
            const Vector3 target = _requestedTarget;
            if (Warp(nodePosition) && hadPath)
            {
                SetDestination(target);
            }
            return;
        }
    }
    const PushedSettings current = CurrentSettings();
    if (!(current == _pushed))
    {
        _pushed = current;
        surface->UpdateCrowdAgent(_crowdIndex, *this);
    }
}

void NavMeshAgent::PostStep(float deltaTime)
{
    NavMeshSurface* surface = _surface.Get();
    if (!surface || _crowdIndex < 0)
    {
        return;
    }
    const NavCrowd& crowd = *surface->GetCrowd();
    _position = crowd.GetPosition(_crowdIndex);
    _velocity = crowd.GetVelocity(_crowdIndex);
    if (_hasPath && !_isStopped)
    {
        const Vector2 offset(_destination.x - _position.x, _destination.z - _position.z);
        // One step's travel counts as arrived, otherwise a fast agent could overshoot the goal
        // again and again. At speed 3.5 and a 0.02 s step that is 0.07 m, which wins over a
        // stoppingDistance of 0.
        const float threshold = std::max({stoppingDistance, speed * deltaTime, 1e-3f});
        // Distance is measured on the ground plane, so the height check keeps an agent from
        // arriving while it is on a floor above or below the goal.
        if (glm::length(offset) <= threshold && std::abs(_destination.y - _position.y) <= height)
        {
            Arrive();
        }
        else
        {
            CheckStalled(deltaTime, glm::length(offset));
        }
    }
    WriteTransform();
    if (updateRotation && glm::length(Vector2(_velocity.x, _velocity.z)) > 1e-3f)
    {
        const Quaternion current = GetNode().GetRotation();
        const Quaternion wanted = math::LookRotation(Vector3(_velocity.x, 0.0f, _velocity.z));
        const float angle = math::Angle(current, wanted);
        const float step = angularSpeed * deltaTime;
        // Turning is capped per step: at 120 degrees per second and 0.02 s the step is 2.4
        // degrees, so a 90 degree turn blends by 2.4 / 90, about 0.027. An angle of zero takes the
        // first branch and is never divided by.
        GetNode().SetRotation(angle <= step ? wanted : glm::slerp(current, wanted, step / angle));
    }
}

void NavMeshAgent::CheckStalled(float deltaTime, float remaining)
{
    if (glm::length(Vector2(_velocity.x, _velocity.z)) > kStallSpeed)
    {
        _stalledSeconds = 0.0f;
        return;
    }
    _stalledSeconds += deltaTime;
    if (_stalledSeconds < kStallSeconds)
    {
        return;
    }
    // Restarting the count spaces replans at least kStallSeconds of standing apart.
    _stalledSeconds = 0.0f;
    // The crowd's avoidance will not step within a radius of a wall, so a goal that close is never
    // reached: close enough counts as there. Farther off, the crowd may have lost its way: plan again,
    // and where no new way is found the agent has arrived where it stands.
    if (remaining <= 2.0f * radius + stoppingDistance)
    {
        Arrive();
        return;
    }
    const Vector3 target = _requestedTarget;
    if (!SetDestination(target))
    {
        // Arrive moves the agent onto _destination, so the destination is first set to where it
        // stands to avoid a jump to an unreached goal.
        _destination = _position;
        Arrive();
    }
}

void NavMeshAgent::Arrive()
{
    // Needs a live surface and slot, which PostStep has checked. The crowd is given the same
    // point, so agent and crowd agree exactly, and PostStep writes the node right afterwards.
    _position = _destination;
    _velocity = Vector3(0.0f);
    _hasPath = false;
    _surface->GetCrowd()->Arrive(_crowdIndex, _destination);
}

void NavMeshAgent::WriteTransform()
{
    if (!updatePosition)
    {
        // While the node is not driven, its own position is tracked, so moves made in that time
        // are not taken for a teleport once updatePosition is switched on.
        _lastWrittenNodePosition = GetNode().GetPosition();
        return;
    }
    const Vector3 nodePosition = _position + Vector3(0.0f, baseOffset, 0.0f);
    GetNode().SetPosition(nodePosition);
    // Read back: parents with scale may round the stored value.
    _lastWrittenNodePosition = GetNode().GetPosition();
}

} // namespace engine
