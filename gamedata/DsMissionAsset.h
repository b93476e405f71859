#pragma once

#include "DesignTableAsset.h"
#include "DsMission.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game
{

class UserInfoAsset;

/// The progress measures a mission can test, read from the player state in one fixed order: the six
/// departments' profit levels (-1 while locked), the second studio, the locker room, the parking lot,
/// then check-in counters 1 to 5 (-1 while not hired).
struct MissionMeasures
{
    std::array<int, 6> deptLevel{-1, -1, -1, -1, -1, -1};
    bool studio2 = false;
    int lockerRoomLevel = 0;
    int parkingLotLevel = 0;
    std::array<int, 5> checkInLevel{-1, -1, -1, -1, -1};

    static MissionMeasures Read();
};

/// What one mission's condition says about the measures.
struct MissionProgress
{
    /// The condition kind is one the game knows; an unknown one is never done.
    bool known = false;
    bool done = false;
    /// The stricter test the selection uses: the mission would be done at once.
    bool fulfilled = false;
    /// The value the progress report keeps: the target once done, else the measure.
    int reported = 0;
    std::string summaryText;
    float percent = 0.0f;

    static MissionProgress Of(const DsMission& mission, const MissionMeasures& measures);
};

/// The mission table and its selection of up to three current missions, their done tests, the
/// progress analytics and the missions button's notice value (`GlobalVA::stateIconMissionNotify`:
/// 0 nothing done, 1 a done mission waits for its claim, 2 one became done since the last look).
///
/// The current missions and the claimed ids are the player state's own lists ("getListMissionCurrent",
/// "getListMissionDone"); a selection edits them in place and announces every change
/// ("updateListMissionCurrent"), which saves them.
///
///     missions->ReloadValue();                        // after the player state loads, and after a claim
///     std::string text; float percent;
///     bool done = missions->IsMissionDone(&mission, text, percent);
///     if (missions->Claim(mission)) { /* fly the diamonds, refresh the rows */ }
class DsMissionAsset : public DesignTableAsset<DsMission>
{
public:
    static constexpr int kWeightClaimed = 1;
    static constexpr int kWeightCurrent = 2;
    static constexpr int kWeightNotDone = 3;
    static constexpr int kWeightReadyDone = 4;
    static constexpr size_t kCurrentMax = 3;

    static constexpr int kIconNone = 0;
    static constexpr int kIconWaitingClaim = 1;
    static constexpr int kIconNewlyDone = 2;

    // --- Working lists of a selection: the table's own rows ---
    std::vector<DsMission*> lstMissionWillReadyDone;
    std::vector<DsMission*> lstMissionNotDone;
    int countMissionDoing = 0;

    /// Rebuilds the current missions: claimed and unknown ones leave, then the empty places are filled,
    /// already fulfilled rows first (in random order), then the smallest targets.
    void ReloadValue();
    /// Every row of `lstMissionNotDone` that is already fulfilled gets weight 4 and joins
    /// `lstMissionWillReadyDone`.
    void CheckMissionWillReadyDone();
    /// Whether the mission's condition holds; `summaryText` and `percent` for its progress bar ("" and 1
    /// once done). A null mission is never done.
    bool IsMissionDone(const DsMission* mission, std::string& summaryText, float& percent);
    void PrepareCurrentProgress();
    /// Reports a changed measure once ("mission_finish" or "mission_in_progress").
    void CheckCurrentProgress(const DsMission& mission, int valueCheck, bool isFinish);
    /// After a facility change: 2 when a current mission is done (nothing while it is 2 already).
    void UpdateMissionIconStatus();
    /// 1 when a mission of the list is done, else 0.
    void HandleNoticeMission(const std::vector<DsMission>& lstMissionCurrent);

    /// The paying steps of a claim: refused (false) unless the mission is done and not yet claimed;
    /// else it is claimed, the selection runs again, the diamond counters hold their old value and the
    /// reward is paid. The flying diamonds, the rows and the analytics are the missions screen's.
    bool Claim(const DsMission& mission);

    /// The measures of the first test of the run, by mission id (empty before it).
    const std::optional<std::map<int, int>>& CurrentProgress() const { return _currentProgress; }

    /// Connects the player state's mission-icon seam to this table (a handle: once this asset is gone
    /// the player state skips it).
    void LinkUserInfo(UserInfoAsset& userInfo);

    /// The authored table; rows with a negative reward are left out with a warning naming them.
    bool LoadValue(const nlohmann::json& value, std::string& error) override;
    bool FromTSV(const std::string& tsv) override;

    static void SetIcon(int state);

private:
    void DropBadRows();
    bool KnownId(int idMission);
    std::vector<DsMission*> RowsOfWeight(int weight);

    std::optional<std::map<int, int>> _currentProgress;
};

} // namespace game
