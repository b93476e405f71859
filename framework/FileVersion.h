#pragma once

#include <string>

namespace game
{

/// One entry of the download cache's version index.
struct FileVersion
{
    std::string id;
    int version = 0;
};

} // namespace game
