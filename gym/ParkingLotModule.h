#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"
#include "presentation/IParkingLotTapTarget.h"

#include <functional>

namespace game
{

/// On a tap collider of the parking lot: the world tap input calls it, and it opens the parking panel
/// through the one callback the lot gave it.
class ParkingLotModule : public engine::Behaviour, public IParkingLotTapTarget
{
public:
    /// Replaces every earlier callback.
    void RegisteredTouchModelCallback(std::function<void()> action) { _eventTouchModelCallback = std::move(action); }

    /// Logs "click_parking" and runs the callback.
    void InvokeTouchModelCallback() override;

    void OnDestroy() override { _eventTouchModelCallback = nullptr; }

    static void Describe(engine::TypeBuilder<ParkingLotModule>& type);

private:
    std::function<void()> _eventTouchModelCallback;
};

} // namespace game
