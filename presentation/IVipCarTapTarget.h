#pragma once

namespace game
{

/// A VIP car as the world tap input sees it: its colliders sit one level below the component.
class IVipCarTapTarget
{
public:
    virtual ~IVipCarTapTarget() = default;
    virtual void HandleShowUI() = 0;
};

} // namespace game
