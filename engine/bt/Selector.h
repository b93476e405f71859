#pragma once

#include "OrderedComposite.h"

namespace engine
{

/// Runs its children in order until one succeeds. Fails when all fail (also with no children).
class Selector : public OrderedComposite<TaskStatus::Success>
{};

} // namespace engine
