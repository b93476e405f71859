#pragma once

#include "IHaptics.h"

#include <array>

namespace engine
{

/// The haptics stand-in: counts the plays per pattern while active and logs each one ("Haptic
/// Selection"); ignores plays while inactive. Tests read the counters.
class LocalHaptics : public IHaptics
{
public:
    void SetActive(bool active) override { _active = active; }

    bool IsActive() const override { return _active; }

    void Play(HapticType type) override;

    int Count(HapticType type) const { return _counts[static_cast<size_t>(type)]; }

    int TotalCount() const;

    void ResetCounts() { _counts.fill(0); }

private:
    bool _active = true;
    std::array<int, kAllHapticTypes.size()> _counts{};
};

} // namespace engine
