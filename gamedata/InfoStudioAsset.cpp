/*
 * Works out which studio is being played and rebuilds what follows from it: the configuration in
 * force, copies of the current and next studio rows, and the departments in use. InitValue runs
 * the whole chain and can run again, since the steps here clear or replace their earlier results.
 * LinkUserInfo gives the player state callbacks that start this chain and later read its results,
 * so those lookups answer from the last run.
 */
#include "InfoStudioAsset.h"

#include "DesignParse.h"
#include "UserInfoAsset.h"
#include "engine/core/Log.h"
#include "framework/ApiSystem.h"

#include <climits>

namespace game
{

void InfoStudioAsset::InitValue()
{
    // Must come first: the row lookup after it uses the studioId of the configuration chosen here.
    ReloadNameStudio();
    CheckNextStudioInformation();
    if (ListDeptDetailsAsset* list = lstDeptDetailsAsset.Get())
    {
        list->Onload();
    }
    CopyData();
    if (ListDeptDetailsAsset* list = lstDeptDetailsAsset.Get())
    {
        list->InitDept();
    }
}

void InfoStudioAsset::ReloadNameStudio()
{
    currentStudioConfig = urbanMapConfig;
    if (ApiSystem::Execute<bool>(UserInfo::CMD_CheckPlayingStudio2))
    {
        currentStudioConfig = beachMapConfig;
    }
    const StudioConfigAsset* config = currentStudioConfig.Get();
    // A limit of 0 or less means every locker level of the table is usable.
    const int lockerLimit =
        config && config->lockerRoom_levelMaxUpgrade > 0 ? config->lockerRoom_levelMaxUpgrade : INT_MAX;
    // Without a configuration the design queries get map 1 and no locker limit.
    DesignParse::SetCurrentStudioConfig(config ? config->mapNum : 1, lockerLimit);
}

void InfoStudioAsset::CheckNextStudioInformation()
{
    // Cleared first, so a missing configuration or row leaves null results and not the rows of the
    // studio played before.
    _currentStudioInformation.reset();
    _nextStudioInformation.reset();
    const StudioConfigAsset* config = currentStudioConfig.Get();
    if (!config)
    {
        return;
    }
    if (const StudioInformation* current = DesignParse::GetStudioInformation(config->studioId))
    {
        _currentStudioInformation = *current;
    }
    if (const StudioInformation* next = DesignParse::GetStudioInformationNext(config->studioId))
    {
        _nextStudioInformation = *next;
    }
}

void InfoStudioAsset::CopyData()
{
    _dicDeptData.clear();
    Value.clear();
    ListDeptDetailsAsset* list = lstDeptDetailsAsset.Get();
    const int wanted = ApiSystem::Execute<int>(UserInfo::CMD_GetNumberStudioCanSpawn);
    const int listed = list ? static_cast<int>(list->Count()) : 0;
    // A short list is only reported: with 6 wanted and 4 listed, the loop below takes the 4 and
    // the studio runs without the other two.
    if (listed < wanted)
    {
        engine::Log::Warning(
            "InfoStudioAsset '" + GetName() + "': the department list holds " + std::to_string(listed) +
            " departments, the studio needs " + std::to_string(wanted) + "; add the missing ones to it");
    }
    for (int i = 0; i < wanted && i < listed; ++i)
    {
        std::shared_ptr<DeptDetails> details = list->At(static_cast<size_t>(i));
        Value.push_back(details);
        // Value and the map share the same objects. When two departments have the same id, emplace
        // keeps the first one for lookups, while Value holds both.
        _dicDeptData.emplace(details->id, details);
    }
}

DeptDetails* InfoStudioAsset::GetDeptDetail(const std::string& deptId) const
{
    if (deptId.empty())
    {
        return nullptr;
    }
    auto found = _dicDeptData.find(deptId);
    return found != _dicDeptData.end() ? found->second.get() : nullptr;
}

const StudioInformation* InfoStudioAsset::m_currentStudioInformation() const
{
    return _currentStudioInformation ? &*_currentStudioInformation : nullptr;
}

const StudioInformation* InfoStudioAsset::m_nextStudioInformation() const
{
    return _nextStudioInformation ? &*_nextStudioInformation : nullptr;
}

void InfoStudioAsset::LinkUserInfo(UserInfoAsset& userInfo)
{
    engine::Ref<InfoStudioAsset> self(this);
    userInfo.studio.initValue = [self] {
        if (InfoStudioAsset* studio = self.Get())
        {
            studio->InitValue();
        }
    };
    // Falls back to 1 when the asset is gone or the studio has no row, so a product with it stays
    // unchanged.
    userInfo.studio.earningMultiplier = [self] {
        const InfoStudioAsset* studio = self.Get();
        const StudioInformation* row = studio ? studio->m_currentStudioInformation() : nullptr;
        return row ? row->earningMultiplier : 1;
    };
    userInfo.studio.deptDetail = [self](const std::string& deptId, int& maxLevelProductivity, DsDeptAsset*& table) {
        const InfoStudioAsset* studio = self.Get();
        const DeptDetails* details = studio ? studio->GetDeptDetail(deptId) : nullptr;
        // On false both output arguments stay as the caller set them.
        if (!details)
        {
            return false;
        }
        maxLevelProductivity = details->maxLevelProductivity;
        table = details->dsDept.Get();
        return true;
    };
}

void InfoStudioAsset::Describe(engine::TypeBuilder<InfoStudioAsset>& type)
{
    type.Field("lstDeptDetailsAsset", &InfoStudioAsset::lstDeptDetailsAsset);
    type.Field("urbanMapConfig", &InfoStudioAsset::urbanMapConfig);
    type.Field("beachMapConfig", &InfoStudioAsset::beachMapConfig);
    type.Field("currentStudioConfig", &InfoStudioAsset::currentStudioConfig);
}

} // namespace game
