/*
 * Turns the player's record into JSON and back, builds a new player's starting state and keeps the
 * day counters. ToJson writes each field under its member name, replacing numbers JSON cannot
 * hold. FromJson looks up the same keys through Reader, which leaves a field alone when its key is
 * absent. The readers of one load share a Problems object: a wrong type makes the load fail, while
 * an out-of-range number is merely noted. ToJson, FromJson and Describe each list the fields by
 * hand, so a new saved field needs a line in all three.
 */
#include "UserInfo.h"

#include "GlobalVA.h"
#include "engine/core/SystemClock.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace game
{

namespace
{

using OrderedJson = nlohmann::ordered_json;
using Json = nlohmann::json;

// A float as the shortest decimal that reads back as the same float (1.1f is "1.1", not
// 1.100000023841858), so the file shows what the game holds.
OrderedJson FloatValue(float value)
{
    // Infinity ends up as 0 here along with NaN, unlike in DoubleValue, which clamps it.
    if (!std::isfinite(value))
    {
        return 0.0;
    }
    char buffer[32];
    // A float's shortest form fits well within 32 characters, so the error code needs no check.
    auto [end, code] = std::to_chars(buffer, buffer + sizeof buffer, value);
    double widened = static_cast<double>(value);
    // Reading the short text back as a double gives the double nearest to 1.1, which prints as 1.1
    // again. The plain cast above is the fallback, because from_chars leaves its target unchanged
    // on failure.
    std::from_chars(buffer, end, widened);
    return widened;
}

// JSON has no NaN or infinity (they would be written as null and make the file unreadable).
OrderedJson DoubleValue(double value)
{
    if (std::isnan(value))
    {
        return 0.0;
    }
    // An infinite amount keeps its sign and stays huge instead of dropping to 0: positive infinity
    // is stored as about 1.8e308.
    if (std::isinf(value))
    {
        return value > 0 ? std::numeric_limits<double>::max() : std::numeric_limits<double>::lowest();
    }
    return value;
}

// Reads the keys of one object; every reader leaves the value alone when the key is absent and records
// the first problem, naming the key path.
struct Problems
{
    /// The first problem that makes the text unreadable.
    std::string error;
    /// Fields whose values were out of range and kept their defaults.
    std::vector<std::string> notes;
};

// Reads typed fields out of one JSON object. A nested object gets its own Reader with a longer
// path but the same Problems, so the error that is kept is the first one of the whole load,
// whatever its depth.
class Reader
{
public:
    Reader(const Json& object, std::string path, Problems& problems)
        : _object(object)
        , _path(std::move(path))
        , _problems(problems)
    {}

    // Sorts the value by how the JSON library stores it, because each kind needs its own range
    // test before the cast. Whenever a value is rejected, `out` keeps what it held.
    template <class T>
    void Number(const char* key, T& out)
    {
        const Json* value = Find(key);
        if (!value)
        {
            return;
        }
        if (!value->is_number())
        {
            Fail(key, "expected a number");
            return;
        }
        if constexpr (std::is_floating_point_v<T>)
        {
            const double number = value->get<double>();
            // Tested before the cast, since narrowing a double beyond the float range is
            // undefined. For a float field 1e39 is noted and skipped; for a double field every
            // finite number passes.
            if (number < static_cast<double>(std::numeric_limits<T>::lowest()) ||
                number > static_cast<double>(std::numeric_limits<T>::max()))
            {
                OutOfRange(key);
                return;
            }
            out = static_cast<T>(number);
        }
        else
        {
            // A whole number that does not fit, or a fraction outside the range, keeps the field's
            // default (the type's bounds are -2^(n-1) and 2^(n-1) - 1, both exact as doubles here).
            if (value->is_number_unsigned())
            {
                const uint64_t whole = value->get<uint64_t>();
                // Compared as unsigned 64-bit, so large values cannot wrap to negatives:
                // 3000000000 is rejected for a 32-bit int instead of turning into -1294967296.
                if (whole > static_cast<uint64_t>(std::numeric_limits<T>::max()))
                {
                    OutOfRange(key);
                    return;
                }
                out = static_cast<T>(whole);
                return;
            }
            if (value->is_number_integer())
            {
                const int64_t whole = value->get<int64_t>();
                // Negative whole numbers from parsed text arrive here. Both ends are tested
                // because JSON built in memory can hold positive numbers as signed too.
                if (whole < static_cast<int64_t>(std::numeric_limits<T>::lowest()) ||
                    whole > static_cast<int64_t>(std::numeric_limits<T>::max()))
                {
                    OutOfRange(key);
                    return;
                }
                out = static_cast<T>(whole);
                return;
            }
            // A fraction is cut toward zero, so 2.9 reads as 2 and -0.5 as 0.
            const double number = std::trunc(value->get<double>());
            const double lowest = static_cast<double>(std::numeric_limits<T>::lowest());
            // Infinity and NaN count as an error that fails the load, not as an out-of-range note.
            if (!std::isfinite(number))
            {
                Fail(key, "expected a finite number");
                return;
            }
            // The upper bound is written as -lowest because a 64-bit maximum is not exact as a
            // double, while 2^(n-1) is. For a 32-bit int, 2147483647.9 has been cut to 2147483647
            // and passes, while 2147483648.5 is rejected.
            if (number < lowest || number >= -lowest)
            {
                OutOfRange(key);
                return;
            }
            out = static_cast<T>(number);
        }
    }

    void Bool(const char* key, bool& out)
    {
        if (const Json* value = Find(key))
        {
            // Numbers are not converted: 0 or 1 in place of false or true is an error.
            if (value->is_boolean())
            {
                out = value->get<bool>();
            }
            else
            {
                Fail(key, "expected true or false");
            }
        }
    }

    void Text(const char* key, std::string& out)
    {
        if (const Json* value = Find(key))
        {
            if (value->is_string())
            {
                out = value->get<std::string>();
            }
            else if (value->is_null())
            {
                // Null is taken as an empty text and overwrites the current value, whereas an
                // absent key keeps it.
                out.clear();
            }
            else
            {
                Fail(key, "expected a text");
            }
        }
    }

    /// The nested object under `key`, or null (absent, or not an object: recorded).
    const Json* Object(const char* key)
    {
        const Json* value = Find(key);
        if (value && !value->is_object())
        {
            Fail(key, "expected an object");
            return nullptr;
        }
        // Points into the parsed document, not at a copy, so the result must not be used after
        // that document is gone.
        return value;
    }

    const Json* Array(const char* key)
    {
        const Json* value = Find(key);
        if (value && !value->is_array())
        {
            Fail(key, "expected a list");
            return nullptr;
        }
        // Just the list itself has been checked; callers test the type of each element.
        return value;
    }

    // The root reader has an empty path and adds no dot, so "session" stays "session", while
    // "level" under "deptManagerInfo.parkingLotData" becomes
    // "deptManagerInfo.parkingLotData.level".
    std::string Path(const std::string& key) const { return _path.empty() ? key : _path + "." + key; }

    // Notes pile up, one for each rejected field, and do not make the load fail.
    void OutOfRange(const std::string& key) { _problems.notes.push_back("'" + Path(key) + "'"); }

    void Fail(const std::string& key, const std::string& problem)
    {
        // Later problems are dropped. Reading still goes on after a failure, so callers have to
        // look at the error at the end.
        if (_problems.error.empty())
        {
            _problems.error = "field '" + Path(key) + "': " + problem;
        }
    }

private:
    const Json* Find(const char* key) const
    {
        // A key that is present with the value null is found, so it is not treated as absent: Text
        // clears its field, and the other readers report a wrong type.
        auto it = _object.find(key);
        return it == _object.end() ? nullptr : &*it;
    }

    // A reference, like the shared Problems below: both must outlive the Reader.
    const Json& _object;
    std::string _path;
    Problems& _problems;
};

// The ordered JSON type keeps keys in the order they are added, where the plain type would sort
// them by name.
OrderedJson DeptToJson(const DeptData& dept)
{
    OrderedJson json = OrderedJson::object();
    json["id"] = dept.id;
    json["lvlProfit"] = dept.lvlProfit;
    json["lvlHireSlot"] = dept.lvlHireSlot;
    json["lvlProductivity"] = dept.lvlProductivity;
    json["lvlResearch1"] = dept.lvlResearch1;
    json["lvlResearch2"] = dept.lvlResearch2;
    return json;
}

// Missing keys leave `dept` as it came in, so the caller passes a default-built record to get
// defaults.
void DeptFromJson(const Json& json, const std::string& path, DeptData& dept, Problems& problems)
{
    Reader read(json, path, problems);
    read.Text("id", dept.id);
    read.Number("lvlProfit", dept.lvlProfit);
    read.Number("lvlHireSlot", dept.lvlHireSlot);
    read.Number("lvlProductivity", dept.lvlProductivity);
    read.Number("lvlResearch1", dept.lvlResearch1);
    read.Number("lvlResearch2", dept.lvlResearch2);
}

// The whole mission is stored, texts and progress included, so reading it back needs no lookup by
// id.
OrderedJson MissionToJson(const DsMission& mission)
{
    OrderedJson json = OrderedJson::object();
    json["rawMissionType"] = mission.rawMissionType;
    json["rawDestination"] = mission.rawDestination;
    json["rawValue"] = mission.rawValue;
    json["rawMissionDescription"] = mission.rawMissionDescription;
    json["rewardDiamond"] = mission.rewardDiamond;
    json["typeDev"] = mission.typeDev;
    json["valueCheck"] = mission.valueCheck;
    json["idMission"] = mission.idMission;
    json["weight"] = mission.weight;
    return json;
}

// The keys must match those in MissionToJson letter for letter. A mismatch would read as an absent
// key, and the field would keep its default without an error.
void MissionFromJson(const Json& json, const std::string& path, DsMission& mission, Problems& problems)
{
    Reader read(json, path, problems);
    read.Text("rawMissionType", mission.rawMissionType);
    read.Text("rawDestination", mission.rawDestination);
    read.Number("rawValue", mission.rawValue);
    read.Text("rawMissionDescription", mission.rawMissionDescription);
    read.Number("rewardDiamond", mission.rewardDiamond);
    read.Text("typeDev", mission.typeDev);
    read.Number("valueCheck", mission.valueCheck);
    read.Number("idMission", mission.idMission);
    read.Number("weight", mission.weight);
}

// Null shared records are written as level 0 and a null counter list as an empty one, so the
// output has its four keys whatever is set.
OrderedJson ManagerToJson(const DeptManagerInfo& info)
{
    OrderedJson json = OrderedJson::object();
    OrderedJson parking = OrderedJson::object();
    parking["level"] = info.parkingLotData ? info.parkingLotData->level : 0;
    parking["levelAdvertising"] = info.parkingLotData ? info.parkingLotData->levelAdvertising : 0;
    json["parkingLotData"] = std::move(parking);
    OrderedJson depts = OrderedJson::array();
    for (const auto& dept : info.arrDeptData)
    {
        // A null entry still takes its place as a default record; skipping it would move the later
        // departments down one index.
        depts.push_back(dept ? DeptToJson(*dept) : DeptToJson(DeptData()));
    }
    json["arrDeptData"] = std::move(depts);
    OrderedJson locker = OrderedJson::object();
    locker["lvl"] = info.lockerRoomData ? info.lockerRoomData->lvl : 0;
    json["lockerRoomData"] = std::move(locker);
    OrderedJson desks = OrderedJson::array();
    if (info.arrCheckInData)
    {
        for (const CheckInData& desk : *info.arrCheckInData)
        {
            OrderedJson entry = OrderedJson::object();
            entry["lvl"] = desk.lvl;
            desks.push_back(std::move(entry));
        }
    }
    json["arrCheckInData"] = std::move(desks);
    return json;
}

// Parking and locker-room levels are written into the existing shared records, so those pointers
// must be set before the call, and other holders of them see the loaded levels. The departments
// and check-in counters are replaced by new objects instead.
void ManagerFromJson(const Json& json, DeptManagerInfo& info, Problems& problems)
{
    Reader read(json, "deptManagerInfo", problems);
    if (const Json* parking = read.Object("parkingLotData"))
    {
        Reader inner(*parking, read.Path("parkingLotData"), problems);
        inner.Number("level", info.parkingLotData->level);
        inner.Number("levelAdvertising", info.parkingLotData->levelAdvertising);
    }
    if (const Json* depts = read.Array("arrDeptData"))
    {
        // A record from NewPlayer already holds its departments; without clearing, the loaded ones
        // would be added after them. When the key is absent this is skipped and the present
        // departments stay.
        info.arrDeptData.clear();
        for (size_t i = 0; i < depts->size(); ++i)
        {
            std::string path = read.Path("arrDeptData[" + std::to_string(i) + "]");
            auto dept = std::make_shared<DeptData>();
            if ((*depts)[i].is_object())
            {
                DeptFromJson((*depts)[i], path, *dept, problems);
            }
            else if (problems.error.empty())
            {
                problems.error = "field '" + path + "': expected an object";
            }
            // Added even when the entry was not an object, so index i here still matches index i
            // in the file.
            info.arrDeptData.push_back(std::move(dept));
        }
    }
    if (const Json* locker = read.Object("lockerRoomData"))
    {
        Reader(*locker, read.Path("lockerRoomData"), problems).Number("lvl", info.lockerRoomData->lvl);
    }
    if (const Json* desks = read.Array("arrCheckInData"))
    {
        auto list = std::make_shared<std::vector<CheckInData>>();
        for (size_t i = 0; i < desks->size(); ++i)
        {
            std::string path = read.Path("arrCheckInData[" + std::to_string(i) + "]");
            CheckInData desk;
            if ((*desks)[i].is_object())
            {
                Reader((*desks)[i], path, problems).Number("lvl", desk.lvl);
            }
            else if (problems.error.empty())
            {
                problems.error = "field '" + path + "': expected an object";
            }
            list->push_back(desk);
        }
        // Swaps in a new list object; code that kept the earlier pointer goes on seeing the old
        // counters.
        info.arrCheckInData = std::move(list);
    }
}

} // namespace

// --- Records ---

DeptData::DeptData(int profit, int hireSlot, int productivity, int research1, int research2)
    : lvlProfit(profit)
    , lvlHireSlot(hireSlot)
    , lvlProductivity(productivity)
    , lvlResearch1(research1)
    , lvlResearch2(research2)
{}

// Copies into an existing record, so pointers to `target` stay valid and see the new values. A
// field added to DeptData has to be copied here as well.
void DeptData::CloneData(DeptData& target) const
{
    target.id = id;
    target.lvlProfit = lvlProfit;
    target.lvlHireSlot = lvlHireSlot;
    target.lvlProductivity = lvlProductivity;
    target.lvlResearch1 = lvlResearch1;
    target.lvlResearch2 = lvlResearch2;
}

void DeptData::Describe(engine::TypeBuilder<DeptData>& type)
{
    type.Field("id", &DeptData::id)
        .Field("lvlProfit", &DeptData::lvlProfit)
        .Field("lvlHireSlot", &DeptData::lvlHireSlot)
        .Field("lvlProductivity", &DeptData::lvlProductivity)
        .Field("lvlResearch1", &DeptData::lvlResearch1)
        .Field("lvlResearch2", &DeptData::lvlResearch2);
}

void ParkingLotData::Describe(engine::TypeBuilder<ParkingLotData>& type)
{
    type.Field("level", &ParkingLotData::level).Field("levelAdvertising", &ParkingLotData::levelAdvertising);
}

void LockerRoomData::Describe(engine::TypeBuilder<LockerRoomData>& type)
{
    type.Field("lvl", &LockerRoomData::lvl);
}

void CheckInData::Describe(engine::TypeBuilder<CheckInData>& type)
{
    type.Field("lvl", &CheckInData::lvl);
}

void DeptManagerInfo::Describe(engine::TypeBuilder<DeptManagerInfo>& type)
{
    // The shared records are reflected by value.
    type.Property<ParkingLotData>(
            "parkingLotData",
            [](const DeptManagerInfo& info) { return info.parkingLotData ? *info.parkingLotData : ParkingLotData(); },
            [](DeptManagerInfo& info, ParkingLotData value) {
                // Setting through reflection installs a new record, unlike ManagerFromJson, which
                // writes into the present one. Earlier holders of the pointer keep the old levels.
                info.parkingLotData = std::make_shared<ParkingLotData>(value);
            })
        .Property<std::vector<DeptData>>(
            "arrDeptData",
            [](const DeptManagerInfo& info) {
                std::vector<DeptData> list;
                for (const auto& dept : info.arrDeptData)
                {
                    // The list keeps one item for each department, a default one for null, so
                    // indexes stay the same.
                    list.push_back(dept ? *dept : DeptData());
                }
                return list;
            },
            [](DeptManagerInfo& info, std::vector<DeptData> list) {
                info.arrDeptData.clear();
                for (DeptData& dept : list)
                {
                    // Each department moves into a shared record of its own, so no two entries
                    // share state.
                    info.arrDeptData.push_back(std::make_shared<DeptData>(std::move(dept)));
                }
            })
        .Property<LockerRoomData>(
            "lockerRoomData",
            [](const DeptManagerInfo& info) { return info.lockerRoomData ? *info.lockerRoomData : LockerRoomData(); },
            [](DeptManagerInfo& info, LockerRoomData value) {
                info.lockerRoomData = std::make_shared<LockerRoomData>(value);
            })
        .Property<std::vector<CheckInData>>(
            "arrCheckInData",
            [](const DeptManagerInfo& info) {
                return info.arrCheckInData ? *info.arrCheckInData : std::vector<CheckInData>();
            },
            [](DeptManagerInfo& info, std::vector<CheckInData> list) {
                info.arrCheckInData = std::make_shared<std::vector<CheckInData>>(std::move(list));
            });
}

// --- UserInfo ---

double UserInfo::userDay()
{
    // Counts full 24-hour spans since the first call, not calendar dates: a player who starts at
    // 23:00 is still on day 0 at 22:00 the next evening.
    const int64_t now = engine::SystemClock::Get().LocalNow().ticks;
    if (ticksFirstOpenTimeStamp <= 0)
    {
        // The first call sets the starting point and therefore returns 0. ToJson saves the stamp,
        // so the count goes on after a restart.
        ticksFirstOpenTimeStamp = now;
    }
    // Whole-number division drops the unfinished day, so 36 hours give 1.
    const int64_t days = (now - ticksFirstOpenTimeStamp) / engine::DateTime::kTicksPerDay;
    // A clock set back to before the stamp would give a negative count, which is held at 0.
    return days > 0 ? static_cast<double>(days) : 0.0;
}

void UserInfo::ResetNewDay()
{
    // Never backwards: a device clock set back does not move the stamp.
    const int today = GlobalVA::GetTimeStampDays();
    // With 100 stored, a today of 101 is taken over, while 100 or 99 changes nothing, so repeated
    // calls on one day are harmless.
    if (today > signInDays)
    {
        signInDays = today;
    }
}

// The four levels other than profit start at 0. The id is set separately because the constructor
// takes levels alone.
std::shared_ptr<DeptData> UserInfo::MakeDept(const std::string& id, int lvlProfit)
{
    auto dept = std::make_shared<DeptData>(lvlProfit, 0, 0, 0, 0);
    dept->id = id;
    return dept;
}

// Sets the starting values on top of the member defaults; a field not named here keeps its
// default.
std::shared_ptr<UserInfo> UserInfo::NewPlayer(double now)
{
    auto info = std::make_shared<UserInfo>();
    info->SAVE_VERSION = 11;
    info->session = 1;
    info->enableSound = true;
    info->enableMusic = true;
    info->enableVibration = true;
    info->currentStudioStay = 1;
    info->currentBossUnlock = 1;
    info->currentBossUserTry = -1;
    for (int i = 1; i <= kDepartmentCount; ++i)
    {
        // Ids count from 1 while the list counts from 0, so "STORE03" sits at index 2. The first
        // department starts at profit level 0, the others at -1.
        info->deptManagerInfo.arrDeptData.push_back(MakeDept("STORE0" + std::to_string(i), i == 1 ? 0 : -1));
    }
    for (int i = 0; i < kCheckInCount; ++i)
    {
        // Same pattern as the departments: the first counter gets level 0 and the rest -1. The
        // default-built record must already hold a counter list for this to add to.
        info->deptManagerInfo.arrCheckInData->push_back(CheckInData{i == 0 ? 0 : -1});
    }
    info->diamond = 30;
    info->currency = 500.0;
    info->moneyFactor = 0.0f;
    info->appOutMoment = now;
    // Half of `now`, so for a positive `now` this moment lies in the past: 1000 gives 500.
    info->overMoneyX2Moment = now * 0.5;
    info->currentTutorialId = "INTRO";
    info->currentTutorialType = "A100";
    return info;
}

// Leaves the record unchanged and puts the keys in the order of these lines.
nlohmann::ordered_json UserInfo::ToJson() const
{
    OrderedJson json = OrderedJson::object();
    json["SAVE_VERSION"] = SAVE_VERSION;
    json["session"] = session;
    json["enableSound"] = enableSound;
    json["enableMusic"] = enableMusic;
    json["enableVibration"] = enableVibration;
    json["statusTutorial"] = statusTutorial;
    json["isShowedRatting"] = isShowedRatting;
    json["nFullAdsShow"] = nFullAdsShow;
    json["nVideoAdsShow"] = nVideoAdsShow;
    json["ticksFirstOpenTimeStamp"] = ticksFirstOpenTimeStamp;
    json["nVideoAdsInstantIncomeShow"] = nVideoAdsInstantIncomeShow;
    json["nVideoAdsDoubleMoneyShown"] = nVideoAdsDoubleMoneyShown;
    json["nVideoAdsBusShown"] = nVideoAdsBusShown;
    json["nVideoAdsTrainingShow"] = nVideoAdsTrainingShow;
    json["currentStudioStay"] = currentStudioStay;
    json["currentBossUnlock"] = currentBossUnlock;
    json["currentBossUserTry"] = currentBossUserTry;
    json["deptManagerInfo"] = ManagerToJson(deptManagerInfo);
    json["diamond"] = diamond;
    // A null list is written as an empty one, so after a reload the pointer is set and the list
    // has no items.
    json["lstMissionDone"] = lstMissionDone ? OrderedJson(*lstMissionDone) : OrderedJson::array();
    OrderedJson missions = OrderedJson::array();
    if (lstMissionCurrent)
    {
        for (const DsMission& mission : *lstMissionCurrent)
        {
            missions.push_back(MissionToJson(mission));
        }
    }
    json["lstMissionCurrent"] = std::move(missions);
    json["currency"] = DoubleValue(currency);
    OrderedJson amount = OrderedJson::object();
    amount["number"] = DoubleValue(money.number);
    // Stores the text member itself, not textValue(). An amount last set from a number may
    // therefore be saved with an empty text, which is built from the number when next read.
    amount["text"] = money.text;
    json["money"] = std::move(amount);
    // Goes through FloatValue because a float assigned directly would be widened and show extra
    // digits.
    json["moneyFactor"] = FloatValue(moneyFactor);
    json["signInDays"] = signInDays;
    json["isRated"] = isRated;
    json["isClaimRewardFb"] = isClaimRewardFb;
    json["isClaimRewardDiscord"] = isClaimRewardDiscord;
    json["timeRewardOfflineNotReceived"] = DoubleValue(timeRewardOfflineNotReceived);
    json["appOutMoment"] = DoubleValue(appOutMoment);
    json["overMoneyX2Moment"] = DoubleValue(overMoneyX2Moment);
    json["timeEnoughTriggerNextBoss"] = DoubleValue(timeEnoughTriggerNextBoss);
    json["currentTutorialId"] = currentTutorialId;
    json["currentTutorialType"] = currentTutorialType;
    json["checkFinishTutorial"] = checkFinishTutorial;
    json["isFinishTutBoxingRing"] = isFinishTutBoxingRing;
    return json;
}

// Reads over whatever the record holds, so the caller's starting state supplies the value of each
// absent key. Reading does not stop at a problem: after a false result the record can be a mix of
// old and loaded values.
bool UserInfo::FromJson(const nlohmann::json& json, std::string& error, std::vector<std::string>* outOfRange)
{
    error.clear();
    // This return comes before any field is touched and leaves `outOfRange` as it was.
    if (!json.is_object())
    {
        error = "expected an object of the player's fields";
        return false;
    }
    Problems problems;
    Reader read(json, "", problems);
    read.Number("SAVE_VERSION", SAVE_VERSION);
    read.Number("session", session);
    read.Bool("enableSound", enableSound);
    read.Bool("enableMusic", enableMusic);
    read.Bool("enableVibration", enableVibration);
    read.Number("statusTutorial", statusTutorial);
    read.Bool("isShowedRatting", isShowedRatting);
    read.Number("nFullAdsShow", nFullAdsShow);
    read.Number("nVideoAdsShow", nVideoAdsShow);
    read.Number("ticksFirstOpenTimeStamp", ticksFirstOpenTimeStamp);
    read.Number("nVideoAdsInstantIncomeShow", nVideoAdsInstantIncomeShow);
    read.Number("nVideoAdsDoubleMoneyShown", nVideoAdsDoubleMoneyShown);
    read.Number("nVideoAdsBusShown", nVideoAdsBusShown);
    read.Number("nVideoAdsTrainingShow", nVideoAdsTrainingShow);
    read.Number("currentStudioStay", currentStudioStay);
    read.Number("currentBossUnlock", currentBossUnlock);
    read.Number("currentBossUserTry", currentBossUserTry);
    if (const Json* manager = read.Object("deptManagerInfo"))
    {
        ManagerFromJson(*manager, deptManagerInfo, problems);
    }
    read.Number("diamond", diamond);
    if (const Json* done = read.Array("lstMissionDone"))
    {
        auto list = std::make_shared<std::vector<int>>();
        for (size_t i = 0; i < done->size(); ++i)
        {
            int id = 0;
            Json holder = Json::object();
            // Number looks values up by key, so each bare list element is wrapped in a one-key
            // object to get the same type and range checks. A text at index 2 is reported as
            // "lstMissionDone[2].id".
            holder["id"] = (*done)[i];
            Reader(holder, "lstMissionDone[" + std::to_string(i) + "]", problems).Number("id", id);
            // A rejected element still adds an entry, with id 0, so the list keeps the file's
            // length.
            list->push_back(id);
        }
        lstMissionDone = std::move(list);
    }
    if (const Json* current = read.Array("lstMissionCurrent"))
    {
        auto list = std::make_shared<std::vector<DsMission>>();
        for (size_t i = 0; i < current->size(); ++i)
        {
            std::string path = "lstMissionCurrent[" + std::to_string(i) + "]";
            DsMission mission;
            if ((*current)[i].is_object())
            {
                MissionFromJson((*current)[i], path, mission, problems);
            }
            else if (problems.error.empty())
            {
                problems.error = "field '" + path + "': expected an object";
            }
            // An entry that is not an object is added as a default mission, although it has
            // already made the load fail.
            list->push_back(std::move(mission));
        }
        lstMissionCurrent = std::move(list);
    }
    read.Number("currency", currency);
    if (const Json* amount = read.Object("money"))
    {
        Reader inner(*amount, "money", problems);
        // Both members are set directly. SetValue would clear the text or work out the number
        // anew, while this brings the pair back as it was saved.
        inner.Number("number", money.number);
        inner.Text("text", money.text);
    }
    read.Number("moneyFactor", moneyFactor);
    read.Number("signInDays", signInDays);
    read.Bool("isRated", isRated);
    read.Bool("isClaimRewardFb", isClaimRewardFb);
    read.Bool("isClaimRewardDiscord", isClaimRewardDiscord);
    read.Number("timeRewardOfflineNotReceived", timeRewardOfflineNotReceived);
    read.Number("appOutMoment", appOutMoment);
    read.Number("overMoneyX2Moment", overMoneyX2Moment);
    read.Number("timeEnoughTriggerNextBoss", timeEnoughTriggerNextBoss);
    read.Text("currentTutorialId", currentTutorialId);
    read.Text("currentTutorialType", currentTutorialType);
    read.Bool("checkFinishTutorial", checkFinishTutorial);
    read.Bool("isFinishTutBoxingRing", isFinishTutBoxingRing);
    error = problems.error;
    // The notes are handed over whether or not the load succeeded, so a true result can come with
    // fields that kept their earlier values. Callers that do not want them pass null.
    if (outOfRange)
    {
        *outOfRange = std::move(problems.notes);
    }
    return error.empty();
}

// The two mission lists are held by shared pointer, so they are exposed as properties that return
// copies, with null read as an empty list. Changing such a copy does not change the record until
// it is set back.
void UserInfo::Describe(engine::TypeBuilder<UserInfo>& type)
{
    type.Field("SAVE_VERSION", &UserInfo::SAVE_VERSION)
        .Field("session", &UserInfo::session)
        .Field("enableSound", &UserInfo::enableSound)
        .Field("enableMusic", &UserInfo::enableMusic)
        .Field("enableVibration", &UserInfo::enableVibration)
        .Field("statusTutorial", &UserInfo::statusTutorial)
        .Field("isShowedRatting", &UserInfo::isShowedRatting)
        .Field("nFullAdsShow", &UserInfo::nFullAdsShow)
        .Field("nVideoAdsShow", &UserInfo::nVideoAdsShow)
        .Field("ticksFirstOpenTimeStamp", &UserInfo::ticksFirstOpenTimeStamp)
        .Field("nVideoAdsInstantIncomeShow", &UserInfo::nVideoAdsInstantIncomeShow)
        .Field("nVideoAdsDoubleMoneyShown", &UserInfo::nVideoAdsDoubleMoneyShown)
        .Field("nVideoAdsBusShown", &UserInfo::nVideoAdsBusShown)
        .Field("nVideoAdsTrainingShow", &UserInfo::nVideoAdsTrainingShow)
        .Field("currentStudioStay", &UserInfo::currentStudioStay)
        .Field("currentBossUnlock", &UserInfo::currentBossUnlock)
        .Field("currentBossUserTry", &UserInfo::currentBossUserTry)
        .Field("deptManagerInfo", &UserInfo::deptManagerInfo)
        .Field("diamond", &UserInfo::diamond)
        .Property<std::vector<int>>(
            "lstMissionDone",
            [](const UserInfo& info) { return info.lstMissionDone ? *info.lstMissionDone : std::vector<int>(); },
            [](UserInfo& info, std::vector<int> list) {
                // Setting installs a new list object; holders of the previous pointer do not see
                // the change.
                info.lstMissionDone = std::make_shared<std::vector<int>>(std::move(list));
            })
        .Property<std::vector<DsMission>>(
            "lstMissionCurrent",
            [](const UserInfo& info) {
                return info.lstMissionCurrent ? *info.lstMissionCurrent : std::vector<DsMission>();
            },
            [](UserInfo& info, std::vector<DsMission> list) {
                info.lstMissionCurrent = std::make_shared<std::vector<DsMission>>(std::move(list));
            })
        .Field("currency", &UserInfo::currency)
        .Field("money", &UserInfo::money)
        .Field("moneyFactor", &UserInfo::moneyFactor)
        .Field("signInDays", &UserInfo::signInDays)
        .Field("isRated", &UserInfo::isRated)
        .Field("isClaimRewardFb", &UserInfo::isClaimRewardFb)
        .Field("isClaimRewardDiscord", &UserInfo::isClaimRewardDiscord)
        .Field("timeRewardOfflineNotReceived", &UserInfo::timeRewardOfflineNotReceived)
        .Field("appOutMoment", &UserInfo::appOutMoment)
        .Field("overMoneyX2Moment", &UserInfo::overMoneyX2Moment)
        .Field("timeEnoughTriggerNextBoss", &UserInfo::timeEnoughTriggerNextBoss)
        .Field("currentTutorialId", &UserInfo::currentTutorialId)
        .Field("currentTutorialType", &UserInfo::currentTutorialType)
        .Field("checkFinishTutorial", &UserInfo::checkFinishTutorial)
        .Field("isFinishTutBoxingRing", &UserInfo::isFinishTutBoxingRing);
}

} // namespace game
