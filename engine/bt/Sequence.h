#pragma once

#include "OrderedComposite.h"

namespace engine
{

/// Runs its children in order until one fails. Succeeds when all succeed (also with no children).
class Sequence : public OrderedComposite<TaskStatus::Failure>
{};

} // namespace engine
