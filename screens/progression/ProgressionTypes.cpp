#include "ProgressionTypes.h"

#include "engine/core/TypeRegistry.h"

namespace game
{

void RegisterProgressionTypes(engine::TypeRegistry& types)
{
    // One line per screen component; the bases are registered with the main screens.
    (void)types;
}

} // namespace game
