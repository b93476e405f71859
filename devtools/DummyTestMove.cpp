/*
 * Watches a navigation agent and drives it from the keyboard. The accessors read the agent live
 * and fall back to false, zero or a zero vector when none is set, so PropertyLines can be called
 * at any time. Update needs both the agent and the target; it handles the move key first, then the
 * log key, and last the stop check, so a log in the frame of a stop still shows the state before
 * it.
 */
#include "DummyTestMove.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"

#include <cstdio>

namespace game
{

namespace
{

std::string Text(bool value)
{
    return value ? "True" : "False";
}

// %g gives up to six significant digits and drops trailing zeros: 8.0 prints as "8" and 3.5 as
// "3.5".
std::string Text(float value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%g", static_cast<double>(value));
    return buffer;
}

std::string Text(engine::Vector3 value)
{
    char buffer[96];
    std::snprintf(buffer, sizeof(buffer), "(%.2f, %.2f, %.2f)", value.x, value.y, value.z);
    return buffer;
}

// Distance, in world units, within which the agent counts as standing on its destination.
constexpr float kOnDestination = 0.01f;

} // namespace

void DummyTestMove::Describe(engine::TypeBuilder<DummyTestMove>& type)
{
    // Only the two references are described; the rest of the public surface is computed from the
    // agent.
    type.Field("agent", &DummyTestMove::agent).Field("targetMove", &DummyTestMove::targetMove);
}

bool DummyTestMove::autoBraking() const
{
    return agent && agent->autoBraking;
}

bool DummyTestMove::autoRepath() const
{
    return agent && agent->autoRepath;
}

bool DummyTestMove::hasPath() const
{
    return agent && agent->HasPath();
}

bool DummyTestMove::isStopped() const
{
    return agent && agent->IsStopped();
}

bool DummyTestMove::pathPending() const
{
    return agent && agent->PathPending();
}

bool DummyTestMove::updatePosition() const
{
    return agent && agent->updatePosition;
}

bool DummyTestMove::updateRotation() const
{
    return agent && agent->updateRotation;
}

bool DummyTestMove::navMeshOwner() const
{
    // Reduced to whether the agent has a surface at all; the surface itself is not exposed.
    return agent && agent->GetSurface() != nullptr;
}

bool DummyTestMove::isOnNavMesh() const
{
    return agent && agent->IsOnNavMesh();
}

bool DummyTestMove::autoTraverseOffMeshLink() const
{
    return agent && agent->autoTraverseOffMeshLink;
}

float DummyTestMove::acceleration() const
{
    return agent ? agent->acceleration : 0.0f;
}

engine::Vector3 DummyTestMove::destination() const
{
    return agent ? agent->GetDestination() : engine::Vector3{0.0f};
}

engine::Vector3 DummyTestMove::velocity() const
{
    return agent ? agent->GetVelocity() : engine::Vector3{0.0f};
}

engine::Vector3 DummyTestMove::nextPosition() const
{
    return agent ? agent->GetNextPosition() : engine::Vector3{0.0f};
}

int DummyTestMove::pathStatus() const
{
    // The enum's underlying number is reported. Without an agent the result is 0, the same as for
    // the status whose value is 0, so check the agent first when the difference matters.
    return agent ? static_cast<int>(agent->GetPathStatus()) : 0;
}

float DummyTestMove::remainingDistance() const
{
    // The straight line from the agent's next position to its destination, not the length of the
    // path around obstacles. Without a path it is 0, which therefore does not by itself mean
    // arrival.
    return agent && agent->HasPath() ? glm::distance(agent->GetNextPosition(), agent->GetDestination()) : 0.0f;
}

std::vector<std::string> DummyTestMove::PropertyLines() const
{
    // The overloads of Text pick the format by type. The path status goes through std::to_string
    // instead, because an int would convert equally well to bool and to float and the call would
    // be ambiguous.
    return {
        "agent.autoBraking " + Text(autoBraking()),
        "agent.autoRepath " + Text(autoRepath()),
        "agent.hasPath " + Text(hasPath()),
        "agent.isStopped " + Text(isStopped()),
        "agent.pathPending " + Text(pathPending()),
        "agent.updatePosition " + Text(updatePosition()),
        "agent.updateRotation " + Text(updateRotation()),
        "agent.isPathStale " + Text(isPathStale()),
        "agent.navMeshOwner " + Text(navMeshOwner()),
        "agent.updateUpAxis " + Text(updateUpAxis()),
        "agent.isOnNavMesh " + Text(isOnNavMesh()),
        "agent.autoTraverseOffMeshLink " + Text(autoTraverseOffMeshLink()),
        "agent.isOnOffMeshLink " + Text(isOnOffMeshLink()),
        "agent.acceleration " + Text(acceleration()),
        "agent.destination " + Text(destination()),
        "agent.velocity " + Text(velocity()),
        "agent.nextPosition " + Text(nextPosition()),
        "agent.pathStatus " + std::to_string(pathStatus()),
        "agent.remainingDistance " + Text(remainingDistance()),
    };
}

void DummyTestMove::Update()
{
    engine::NavMeshAgent* walker = agent.Get();
    engine::Node* target = targetMove.Get();
    // With either reference missing, the keys and the stop check are both off.
    if (walker == nullptr || target == nullptr)
    {
        return;
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::O))
    {
        // The stop check below leaves the agent stopped, so the flag has to be lifted for a new
        // move to take effect.
        walker->SetIsStopped(false);
        walker->SetDestination(target->GetPosition());
        engine::Log::Error("Move");
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::L))
    {
        for (const std::string& line : PropertyLines())
        {
            engine::Log::Info(line);
        }
    }
    // The destination is read after the key handling, so a move ordered in this frame is already
    // measured against its new goal.
    const bool onDestination = glm::distance(walker->GetNextPosition(), walker->GetDestination()) <= kOnDestination;
    // An exact comparison: the slightest remaining speed counts as moving. It catches an agent
    // that came to rest away from its destination.
    const bool still = walker->GetVelocity() == engine::Vector3{0.0f};
    // Once per stop: the agent then stays stopped until the next move.
    if (!walker->PathPending() && !walker->HasPath() && (onDestination || still) && !walker->IsStopped())
    {
        // Setting this makes the condition above false in the following frames, so the counter and
        // the log go up once per stop.
        walker->SetIsStopped(true);
        ++_stops;
        engine::Log::Info("STOP!");
    }
}

} // namespace game
