#pragma once

#include "MultiTapButton.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace game
{

/// Opens the debug panel after 50 taps on the hidden control, the first time only: it then hands
/// over to the panel's own trigger and removes itself. With the developer tools off it removes
/// itself and the hidden control at once.
class SRDebugExtend : public engine::Behaviour
{
public:
    static constexpr int kRequiredTaps = 50;

    engine::Ref<MultiTapButton> multiTapButton;

    static void Describe(engine::TypeBuilder<SRDebugExtend>& type);

    void Awake() override;

    void HandleStartSRDebug();

    bool IsInitSRDebug() const { return _isInitSRDebug; }

private:
    bool _isInitSRDebug = false;
};

} // namespace game
