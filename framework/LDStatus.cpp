/*
 * Turns a status into fixed text for messages; a value outside the five enumerators comes back as
 * "Unknown".
 */
#include "LDStatus.h"

namespace game
{

const char* ToString(LDStatus status)
{
    switch (status)
    {
    case LDStatus::Idle:
        return "Idle";
    case LDStatus::LCExist:
        return "LCExist";
    case LDStatus::Start:
        return "Start";
    case LDStatus::Failed:
        return "Failed";
    case LDStatus::Success:
        return "Success";
    }
    return "Unknown";
}

} // namespace game
