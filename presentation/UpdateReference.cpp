/*
 * Writes a wired object into a reference asset on Awake, provided both are set; an asset that is
 * not an IVRef is left untouched.
 */
#include "presentation/UpdateReference.h"

#include "framework/VRefT.h"

namespace game
{

void UpdateReference::Describe(engine::TypeBuilder<UpdateReference>& type)
{
    type.Field("asset", &UpdateReference::asset).Field("component", &UpdateReference::component);
}

void UpdateReference::LinkRef()
{
    if (auto* reference = dynamic_cast<IVRef*>(asset.Get()))
    {
        reference->currentRefObject(component.Get());
    }
}

void UpdateReference::Awake()
{
    if (asset && component)
    {
        LinkRef();
    }
}

} // namespace game
