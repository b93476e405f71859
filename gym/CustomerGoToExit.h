#pragma once

#include "CustomerTask.h"
#include "MapManager.h"
#include "engine/core/Node.h"

namespace game
{

/// Walks the customer straight to the map's exit, once: Failure when it is already out (or never came
/// in) or the map has no exit.
class CustomerGoToExit : public CustomerConditional
{
public:
    static void Describe(engine::TaskBuilder<CustomerGoToExit>& type) { DescribeVisit(type); }

    void OnStart() override
    {
        CustomerConditional::OnStart();
        const MapManager* map = Map();
        _exit = map ? map->m_exitDestination : engine::Ref<engine::Node>();
    }

    engine::TaskStatus OnUpdate() override
    {
        if (flagFinishExitBuilding.Get() || !_exit)
        {
            return engine::TaskStatus::Failure;
        }
        Walk(_exit->GetPosition(), true);
        return engine::TaskStatus::Success;
    }

private:
    engine::Ref<engine::Node> _exit;
};

} // namespace game
