/*
 * Builds an asset's message text from its name and its runtime type name.
 */
#include "AssetObject.h"

#include "Dynamic.h"

namespace game
{

std::string AssetObject::ToString() const
{
    std::string type = TypeNameOf(typeid(*this));
    if (type.rfind("game::", 0) == 0)
    {
        type.erase(0, 6);
    }
    return _name + " (" + type + ")";
}

} // namespace game
