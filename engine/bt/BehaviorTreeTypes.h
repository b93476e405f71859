#pragma once

namespace engine
{

class Engine;

/// Registers the BehaviorTree component (so templates can carry it) and the runtime's own task types.
/// Calling it again does nothing.
void RegisterBehaviorTreeTypes(Engine& engine);

} // namespace engine
