#pragma once

#include "NavMesh.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace engine
{

class NavMeshSurface;

enum class ObstacleAvoidanceType
{
    NoObstacleAvoidance = 0,
    LowQualityObstacleAvoidance = 1,
    MedQualityObstacleAvoidance = 2,
    GoodQualityObstacleAvoidance = 3,
    HighQualityObstacleAvoidance = 4,
};

/// An agent that walks its node over a navigation surface of its agent type, avoiding other agents.
///
///     agent.SetEnabled(true);               // snaps onto the nearest surface polygon
///     agent.SetDestination(target);         // path found at once: HasPath() is true, PathPending() false
///     ...                                   // moves in the Motion phase, after animators
///     // Arrival: HasPath() false, GetNextPosition() == GetDestination(), GetVelocity() == (0, 0, 0), exactly.
///
/// Moving the node's transform from outside teleports the agent (to the nearest surface point).
/// An unreachable destination becomes the nearest reachable point, so arrival stays exact.
class NavMeshAgent : public Behaviour
{
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    static void Describe(TypeBuilder<NavMeshAgent>& type);

    // --- Settings (metres, seconds, degrees) ---
    float speed = 3.5f;
    /// Degrees per second the node turns toward its motion.
    float angularSpeed = 120.0f;
    float acceleration = 8.0f;
    /// Arrival is declared within this distance of the destination (then the agent is put on it).
    float stoppingDistance = 0.0f;
    bool autoBraking = true;
    float radius = 0.5f;
    float height = 2.0f;
    /// Height of the node's origin above the surface.
    float baseOffset = 0.0f;
    ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::HighQualityObstacleAvoidance;
    /// 0 is the most important, 99 the least. Detour's avoidance treats every agent alike, so it is kept
    /// for readers only.
    int avoidancePriority = 50;
    bool autoTraverseOffMeshLink = true;
    bool autoRepath = true;
    int areaMask = kAllAreas;
    int agentTypeID = 0;
    bool updatePosition = true;
    bool updateRotation = true;

    // --- Movement ---
    /// False while disabled or off every surface; otherwise the path is found now and the destination
    /// becomes its end on the surface.
    bool SetDestination(Vector3 target);

    Vector3 GetDestination() const { return _destination; }

    bool HasPath() const { return _hasPath; }

    /// Paths are found synchronously, so this is always false.
    bool PathPending() const { return false; }

    NavMeshPathStatus GetPathStatus() const { return _pathStatus; }

    void ResetPath();

    bool IsStopped() const { return _isStopped; }

    /// A stopped agent keeps its path and stands still until it is un-stopped.
    void SetIsStopped(bool stopped);
    /// A path from the agent to `target` on its surface, with its area mask; the agent does not move.
    bool CalculatePath(Vector3 target, NavMeshPath& path) const;
    /// Teleports onto the surface near `position`; false (and nothing changes) when no surface is near.
    bool Warp(Vector3 position);

    Vector3 GetNextPosition() const { return _position; }

    Vector3 GetVelocity() const { return _velocity; }

    bool IsOnNavMesh() const { return _crowdIndex >= 0; }

    // --- Called by NavSystem and NavMeshSurface ---
    /// Tries to get onto a surface; true when placed.
    bool TryPlace();
    void DetachFromSurface();

    NavMeshSurface* GetSurface() const { return _surface.Get(); }

    int GetCrowdIndex() const { return _crowdIndex; }

    /// Before the crowd steps: pushes changed settings and outside transform moves into the crowd.
    void PreStep();
    /// After the crowd steps: reads the new position, detects arrival and moves the node.
    void PostStep(float deltaTime);
    /// Re-issues the move request after the surface was rebuilt.
    void OnCrowdRebuilt(int newIndex);

    void OnEnable() override;
    void OnDisable() override;

private:
    /// The settings the crowd was last given; a change is pushed before the next step.
    struct PushedSettings
    {
        float speed = 0.0f;
        float acceleration = 0.0f;
        float radius = 0.0f;
        float height = 0.0f;
        int avoidance = 0;
        int areaMask = 0;
        bool operator==(const PushedSettings&) const = default;
    };

    PushedSettings CurrentSettings() const;
    void Arrive();
    /// A walker the crowd has stopped moving short of its destination.
    void CheckStalled(float deltaTime, float remaining);
    void WriteTransform();

    Ref<NavMeshSurface> _surface;
    int _crowdIndex = -1;
    Vector3 _position{0.0f};
    Vector3 _velocity{0.0f};
    Vector3 _destination{0.0f};
    /// What SetDestination was asked for; a rebuild plans toward it again.
    Vector3 _requestedTarget{0.0f};
    Vector3 _lastWrittenNodePosition{0.0f};
    bool _hasPath = false;
    bool _isStopped = false;
    /// Seconds the agent has had a path without moving.
    float _stalledSeconds = 0.0f;
    NavMeshPathStatus _pathStatus = NavMeshPathStatus::PathInvalid;
    PushedSettings _pushed;
};

} // namespace engine
