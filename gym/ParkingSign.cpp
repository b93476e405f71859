/*
 * Switches a place's sign between two looks, with a particle burst on lighting; MatchingRef has to
 * run first, because it fetches both the look and the particles.
 */
#include "ParkingSign.h"

#include "ParkingLot.h"
#include "framework/PrefabModule.h"
#include "framework/VisualState.h"
#include "presentation/ParticleControl.h"

namespace game
{

void ParkingSign::MatchingRef(PrefabModule* module, ParkingLot* owner)
{
    m_module = module;
    master = owner;
    m_vs = module ? module->GetElementT<VisualState>("vs") : nullptr;
    m_fxParticle = module ? module->GetElementT<ParticleControl>("fxParticle") : nullptr;
    _isOpen = false;
    if (ParticleControl* particle = m_fxParticle.Get())
    {
        particle->Preload();
        particle->ClearSkipFirstTime();
    }
}

void ParkingSign::SetSignOpen()
{
    // A sign that is already lit stops here, so repeated calls don't replay the burst.
    if (_isOpen)
    {
        return;
    }
    _isOpen = true;
    if (VisualState* look = m_vs.Get())
    {
        look->SetState(1, true);
    }
    if (ParticleControl* particle = m_fxParticle.Get())
    {
        particle->TurnOn();
    }
}

void ParkingSign::SetSignLock()
{
    // Clearing the flag lets the next SetSignOpen light the sign and play the burst again.
    _isOpen = false;
    if (VisualState* look = m_vs.Get())
    {
        look->SetState(0, true);
    }
}

void ParkingSign::Describe(engine::TypeBuilder<ParkingSign>& /*type*/) {}

} // namespace game
