/*
 * Exposes the burst's two references to the engine by name; `index` is runtime state and stays
 * out.
 */
#include "VFXElement.h"

#include "engine/core/Node.h"
#include "engine/fx/ParticleSystem.h"

namespace game
{

void VFXElement::Describe(engine::TypeBuilder<VFXElement>& type)
{
    type.Field("particleSystem", &VFXElement::particleSystem).Field("thisTransform", &VFXElement::thisTransform);
}

} // namespace game
