/*
 * Answers for the engine and the name through the owning node, which must be set.
 */
#include "Component.h"

#include "Node.h"

namespace engine
{

Component::~Component() = default;

Engine& Component::GetEngine() const
{
    return _node->GetEngine();
}

const std::string& Component::GetName() const
{
    return _node->GetName();
}

} // namespace engine
