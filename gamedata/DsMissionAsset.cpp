/*
 * Picks the current missions from the table, tests whether they are done, and pays their claims.
 * Conditions are judged in two steps: MissionMeasures::Read takes a snapshot of the player state,
 * and MissionProgress::Of applies a mission's kind and target to it. ReloadValue reweights and
 * sorts the table, fills the player state's list and then sets the notice icon; Claim runs it
 * again before paying. Done tests also feed the progress reports, which compare with a baseline
 * taken at the first test. The working lists point into the table's rows, so they hold only until
 * the rows move.
 */
#include "DsMissionAsset.h"

#include "GlobalApi.h"
#include "GlobalVA.h"
#include "UserInfo.h"
#include "UserInfoAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/ApiSystem.h"
#include "framework/BoolAsset.h"
#include "framework/IntAsset.h"

#include <algorithm>

namespace game
{
namespace
{

// The order matters: entry i belongs to room i + 1, and MissionProgress::Of relies on that when it
// turns type_level_r03 into index 2.
constexpr std::array<const char*, 6> kDepts{"STORE01", "STORE02", "STORE03", "STORE04", "STORE05", "STORE06"};
constexpr std::string_view kLevelDept = "type_level_r0";
constexpr std::string_view kLockerRoom = "type_level_locker_room";
constexpr std::string_view kParkingLot = "type_level_parking_lot";
constexpr std::string_view kCounter = "type_unlock_counter_";
constexpr std::string_view kStudio = "type_unlock_studio";

using MissionList = std::shared_ptr<std::vector<DsMission>>;
using IdList = std::shared_ptr<std::vector<int>>;

/// The digit that ends `kind` after `prefix`, when it lies in [low, high].
std::optional<int> KindNumber(std::string_view kind, std::string_view prefix, int low, int high)
{
    // Exactly one character may follow the prefix, so type_level_r03 gives 3 while type_level_r010
    // gives nothing. A character that isn't a digit falls outside the callers' ranges after the
    // subtraction.
    if (kind.size() != prefix.size() + 1 || !kind.starts_with(prefix))
    {
        return std::nullopt;
    }
    const int number = kind.back() - '0';
    return number >= low && number <= high ? std::optional<int>(number) : std::nullopt;
}

std::string Fraction(int value, int target)
{
    return std::to_string(value) + "/" + std::to_string(target);
}

/// A level shown from 1: done once the shown level reaches the target; fulfilled a level later.
MissionProgress Level(int measure, int target, bool lockedShowsNone)
{
    MissionProgress progress{.known = true};
    // Measures count from 0 and targets from 1. With target 5, need is 4: measure 3 shows "4/5" at
    // 0.75, measure 4 is done, and measure 5 is also fulfilled. The floor of 0 keeps a locked -1
    // from passing when the target is 0.
    const int need = std::max(target - 1, 0);
    progress.done = measure >= need;
    progress.fulfilled = measure >= target;
    if (progress.done)
    {
        progress.reported = target;
        return progress;
    }
    progress.reported = measure;
    // Without this case a locked -1 against target 5 would show "0/5" with a percent of -0.25.
    if (lockedShowsNone && measure < 0)
    {
        progress.summaryText = "0/1";
        return progress;
    }
    progress.summaryText = Fraction(measure + 1, target);
    progress.percent = static_cast<float>(measure) / static_cast<float>(need);
    return progress;
}

bool Contains(const std::vector<int>& ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

MissionList CurrentList()
{
    // The shared pointer leads to the player state's own list, so edits through it need no
    // write-back. It can be null, and callers test for that.
    return ApiSystem::Execute<MissionList>(UserInfo::CMD_GetListMissionCurrent);
}

} // namespace

// --- Measures and conditions ---

MissionMeasures MissionMeasures::Read()
{
    MissionMeasures measures;
    for (size_t i = 0; i < kDepts.size(); ++i)
    {
        auto dept = ApiSystem::Execute<std::shared_ptr<DeptData>>(UserInfo::CMD_GetDeptInfo, std::string(kDepts[i]));
        // A department without data counts as locked, the same as the struct's default.
        measures.deptLevel[i] = dept ? dept->lvlProfit : -1;
    }
    measures.studio2 = ApiSystem::Execute<bool>(UserInfo::CMD_CheckPlayingStudio2);
    measures.lockerRoomLevel = ApiSystem::Execute<int>(UserInfo::CMD_LockerRoomGetLevel);
    measures.parkingLotLevel = ApiSystem::Execute<int>(UserInfo::CMD_ParkingLotGetLevel);
    for (size_t i = 0; i < measures.checkInLevel.size(); ++i)
    {
        // Check-in ids start at 1 while the array starts at 0, so id 1 lands in slot 0.
        measures.checkInLevel[i] = ApiSystem::Execute<int>(UserInfo::CMD_GetLevelCheckIn, static_cast<int>(i) + 1);
    }
    return measures;
}

MissionProgress MissionProgress::Of(const DsMission& mission, const MissionMeasures& measures)
{
    // The kinds exclude one another, and a text that matches none leaves the default progress,
    // with known false.
    const std::string_view kind = mission.typeDev;
    const int target = mission.valueCheck;
    MissionProgress progress;
    if (std::optional<int> room = KindNumber(kind, kLevelDept, 1, 6))
    {
        progress = Level(measures.deptLevel[static_cast<size_t>(*room - 1)], target, true);
    }
    else if (kind == kLockerRoom)
    {
        progress = Level(measures.lockerRoomLevel, target, false);
    }
    else if (kind == kParkingLot)
    {
        progress = Level(measures.parkingLotLevel, target, false);
    }
    else if (std::optional<int> counter = KindNumber(kind, kCounter, 2, 6))
    {
        // Counter kinds run from 2 to 6 and map to slots 0 to 4: type_unlock_counter_2 reads slot
        // 0, which holds the level of check-in 1.
        const int measure = measures.checkInLevel[static_cast<size_t>(*counter - 2)];
        progress = MissionProgress{.known = true, .done = measure >= target, .fulfilled = measure >= target};
        progress.reported = progress.done ? target : measure;
        if (!progress.done)
        {
            progress.summaryText = measure < 0 ? "0/1" : Fraction(measure, target);
            // The division is reached only with 0 <= measure < target, so the target is positive
            // here.
            progress.percent = measure < 0 ? 0.0f : static_cast<float>(measure) / static_cast<float>(target);
        }
    }
    else if (kind == kStudio)
    {
        // valueCheck plays no part for this kind. While the studio is closed, the text stays empty
        // and percent stays 0.
        progress = MissionProgress{.known = true, .done = measures.studio2, .fulfilled = measures.studio2};
        progress.reported = measures.studio2 ? 1 : 0;
    }
    // Brings all finished kinds to the same result; Level, for one, returns a done mission with
    // percent still at 0.
    if (progress.done)
    {
        progress.summaryText.clear();
        progress.percent = 1.0f;
    }
    return progress;
}

// --- Selection ---

void DsMissionAsset::ReloadValue()
{
    // A provisional value: HandleNoticeMission sets the final one at the end, but the early return
    // below leaves this one standing.
    SetIcon(kIconWaitingClaim);
    const IdList claimed = ApiSystem::Execute<IdList>(UserInfo::CMD_GetListMissionDone);
    const MissionList current = CurrentList();
    if (!claimed || !current)
    {
        engine::Log::Warning("DsMissionAsset '" + GetName() + "': the player state has no mission lists");
        return;
    }
    bool changed = false;
    // Walking backwards keeps the indexes still to be visited valid after an erase. The test comes
    // before the decrement, so the unsigned index stops cleanly at 0.
    for (size_t i = current->size(); i-- > 0;)
    {
        if (Contains(*claimed, (*current)[i].idMission))
        {
            current->erase(current->begin() + static_cast<ptrdiff_t>(i));
            changed = true;
        }
    }
    // A saved mission whose id is no longer in the table leaves here, which frees its place for
    // the refill.
    for (size_t i = current->size(); i-- > 0;)
    {
        if (!KnownId((*current)[i].idMission))
        {
            current->erase(current->begin() + static_cast<ptrdiff_t>(i));
            changed = true;
        }
    }
    countMissionDoing = static_cast<int>(current->size());
    std::vector<DsMission>& rows = *GetList();
    for (DsMission& row : rows)
    {
        // Weights are rebuilt from the two lists on every run, so nothing carries over from the
        // previous selection.
        row.weight = kWeightNotDone;
        if (Contains(*claimed, row.idMission))
        {
            row.weight = kWeightClaimed;
        }
        for (const DsMission& doing : *current)
        {
            if (doing.idMission == row.idMission)
            {
                row.weight = kWeightCurrent;
            }
        }
    }
    // Ties go by id, so a run from the same seed and save repeats.
    std::sort(rows.begin(), rows.end(), [](const DsMission& a, const DsMission& b) {
        return a.weight != b.weight ? a.weight < b.weight : a.idMission < b.idMission;
    });
    // Taken after the sort, because sorting moves row values between slots and a pointer follows
    // the slot, not the mission.
    lstMissionNotDone = RowsOfWeight(kWeightNotDone);
    if (current->size() < kCurrentMax)
    {
        CheckMissionWillReadyDone();
        if (!lstMissionWillReadyDone.empty())
        {
            engine::Random& random = engine::Random::Get();
            // Fixed before the loop, since each push_back below makes current larger.
            const size_t places = kCurrentMax - current->size();
            for (size_t place = 0; place < places && !lstMissionWillReadyDone.empty(); ++place)
            {
                const int index = random.Range(0, static_cast<int>(lstMissionWillReadyDone.size()));
                DsMission& drawn = *lstMissionWillReadyDone[static_cast<size_t>(index)];
                // The weight has to be set before the copy, so that the listed mission carries 2
                // as well. The erase below also goes by it to take the drawn row out of the pool,
                // which prevents a second draw.
                drawn.weight = kWeightCurrent;
                current->push_back(drawn);
                changed = true;
                std::erase_if(
                    lstMissionWillReadyDone, [](const DsMission* row) { return row->weight != kWeightReadyDone; });
            }
            // CheckMissionWillReadyDone changes weights but leaves the rows in this list.
            // Collecting it again drops them, so the refill below can't add a drawn mission twice.
            lstMissionNotDone = RowsOfWeight(kWeightNotDone);
        }
        // The raw targets are compared across all kinds: with one place left and targets 5, 1 and
        // 3, the mission with target 1 gets it.
        std::sort(lstMissionNotDone.begin(), lstMissionNotDone.end(), [](const DsMission* a, const DsMission* b) {
            return a->valueCheck != b->valueCheck ? a->valueCheck < b->valueCheck : a->idMission < b->idMission;
        });
        countMissionDoing = static_cast<int>(current->size());
        if (current->size() < kCurrentMax && !lstMissionNotDone.empty())
        {
            for (size_t i = 0; i < lstMissionNotDone.size() && current->size() < kCurrentMax; ++i)
            {
                lstMissionNotDone[i]->weight = kWeightCurrent;
                current->push_back(*lstMissionNotDone[i]);
                changed = true;
            }
            lstMissionNotDone = RowsOfWeight(kWeightNotDone);
        }
    }
    countMissionDoing = static_cast<int>(current->size());
    // Every change is announced (and so saved), also when fulfilled missions alone filled the places.
    if (changed)
    {
        ApiSystem::Execute(UserInfo::CMD_UpdateListMissionCurrent, ApiSystem::NO_PARAMS());
    }
    // Runs last, so the icon reflects the refilled list and not the one the call started with.
    HandleNoticeMission(*current);
}

void DsMissionAsset::CheckMissionWillReadyDone()
{
    // One snapshot serves all rows, so they are judged against the same state.
    const MissionMeasures measures = MissionMeasures::Read();
    lstMissionWillReadyDone.clear();
    for (DsMission* row : lstMissionNotDone)
    {
        if (MissionProgress::Of(*row, measures).fulfilled)
        {
            row->weight = kWeightReadyDone;
            lstMissionWillReadyDone.push_back(row);
        }
    }
}

// --- Done tests and progress reports ---

bool DsMissionAsset::IsMissionDone(const DsMission* mission, std::string& summaryText, float& percent)
{
    // Has to come before the report below: the first call records the baseline that later values
    // are compared with.
    PrepareCurrentProgress();
    summaryText.clear();
    percent = 0.0f;
    const MissionMeasures measures = MissionMeasures::Read();
    if (mission == nullptr)
    {
        return false;
    }
    const MissionProgress progress = MissionProgress::Of(*mission, measures);
    if (!progress.known)
    {
        return false;
    }
    summaryText = progress.summaryText;
    percent = progress.percent;
    // Both outputs are already filled when the report goes out.
    CheckCurrentProgress(*mission, progress.reported, progress.done);
    return progress.done;
}

void DsMissionAsset::PrepareCurrentProgress()
{
    if (_currentProgress)
    {
        return;
    }
    // The map is created before the measures are read, so a nested call stops at the guard above.
    _currentProgress.emplace();
    const MissionMeasures measures = MissionMeasures::Read();
    for (const DsMission& row : *GetList())
    {
        const MissionProgress progress = MissionProgress::Of(row, measures);
        // A mission done before this run starts from its target, so its finish is not reported again.
        if (progress.known && !_currentProgress->contains(row.idMission))
        {
            _currentProgress->emplace(row.idMission, progress.reported);
        }
    }
}

void DsMissionAsset::CheckCurrentProgress(const DsMission& mission, int valueCheck, bool isFinish)
{
    if (!_currentProgress)
    {
        return;
    }
    auto known = _currentProgress->find(mission.idMission);
    // Ids without a baseline and unchanged values stay silent. With target 5, a level mission
    // going from measure 3 to 4 changes its reported value from 3 to 5 and sends mission_finish;
    // measure 5 still reports 5 and sends nothing.
    if (known == _currentProgress->end() || known->second == valueCheck)
    {
        return;
    }
    known->second = valueCheck;
    GlobalApi::AnalyticSystemLogFirebaseUnity(
        isFinish ? "mission_finish" : "mission_in_progress",
        {Dynamic(std::string("missionid")), Dynamic(mission.rawMissionDescription)});
}

// --- Notice icon ---

void DsMissionAsset::UpdateMissionIconStatus()
{
    const MissionList current = CurrentList();
    if (!current || current->empty())
    {
        return;
    }
    const IntAsset* icon = GlobalVA::isInited() ? GlobalVA::stateIconMissionNotify() : nullptr;
    // This method can raise the icon to 2 but doesn't lower it; that is left to
    // HandleNoticeMission.
    if (icon != nullptr && icon->intValue() == kIconNewlyDone)
    {
        return;
    }
    std::string text;
    float percent = 0.0f;
    // A copy: a progress report may run listeners that reselect.
    for (const DsMission& mission : std::vector<DsMission>(*current))
    {
        if (IsMissionDone(&mission, text, percent))
        {
            SetIcon(kIconNewlyDone);
            return;
        }
    }
}

void DsMissionAsset::HandleNoticeMission(const std::vector<DsMission>& lstMissionCurrent)
{
    // Cleared first, so an earlier 2 also falls to 0 when no mission in the list is done.
    SetIcon(kIconNone);
    std::string text;
    float percent = 0.0f;
    for (const DsMission& mission : std::vector<DsMission>(lstMissionCurrent))
    {
        if (IsMissionDone(&mission, text, percent))
        {
            SetIcon(kIconWaitingClaim);
            return;
        }
    }
}

void DsMissionAsset::SetIcon(int state)
{
    if (IntAsset* icon = GlobalVA::isInited() ? GlobalVA::stateIconMissionNotify() : nullptr)
    {
        icon->SetValue(state, true);
    }
}

// --- Claim ---

bool DsMissionAsset::Claim(const DsMission& mission)
{
    std::string text;
    float percent = 0.0f;
    // The disabled look of an unfinished row's button does not stop a click on its own.
    if (!IsMissionDone(&mission, text, percent))
    {
        return false;
    }
    // The claim is recorded before anything is paid, so a refusal here ends the call with no
    // reward given.
    if (!ApiSystem::Execute<bool>(UserInfo::CMD_AddMissionDone, mission.idMission))
    {
        return false;
    }
    // Copied before the reload, because mission may refer to a table row or a current entry, and
    // ReloadValue sorts the one list and erases from the other.
    const int reward = mission.rewardDiamond;
    ReloadValue();
    if (BoolAsset* counters = GlobalVA::isInited() ? GlobalVA::changeDiamondUIAsset() : nullptr)
    {
        counters->SetValue(false);
    }
    ApiSystem::Execute<bool>(UserInfo::CMD_ChangeUserDiamond, reward);
    return true;
}

// --- Table ---

void DsMissionAsset::LinkUserInfo(UserInfoAsset& userInfo)
{
    engine::Ref<DsMissionAsset> self(this);
    userInfo.updateMissionIconStatus = [self] {
        if (DsMissionAsset* missions = self.Get())
        {
            missions->UpdateMissionIconStatus();
        }
    };
}

bool DsMissionAsset::LoadValue(const nlohmann::json& value, std::string& error)
{
    if (!DesignTableAsset<DsMission>::LoadValue(value, error))
    {
        return false;
    }
    DropBadRows();
    return true;
}

bool DsMissionAsset::FromTSV(const std::string& tsv)
{
    // Unlike LoadValue, this filters the rows whatever the base class returned.
    const bool read = DesignTableAsset<DsMission>::FromTSV(tsv);
    DropBadRows();
    return read;
}

void DsMissionAsset::DropBadRows()
{
    std::vector<DsMission>& rows = *GetList();
    // Going backwards also keeps the warning's row numbers right: when rows 2 and 5 are negative,
    // 5 is erased first and 2 still has its original position.
    for (size_t i = rows.size(); i-- > 0;)
    {
        if (rows[i].rewardDiamond < 0)
        {
            // A negative reward would take diamonds from the player for a finished mission.
            engine::Log::Warning(
                "DsMissionAsset '" + GetName() + "': row " + std::to_string(i + 1) + " (idMission " +
                std::to_string(rows[i].idMission) + ") has the negative rewardDiamond " +
                std::to_string(rows[i].rewardDiamond) + " and is left out");
            rows.erase(rows.begin() + static_cast<ptrdiff_t>(i));
        }
    }
}

bool DsMissionAsset::KnownId(int idMission)
{
    const std::vector<DsMission>& rows = *GetList();
    return std::any_of(
        rows.begin(), rows.end(), [idMission](const DsMission& row) { return row.idMission == idMission; });
}

std::vector<DsMission*> DsMissionAsset::RowsOfWeight(int weight)
{
    // The pointers lead into the table's own vector, so a weight set through them changes the
    // table. Sorting, erasing or reloading the rows makes them stale.
    std::vector<DsMission*> found;
    for (DsMission& row : *GetList())
    {
        if (row.weight == weight)
        {
            found.push_back(&row);
        }
    }
    return found;
}

} // namespace game
