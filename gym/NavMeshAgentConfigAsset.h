#pragma once

#include "NavMeshAgentConfig.h"
#include "engine/nav/NavMeshAgent.h"
#include "framework/VClassAssetT.h"

namespace game
{

/// An authored agent configuration ("variables/<id>.json", type "NavMeshAgentConfigAsset").
class NavMeshAgentConfigAsset : public VClassAssetT<NavMeshAgentConfig>
{
public:
    /// Copies the twelve settings onto `agent`, in the record's order.
    void PushConfigToAgent(engine::NavMeshAgent& agent) const;
};

} // namespace game
