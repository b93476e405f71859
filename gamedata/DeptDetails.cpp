/*
 * Links the listed departments to their design tables, an index by id and their computed figures.
 * Onload must come before InitDept, since it fills the ids and maxima that the new DeptUIInfo
 * objects read. The dictionary holds handles made by At, so it keeps the list it was built from
 * alive until the next Onload.
 */
#include "DeptDetails.h"

#include "DeptUIInfo.h"
#include "DesignParse.h"
#include "engine/core/Engine.h"

namespace game
{

void DeptDetails::Load()
{
    DsDeptAsset* table = dsDept.Get();
    DsResearchToolAsset* research = dsResearchTool.Get();
    if (table)
    {
        table->ReCacheIDDepartment();
    }
    // Levels count from 0, so 51 rows give a maximum of 50. A missing or empty table gives -1,
    // while the slot and productivity maxima below come out as 0.
    maxLevelProfit = table ? static_cast<int>(table->GetList()->size()) - 1 : -1;
    maxLevelSlot = DesignParse::SetMaxLevelSlot(table);
    maxLevelProductivity = DesignParse::SetMaxLevelProductivity(table);
    maxLevelResearchTool2 = research ? static_cast<int>(research->GetList()->size()) - 1 : -1;
    id = table ? table->ID() : std::string();
}

void DeptDetails::Describe(engine::TypeBuilder<DeptDetails>& type)
{
    type.Field("id", &DeptDetails::id);
    type.Field("underConstructionPrefabId", &DeptDetails::underConstructionPrefabId);
    type.Field("slotPrefabId", &DeptDetails::slotPrefabId);
    type.Field("dsDept", &DeptDetails::dsDept);
    type.Field("dsDeptSKU", &DeptDetails::dsDeptSKU);
    type.Field("dsResearchTool", &DeptDetails::dsResearchTool);
    type.Field("eventRefreshStore", &DeptDetails::eventRefreshStore);
    type.Field("eventNotifyUnlockStore", &DeptDetails::eventNotifyUnlockStore);
}

void ListDeptDetailsAsset::Onload()
{
    _dicDeptData.clear();
    const std::shared_ptr<List>& list = GetList();
    for (size_t i = 0; i < list->size(); ++i)
    {
        std::shared_ptr<DeptDetails> details = At(i);
        details->Load();
        // A department without an id stays in the list but cannot be reached through Find.
        if (!details->id.empty())
        {
            _dicDeptData.emplace(details->id, details);
        }
    }
}

void ListDeptDetailsAsset::InitDept()
{
    const std::shared_ptr<List>& list = GetList();
    for (size_t i = 0; i < list->size(); ++i)
    {
        std::shared_ptr<DeptDetails> details = At(i);
        // DeptUIInfo keeps its department weakly. A strong handle there would form a cycle: the
        // list owns the details, the details own the figures, and the figures would own the list.
        details->deptUIInfo = std::make_shared<DeptUIInfo>(details);
    }
}

std::shared_ptr<DeptDetails> ListDeptDetailsAsset::At(size_t index)
{
    const std::shared_ptr<List>& list = GetList();
    if (index >= list->size())
    {
        return nullptr;
    }
    // Shares ownership of the whole list, so the element outlives a replaced list.
    return std::shared_ptr<DeptDetails>(list, &(*list)[index]);
}

std::shared_ptr<DeptDetails> ListDeptDetailsAsset::Find(const std::string& deptId) const
{
    auto found = _dicDeptData.find(deptId);
    return found != _dicDeptData.end() ? found->second : nullptr;
}

void ListDeptDetailsAsset::ReadList(List& list, const nlohmann::json& json, std::string& error)
{
    if (!json.is_array())
    {
        error = "expected an array of departments";
        return;
    }
    engine::ReadContext context;
    context.file = "variables/" + GetName() + ".json";
    if (engine::Engine::HasCurrent())
    {
        context.types = &engine::Engine::Current().GetTypes();
        context.assets = &engine::Engine::Current().GetAssets();
    }
    engine::ReadValue(list, json, context);
    context.ResolveFixups();
    if (!context.errors.empty())
    {
        // The caller gets the first error; later ones are dropped.
        error = context.errors.front();
    }
}

} // namespace game
