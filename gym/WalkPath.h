#pragma once

#include "engine/core/Node.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game
{

/// The nodes of one walk path, in walking order.
class WalkPath
{
public:
    std::vector<engine::Ref<engine::Node>> path;
};

} // namespace game
