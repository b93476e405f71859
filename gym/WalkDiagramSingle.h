#pragma once

#include "WalkPath.h"

#include <vector>

namespace game
{

/// A route with one variant; as loaded from a map it holds one path.
class WalkDiagramSingle
{
public:
    std::vector<WalkPath> arrPath;
};

} // namespace game
