#pragma once

#include "UserInfo.h"
#include "engine/core/Ref.h"
#include "framework/ApiSystem.h"
#include "framework/VClassAssetT.h"
#include "framework/VEvent.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace game
{

class DsDeptAsset;

/// Owns the player's record for the whole run: loads it from "<data>/Zeqo/UserInfo.dat", migrates old
/// layouts to layout 11, fills a new player's values, prepares the record after every load, registers
/// the player-state commands and writes the file at most once per scheduler pass.
///
///     userInfoAsset.Load();                                  // loading sequence; then doneLoad is true
///     ApiSystem::Execute<bool>(UserInfo::CMD_ChangeUserMoney, -price);   // pays, saves at the next pass
///
/// The file is written with an atomic replace (temporary file, flush, rename) and the previous file is
/// kept beside it as "UserInfo.dat.bak". A file that cannot be read is never overwritten: it is kept
/// aside as "<name>.bad-<UTC time>", and the backup is loaded when the main file is missing or unreadable.
class UserInfoAsset : public VClassAssetT<UserInfo>
{
public:
    static constexpr int VERSION_0 = 0;
    static constexpr int VERSION_1 = 1;
    static constexpr int VERSION_2 = 2;
    static constexpr int VERSION_3 = 3;
    static constexpr int VERSION_4 = 4;
    static constexpr int VERSION_5 = 5;
    static constexpr int VERSION_6 = 6;
    static constexpr int VERSION_7 = 7;
    static constexpr int VERSION_8 = 8;
    static constexpr int VERSION_9 = 9;
    static constexpr int VERSION_10 = 10;
    static constexpr int VERSION_11 = 11;
    static constexpr int CURRENT_VERSION = VERSION_11;
    /// Amounts smaller than this are refused (the single-precision 0.0001).
    static constexpr double kEpsilon = static_cast<double>(0.0001f);

    // --- Authored ---
    engine::Ref<VEvent> eventRefreshCheckIn;
    engine::Ref<VEvent> eventUpdateParkingLot;
    engine::Ref<VEvent> eventRefreshLockerRoom;
    std::string fileName = "UserInfo.dat";
    std::string subPath = "Zeqo";

    /// The first Load of this run has finished.
    bool doneLoad = false;

    /// What the record needs of the studio model (set by it; unset parts are skipped, the multiplier
    /// then counts 1).
    struct StudioLink
    {
        /// Rebuilds the studio's department details from the record.
        std::function<void()> initValue;
        /// The current studio row's earning multiplier.
        std::function<int()> earningMultiplier;
        /// A department's productivity maximum and table; false when the studio has no such department.
        std::function<bool(const std::string& deptId, int& maxLevelProductivity, DsDeptAsset*& table)> deptDetail;
    };

    StudioLink studio;

    /// The missions' icon refresh (their UpdateMissionIconStatus), run after the facility changes that
    /// can finish a mission; set by the missions, skipped while unset.
    std::function<void()> updateMissionIconStatus;

    /// Test seam: runs before each migration step with its version; may throw.
    static std::function<void(int version)> migrationProbe;

    UserInfoAsset();
    /// Takes its commands off the bus, so a later game in the same process finds none of them dead.
    ~UserInfoAsset() override;

    /// The live record.
    UserInfo& info() { return *this->_value; }

    // --- Load, migration, save ---
    void Load();
    void SyncVersion();
    void OnVersion(int version);
    void SetDefault();
    /// Prepares the record after a load. `newPlayer`: no save file was read, so the record may keep the
    /// opening's first step and gets its showcase gym.
    void OnLoad(bool newPlayer = false);
    void DelaySave();
    /// Writes the file now; false (logged) when it could not be written. Later saves still run.
    bool Save();

    /// Why the last save failed; empty when it succeeded (or none ran).
    const std::string& LastSaveError() const { return _lastSaveError; }

    /// Every change the money commands made this run, so that the purse can be checked against what
    /// the gym earned and the player bought.
    struct MoneyLedger
    {
        /// The money before the first change (unset until one is made).
        std::optional<double> start;
        /// Gains "changeUserMoney" accepted, as credited (multipliers applied).
        double earned = 0.0;
        /// Reward grants ("addUserMoneyBonus").
        double bonuses = 0.0;
        /// Payments "changeUserMoney" accepted.
        double spent = 0.0;
        /// The lowest money set and whether every amount set was finite.
        double lowest = 0.0;
        bool allFinite = true;
    };

    const MoneyLedger& Ledger() const { return _ledger; }

    void SafeSave();
    bool CheckPathExists(const std::string& path) const;
    void ReadMoneyData();
    void WriteCurrencyData();
    void ReleaseNewLife();

    /// "<data>/Zeqo/UserInfo.dat" (the folder made when `createDir`).
    std::filesystem::path SavePath(bool createDir) const;
    std::filesystem::path BackupPath() const;

    /// `appOutMoment` = now, but never earlier than the stored moment: a clock set back and forth
    /// credits no offline time twice. Used by "resetAppOutMoment" and when the app is left.
    void SetAppOutMoment(double now);

    // --- Commands ---
    void RegisterApis();

    // --- Lookups and tutorial checks ---
    std::shared_ptr<DeptData> GetStoreData(const std::string& deptId) const;
    int GetTotalLevelAllStore() const;
    static std::string GetIdTimeProcessBehaviourCus(const std::string& storeId);
    float GetMaxTimeCountOfflineEarning() const;
    bool CheckCurrentTutorialMatch(const std::string& id, const std::string& type) const;
    void CheckResetTutorial();
    /// A fresh gym while the tutorial runs at its restart point (or, `atOpening`, at the opening).
    bool InjectLogicTutorial2(bool atOpening = false);
    /// The opening's full gym, for a new player at its first step (the start-up's load step runs it
    /// after Load); true when applied. Saves keep writing the player's own fresh gym meanwhile, and the
    /// next load drops the showcase.
    bool InjectShowcase();

    /// This run's player was shown the opening (its showcase was set up).
    bool openingPlayed() const { return _openingPlayed; }

    /// The opening runs on a showcase gym: saves write the new player's own record meanwhile.
    bool openingRunning() const { return static_cast<bool>(_beforeOpening); }

    // --- Analytics user properties ---
    void FirebasePushListUserProperties();
    void UpdateStoreLevelProperty();
    void TrackingMoneyProperty();
    void TrackingDiamondProperty();
    void AddFullAdsShowProperty();
    void AddVideoAdsShowProperty();
    void AddVideoAdsInstantIncomeShownProperty();
    void AddVideoAdsDoubleMoneyShownProperty();
    void AddVideoAdsBusShownProperty();
    void AddVideoAdsTrainingShownProperty();

    // --- Text form: the save file's JSON ---
    bool FromJson(const std::string& json) override;
    std::string ToJson() override;

    static void Describe(engine::TypeBuilder<UserInfoAsset>& type);

private:
    /// Six departments "STORE01".."STORE06" in order and six desks, whatever the file held.
    void RepairRecord();
    /// Money and currency = `amount`, then the money user property.
    void SetMoney(double amount);
    /// The change notice; a listener that throws is reported and does not undo the change.
    void Notice();
    /// Notice and deferred save: the end of every saved change.
    void Commit();
    /// Keeps an unreadable file aside (Load); what happened, for the load's log line.
    std::string KeepUnreadable(const std::filesystem::path& path, const std::optional<std::string>& bytes);
    void AddCommand(const char* id, std::function<Dynamic(ArgList)> handler, bool rewrite = true);

    void RegisterMoneyApis();
    void RegisterTimeApis();
    void RegisterTutorialApis();
    void RegisterMissionApis();
    void RegisterBossApis();
    void RegisterRingTutorialApis();
    void RegisterBossTimerApis();
    void RegisterRatingApis();
    void RegisterCommunityApis();

    // Facility commands (UserInfoAssetFacilityCommands.cpp).
    enum class DeptLevel
    {
        Profit,
        Slot,
        Productivity
    };

    void RegisterDeptApis();
    void RegisterCheckInApis();
    void RegisterParkingApis();
    void RegisterLockerRoomApis();
    bool UpgradeDeptLevel(ArgList args, DeptLevel kind);
    bool UpgradeDeptResearch(ArgList args, bool coach);
    bool UnlockDept(ArgList args);
    bool UpgradeCheckIn(ArgList args);
    /// Pays `price` through "changeUserMoney"; false for a negative or unpaid price.
    static bool PayPrice(const Money& price);
    void RefreshMissionIcon();

    /// The record nests four levels; anything much deeper is not a save of ours.
    static constexpr int kMaxSaveDepth = 16;

    bool _needSave = false;
    /// The file at the save's name did not load and is still there (it could not be renamed aside).
    bool _mainUnreadable = false;
    /// The new player's record as the gym sequence starts it, kept while the opening shows its showcase.
    std::shared_ptr<UserInfo> _beforeOpening;
    bool _openingPlayed = false;
    std::string _lastSaveError;
    MoneyLedger _ledger;
    /// The asset whose commands were registered last.
    static engine::Ref<UserInfoAsset> _current;
};

} // namespace game
