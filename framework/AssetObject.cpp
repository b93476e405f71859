#include "AssetObject.h"

#include "Dynamic.h"

namespace game
{

std::string AssetObject::ToString() const
{
    return _name + " (" + TypeNameOf(typeid(*this)) + ")";
}

} // namespace game
