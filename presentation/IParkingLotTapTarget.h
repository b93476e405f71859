#pragma once

namespace game
{

/// A parking lot module as the world tap input sees it: the collider's own node carries it.
class IParkingLotTapTarget
{
public:
    virtual ~IParkingLotTapTarget() = default;
    virtual void InvokeTouchModelCallback() = 0;
};

} // namespace game
