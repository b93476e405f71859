#pragma once

#include <functional>

namespace game
{

/// The income model's figures as the screens show them (the fields of the same names in the
/// income model's record).
struct ManagementFigures
{
    double studioFeeValue = 0.0;
    double entranceFeeValue = 0.0;
    float numberOfClientsValue = 0.0f;
    int studioCapacityValue = 0;
    int entranceQueuesValue = 0;
    /// Lockers in use.
    int availableLockersValue = 0;
    double actualIncomePerMin = 0.0;
};

/// Where the screens reach the income model: the statistics panel recomputes it every frame and the
/// top bars read its income per minute. Unset hooks reach the registry's income model asset (every
/// figure reads 0 without one); a set hook replaces it, for screens shown without a gym.
class IncomeModelLink
{
public:
    /// Recomputes the figures (the model's UpdateInfo).
    static inline std::function<void()> updateInfo;
    /// The figures now.
    static inline std::function<ManagementFigures()> read;

    static void UpdateInfo();
    static ManagementFigures Read();
};

} // namespace game
