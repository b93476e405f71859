#pragma once

#include "engine/core/Math.h"

#include <functional>
#include <string>

namespace engine
{
class Engine;
class Node;
} // namespace engine

namespace game
{

/// The floating texts of the world (damage, payments): a pooled template module with the elements
/// "animator", "animEvents", the text element and "lookAtControl", shown at a point, turned to
/// `eulerAngles`, and returned to its pool by the clip event that ends its animation.
struct FloatingText
{
    std::string poolId;
    std::string textElement;
    std::string finishEvent;
    engine::Vector3 eulerAngles{0.0f};

    /// Nothing when the pool hands out no object. A set-up that fails (a missing element) is logged
    /// and reported as an exception; the object then stays out of its pool. `afterEventAttached` runs
    /// right after the return is attached.
    void Show(engine::Vector3 position, const std::string& text, const std::function<void()>& afterEventAttached) const;

    /// The developer buttons' target: the first active node, in scene order and depth first, that holds a
    /// component registered as "Customer"; null when there is none.
    static engine::Node* FirstCustomer(engine::Engine& engine);
};

} // namespace game
