#pragma once

#include "WalkPath.h"

#include <vector>

namespace game
{

/// A left and a right variant of the same route; as loaded from a map, each list holds one path.
class WalkDiagram
{
public:
    std::vector<WalkPath> arrPathLeft;
    std::vector<WalkPath> arrPathRight;
};

} // namespace game
