#pragma once

#include <nlohmann/json.hpp>

namespace app
{

/// The player's facilities in the state dump: what a scripted run has built shows without reading the
/// save file.
class PlayerDump
{
public:
    /// `facilities`: each department's unlock state and levels, the check-in desks', the locker room's
    /// and the parking lot's levels. Nothing before the registry is set up.
    static void Report(nlohmann::json& dump);
};

} // namespace app
