#pragma once

#include "DeptDetails.h"
#include "DesignRows.h"
#include "StudioConfigAsset.h"
#include "engine/core/Ref.h"
#include "framework/AssetObject.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game
{

class UserInfoAsset;

/// The studio being played: its configuration, its studio rows and its departments with their
/// figures. An authored asset ("variables/info_studio.json") naming the department list and both
/// studio configurations. The player-state load runs InitValue once the save is read:
///
///     studioInfo->LinkUserInfo(*userInfoAsset);   // once: the player state then calls InitValue at load
///     DeptDetails* r03 = studioInfo->GetDeptDetail("STORE03");
class InfoStudioAsset : public AssetObject
{
public:
    // --- Authored ---
    engine::Ref<ListDeptDetailsAsset> lstDeptDetailsAsset;
    /// The first gym's and the second studio's configurations.
    engine::Ref<StudioConfigAsset> urbanMapConfig;
    engine::Ref<StudioConfigAsset> beachMapConfig;

    /// The configuration in force (one of the two above).
    engine::Ref<StudioConfigAsset> currentStudioConfig;
    /// The studio's departments, in list order.
    std::vector<std::shared_ptr<DeptDetails>> Value;

    /// ReloadNameStudio, CheckNextStudioInformation, the list's Onload, CopyData and the list's
    /// InitDept, in this order.
    void InitValue();
    /// Picks the second studio's configuration while it is played ("checkUnlockStudio2"), else the
    /// first gym's, and hands its map number and locker limit to the design queries.
    void ReloadNameStudio();
    void CheckNextStudioInformation();
    /// The first "getNumberStudioCanSpawn" listed departments become the studio's.
    void CopyData();

    /// Null for an empty id or one the studio does not have.
    DeptDetails* GetDeptDetail(const std::string& deptId) const;

    /// The rows of the current and of the next studio; null when the table has none.
    const StudioInformation* m_currentStudioInformation() const;
    const StudioInformation* m_nextStudioInformation() const;

    /// Connects the player state's studio seam (InitValue at load, the earning multiplier and the
    /// departments' productivity tables) to this asset. The seam holds a handle: once this asset is
    /// gone the player state skips it.
    void LinkUserInfo(UserInfoAsset& userInfo);

    static void Describe(engine::TypeBuilder<InfoStudioAsset>& type);

private:
    std::map<std::string, std::shared_ptr<DeptDetails>, std::less<>> _dicDeptData;
    // Copies, so a re-imported studio table cannot leave them dangling.
    std::optional<StudioInformation> _currentStudioInformation;
    std::optional<StudioInformation> _nextStudioInformation;
};

} // namespace game
