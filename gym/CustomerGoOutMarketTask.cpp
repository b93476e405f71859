/*
 * Walks the way-out path one node per run, keeping its place in a variable between runs. With 3
 * nodes, runs at index 0 to 2 succeed and index 3 ends the path.
 */
#include "CustomerGoOutMarketTask.h"

#include "CusController.h"
#include "engine/core/Node.h"

namespace game
{

engine::TaskStatus CustomerGoOutMarketTask::OnUpdate()
{
    CusController* cus = Cus();
    if (cus == nullptr || cus->m_goOutMarketPath.empty())
    {
        beginOutMarket = true;
        return engine::TaskStatus::Failure;
    }
    const int index = currentNodeInGoOutMarketPath.Get();
    if (index >= 0 && index < static_cast<int>(cus->m_goOutMarketPath.size()))
    {
        if (engine::Node* node = cus->m_goOutMarketPath[static_cast<size_t>(index)].Get())
        {
            Walk(node->GetPosition(), true);
        }
        // Advances even when the node is gone, so a missing node is skipped.
        currentNodeInGoOutMarketPath = index + 1;
        return engine::TaskStatus::Success;
    }
    beginOutMarket = true;
    cus->m_goOutMarketPath.clear();
    return engine::TaskStatus::Failure;
}

} // namespace game
