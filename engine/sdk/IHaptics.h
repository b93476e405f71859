#pragma once

#include <array>
#include <string_view>

namespace engine
{

enum class HapticType
{
    Failure,
    Selection,
    Success,
    Warning,
    HeavyImpact,
    LightImpact,
    MediumImpact,
    RigidImpact,
    SoftImpact,
};

inline constexpr std::array<HapticType, 9> kAllHapticTypes = {
    HapticType::Failure,
    HapticType::Selection,
    HapticType::Success,
    HapticType::Warning,
    HapticType::HeavyImpact,
    HapticType::LightImpact,
    HapticType::MediumImpact,
    HapticType::RigidImpact,
    HapticType::SoftImpact,
};

/// "Failure", "Selection", ...
std::string_view ToString(HapticType type);

/// The haptics library: a global switch (on at start, not stored) and the nine patterns. A pattern
/// never falls back to a plain vibration or a gamepad rumble. Main thread.
class IHaptics
{
public:
    virtual ~IHaptics() = default;

    virtual void SetActive(bool active) = 0;
    virtual bool IsActive() const = 0;
    /// Does nothing while the switch is off.
    virtual void Play(HapticType type) = 0;
};

} // namespace engine
