#pragma once

#include "Money.h"
#include "engine/core/TypeRegistry.h"
#include "framework/ISupportTSV.h"
#include "framework/ISupportTSV2.h"

#include <string>
#include <string_view>

namespace game
{

// The row classes of the design tables. Each reads its cells in column order (the order of its fields)
// with the table cell rules: an empty or unreadable number cell reads -1, so an empty money cell holds
// -1 ("no such level"). The locker-room cost is the exception: it is read as text, so an empty cell
// leaves 0. The tables' formats are in docs/assets.md.

/// The check-in counter levels; row L is a counter at level L.
struct CheckInInfo : public ISupportTSV2, public ISupportTSV
{
    int level = 0;
    Money cost_1;
    Money cost_2;
    Money cost_3;
    Money cost_4;
    Money cost_5;
    Money cost_6;
    Money cost_7;
    Money cost_8;
    float customer_served = 0.0f;
    Money fee;
    std::string prefab_id;

    /// The carried value of `prefab_id`, shared by every check-in table import.
    static std::string current_prefab_id;

    bool FromTSV(std::string_view tsv, int st, int ed) override;
    bool FromTSV(const std::string& tsv) override;
    std::string ToTSV() const override;

    static void Describe(engine::TypeBuilder<CheckInInfo>& type);
};

/// Unlock prices of further counters; the row position is the counter index.
struct CheckInUnlockInfo : public ISupportTSV2, public ISupportTSV
{
    int checkInIndex = 0;
    Money costUnlock;

    bool FromTSV(std::string_view tsv, int st, int ed) override;
    bool FromTSV(const std::string& tsv) override;
    std::string ToTSV() const override;

    static void Describe(engine::TypeBuilder<CheckInUnlockInfo>& type);
};

/// One department's levels: row L is profit level L, hired-slot level L and productivity level L.
struct DeptInfo : public ISupportTSV2, public ISupportTSV
{
    int ds_level = 0;
    std::string sku_coefficient;
    Money upgradeCost;
    Money price_hire_slot;
    Money productivity;
    float processing = 0.0f;
    Money incomePerCustomer;
    int max_customer_waiting = 0;
    std::string prefab_id;
    std::string name;

    bool FromTSV(std::string_view tsv, int st, int ed) override;
    bool FromTSV(const std::string& tsv) override;
    std::string ToTSV() const override;

    static void Describe(engine::TypeBuilder<DeptInfo>& type);
};

/// The products a department unlocks as its profit level grows, in unlock order.
struct DsSKU : public ISupportTSV2, public ISupportTSV
{
    int index = 0;
    std::string skuId;
    std::string name;
    std::string description;
    int levelUnlock = 0;
    int coefficient = 0;
    std::string poseId;
    std::string toolId;

    bool FromTSV(std::string_view tsv, int st, int ed) override;
    bool FromTSV(const std::string& tsv) override;
    std::string ToTSV() const override;

    static void Describe(engine::TypeBuilder<DsSKU>& type);
};

/// Research (profit bonus) levels of a department; row L is research level L.
struct ResearchToolInfo : public ISupportTSV2, public ISupportTSV
{
    int ds_level = 0;
    int totalPercentBonus = 0;
    int priceDiamond = 0;

    bool FromTSV(std::string_view tsv, int st, int ed) override;
    bool FromTSV(const std::string& tsv) override;
    std::string ToTSV() const override;

    static void Describe(engine::TypeBuilder<ResearchToolInfo>& type);
};

/// The coach's diamond price per department.
struct DsCoach : public ISupportTSV2, public ISupportTSV
{
    std::string id;
    int diamondUpgrade = 0;

    bool FromTSV(std::string_view tsv, int st, int ed) override;
    bool FromTSV(const std::string& tsv) override;
    std::string ToTSV() const override;

    static void Describe(engine::TypeBuilder<DsCoach>& type);
};

/// Texts of the facility panels.
struct DeptInformation : public ISupportTSV2, public ISupportTSV
{
    std::string id;
    std::string title;
    std::string description;

    bool FromTSV(std::string_view tsv, int st, int ed) override;
    bool FromTSV(const std::string& tsv) override;
    std::string ToTSV() const override;

    static void Describe(engine::TypeBuilder<DeptInformation>& type);
};

/// Department unlock prices.
struct StoreUnlockInfo : public ISupportTSV2, public ISupportTSV
{
    std::string name;
    std::string id;
    Money money;

    bool FromTSV(std::string_view tsv, int st, int ed) override;
    bool FromTSV(const std::string& tsv) override;
    std::string ToTSV() const override;

    static void Describe(engine::TypeBuilder<StoreUnlockInfo>& type);
};

/// Locker-room levels; row L is level L.
struct LockerRoomInfo : public ISupportTSV2, public ISupportTSV
{
    int level = 0;
    Money upgradeCost;
    int lockerAmount = 0;

    bool FromTSV(std::string_view tsv, int st, int ed) override;
    bool FromTSV(const std::string& tsv) override;
    std::string ToTSV() const override;

    static void Describe(engine::TypeBuilder<LockerRoomInfo>& type);
};

/// Parking levels: capacity level L and advertising level L share row L.
struct ParkingLotInfo : public ISupportTSV2, public ISupportTSV
{
    int level = 0;
    Money parking_cost;
    Money advertising_cost;
    int parking_space = 0;
    float cars_entry_per_min = 0.0f;

    bool FromTSV(std::string_view tsv, int st, int ed) override;
    bool FromTSV(const std::string& tsv) override;
    std::string ToTSV() const override;

    static void Describe(engine::TypeBuilder<ParkingLotInfo>& type);
};

/// The studios in order; the row after a studio's row is the next studio.
struct StudioInformation : public ISupportTSV2, public ISupportTSV
{
    std::string id;
    std::string title;
    std::string description;
    Money money;
    int earningMultiplier = 0;

    bool FromTSV(std::string_view tsv, int st, int ed) override;
    bool FromTSV(const std::string& tsv) override;
    std::string ToTSV() const override;

    static void Describe(engine::TypeBuilder<StudioInformation>& type);
};

/// The tutorial steps in order.
struct TutorialInfo : public ISupportTSV2, public ISupportTSV
{
    std::string id;
    std::string type;
    std::string message;
    int emojiId = 0;

    /// A type that starts with 'M' is a message step.
    bool IsMessage() const { return !type.empty() && type[0] == 'M'; }

    bool FromTSV(std::string_view tsv, int st, int ed) override;
    bool FromTSV(const std::string& tsv) override;
    std::string ToTSV() const override;

    static void Describe(engine::TypeBuilder<TutorialInfo>& type);
};

/// The shop's money-printer packs.
struct DsShopMoneyPrinter : public ISupportTSV2, public ISupportTSV
{
    std::string id;
    int diamondPriceMoneyPack = 0;
    float numberHours = 0.0f;

    bool FromTSV(std::string_view tsv, int st, int ed) override;
    bool FromTSV(const std::string& tsv) override;
    std::string ToTSV() const override;

    static void Describe(engine::TypeBuilder<DsShopMoneyPrinter>& type);
};

/// The main character's strength by stage; the row position is the stage.
struct DsMainCharHpAndPower : public ISupportTSV2, public ISupportTSV
{
    int levelOpenBattle = 0;
    float hp = 0.0f;
    float powerJab = 0.0f;
    float powerCrossPunch = 0.0f;
    float powerHook = 0.0f;

    bool FromTSV(std::string_view tsv, int st, int ed) override;
    bool FromTSV(const std::string& tsv) override;
    std::string ToTSV() const override;

    static void Describe(engine::TypeBuilder<DsMainCharHpAndPower>& type);
};

/// The bosses in ascending id order.
struct DsBossHpAndPower : public ISupportTSV2, public ISupportTSV
{
    int bossId = 0;
    float hp = 0.0f;
    float powerJab = 0.0f;
    float powerCrossPunch = 0.0f;
    float powerHook = 0.0f;
    Money rewardMoney;

    bool FromTSV(std::string_view tsv, int st, int ed) override;
    bool FromTSV(const std::string& tsv) override;
    std::string ToTSV() const override;

    static void Describe(engine::TypeBuilder<DsBossHpAndPower>& type);
};

/// A named tuning value.
struct DsMisc : public ISupportTSV2, public ISupportTSV
{
    std::string key;
    std::string value;

    bool FromTSV(std::string_view tsv, int st, int ed) override;
    bool FromTSV(const std::string& tsv) override;
    std::string ToTSV() const override;

    static void Describe(engine::TypeBuilder<DsMisc>& type);
};

/// A comeback-notification setting.
struct DsOfflineNotify : public ISupportTSV2, public ISupportTSV
{
    std::string key;
    std::string value;

    bool FromTSV(std::string_view tsv, int st, int ed) override;
    bool FromTSV(const std::string& tsv) override;
    std::string ToTSV() const override;

    static void Describe(engine::TypeBuilder<DsOfflineNotify>& type);
};

} // namespace game
