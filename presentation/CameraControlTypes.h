#pragma once

namespace engine
{
class TypeRegistry;
}

namespace game
{

/// Registers the world tap input, camera focus, tutorial camera, pan and zoom and portrait components
/// under their class names, so that scenes can name them. Safe to call more than once.
void RegisterCameraControlTypes(engine::TypeRegistry& types);

} // namespace game
