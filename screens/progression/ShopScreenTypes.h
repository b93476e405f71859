#pragma once

namespace engine
{
class TypeRegistry;
}

namespace game
{

/// Registers the shop, settings and rating screens' components under their class names.
void RegisterShopScreenTypes(engine::TypeRegistry& types);

} // namespace game
