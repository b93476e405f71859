#pragma once

namespace game
{

/// A department as the world tap input sees it: its colliders sit two levels below the component.
/// The gym's department derives from it, so that taps reach it without this layer knowing the gym.
class IDeptTapTarget
{
public:
    virtual ~IDeptTapTarget() = default;
    virtual void HandleShowUI() = 0;
};

} // namespace game
