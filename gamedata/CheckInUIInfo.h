#pragma once

#include "Money.h"
#include "engine/core/TypeRegistry.h"
#include "framework/VListAssetT.h"

#include <optional>
#include <string>

namespace game
{

/// The figures of one check-in counter. `cost` and `fee` are none where the table has no such level.
struct CheckInUIInfo
{
    int indexData = 0;
    /// -1 while the counter is not hired.
    int level = -1;
    /// Price of the next upgrade.
    std::optional<Money> cost;
    /// Customers per minute.
    float customer_served = 0.0f;
    std::optional<Money> fee;
    std::string prefab_id;
    /// Live queue count, written by the check-in manager.
    int totalCustomerCheckIn = 0;

    /// Re-reads the counter `indexData` from the saved levels and the check-in table.
    void RefreshInfo();

    /// The plain fields (the amounts are computed, not authored).
    static void Describe(engine::TypeBuilder<CheckInUIInfo>& type);
};

/// One CheckInUIInfo per saved counter ("variables/list_check_in_ui_info.json"; the list is built in code).
class ListCheckInUIInfoAsset : public VListAssetT<CheckInUIInfo>
{
public:
    /// A new list from "CMD_GetAllCheckIn", one refreshed entry per counter in order.
    void RefreshData();

    void OnLoad() { RefreshData(); }

    /// Customers per minute of the hired counters from counter 0 up to the first one not hired.
    float TotalCustomerServed();
};

} // namespace game
