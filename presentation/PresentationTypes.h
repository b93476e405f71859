#pragma once

namespace engine
{
class TypeRegistry;
}

namespace game
{

/// Registers the presentation components under their class names, so that templates can name them.
/// Safe to call more than once.
void RegisterPresentationTypes(engine::TypeRegistry& types);

} // namespace game
