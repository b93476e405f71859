/*
 * Names the haptic patterns, and counts and logs each play while haptics are active.
 */
#include "LocalHaptics.h"

#include "engine/core/Log.h"

#include <numeric>
#include <string>

namespace engine
{

std::string_view ToString(HapticType type)
{
    switch (type)
    {
    case HapticType::Failure:
        return "Failure";
    case HapticType::Selection:
        return "Selection";
    case HapticType::Success:
        return "Success";
    case HapticType::Warning:
        return "Warning";
    case HapticType::HeavyImpact:
        return "HeavyImpact";
    case HapticType::LightImpact:
        return "LightImpact";
    case HapticType::MediumImpact:
        return "MediumImpact";
    case HapticType::RigidImpact:
        return "RigidImpact";
    case HapticType::SoftImpact:
        return "SoftImpact";
    }
    // Reached only by a value outside the listed enumerators. With no default label, the compiler
    // can warn when a new pattern has no case.
    return "Unknown";
}

void LocalHaptics::Play(HapticType type)
{
    if (!_active)
    {
        return;
    }
    // The enum value is the index, so enumerators must stay within the array, whose size comes
    // from kAllHapticTypes.
    ++_counts[static_cast<size_t>(type)];
    Log::Info("Haptic " + std::string(ToString(type)));
}

int LocalHaptics::TotalCount() const
{
    return std::accumulate(_counts.begin(), _counts.end(), 0);
}

} // namespace engine
