#pragma once

#include "engine/core/Engine.h"

namespace game
{

/// Registers the service components and the allowed-event list asset with the engine's type registry
/// and the variable-asset library. The app calls it once per engine.
void RegisterServiceTypes(engine::Engine& engine);

} // namespace game
