/*
 * Polls the shared value on each update, so any change from 2 releases the branch.
 */
#include "NodeForTrapAction.h"

namespace game
{

engine::TaskStatus NodeForTrapAction::OnUpdate()
{
    return trainR04.Get() == 2 ? engine::TaskStatus::Running : engine::TaskStatus::Success;
}

} // namespace game
