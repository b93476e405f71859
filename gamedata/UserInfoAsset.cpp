/*
 * Keeps the player's record in memory, in step with a JSON save file and its backup, and open to
 * the rest of the game through named commands. A first load reads the file, migrates it step by
 * step, repairs its shape, then lets OnLoad settle the tutorial, register the commands and derive
 * the live money. That order matters: later code follows the record's shared pointers without
 * testing them. Commands that change saved progress finish in Commit, which tells listeners and
 * queues one write. While the opening's showcase is on screen, a separate copy of the record is
 * what gets written.
 */
#include "UserInfoAsset.h"

#include "DesignParse.h"
#include "DsMiscKey.h"
#include "GlobalApi.h"
#include "GlobalVA.h"
#include "engine/bt/BehaviorManager.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/SystemClock.h"
#include "framework/Async.h"
#include "framework/DiscordLogger.h"
#include "framework/VUtils.h"
#include "framework/Zeqo.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace game
{

namespace
{

// The ceiling of the purse. Sums that overflow to infinity are brought back to this value, so the
// stored amount stays a finite number that JSON can hold.
constexpr double kMaxMoney = std::numeric_limits<double>::max();
// The position in this table carries meaning: RepairRecord sorts the saved departments into this
// order, index 0 is the one that starts unlocked, and GetIdTimeProcessBehaviourCus derives its
// variable name from the index.
constexpr const char* kDeptIds[UserInfo::kDepartmentCount] = {
    "STORE01", "STORE02", "STORE03", "STORE04", "STORE05", "STORE06"};

double Now()
{
    return GlobalVA::GetTimeStampMins();
}

/// The registry's change event of money or diamonds; a listener that throws is reported and does not
/// undo the change.
void RaiseChange(VEvent* (*event)())
{
    // The function takes the getter instead of the event, so the registry is asked for it only
    // once it is known to be initialised. Before that, or when the event is null, the change
    // simply goes unannounced.
    if (!GlobalVA::isInited() || event() == nullptr)
    {
        return;
    }
    try
    {
        event()->Trigger();
    }
    catch (...)
    {
        engine::Log::Warning("UserInfoAsset: a change listener failed: " + VUtils::DescribeCurrentException());
    }
}

bool HasDept(const UserInfo& info, const std::string& id)
{
    for (const auto& dept : info.deptManagerInfo.arrDeptData)
    {
        // Null entries are stepped over because migration runs before RepairRecord has replaced
        // them.
        if (dept && dept->id == id)
        {
            return true;
        }
    }
    return false;
}

// Migration appends only departments that are missing, so a step that runs twice does no harm.
void AppendDeptIfMissing(UserInfo& info, const std::string& id)
{
    if (!HasDept(info, id))
    {
        // The department arrives at -1, locked, so the player still has to unlock it.
        info.deptManagerInfo.arrDeptData.push_back(UserInfo::MakeDept(id, -1));
    }
}

// Accepts the list by value or as a shared pointer. A null pointer counts as an empty list, which
// matches no tutorial step, while a value of another type throws with its type name in the
// message.
std::vector<std::string> ReadStringList(const Dynamic& value)
{
    if (value.Is<std::vector<std::string>>())
    {
        return value.Cast<std::vector<std::string>>();
    }
    if (value.Is<std::shared_ptr<std::vector<std::string>>>())
    {
        auto list = value.Cast<std::shared_ptr<std::vector<std::string>>>();
        return list ? *list : std::vector<std::string>();
    }
    throw InvalidCastException("isAtTutorialIdType takes two texts or one list of texts, not " + value.TypeName());
}

} // namespace

std::function<void(int)> UserInfoAsset::migrationProbe;
engine::Ref<UserInfoAsset> UserInfoAsset::_current;

UserInfoAsset::UserInfoAsset()
{
    // The record before the first load is complete, so an unreadable file still leaves a playable one.
    this->_value = UserInfo::NewPlayer(engine::Engine::HasCurrent() ? Now() : 0.0);
}

UserInfoAsset::~UserInfoAsset()
{
    // The handlers capture a raw `this`, so they have to leave the command bus before the asset's
    // memory goes away.
    ApiSystem::RemoveCommandsOf(*this);
}

// --- Load ---

void UserInfoAsset::Load()
{
    // A repeated load reads no file and counts no new session. It takes the record already in
    // memory through migration, repair and OnLoad again, so progress not yet written is not
    // replaced by an older save.
    if (doneLoad)
    {
        SyncVersion();
        RepairRecord();
        OnLoad();
        return;
    }
    std::filesystem::path path;
    try
    {
        path = SavePath(true);
    }
    catch (const std::exception& error)
    {
        // No folder to read from: play on as a new player; the saves will say why they fail.
        engine::Log::Warning(std::string("UserInfoAsset: no save folder: ") + error.what());
    }
    // The main file first, then the backup when the main one is missing or unreadable (a start killed
    // between keeping a bad save aside and the next write leaves only the backup).
    bool found = false;
    bool loaded = false;
    std::string story;
    _mainUnreadable = false;
    // An empty path means the folder lookup threw. Reading is then skipped, `found` stays false
    // and the player starts with a default record.
    if (!path.empty())
    {
        const std::filesystem::path backup = BackupPath();
        std::error_code code;
        if (std::filesystem::exists(path, code))
        {
            // `found` means that a file exists, not that it could be read. An unreadable save
            // therefore does not count as a new player below, which keeps the opening from being
            // played for someone who already had a save.
            found = true;
            std::optional<std::string> text = engine::AtomicFile::Read(path);
            // FromJson fills a separate record and installs it only on success, so a failed main
            // file leaves the record in memory untouched for the backup attempt.
            loaded = text && FromJson(*text);
            if (!loaded)
            {
                story = "the save could not be read; " + KeepUnreadable(path, text);
            }
        }
        else
        {
            story = "no save at " + path.string();
        }
        if (!loaded && std::filesystem::exists(backup, code))
        {
            found = true;
            std::optional<std::string> text = engine::AtomicFile::Read(backup);
            loaded = text && FromJson(*text);
            story += loaded ? "; loaded the backup " + backup.string()
                            : "; the backup could not be read either; " + KeepUnreadable(backup, text);
        }
    }
    if (found)
    {
        if (!loaded)
        {
            story += "; going on with the record in memory";
        }
        // The text is also set when there is no save at all, but it is logged only in this branch,
        // so an ordinary first start gives no warning.
        if (!story.empty())
        {
            engine::Log::Warning("UserInfoAsset: " + story);
        }
        // Migration goes first because its steps look at the departments as they were saved, for
        // example their count in VERSION_11. Repair would already have brought them to six.
        SyncVersion();
        RepairRecord();
        info().session += 1;
    }
    else
    {
        SetDefault();
    }
    OnLoad(!found);
    DelaySave();
    doneLoad = true;
}

std::string UserInfoAsset::KeepUnreadable(const std::filesystem::path& path, const std::optional<std::string>& bytes)
{
    std::string error;
    std::optional<engine::AtomicFile::Kept> kept =
        engine::AtomicFile::KeepAside(path, bytes, engine::SystemClock::Get().UtcNow(), &error);
    // The bad file is still in place both when keeping it failed and when it was only copied. For
    // the main file this sets the flag that makes Save skip its backup step, so the bad bytes
    // cannot push out a readable backup.
    const bool stillThere = !kept || !kept->moved;
    if (stillThere && path == SavePath(false))
    {
        // Never made the backup, and replaced only by a save that loads.
        _mainUnreadable = true;
    }
    if (!kept)
    {
        return "could not keep " + path.string() + " aside (" + error + ")";
    }
    return (kept->moved ? "kept it as " : "copied it to ") + kept->path.string();
}

void UserInfoAsset::SyncVersion()
{
    UserInfo& record = info();
    const int version = record.SAVE_VERSION;
    if (version == CURRENT_VERSION)
    {
        return;
    }
    // A record from a newer version is only relabelled. No step runs backwards, and the fields
    // that were read keep their values.
    if (version > CURRENT_VERSION)
    {
        record.SAVE_VERSION = CURRENT_VERSION;
        DelaySave();
        return;
    }
    // Steps run one at a time from the version after the saved one: a record at 8 starts with step
    // 9. Skipping a number would leave out that step's changes for good, because the version is
    // raised after each.
    int step = version + 1;
    try
    {
        for (; step <= CURRENT_VERSION; ++step)
        {
            OnVersion(step);
            // Each finished step is recorded, so a later start goes on after it and never runs it again
            // over what the player earned meanwhile.
            record.SAVE_VERSION = step;
        }
    }
    catch (const std::exception& error)
    {
        // SAVE_VERSION still holds the last finished step. If step 7 throws, 6 is what gets saved
        // and the next load tries 7 again from its beginning, so each step has to stand being
        // repeated after a partial run.
        const std::string message =
            "UserInfoAsset: migration step " + std::to_string(step) + " failed: " + error.what();
        engine::Log::Warning(message);
        DiscordLogger::HandleLog(message, engine::Log::CurrentStack(), engine::LogLevel::Exception);
        DelaySave();
        return;
    }
    record.SAVE_VERSION = CURRENT_VERSION;
    DelaySave();
}

void UserInfoAsset::OnVersion(int version)
{
    // The probe runs before the step touches the record, so an exception thrown from it makes the
    // step fail with nothing of it applied.
    if (migrationProbe)
    {
        migrationProbe(version);
    }
    UserInfo& record = info();
    switch (version)
    {
    case VERSION_2:
        // Each case gives the fields of its version the values an older player should start from.
        // They overwrite whatever the record holds, which is why SyncVersion must not repeat a
        // finished step.
        record.nVideoAdsInstantIncomeShow = 0;
        record.nVideoAdsDoubleMoneyShown = 0;
        record.nVideoAdsBusShown = 0;
        record.nVideoAdsTrainingShow = 0;
        break;
    case VERSION_3:
        AppendDeptIfMissing(record, "STORE05");
        record.currentStudioStay = 1;
        break;
    case VERSION_4:
        for (const auto& dept : record.deptManagerInfo.arrDeptData)
        {
            if (dept)
            {
                dept->lvlResearch1 = 0;
                dept->lvlResearch2 = 0;
            }
        }
        record.diamond = 30;
        break;
    case VERSION_5:
        record.lstMissionDone = std::make_shared<std::vector<int>>();
        record.lstMissionCurrent = std::make_shared<std::vector<DsMission>>();
        break;
    case VERSION_6:
        record.currentBossUnlock = 1;
        break;
    case VERSION_7:
        record.currentBossUserTry = -1;
        break;
    case VERSION_8:
        record.isFinishTutBoxingRing = true;
        break;
    case VERSION_9:
        record.timeEnoughTriggerNextBoss = 0.0;
        break;
    case VERSION_10:
        record.isRated = false;
        break;
    case VERSION_11:
    {
        const size_t count = record.deptManagerInfo.arrDeptData.size();
        // Four departments gain STORE05 and STORE06; five that already include STORE05 gain only
        // STORE06. Other counts are left to RepairRecord, which rebuilds the list by id.
        if (count == 4 || count == 5)
        {
            AppendDeptIfMissing(record, "STORE05");
            AppendDeptIfMissing(record, "STORE06");
        }
        break;
    }
    default:
        break;
    }
}

void UserInfoAsset::RepairRecord()
{
    UserInfo& record = info();
    DeptManagerInfo& manager = record.deptManagerInfo;
    // The list counts as sound only with the right length, no null entry and each id at its own
    // index. The loop stops at the first mismatch, since one is enough to rebuild it.
    bool inOrder = manager.arrDeptData.size() == UserInfo::kDepartmentCount;
    for (size_t i = 0; inOrder && i < manager.arrDeptData.size(); ++i)
    {
        inOrder = manager.arrDeptData[i] && manager.arrDeptData[i]->id == kDeptIds[i];
    }
    if (!inOrder)
    {
        std::vector<std::shared_ptr<DeptData>> depts;
        for (int i = 0; i < UserInfo::kDepartmentCount; ++i)
        {
            // The first entry with the wanted id wins, so duplicates and unknown ids drop out. A
            // save holding STORE02 then STORE01 keeps both records with their levels, swapped into
            // order, and gets STORE03 to STORE06 as new locked ones. A missing STORE01 comes back
            // at level 0, so the player has an open department.
            auto found = std::find_if(manager.arrDeptData.begin(), manager.arrDeptData.end(), [&](const auto& dept) {
                return dept && dept->id == kDeptIds[i];
            });
            depts.push_back(
                found != manager.arrDeptData.end() ? *found : UserInfo::MakeDept(kDeptIds[i], i == 0 ? 0 : -1));
        }
        engine::Log::Warning(
            "UserInfoAsset: the save held " + std::to_string(manager.arrDeptData.size()) +
            " departments; kept STORE01..STORE06 in order");
        // Replaced only after the warning has read the old size. The surviving records are the
        // same shared objects as before, not copies.
        manager.arrDeptData = std::move(depts);
    }
    if (!manager.parkingLotData)
    {
        manager.parkingLotData = std::make_shared<ParkingLotData>();
    }
    if (!manager.lockerRoomData)
    {
        manager.lockerRoomData = std::make_shared<LockerRoomData>();
    }
    if (!manager.arrCheckInData)
    {
        manager.arrCheckInData = std::make_shared<std::vector<CheckInData>>();
    }
    std::vector<CheckInData>& desks = *manager.arrCheckInData;
    if (desks.size() != UserInfo::kCheckInCount)
    {
        engine::Log::Warning(
            "UserInfoAsset: the save held " + std::to_string(desks.size()) + " check-in desks; kept six");
        // Remembered before the resize, which would hide it. Four saved desks gain two at -1 and
        // keep their own levels, and surplus desks are cut from the end. Only an empty list also
        // opens desk 0, since otherwise no desk would be hired.
        const bool wasEmpty = desks.empty();
        desks.resize(UserInfo::kCheckInCount, CheckInData{-1});
        if (wasEmpty)
        {
            desks[0].lvl = 0;
        }
    }
    // The mission commands use these lists without a null test, so both must exist before the
    // commands are registered.
    if (!record.lstMissionDone)
    {
        record.lstMissionDone = std::make_shared<std::vector<int>>();
    }
    if (!record.lstMissionCurrent)
    {
        record.lstMissionCurrent = std::make_shared<std::vector<DsMission>>();
    }
}

void UserInfoAsset::SetDefault()
{
    this->SetValue(UserInfo::NewPlayer(Now()));
}

void UserInfoAsset::OnLoad(bool newPlayer)
{
    // Moving the pointer out also empties `_beforeOpening`. From here on ToJson writes the live
    // record again, whichever way the check below goes.
    if (std::shared_ptr<UserInfo> kept = std::move(_beforeOpening))
    {
        // The reload after the opening (which stored the restart point): nothing of the showcase or the
        // opening's battle stays. Any other load keeps the live record, which the reset below cleans.
        if (CheckCurrentTutorialMatch("INTRO", "M1"))
        {
            // Sound, music and vibration are the only things carried over from the showcase
            // record, so a setting changed during the opening survives the switch to the player's
            // own gym.
            kept->enableSound = info().enableSound;
            kept->enableMusic = info().enableMusic;
            kept->enableVibration = info().enableVibration;
            this->_value = kept;
        }
    }
    // Taken only now because the block above may have put another object into `_value`. A
    // reference from before it would still point at the showcase record.
    UserInfo& record = info();
    // 1-3: the ring tutorial counts as done; a record read from a file begins at the gym step (only a
    // new player sees the opening, once); an unfinished tutorial starts a fresh gym.
    record.isFinishTutBoxingRing = true;
    const bool opening = newPlayer && !record.checkFinishTutorial && CheckCurrentTutorialMatch("INTRO", "A100");
    if (!opening)
    {
        // Moves the step to INTRO/M1, which is one of the conditions for InjectLogicTutorial2 to
        // reset the gym. On the opening path the step stays at A100 and the `opening` argument
        // stands in for that condition.
        CheckResetTutorial();
    }
    InjectLogicTutorial2(opening);
    // A new player earns from the first customer: the double-income factor is the authored one until
    // the double-income screen sets it (a 0 would make every income add nothing).
    if (!(record.moneyFactor >= 1.0f) && GlobalVA::isInited())
    {
        const float factor = GlobalVA::dsMiscAsset()->GetValueFloat(DsMiscKey::RewardMultiplyProfitFactor, 0.0f);
        if (factor >= 1.0f && std::isfinite(factor))
        {
            record.moneyFactor = factor;
        }
    }
    // 4-6: commands, the studio's department details, the live money.
    RegisterApis();
    if (studio.initValue)
    {
        studio.initValue();
    }
    // Has to follow InjectLogicTutorial2, which resets only `currency`. Here the live amount is
    // built from it, so a fresh gym really starts with 500.
    ReadMoneyData();
    // 7: each department's service time for the customers' trees.
    if (studio.deptDetail && GlobalVA::isInited() && engine::Engine::HasCurrent())
    {
        auto& trees = engine::Engine::Current().GetService<engine::BehaviorManager>();
        for (const char* id : kDeptIds)
        {
            int maxLevelProductivity = 0;
            DsDeptAsset* table = nullptr;
            std::shared_ptr<DeptData> dept = GetStoreData(id);
            // A department without a record or without studio details is passed over, and its tree
            // variable keeps whatever it held.
            if (!dept || !studio.deptDetail(id, maxLevelProductivity, table))
            {
                continue;
            }
            const float p = DesignParse::GetProcessing(maxLevelProductivity, table, dept->lvlProductivity);
            const float c = DesignParse::GetResearchPercentReduceTrainingTime(dept->lvlResearch1);
            // The research share is taken off the base time: with p = 10 and c = 0.2 the trees
            // read 8. With c = 0 the full time stays.
            trees.SetGlobalFloat(GetIdTimeProcessBehaviourCus(id), p - p * c);
        }
    }
    // 8-9: the day stamp and the boss floor.
    record.ResetNewDay();
    if (GlobalVA::isInited())
    {
        if (const DsBossHpAndPower* first = DesignParse::GetCurrentBossInfo(0))
        {
            // The first boss's id is a lower limit, so a record still at 0 is raised to it while a
            // player further on keeps the higher id.
            record.currentBossUnlock = std::max(record.currentBossUnlock, first->bossId);
        }
    }
}

// --- Save ---

void UserInfoAsset::DelaySave()
{
    // Many changes in a row share one write: the first sets the flag and queues the call, and the
    // others return here until Save clears it.
    if (_needSave)
    {
        return;
    }
    _needSave = true;
    engine::Ref<UserInfoAsset> self(this);
    // The queued call holds a Ref and tests it when it runs, because the asset may be gone by
    // then. If the call is not accepted, the flag is taken back; otherwise no later change could
    // ever queue a save.
    if (!Async::Call(
            [self] {
                if (UserInfoAsset* asset = self.Get())
                {
                    asset->Save();
                }
            },
            0.0f,
            fileName))
    {
        _needSave = false;
    }
}

bool UserInfoAsset::Save()
{
    // Cleared first, so a failed write never stops later saves.
    _needSave = false;
    // The file's `currency` decides the amount at the next load, so it is brought up to date from
    // the live money before the text is made.
    WriteCurrencyData();
    std::string text;
    std::filesystem::path path;
    try
    {
        // The whole text is built before anything on disk is touched. If building it or finding
        // the folder throws, the existing save and backup stay as they were.
        text = ToJson();
        path = SavePath(true);
    }
    catch (const std::exception& error)
    {
        _lastSaveError = std::string("could not save: ") + error.what();
        engine::Log::Warning("UserInfoAsset: " + _lastSaveError);
        return false;
    }
    // The file being replaced becomes the backup (a second name for it, so nothing is copied). A file
    // that did not load never replaces the last good copy.
    std::error_code code;
    if (!_mainUnreadable && std::filesystem::exists(path, code))
    {
        // The new backup is prepared under a temporary name and then renamed over the old one, so
        // the old backup stays until its replacement is complete. A leftover temporary file is
        // removed first because creating a hard link fails when the name is taken.
        std::filesystem::path linkTemp = BackupPath();
        linkTemp += ".tmp";
        std::filesystem::remove(linkTemp, code);
        // Both names share the same bytes until the main file is replaced. This relies on the
        // write below putting a new file in place; changing the old one where it lies would change
        // the backup too.
        std::filesystem::create_hard_link(path, linkTemp, code);
        if (code)
        {
            code.clear();
            // The fallback for file systems that refuse hard links: a real copy under the same
            // temporary name, after which the rename goes on as usual.
            std::filesystem::copy_file(path, linkTemp, std::filesystem::copy_options::overwrite_existing, code);
        }
        std::string error;
        if (code)
        {
            error = code.message();
        }
        else if (!engine::AtomicFile::Rename(linkTemp, BackupPath(), &error))
        {
            code = std::make_error_code(std::errc::io_error);
        }
        // Renaming a name over another of the same file (the backup already is this save) does
        // nothing, so the temporary name is always removed.
        std::error_code ignored;
        std::filesystem::remove(linkTemp, ignored);
        if (code)
        {
            // A failed backup is only reported. The main save still goes ahead, because losing the
            // player's latest progress would be worse than having an older backup.
            engine::Log::Warning("UserInfoAsset: could not keep a backup of the save: " + error);
        }
    }
    std::string error;
    if (!engine::AtomicFile::Write(path, text, &error))
    {
        _lastSaveError = error;
        engine::Log::Warning("UserInfoAsset: " + error + "; the next change saves again");
        return false;
    }
    // The main file now holds text made from a good record, so the next save may turn it into the
    // backup again.
    _mainUnreadable = false;
    _lastSaveError.clear();
    return true;
}

void UserInfoAsset::SafeSave()
{
    // Writes at once, without the queue, but only if the save folder already exists. Save on its
    // own would create the folder.
    if (CheckPathExists(subPath))
    {
        Save();
    }
}

bool UserInfoAsset::CheckPathExists(const std::string& path) const
{
    std::error_code code;
    const std::filesystem::path folder = std::filesystem::path(Zeqo::GetPersistentPath(path, "", false));
    // The error_code form answers false for a missing folder or a failed query instead of
    // throwing.
    return std::filesystem::is_directory(folder, code);
}

std::filesystem::path UserInfoAsset::SavePath(bool createDir) const
{
    return std::filesystem::path(Zeqo::GetPersistentPath(subPath, fileName, createDir));
}

std::filesystem::path UserInfoAsset::BackupPath() const
{
    std::filesystem::path path = SavePath(false);
    path += ".bak";
    return path;
}

void UserInfoAsset::ReadMoneyData()
{
    UserInfo& record = info();
    // No amount read from a file may be NaN or infinite.
    if (std::isnan(record.currency))
    {
        record.currency = 0.0;
    }
    else if (std::isinf(record.currency))
    {
        record.currency = record.currency > 0 ? kMaxMoney : 0.0;
    }
    record.money = Money();
    record.money.SetValue(record.currency);
}

void UserInfoAsset::WriteCurrencyData()
{
    info().currency = info().money.numberValue();
}

void UserInfoAsset::SetAppOutMoment(double now)
{
    UserInfo& record = info();
    // The moment moves only forward: with 1000 stored, a clock set back to 990 changes nothing.
    // The negated comparison also lets a stored NaN be replaced, where `now >= appOutMoment` would
    // keep it forever.
    if (std::isfinite(now) && !(now < record.appOutMoment))
    {
        record.appOutMoment = now;
    }
}

void UserInfoAsset::ReleaseNewLife()
{
    UserInfo& record = info();
    DeptManagerInfo& manager = record.deptManagerInfo;
    // Starts the gym over while diamonds, research levels and settings stay. The pointers are used
    // untested, so the record must have been through RepairRecord. Nothing here notifies listeners
    // or queues a save, so that is up to the caller.
    manager.parkingLotData->level = 0;
    manager.parkingLotData->levelAdvertising = 0;
    for (size_t i = 0; i < manager.arrDeptData.size(); ++i)
    {
        DeptData& dept = *manager.arrDeptData[i];
        dept.lvlHireSlot = 0;
        dept.lvlProductivity = 0;
        dept.lvlProfit = i == 0 ? 0 : -1;
    }
    manager.lockerRoomData->lvl = 0;
    for (size_t i = 0; i < manager.arrCheckInData->size(); ++i)
    {
        (*manager.arrCheckInData)[i].lvl = i == 0 ? 0 : -1;
    }
    record.currency = 500.0;
    SetMoney(500.0);
    SetAppOutMoment(Now());
    record.timeRewardOfflineNotReceived = 0.0;
    // With the tutorial marked as finished, InjectLogicTutorial2 returns early at the next load
    // and does not reset the restarted gym a second time.
    record.checkFinishTutorial = true;
    record.currentStudioStay = 2;
    record.isFinishTutBoxingRing = true;
    record.timeEnoughTriggerNextBoss = 0.0;
    record.currentBossUnlock = 1;
    record.currentBossUserTry = -1;
    // New lists instead of cleared ones: a list handed out earlier by a command keeps its old
    // content and no longer belongs to the record.
    record.lstMissionDone = std::make_shared<std::vector<int>>();
    record.lstMissionCurrent = std::make_shared<std::vector<DsMission>>();
}

// --- Lookups and tutorial checks ---

std::shared_ptr<DeptData> UserInfoAsset::GetStoreData(const std::string& deptId) const
{
    // Returns the live record, so changes made through it are changes to the save. An empty or
    // unknown id gives null, which the caller has to test.
    if (deptId.empty())
    {
        return nullptr;
    }
    for (const auto& dept : this->_value->deptManagerInfo.arrDeptData)
    {
        if (dept && dept->id == deptId)
        {
            return dept;
        }
    }
    return nullptr;
}

int UserInfoAsset::GetTotalLevelAllStore() const
{
    int total = 0;
    for (const auto& dept : this->_value->deptManagerInfo.arrDeptData)
    {
        // Locked departments are left out so that their -1 does not lower the sum: levels 12, 3,
        // -1 and -1 give 15.
        if (dept && dept->lvlProfit >= 0)
        {
            total += dept->lvlProfit;
        }
    }
    return total;
}

std::string UserInfoAsset::GetIdTimeProcessBehaviourCus(const std::string& storeId)
{
    for (int i = 0; i < UserInfo::kDepartmentCount; ++i)
    {
        if (storeId == kDeptIds[i])
        {
            // STORE03 sits at index 2 and gives "r03TimeProcess". The zero is fixed text, so the
            // pattern fits single-digit numbers. An unknown id gives an empty name.
            return "r0" + std::to_string(i + 1) + "TimeProcess";
        }
    }
    return {};
}

float UserInfoAsset::GetMaxTimeCountOfflineEarning() const
{
    if (!GlobalVA::isInited())
    {
        // A result of 0 means that no limit applies; the total offline time command caps only when
        // this is above 0.
        return 0.0f;
    }
    return GlobalVA::dsMiscAsset()->GetValueFloat(DsMiscKey::MaxTimeCountOfflineEarningIap, 0.0f);
}

bool UserInfoAsset::CheckCurrentTutorialMatch(const std::string& id, const std::string& type) const
{
    return this->_value->currentTutorialId == id && this->_value->currentTutorialType == type;
}

void UserInfoAsset::CheckResetTutorial()
{
    if (!CheckCurrentTutorialMatch("INTRO", "M1"))
    {
        info().currentTutorialId = "INTRO";
        info().currentTutorialType = "M1";
    }
}

bool UserInfoAsset::InjectShowcase()
{
    UserInfo& record = info();
    // Only an unfinished tutorial standing at INTRO/A100 gets the showcase. A second call during
    // the opening would otherwise copy the showcase levels over the saved gym.
    if (record.checkFinishTutorial || !CheckCurrentTutorialMatch("INTRO", "A100"))
    {
        return false;
    }
    // What the file holds meanwhile: the same player at the gym step with a fresh gym.
    // A deep copy: the record's departments and lists are shared objects.
    _beforeOpening = std::make_shared<UserInfo>();
    std::string error;
    // The round trip through text gives the copy its own departments and lists. It also bridges
    // the two JSON types, as ToJson returns the ordered kind and FromJson takes the plain one.
    if (!_beforeOpening->FromJson(nlohmann::json::parse(record.ToJson().dump()), error))
    {
        engine::Log::Warning("UserInfoAsset: the opening is skipped, the record does not copy: " + error);
        _beforeOpening.reset();
        CheckResetTutorial();
        return false;
    }
    _beforeOpening->currentTutorialId = "INTRO";
    _beforeOpening->currentTutorialType = "M1";
    // InjectLogicTutorial2 works on `_value`, so the copy is put there for the length of the call
    // and then swapped back. Only the pointers change places, so `record` still refers to the live
    // player throughout.
    std::swap(this->_value, _beforeOpening);
    InjectLogicTutorial2();
    std::swap(this->_value, _beforeOpening);
    _openingPlayed = true;
    // Levels as high as the tables go, up to the showcase's own.
    DeptManagerInfo& manager = record.deptManagerInfo;
    for (size_t i = 0; i < manager.arrDeptData.size() && i < 4; ++i)
    {
        manager.arrDeptData[i]->lvlProfit = 499;
        manager.arrDeptData[i]->lvlHireSlot = 11;
    }
    int lockers = 17;
    // Steps down while the level below is already a maximum, which ends on the lowest maximum
    // level. If the table tops out at 10, the walk goes from 17 to 10 and stops because 9 can
    // still be upgraded.
    while (lockers > 0 && DesignParse::LockerRoomIsMaxUpgrade(lockers - 1))
    {
        --lockers;
    }
    manager.lockerRoomData->lvl = lockers;
    // The inner max turns a negative table limit into 0 and the outer min keeps the showcase's own
    // ceiling: a limit of 15 gives 15, 40 gives 22 and -1 gives 0.
    manager.parkingLotData->level = std::min(22, std::max(DesignParse::GetLevelMaxCapacity(), 0));
    manager.parkingLotData->levelAdvertising = std::min(99, std::max(DesignParse::GetLevelMaxAdvertising(), 0));
    int desk = 0;
    // Climbs from 0 to the first level that cannot be upgraded, or to 49 if there is none before
    // it. The result goes to every desk, including those not yet hired.
    while (desk < 49 && !DesignParse::CheckInSlotIsMax(desk))
    {
        ++desk;
    }
    for (CheckInData& counter : *manager.arrCheckInData)
    {
        counter.lvl = desk;
    }
    if (studio.initValue)
    {
        // The studio worked out its details from the earlier levels, so it is initialised again
        // now that they have changed.
        studio.initValue();
    }
    return true;
}

bool UserInfoAsset::InjectLogicTutorial2(bool atOpening)
{
    UserInfo& record = info();
    // A finished tutorial is never reset. Otherwise the step must be INTRO/M1, unless the caller
    // says that the opening is about to play, when the step is still A100. The result tells
    // whether the reset took place.
    if (record.checkFinishTutorial || !(atOpening || CheckCurrentTutorialMatch("INTRO", "M1")))
    {
        return false;
    }
    DeptManagerInfo& manager = record.deptManagerInfo;
    for (size_t i = 0; i < manager.arrDeptData.size() && i < 4; ++i)
    {
        manager.arrDeptData[i]->lvlProfit = i == 0 ? 0 : -1;
        manager.arrDeptData[i]->lvlHireSlot = 0;
    }
    manager.lockerRoomData->lvl = 0;
    manager.parkingLotData->level = 0;
    manager.parkingLotData->levelAdvertising = 0;
    for (size_t i = 0; i < manager.arrCheckInData->size(); ++i)
    {
        (*manager.arrCheckInData)[i].lvl = i == 0 ? 0 : -1;
    }
    // Sets only the stored amount. The live money follows when ReadMoneyData runs, so a save
    // before that would write the old live amount back over this.
    record.currency = 500.0;
    return true;
}

// --- Analytics ---

void UserInfoAsset::FirebasePushListUserProperties()
{
    // Only a running game has an analytics service to tell.
    if (!engine::Engine::HasCurrent())
    {
        return;
    }
    // Analytics must not get in the way of play: a standard exception from any call ends the batch
    // with a log entry, and the properties after it are not sent this time.
    try
    {
        UserInfo& record = info();
        GlobalApi::AnalyticSystemFirebaseSetUserProperty("session", std::to_string(record.session));
        GlobalApi::AnalyticSystemFirebaseSetUserProperty("money", record.money.ToString());
        GlobalApi::AnalyticSystemFirebaseSetUserProperty("diamond", std::to_string(record.diamond));
        GlobalApi::AnalyticSystemFirebaseSetUserProperty("fullads_show", std::to_string(record.nFullAdsShow));
        GlobalApi::AnalyticSystemFirebaseSetUserProperty("videoads_show", std::to_string(record.nVideoAdsShow));
        GlobalApi::AnalyticSystemFirebaseSetUserProperty(
            "user_day", std::to_string(static_cast<int64_t>(record.userDay())));
        GlobalApi::AnalyticSystemFirebaseSetUserProperty(
            "rw_instant_income_shown", std::to_string(record.nVideoAdsInstantIncomeShow));
        GlobalApi::AnalyticSystemFirebaseSetUserProperty(
            "rw_double_money_shown", std::to_string(record.nVideoAdsDoubleMoneyShown));
        GlobalApi::AnalyticSystemFirebaseSetUserProperty("rw_bus_shown", std::to_string(record.nVideoAdsBusShown));
        GlobalApi::AnalyticSystemFirebaseSetUserProperty(
            "rw_training_shown", std::to_string(record.nVideoAdsTrainingShow));
        UpdateStoreLevelProperty();
        // Load raises the session whenever it finds a save, so a value below 2 marks a player's
        // earliest start.
        if (record.session < 2)
        {
            GlobalApi::AnalyticSystemLogAppsflyer("first_open", {});
        }
    }
    catch (const std::exception& error)
    {
        engine::Log::Info(std::string("UserInfoAsset: user properties not sent: ") + error.what());
    }
}

void UserInfoAsset::UpdateStoreLevelProperty()
{
    const auto& depts = info().deptManagerInfo.arrDeptData;
    for (size_t i = 0; i < depts.size() && i < 4; ++i)
    {
        // Names count from 1, so index 0 is sent as "store1_level". Only the first four
        // departments are reported, and a locked one is sent as -1.
        GlobalApi::AnalyticSystemFirebaseSetUserProperty(
            "store" + std::to_string(i + 1) + "_level", std::to_string(depts[i]->lvlProfit));
    }
}

void UserInfoAsset::TrackingMoneyProperty()
{
    GlobalApi::AnalyticSystemFirebaseSetUserProperty("money", info().money.ToString());
}

void UserInfoAsset::TrackingDiamondProperty()
{
    GlobalApi::AnalyticSystemFirebaseSetUserProperty("diamond", std::to_string(info().diamond));
}

// The count is raised before it is turned into text, so the property carries the new total. As
// with the other ad counters below, nothing is queued for saving; the value reaches the file with
// the next save.
void UserInfoAsset::AddFullAdsShowProperty()
{
    GlobalApi::AnalyticSystemFirebaseSetUserProperty("fullads_show", std::to_string(++info().nFullAdsShow));
}

void UserInfoAsset::AddVideoAdsShowProperty()
{
    GlobalApi::AnalyticSystemFirebaseSetUserProperty("videoads_show", std::to_string(++info().nVideoAdsShow));
}

void UserInfoAsset::AddVideoAdsInstantIncomeShownProperty()
{
    GlobalApi::AnalyticSystemFirebaseSetUserProperty(
        "rw_instant_income_shown", std::to_string(++info().nVideoAdsInstantIncomeShow));
}

void UserInfoAsset::AddVideoAdsDoubleMoneyShownProperty()
{
    GlobalApi::AnalyticSystemFirebaseSetUserProperty(
        "rw_double_money_shown", std::to_string(++info().nVideoAdsDoubleMoneyShown));
}

void UserInfoAsset::AddVideoAdsBusShownProperty()
{
    GlobalApi::AnalyticSystemFirebaseSetUserProperty("rw_bus_shown", std::to_string(++info().nVideoAdsBusShown));
}

void UserInfoAsset::AddVideoAdsTrainingShownProperty()
{
    GlobalApi::AnalyticSystemFirebaseSetUserProperty(
        "rw_training_shown", std::to_string(++info().nVideoAdsTrainingShow));
}

// --- JSON ---

bool UserInfoAsset::FromJson(const std::string& json)
{
    // A fresh record is filled so that a wrong value halfway through cannot leave the live one
    // half changed. It also supplies the defaults that absent or out-of-range keys keep.
    auto record = std::make_shared<UserInfo>();
    std::string error;
    std::vector<std::string> notes;
    // Nesting beyond the record's own is refused before anything walks it.
    if (std::optional<nlohmann::json> parsed = engine::JsonText::Parse(json, &error, kMaxSaveDepth))
    {
        record->FromJson(*parsed, error, &notes);
    }
    // Unparsable text and a value of the wrong kind both leave a message in `error`, so this one
    // test covers both. Notes about out-of-range numbers are kept apart because they do not reject
    // the save.
    if (!error.empty())
    {
        VAsset::LogWarning(
            "Invalid json for: " + this->variableName() + "\n" + engine::JsonText::Excerpt(error) + "\n\n" +
            engine::JsonText::Excerpt(json));
        return false;
    }
    if (!notes.empty())
    {
        std::string line = "UserInfoAsset: out-of-range values took their defaults:";
        for (const std::string& note : notes)
        {
            line += " " + note + ";";
        }
        engine::Log::Warning(line);
    }
    this->SetValue(std::move(record), false, false, true);
    return true;
}

std::string UserInfoAsset::ToJson()
{
    const UserInfo* saved = &info();
    UserInfo own;
    if (_beforeOpening)
    {
        // While the opening shows its showcase, the file keeps the player's own gym at the gym step.
        own = *_beforeOpening;
        own.enableSound = info().enableSound;
        own.enableMusic = info().enableMusic;
        own.enableVibration = info().enableVibration;
        saved = &own;
    }
    // Invalid UTF-8 in a text is replaced rather than failing the whole save.
    return saved->ToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// --- Commands ---

void UserInfoAsset::SetMoney(double amount)
{
    UserInfo& record = info();
    // The ledger notes the balance from before the first change, and `lowest` starts from it.
    // Starting at 500 and dropping to 300 gives a start of 500 and a lowest of 300.
    if (!_ledger.start)
    {
        _ledger.start = record.money.numberValue();
        _ledger.lowest = *_ledger.start;
    }
    _ledger.lowest = std::min(_ledger.lowest, amount);
    // Has to be recorded separately: std::min leaves `lowest` alone when the amount is NaN, so the
    // minimum by itself would not show it.
    _ledger.allFinite = _ledger.allFinite && std::isfinite(amount);
    record.money.SetValue(amount);
    record.currency = amount;
    TrackingMoneyProperty();
}

void UserInfoAsset::Notice()
{
    try
    {
        // By now the record has already changed. Catching a listener's exception lets the command
        // still report success and lets Commit go on to queue the save.
        FinishEditValueDirectly();
    }
    catch (...)
    {
        const std::string message = "UserInfoAsset: a change listener failed: " + VUtils::DescribeCurrentException();
        engine::Log::Warning(message);
        DiscordLogger::HandleLog(message, engine::Log::CurrentStack(), engine::LogLevel::Exception);
    }
}

void UserInfoAsset::Commit()
{
    Notice();
    DelaySave();
}

void UserInfoAsset::AddCommand(const char* id, std::function<Dynamic(ArgList)> handler, bool rewrite)
{
    // Passing `*this` ties the handler to this asset, which is what RemoveCommandsOf in the
    // destructor goes by.
    ApiSystem::AddCommand(id, CommandHandler(*this, std::move(handler)), rewrite);
}

void UserInfoAsset::RegisterApis()
{
    RegisterMoneyApis();
    RegisterTimeApis();
    RegisterDeptApis();
    RegisterCheckInApis();
    RegisterParkingApis();
    RegisterTutorialApis();
    RegisterLockerRoomApis();
    RegisterMissionApis();
    RegisterBossApis();
    RegisterRingTutorialApis();
    RegisterBossTimerApis();
    RegisterRatingApis();
    RegisterCommunityApis();
}

void UserInfoAsset::RegisterMoneyApis()
{
    AddCommand(UserInfo::CMD_SaveUserData, [this](ArgList) -> Dynamic {
        DelaySave();
        return true;
    });
    AddCommand(UserInfo::CMD_GetUserMoney, [this](ArgList) -> Dynamic { return info().money.numberValue(); });
    AddCommand(UserInfo::CMD_GetFactorRewardMoney, [this](ArgList) -> Dynamic { return info().moneyFactor; });
    AddCommand(UserInfo::CMD_AddUserMoneyBonus, [this](ArgList args) -> Dynamic {
        const double amount = args.Get<double>(0);
        // Non-finite amounts are refused: a NaN reward would otherwise pass every test and fill the purse.
        if (!std::isfinite(amount) || amount < 0.0 || std::abs(amount) < kEpsilon)
        {
            return false;
        }
        const double money = info().money.numberValue();
        // A bonus is added as it is, without the earning multiplier or the double-income factor
        // that changeUserMoney applies. A purse already at the ceiling gains nothing.
        const double gain = money >= kMaxMoney ? 0.0 : amount;
        double next = std::min(money + gain, kMaxMoney);
        if (!std::isfinite(next))
        {
            next = kMaxMoney;
        }
        SetMoney(next);
        // Books what really arrived rather than what was asked for, so an amount cut off by the
        // ceiling does not count as received.
        _ledger.bonuses += next - money;
        Commit();
        RaiseChange(&GlobalVA::userMoneyOnChange);
        return true;
    });
    AddCommand(UserInfo::CMD_SetFactorRewardMoney, [this](ArgList args) -> Dynamic {
        const float factor = args.Get<float>(0);
        // A factor below 1 would turn double income into a loss, and NaN would spoil every later
        // sum, so both are refused and the old factor stays.
        if (!std::isfinite(factor) || factor < 1.0f)
        {
            return false;
        }
        info().moneyFactor = factor;
        Commit();
        return true;
    });
    AddCommand(UserInfo::CMD_ChangeUserMoney, [this](ArgList args) -> Dynamic {
        double delta = args.Get<double>(0);
        if (!std::isfinite(delta) || std::abs(delta) < kEpsilon)
        {
            return false;
        }
        // Only income is multiplied; a price is taken as given. An income of 100 with a multiplier
        // of 2 and a factor of 2 adds 400, while -100 still costs exactly 100.
        if (delta > 0.0)
        {
            delta *= studio.earningMultiplier ? studio.earningMultiplier() : 1;
        }
        if (delta > 0.0 && ApiSystem::Execute<bool>(UserInfo::CMD_CheckReceiveX2Money))
        {
            delta *= static_cast<double>(info().moneyFactor);
        }
        const double before = info().money.numberValue();
        double next = before + delta;
        // A purchase the player cannot pay is refused whole, with no partial payment: 50 with a
        // change of -80 would be -30, so the 50 stays and the caller gets false.
        if (next < 0.0)
        {
            return false;
        }
        if (!std::isfinite(next))
        {
            next = kMaxMoney;
        }
        SetMoney(next);
        (delta > 0.0 ? _ledger.earned : _ledger.spent) += std::abs(next - before);
        Commit();
        RaiseChange(&GlobalVA::userMoneyOnChange);
        return true;
    });
    AddCommand(UserInfo::CMD_CheckUserEnoughMoney, [this](ArgList args) -> Dynamic {
        return info().money.numberValue() >= args.Get<double>(0);
    });
    AddCommand(UserInfo::CMD_GetSoundSetting, [this](ArgList) -> Dynamic { return info().enableSound; });
    AddCommand(UserInfo::CMD_GetVibrationSetting, [this](ArgList) -> Dynamic { return info().enableVibration; });
    AddCommand(UserInfo::CMD_GetMusicSetting, [this](ArgList) -> Dynamic { return info().enableMusic; });
    // The toggles do not save: the settings panel saves when it closes.
    AddCommand(UserInfo::CMD_ToggleSoundSetting, [this](ArgList) -> Dynamic {
        info().enableSound = !info().enableSound;
        Notice();
        return info().enableSound;
    });
    AddCommand(UserInfo::CMD_ToggleVibrationSetting, [this](ArgList) -> Dynamic {
        info().enableVibration = !info().enableVibration;
        Notice();
        return info().enableVibration;
    });
    AddCommand(UserInfo::CMD_ToggleMusicSetting, [this](ArgList) -> Dynamic {
        info().enableMusic = !info().enableMusic;
        Notice();
        return info().enableMusic;
    });
    AddCommand(UserInfo::CMD_GetUserDiamond, [this](ArgList) -> Dynamic { return info().diamond; });
    AddCommand(UserInfo::CMD_ChangeUserDiamond, [this](ArgList args) -> Dynamic {
        const int delta = args.Get<int>(0);
        if (delta == 0 || delta == INT_MIN)
        {
            return false;
        }
        // Summed in 32 bits with wrap-around, so an overflow turns negative and is refused.
        const int sum = static_cast<int>(static_cast<uint32_t>(info().diamond) + static_cast<uint32_t>(delta));
        // One test refuses both overspending and overflow: 30 with -50 gives -20, and 2147483647
        // with 1 wraps to -2147483648. In either case the diamonds stay as they were.
        if (sum < 0)
        {
            return false;
        }
        info().diamond = sum;
        TrackingDiamondProperty();
        Commit();
        RaiseChange(&GlobalVA::userDiamondOnChange);
        return true;
    });
    AddCommand(UserInfo::CMD_CheckUserEnoughDiamond, [this](ArgList args) -> Dynamic {
        return info().diamond >= args.Get<int>(0);
    });
    AddCommand(UserInfo::CMD_GetSession, [this](ArgList) -> Dynamic { return info().session; });
}

void UserInfoAsset::RegisterTimeApis()
{
    AddCommand(UserInfo::CMD_ResetAppOutMoment, [this](ArgList) -> Dynamic {
        SetAppOutMoment(Now());
        Commit();
        return true;
    });
    AddCommand(UserInfo::CMD_GetOverMoneyX2Moment, [this](ArgList) -> Dynamic { return info().overMoneyX2Moment; });
    AddCommand(UserInfo::CMD_CheckReceiveX2Money, [](ArgList) -> Dynamic { return true; });
    AddCommand(UserInfo::CMD_GetTimeUserOffline, [this](ArgList) -> Dynamic {
        // A clock set back since the player left would give a negative time, so the result stops
        // at 0.
        return std::max(Now() - info().appOutMoment, 0.0);
    });
    AddCommand(UserInfo::CMD_GetTotalTimeOffReward, [this](ArgList) -> Dynamic {
        const double total =
            ApiSystem::Execute<double>(UserInfo::CMD_GetTimeUserOffline) + info().timeRewardOfflineNotReceived;
        const double cap = GetMaxTimeCountOfflineEarning();
        // With 100 minutes away, 50 banked and a limit of 120 the answer is 120. A limit of 0
        // means none, and the full 150 is returned.
        return cap > 0.0 && total >= cap ? cap : total;
    });
    AddCommand(UserInfo::CMD_SetOverMoneyX2Moment, [this](ArgList args) -> Dynamic {
        const float minutes = args.Get<float>(0);
        if (!std::isfinite(minutes) || minutes < 0.0f)
        {
            return false;
        }
        // Stores the minute at which double income ends, counted from now rather than from an
        // earlier end, so setting it again replaces the remaining time instead of adding to it.
        info().overMoneyX2Moment = Now() + static_cast<double>(minutes);
        Commit();
        return true;
    });
    AddCommand(UserInfo::CMD_GetTimeRewardOfflineNotReceived, [this](ArgList) -> Dynamic {
        return info().timeRewardOfflineNotReceived;
    });
    AddCommand(UserInfo::CMD_SetTimeRewardOfflineNotReceived, [this](ArgList args) -> Dynamic {
        const double minutes = args.Get<double>(0);
        if (!std::isfinite(minutes) || minutes < 0.0)
        {
            return false;
        }
        info().timeRewardOfflineNotReceived = minutes;
        Commit();
        return true;
    });
}

void UserInfoAsset::RegisterTutorialApis()
{
    AddCommand(UserInfo::CMD_CheckFinishTutorial, [this](ArgList) -> Dynamic { return info().checkFinishTutorial; });
    AddCommand(UserInfo::CMD_SetFinishTutorial, [this](ArgList) -> Dynamic {
        info().checkFinishTutorial = true;
        Commit();
        return true;
    });
    AddCommand(UserInfo::CMD_SetWorkTutorial, [this](ArgList) -> Dynamic {
        info().checkFinishTutorial = false;
        Commit();
        return true;
    });
    AddCommand(UserInfo::CMD_GetCurrentTutorialId, [this](ArgList) -> Dynamic { return info().currentTutorialId; });
    AddCommand(UserInfo::CMD_GetCurrentTutorialType, [this](ArgList) -> Dynamic { return info().currentTutorialType; });
    AddCommand(UserInfo::CMD_SetTutorialById, [this](ArgList args) -> Dynamic {
        const std::string id = args.Get<std::string>(0);
        info().currentTutorialId = id;
        // The caller gives only the id; the type of its first step comes from the design data.
        info().currentTutorialType = DesignParse::GetFirstTutorialTypeByID(id);
        Commit();
        return true;
    });
    AddCommand(UserInfo::CMD_ForceTutorialId, [this](ArgList args) -> Dynamic {
        // Takes both texts as they come, even empty ones, where nextTutorialStep refuses an empty
        // id or type.
        info().currentTutorialId = args.Get<std::string>(0);
        info().currentTutorialType = args.Get<std::string>(1);
        Commit();
        return true;
    });
    AddCommand(UserInfo::CMD_NextTutorialStep, [this](ArgList args) -> Dynamic {
        const std::string id = args.Get<std::string>(0);
        const std::string type = args.Get<std::string>(1);
        if (id.empty() || type.empty())
        {
            return false;
        }
        info().currentTutorialId = id;
        info().currentTutorialType = type;
        Commit();
        return true;
    });
    AddCommand(UserInfo::CMD_IsAtTutorialIdType, [this](ArgList args) -> Dynamic {
        // Two call forms share this command: an id with a type, or a single list of pairs. A list
        // of INTRO, A100, INTRO, M1 answers true at either of those steps, and an empty list
        // answers false.
        if (args[0].Is<std::string>() || args.Size() >= 2)
        {
            return CheckCurrentTutorialMatch(args.Get<std::string>(0), args.Get<std::string>(1));
        }
        const std::vector<std::string> steps = ReadStringList(args[0]);
        if (steps.size() % 2 != 0)
        {
            throw std::invalid_argument("isAtTutorialIdType: the list must hold id and type pairs");
        }
        for (size_t i = 0; i < steps.size(); i += 2)
        {
            if (CheckCurrentTutorialMatch(steps[i], steps[i + 1]))
            {
                return true;
            }
        }
        return false;
    });
}

void UserInfoAsset::RegisterMissionApis()
{
    // Hands out the shared list itself, so a caller that changes it changes the record and then
    // has to see to the notice and the save.
    AddCommand(UserInfo::CMD_GetListMissionDone, [this](ArgList) -> Dynamic { return info().lstMissionDone; });
    AddCommand(UserInfo::CMD_AddMissionDone, [this](ArgList args) -> Dynamic {
        const int id = args.Get<int>(0);
        std::vector<int>& done = *info().lstMissionDone;
        // Each mission id is kept once. A repeat returns false, which lets the caller tell a first
        // completion from a later one.
        if (std::find(done.begin(), done.end(), id) != done.end())
        {
            return false;
        }
        done.push_back(id);
        Commit();
        return true;
    });
    AddCommand(UserInfo::CMD_GetListMissionCurrent, [this](ArgList) -> Dynamic { return info().lstMissionCurrent; });
    AddCommand(UserInfo::CMD_UpdateListMissionCurrent, [this](ArgList) -> Dynamic {
        // The caller has already edited the list it got from getListMissionCurrent; this command
        // only announces that edit and queues the save.
        Commit();
        return true;
    });
}

void UserInfoAsset::RegisterBossApis()
{
    AddCommand(UserInfo::CMD_Boss_ChangeBossId, [this](ArgList args) -> Dynamic {
        info().currentBossUnlock = std::max(args.Get<int>(0), 0);
        Commit();
        return true;
    });
    AddCommand(UserInfo::CMD_Boss_GetCurrentBossId, [this](ArgList) -> Dynamic {
        // The stored id is kept as it is and limited only when read, so the limit can change
        // without losing the player's progress.
        return GlobalApi::ClampBossIdCanSpawn(info().currentBossUnlock);
    });
    AddCommand(UserInfo::CMD_Boss_ChangeBossCurrentUserTry, [this](ArgList args) -> Dynamic {
        info().currentBossUserTry = std::max(args.Get<int>(0), 0);
        Commit();
        return true;
    });
    AddCommand(UserInfo::CMD_Boss_GetCurrentBossCurrentUserTry, [this](ArgList) -> Dynamic {
        return info().currentBossUserTry;
    });
}

void UserInfoAsset::RegisterRingTutorialApis()
{
    AddCommand(
        UserInfo::CMD_CheckFinishTutBoxingRing, [this](ArgList) -> Dynamic { return info().isFinishTutBoxingRing; });
    AddCommand(UserInfo::CMD_SetFinishTutBoxingRing, [this](ArgList) -> Dynamic {
        info().isFinishTutBoxingRing = true;
        Commit();
        return true;
    });
}

void UserInfoAsset::RegisterBossTimerApis()
{
    AddCommand(UserInfo::CMD_GetTimeEnoughTriggerNextBoss, [this](ArgList) -> Dynamic {
        return info().timeEnoughTriggerNextBoss;
    });
    AddCommand(UserInfo::CMD_SetTimeEnoughTriggerNextBoss, [this](ArgList args) -> Dynamic {
        // Stored as a minute stamp, not a duration. The check below is true once the clock reaches
        // it, and 0 therefore counts as already due.
        info().timeEnoughTriggerNextBoss = args.Get<double>(0);
        Commit();
        return true;
    });
    // The first registration of the run stays; later loads only log the bus's warning. So the handler
    // reads whichever asset registered last instead of the one that registered first.
    _current = engine::Ref<UserInfoAsset>(this);
    // Registered without the owner that AddCommand passes, because the handler reaches the asset
    // through `_current`. With no asset left it answers false, so no boss is triggered.
    ApiSystem::AddCommand(
        UserInfo::CMD_CheckEnoughTriggerNextBoss,
        CommandHandler([](ArgList) -> Dynamic {
            UserInfoAsset* asset = _current.Get();
            return asset != nullptr && asset->info().timeEnoughTriggerNextBoss - Now() <= 0.0;
        }),
        false);
}

void UserInfoAsset::RegisterRatingApis()
{
    AddCommand(UserInfo::CMD_CheckAppIsRated, [this](ArgList) -> Dynamic { return info().isRated; });
    // Like the two claim commands below, this works one way: no command sets the flag back to
    // false, and repeating it changes nothing.
    AddCommand(UserInfo::CMD_SetAppIsRated, [this](ArgList) -> Dynamic {
        info().isRated = true;
        Commit();
        return true;
    });
}

void UserInfoAsset::RegisterCommunityApis()
{
    AddCommand(UserInfo::CMD_ClaimRewardFb, [this](ArgList) -> Dynamic {
        info().isClaimRewardFb = true;
        Commit();
        return true;
    });
    AddCommand(UserInfo::CMD_CheckClaimRewardFb, [this](ArgList) -> Dynamic { return info().isClaimRewardFb; });
    AddCommand(UserInfo::CMD_ClaimRewardDiscord, [this](ArgList) -> Dynamic {
        info().isClaimRewardDiscord = true;
        Commit();
        return true;
    });
    AddCommand(
        UserInfo::CMD_CheckClaimRewardDiscord, [this](ArgList) -> Dynamic { return info().isClaimRewardDiscord; });
}

void UserInfoAsset::Describe(engine::TypeBuilder<UserInfoAsset>& type)
{
    // The base class describes its part first. Working state such as the save flag, the ledger and
    // the copy kept during the opening is not described here.
    VClassAssetT<UserInfo>::Describe(type);
    type.Field("eventRefreshCheckIn", &UserInfoAsset::eventRefreshCheckIn)
        .Field("eventUpdateParkingLot", &UserInfoAsset::eventUpdateParkingLot)
        .Field("eventRefreshLockerRoom", &UserInfoAsset::eventRefreshLockerRoom)
        .Field("fileName", &UserInfoAsset::fileName)
        .Field("subPath", &UserInfoAsset::subPath);
}

} // namespace game
