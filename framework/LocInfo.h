#pragma once

#include "InstInfo.h"

#include <string>
#include <vector>

namespace game
{

/// Authoring record of the localisation tools; no behaviour of its own.
struct LocInfo
{
    std::string guid;
    std::string name;
    std::vector<InstInfo> infos;
};

} // namespace game
