#pragma once

namespace engine
{
class TypeRegistry;
}

namespace game
{

/// Registers the audio, world-effect, motion and scene components under their class names, so that
/// templates can name them. Safe to call more than once.
void RegisterPresentationFxTypes(engine::TypeRegistry& types);

} // namespace game
