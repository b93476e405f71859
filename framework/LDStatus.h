#pragma once

namespace game
{

/// The state of one side (the cached copy or the web) of a download item.
enum class LDStatus
{
    Idle = 0,
    /// A usable cached copy exists.
    LCExist = 1,
    /// Loading.
    Start = 2,
    Failed = 3,
    Success = 4,
};

/// The status name, as the loader's messages print it.
const char* ToString(LDStatus status);

} // namespace game
