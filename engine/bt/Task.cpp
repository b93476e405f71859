/*
 * Reaches the node through the tree, so `_tree` must be set first.
 */
#include "Task.h"

#include "BehaviorTree.h"

namespace engine
{

Node& Task::GetNode() const
{
    return _tree->GetNode();
}

} // namespace engine
