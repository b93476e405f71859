#pragma once

#include "DesignTables.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "framework/VEvent.h"
#include "framework/VListAssetT.h"

#include <map>
#include <memory>
#include <string>

namespace game
{

class DeptUIInfo;

/// One department as the game knows it: its three design tables, its two events and, once the studio
/// model has run, its figures. Authored inside the department list; the maxima and the id come from
/// the tables (Load).
struct DeptDetails
{
    /// "STORE01" .. "STORE06", from the department table; empty when the table names none.
    std::string id;
    /// Template id of the construction site while locked; set by the department.
    std::string underConstructionPrefabId;
    /// Template id of the training tool in each service slot; set by the department.
    std::string slotPrefabId;
    engine::Ref<DsDeptAsset> dsDept;
    engine::Ref<DsSKUAsset> dsDeptSKU;
    engine::Ref<DsResearchToolAsset> dsResearchTool;
    /// Department table rows - 1.
    int maxLevelProfit = 0;
    int maxLevelSlot = 0;
    int maxLevelProductivity = 0;
    /// Research table rows - 1.
    int maxLevelResearchTool2 = 0;
    /// Raised when the department's levels change; the department listens.
    engine::Ref<VEvent> eventRefreshStore;
    /// Raised when the department is unlocked.
    engine::Ref<VEvent> eventNotifyUnlockStore;
    /// Built by the studio model (ListDeptDetailsAsset::InitDept); null before.
    std::shared_ptr<DeptUIInfo> deptUIInfo;

    /// Re-reads the id and the maxima from the tables.
    void Load();

    /// The authored fields (not the maxima or the figures).
    static void Describe(engine::TypeBuilder<DeptDetails>& type);
};

/// Every department the game knows, authored as a list ("variables/lst_dept_details.json"). Handles from
/// At and Find keep the list they point into alive, so they stay valid if the list is ever replaced.
class ListDeptDetailsAsset : public VListAssetT<DeptDetails>
{
public:
    /// Loads every department and rebuilds the dictionary by id (the first of a repeated id wins).
    void Onload();
    /// A new DeptUIInfo for every listed department, from the saved levels.
    void InitDept();

    /// The department at `index` of the list; null past its end.
    std::shared_ptr<DeptDetails> At(size_t index);
    /// The department with that id (as of the last Onload); null when none.
    std::shared_ptr<DeptDetails> Find(const std::string& deptId) const;

protected:
    /// Reads the elements with the asset library at hand, so their table and event references resolve.
    void ReadList(List& list, const nlohmann::json& json, std::string& error) override;

private:
    std::map<std::string, std::shared_ptr<DeptDetails>, std::less<>> _dicDeptData;
};

} // namespace game
