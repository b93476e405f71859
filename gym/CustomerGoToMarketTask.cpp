/*
 * Sends a customer along its entry path, one node per update, and sets beginEnterMarket once no
 * node is left to walk to.
 */
#include "CustomerGoToMarketTask.h"

#include "CusController.h"
#include "engine/core/Node.h"

namespace game
{

engine::TaskStatus CustomerGoToMarketTask::OnUpdate()
{
    CusController* cus = Cus();
    if (cus == nullptr || cus->m_goToMarketPath.empty())
    {
        beginEnterMarket = true;
        return engine::TaskStatus::Failure;
    }
    const int index = currentNodeInGoToMarketPath.Get();
    if (index >= 0 && index < static_cast<int>(cus->m_goToMarketPath.size()))
    {
        if (engine::Node* node = cus->m_goToMarketPath[static_cast<size_t>(index)].Get())
        {
            Walk(node->GetPosition(), true);
        }
        // The index advances even when the node reference is empty, so a missing node is skipped.
        // With 3 nodes, three updates succeed and the fourth fails and clears the path.
        currentNodeInGoToMarketPath = index + 1;
        return engine::TaskStatus::Success;
    }
    beginEnterMarket = true;
    cus->m_goToMarketPath.clear();
    return engine::TaskStatus::Failure;
}

} // namespace game
