#pragma once

#include <string>

namespace game
{

/// Authoring record of the localisation tools; no behaviour of its own.
struct InstInfo
{
    std::string path;
    std::string json;
};

} // namespace game
