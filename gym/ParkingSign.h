#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace game
{

class ParkingLot;
class ParticleControl;
class PrefabModule;
class VisualState;

/// The sign over one parking place: lit (state 1) while the place is usable, dark (state 0) otherwise.
/// Lighting it plays its particle burst, once per change from dark to lit.
class ParkingSign : public engine::Behaviour
{
public:
    engine::Ref<PrefabModule> m_module;
    engine::Ref<ParkingLot> master;
    engine::Ref<VisualState> m_vs;
    engine::Ref<ParticleControl> m_fxParticle;

    /// Keeps the module and the lot, finds "vs" and "fxParticle" and starts dark.
    void MatchingRef(PrefabModule* module, ParkingLot* owner);
    void SetSignOpen();
    void SetSignLock();

    bool IsOpen() const { return _isOpen; }

    static void Describe(engine::TypeBuilder<ParkingSign>& type);

private:
    bool _isOpen = false;
};

} // namespace game
