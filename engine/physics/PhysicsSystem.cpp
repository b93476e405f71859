/*
 * Steps the registered bodies once per Motion phase, pushes them out of solid colliders and
 * reports new trigger overlaps. Colliders and bodies add and remove themselves through their
 * enable callbacks, and the lists hold plain pointers that own nothing. Step moves all bodies
 * first and scans triggers last, so overlaps are judged on the final positions. Raycast reads the
 * same collider list but asks each shape for an exact hit, while contacts and triggers use
 * bounding boxes.
 */
#include "PhysicsSystem.h"

#include "Collider.h"
#include "Rigidbody.h"
#include "TriggerReceiver.h"
#include "engine/core/Node.h"

#include <algorithm>

namespace engine
{

namespace
{

template <class T>
void AddOnce(std::vector<T*>& list, T& item)
{
    if (std::find(list.begin(), list.end(), &item) == list.end())
    {
        list.push_back(&item);
    }
}

// A node without an enabled, non-kinematic Rigidbody counts as fixed, so ResolveContacts pushes
// bodies out of it.
bool IsDynamicBody(const Node& node)
{
    const Rigidbody* body = node.GetComponent<Rigidbody>();
    return body && body->IsActiveAndEnabled() && !body->isKinematic;
}

void TellReceivers(Node& node, Collider& other)
{
    for (TriggerReceiver* receiver : node.GetComponents<TriggerReceiver>())
    {
        // TriggerReceiver is not itself a Component, so the cast finds the component side of the
        // same object; disabled receivers are passed over.
        auto* component = dynamic_cast<Component*>(receiver);
        if (component && component->IsActiveAndEnabled())
        {
            receiver->OnTriggerEnter(other);
        }
    }
}

} // namespace

PhysicsSystem::PhysicsSystem(Engine& engine) : _engine(engine)
{
    engine.Subscribe(FramePhase::Motion, *this);
}

PhysicsSystem::~PhysicsSystem()
{
    _engine.Unsubscribe(*this);
}

PhysicsSystem& PhysicsSystem::Get()
{
    return Engine::Current().GetService<PhysicsSystem>();
}

// Answers null instead of requiring an engine, so colliders and bodies can be disabled when no
// engine is current.
PhysicsSystem* PhysicsSystem::Find()
{
    return Engine::HasCurrent() ? Engine::Current().FindService<PhysicsSystem>() : nullptr;
}

void PhysicsSystem::Tick(FramePhase phase, const Time& time)
{
    if (phase == FramePhase::Motion)
    {
        Step(time.DeltaTime());
    }
}

void PhysicsSystem::Step(float deltaTime)
{
    // With no time passed, bodies stay put, but triggers are still scanned because nodes can be
    // moved by other code.
    if (deltaTime > 0.0f)
    {
        // The loop runs over a copy, so a change to _bodies meanwhile does not invalidate its
        // iterators.
        for (Rigidbody* body : std::vector<Rigidbody*>(_bodies))
        {
            body->Integrate(deltaTime, gravity);
            if (!body->isKinematic)
            {
                ResolveContacts(*body);
            }
        }
    }
    DetectTriggers();
}

bool PhysicsSystem::Raycast(
    const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction triggers) const
{
    const bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                             (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    bool found = false;
    RaycastHit candidate;
    for (const Collider* collider : _colliders)
    {
        const int layer = collider->GetNode().GetLayer();
        // Each layer is one bit of the mask: layer 3 passes when bit value 8 is set.
        if ((layerMask & (1 << layer)) == 0 || (collider->isTrigger && !hitTriggers))
        {
            continue;
        }
        // After the first hit the range shrinks to its distance, so later hits can only be as near
        // or nearer. The separate candidate leaves the caller's hit untouched when nothing is
        // found.
        if (collider->Raycast(ray, found ? hit.distance : maxDistance, candidate))
        {
            hit = candidate;
            found = true;
        }
    }
    return found;
}

void PhysicsSystem::ResolveContacts(Rigidbody& body)
{
    Node& node = body.GetNode();
    for (Collider* own : node.GetComponents<Collider>())
    {
        if (own->isTrigger || !own->IsActiveAndEnabled())
        {
            continue;
        }
        for (Collider* other : _colliders)
        {
            // Other dynamic bodies are skipped, so two of them pass through each other; only fixed
            // and kinematic nodes push back.
            if (other->isTrigger || &other->GetNode() == &node || IsDynamicBody(other->GetNode()))
            {
                continue;
            }
            // The bounds are taken again for each collider because an earlier push may have moved
            // the node.
            const Bounds a = own->GetBounds();
            const Bounds b = other->GetBounds();
            if (!a.Intersects(b))
            {
                continue;
            }
            // Push out along the axis of least overlap and drop the speed into the surface.
            int axis = 0;
            float push = 0.0f;
            float least = std::numeric_limits<float>::infinity();
            for (int i = 0; i < 3; ++i)
            {
                // Up and down are the distances to leave on the positive or negative side. A body
                // reaching 0.1 below a floor's top has up 0.1 on y; if that is the least depth,
                // push is +0.1.
                const float up = b.max[i] - a.min[i];
                const float down = a.max[i] - b.min[i];
                const float depth = std::min(up, down);
                if (depth < least)
                {
                    least = depth;
                    axis = i;
                    push = up < down ? up : -down;
                }
            }
            Vector3 offset(0.0f);
            offset[axis] = push;
            node.SetPosition(node.GetPosition() + offset);
            Vector3 velocity = body.GetVelocity();
            // Opposite signs mean the body moves into the surface. A fall of -3 against a push of
            // +0.1 is zeroed, while a jump away keeps its speed.
            if (velocity[axis] * push < 0.0f)
            {
                velocity[axis] = 0.0f;
                body.SetVelocity(velocity);
            }
        }
    }
}

void PhysicsSystem::DetectTriggers()
{
    std::set<std::pair<int, int>> overlaps;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> entered;
    for (Collider* trigger : _colliders)
    {
        if (!trigger->isTrigger)
        {
            continue;
        }
        const Bounds bounds = trigger->GetBounds();
        for (Collider* other : _colliders)
        {
            if (other == trigger || &other->GetNode() == &trigger->GetNode() || !bounds.Intersects(other->GetBounds()))
            {
                continue;
            }
            // Ordering the ids gives a pair one key from either side: 7 and 3 both ways give (3,
            // 7). Two triggers that meet are therefore entered once.
            const std::pair<int, int> key = std::minmax(trigger->GetInstanceID(), other->GetInstanceID());
            if (overlaps.insert(key).second && !_overlaps.contains(key))
            {
                entered.emplace_back(trigger, other);
            }
        }
    }
    // Pairs that have parted drop out here, so they are told again when they next meet.
    _overlaps = std::move(overlaps);
    // Told after the scan: receivers may move, switch off or destroy colliders.
    for (auto& [trigger, other] : entered)
    {
        if (trigger && other)
        {
            TellReceivers(trigger->GetNode(), *other);
        }
        // Checked again because the first callbacks may have destroyed either collider.
        if (trigger && other)
        {
            TellReceivers(other->GetNode(), *trigger);
        }
    }
}

void PhysicsSystem::AddCollider(Collider& collider)
{
    AddOnce(_colliders, collider);
}

void PhysicsSystem::RemoveCollider(Collider& collider)
{
    std::erase(_colliders, &collider);
}

void PhysicsSystem::AddBody(Rigidbody& body)
{
    AddOnce(_bodies, body);
}

void PhysicsSystem::RemoveBody(Rigidbody& body)
{
    std::erase(_bodies, &body);
}

} // namespace engine
