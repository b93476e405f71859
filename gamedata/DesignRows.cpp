#include "DesignRows.h"

#include "Vexa_Static.h"
#include "framework/Zeqo.h"

namespace game
{

namespace
{

// A blank carried cell takes the slot's value; a filled one becomes the new value.
void CarryDown(std::string& cell, std::string& slot)
{
    if (cell.empty())
    {
        cell = slot;
    }
    else
    {
        slot = cell;
    }
}

} // namespace

std::string CheckInInfo::current_prefab_id;

bool CheckInInfo::FromTSV(std::string_view tsv, int st, int /*ed*/)
{
    double cost_1Cell = 0.0;
    double cost_2Cell = 0.0;
    double cost_3Cell = 0.0;
    double cost_4Cell = 0.0;
    double cost_5Cell = 0.0;
    double cost_6Cell = 0.0;
    double cost_7Cell = 0.0;
    double cost_8Cell = 0.0;
    double feeCell = 0.0;
    const bool read = Zeqo::TryParseTSV(
        tsv,
        st,
        &level,
        &cost_1Cell,
        &cost_2Cell,
        &cost_3Cell,
        &cost_4Cell,
        &cost_5Cell,
        &cost_6Cell,
        &cost_7Cell,
        &cost_8Cell,
        &customer_served,
        &feeCell,
        &prefab_id);
    cost_1 = Money();
    cost_1.SetValue(cost_1Cell);
    cost_2 = Money();
    cost_2.SetValue(cost_2Cell);
    cost_3 = Money();
    cost_3.SetValue(cost_3Cell);
    cost_4 = Money();
    cost_4.SetValue(cost_4Cell);
    cost_5 = Money();
    cost_5.SetValue(cost_5Cell);
    cost_6 = Money();
    cost_6.SetValue(cost_6Cell);
    cost_7 = Money();
    cost_7.SetValue(cost_7Cell);
    cost_8 = Money();
    cost_8.SetValue(cost_8Cell);
    fee = Money();
    fee.SetValue(feeCell);
    CarryDown(prefab_id, CheckInInfo::current_prefab_id);
    return read;
}

bool CheckInInfo::FromTSV(const std::string& tsv)
{
    return FromTSV(tsv, 0, static_cast<int>(tsv.size()));
}

std::string CheckInInfo::ToTSV() const
{
    return Zeqo::ToTSV(
        level,
        cost_1.textValue(),
        cost_2.textValue(),
        cost_3.textValue(),
        cost_4.textValue(),
        cost_5.textValue(),
        cost_6.textValue(),
        cost_7.textValue(),
        cost_8.textValue(),
        customer_served,
        fee.textValue(),
        prefab_id);
}

bool CheckInUnlockInfo::FromTSV(std::string_view tsv, int st, int /*ed*/)
{
    double costUnlockCell = 0.0;
    const bool read = Zeqo::TryParseTSV(tsv, st, &checkInIndex, &costUnlockCell);
    costUnlock = Money();
    costUnlock.SetValue(costUnlockCell);
    return read;
}

bool CheckInUnlockInfo::FromTSV(const std::string& tsv)
{
    return FromTSV(tsv, 0, static_cast<int>(tsv.size()));
}

std::string CheckInUnlockInfo::ToTSV() const
{
    return Zeqo::ToTSV(checkInIndex, costUnlock.textValue());
}

bool DeptInfo::FromTSV(std::string_view tsv, int st, int /*ed*/)
{
    double upgradeCostCell = 0.0;
    double price_hire_slotCell = 0.0;
    double productivityCell = 0.0;
    double incomePerCustomerCell = 0.0;
    const bool read = Zeqo::TryParseTSV(
        tsv,
        st,
        &ds_level,
        &sku_coefficient,
        &upgradeCostCell,
        &price_hire_slotCell,
        &productivityCell,
        &processing,
        &incomePerCustomerCell,
        &max_customer_waiting,
        &prefab_id,
        &name);
    upgradeCost = Money();
    upgradeCost.SetValue(upgradeCostCell);
    price_hire_slot = Money();
    price_hire_slot.SetValue(price_hire_slotCell);
    productivity = Money();
    productivity.SetValue(productivityCell);
    incomePerCustomer = Money();
    incomePerCustomer.SetValue(incomePerCustomerCell);
    CarryDown(sku_coefficient, Vexa_Static::current_sku_coeficient);
    CarryDown(prefab_id, Vexa_Static::current_prefab_id);
    CarryDown(name, Vexa_Static::current_name);
    return read;
}

bool DeptInfo::FromTSV(const std::string& tsv)
{
    return FromTSV(tsv, 0, static_cast<int>(tsv.size()));
}

std::string DeptInfo::ToTSV() const
{
    return Zeqo::ToTSV(
        ds_level,
        sku_coefficient,
        upgradeCost.textValue(),
        price_hire_slot.textValue(),
        productivity.textValue(),
        processing,
        incomePerCustomer.textValue(),
        max_customer_waiting,
        prefab_id,
        name);
}

bool DsSKU::FromTSV(std::string_view tsv, int st, int /*ed*/)
{
    const bool read =
        Zeqo::TryParseTSV(tsv, st, &index, &skuId, &name, &description, &levelUnlock, &coefficient, &poseId, &toolId);
    CarryDown(description, Vexa_Static::current_description);
    CarryDown(toolId, Vexa_Static::current_tool_id);
    return read;
}

bool DsSKU::FromTSV(const std::string& tsv)
{
    return FromTSV(tsv, 0, static_cast<int>(tsv.size()));
}

std::string DsSKU::ToTSV() const
{
    return Zeqo::ToTSV(index, skuId, name, description, levelUnlock, coefficient, poseId, toolId);
}

bool ResearchToolInfo::FromTSV(std::string_view tsv, int st, int /*ed*/)
{
    const bool read = Zeqo::TryParseTSV(tsv, st, &ds_level, &totalPercentBonus, &priceDiamond);
    return read;
}

bool ResearchToolInfo::FromTSV(const std::string& tsv)
{
    return FromTSV(tsv, 0, static_cast<int>(tsv.size()));
}

std::string ResearchToolInfo::ToTSV() const
{
    return Zeqo::ToTSV(ds_level, totalPercentBonus, priceDiamond);
}

bool DsCoach::FromTSV(std::string_view tsv, int st, int /*ed*/)
{
    const bool read = Zeqo::TryParseTSV(tsv, st, &id, &diamondUpgrade);
    return read;
}

bool DsCoach::FromTSV(const std::string& tsv)
{
    return FromTSV(tsv, 0, static_cast<int>(tsv.size()));
}

std::string DsCoach::ToTSV() const
{
    return Zeqo::ToTSV(id, diamondUpgrade);
}

bool DeptInformation::FromTSV(std::string_view tsv, int st, int /*ed*/)
{
    const bool read = Zeqo::TryParseTSV(tsv, st, &id, &title, &description);
    return read;
}

bool DeptInformation::FromTSV(const std::string& tsv)
{
    return FromTSV(tsv, 0, static_cast<int>(tsv.size()));
}

std::string DeptInformation::ToTSV() const
{
    return Zeqo::ToTSV(id, title, description);
}

bool StoreUnlockInfo::FromTSV(std::string_view tsv, int st, int /*ed*/)
{
    double moneyCell = 0.0;
    const bool read = Zeqo::TryParseTSV(tsv, st, &name, &id, &moneyCell);
    money = Money();
    money.SetValue(moneyCell);
    return read;
}

bool StoreUnlockInfo::FromTSV(const std::string& tsv)
{
    return FromTSV(tsv, 0, static_cast<int>(tsv.size()));
}

std::string StoreUnlockInfo::ToTSV() const
{
    return Zeqo::ToTSV(name, id, money.textValue());
}

bool LockerRoomInfo::FromTSV(std::string_view tsv, int st, int /*ed*/)
{
    std::string upgradeCostCell;
    const bool read = Zeqo::TryParseTSV(tsv, st, &level, &upgradeCostCell, &lockerAmount);
    upgradeCost = Money();
    upgradeCost.SetValue(upgradeCostCell);
    return read;
}

bool LockerRoomInfo::FromTSV(const std::string& tsv)
{
    return FromTSV(tsv, 0, static_cast<int>(tsv.size()));
}

std::string LockerRoomInfo::ToTSV() const
{
    return Zeqo::ToTSV(level, upgradeCost.textValue(), lockerAmount);
}

bool ParkingLotInfo::FromTSV(std::string_view tsv, int st, int /*ed*/)
{
    double parking_costCell = 0.0;
    double advertising_costCell = 0.0;
    const bool read = Zeqo::TryParseTSV(
        tsv, st, &level, &parking_costCell, &advertising_costCell, &parking_space, &cars_entry_per_min);
    parking_cost = Money();
    parking_cost.SetValue(parking_costCell);
    advertising_cost = Money();
    advertising_cost.SetValue(advertising_costCell);
    return read;
}

bool ParkingLotInfo::FromTSV(const std::string& tsv)
{
    return FromTSV(tsv, 0, static_cast<int>(tsv.size()));
}

std::string ParkingLotInfo::ToTSV() const
{
    return Zeqo::ToTSV(
        level, parking_cost.textValue(), advertising_cost.textValue(), parking_space, cars_entry_per_min);
}

bool StudioInformation::FromTSV(std::string_view tsv, int st, int /*ed*/)
{
    double moneyCell = 0.0;
    const bool read = Zeqo::TryParseTSV(tsv, st, &id, &title, &description, &moneyCell, &earningMultiplier);
    money = Money();
    money.SetValue(moneyCell);
    return read;
}

bool StudioInformation::FromTSV(const std::string& tsv)
{
    return FromTSV(tsv, 0, static_cast<int>(tsv.size()));
}

std::string StudioInformation::ToTSV() const
{
    return Zeqo::ToTSV(id, title, description, money.textValue(), earningMultiplier);
}

bool TutorialInfo::FromTSV(std::string_view tsv, int st, int /*ed*/)
{
    const bool read = Zeqo::TryParseTSV(tsv, st, &id, &type, &message, &emojiId);
    return read;
}

bool TutorialInfo::FromTSV(const std::string& tsv)
{
    return FromTSV(tsv, 0, static_cast<int>(tsv.size()));
}

std::string TutorialInfo::ToTSV() const
{
    return Zeqo::ToTSV(id, type, message, emojiId);
}

bool DsShopMoneyPrinter::FromTSV(std::string_view tsv, int st, int /*ed*/)
{
    const bool read = Zeqo::TryParseTSV(tsv, st, &id, &diamondPriceMoneyPack, &numberHours);
    return read;
}

bool DsShopMoneyPrinter::FromTSV(const std::string& tsv)
{
    return FromTSV(tsv, 0, static_cast<int>(tsv.size()));
}

std::string DsShopMoneyPrinter::ToTSV() const
{
    return Zeqo::ToTSV(id, diamondPriceMoneyPack, numberHours);
}

bool DsMainCharHpAndPower::FromTSV(std::string_view tsv, int st, int /*ed*/)
{
    const bool read = Zeqo::TryParseTSV(tsv, st, &levelOpenBattle, &hp, &powerJab, &powerCrossPunch, &powerHook);
    return read;
}

bool DsMainCharHpAndPower::FromTSV(const std::string& tsv)
{
    return FromTSV(tsv, 0, static_cast<int>(tsv.size()));
}

std::string DsMainCharHpAndPower::ToTSV() const
{
    return Zeqo::ToTSV(levelOpenBattle, hp, powerJab, powerCrossPunch, powerHook);
}

bool DsBossHpAndPower::FromTSV(std::string_view tsv, int st, int /*ed*/)
{
    double rewardMoneyCell = 0.0;
    const bool read =
        Zeqo::TryParseTSV(tsv, st, &bossId, &hp, &powerJab, &powerCrossPunch, &powerHook, &rewardMoneyCell);
    rewardMoney = Money();
    rewardMoney.SetValue(rewardMoneyCell);
    return read;
}

bool DsBossHpAndPower::FromTSV(const std::string& tsv)
{
    return FromTSV(tsv, 0, static_cast<int>(tsv.size()));
}

std::string DsBossHpAndPower::ToTSV() const
{
    return Zeqo::ToTSV(bossId, hp, powerJab, powerCrossPunch, powerHook, rewardMoney.textValue());
}

bool DsMisc::FromTSV(std::string_view tsv, int st, int /*ed*/)
{
    const bool read = Zeqo::TryParseTSV(tsv, st, &key, &value);
    return read;
}

bool DsMisc::FromTSV(const std::string& tsv)
{
    return FromTSV(tsv, 0, static_cast<int>(tsv.size()));
}

std::string DsMisc::ToTSV() const
{
    return Zeqo::ToTSV(key, value);
}

bool DsOfflineNotify::FromTSV(std::string_view tsv, int st, int /*ed*/)
{
    const bool read = Zeqo::TryParseTSV(tsv, st, &key, &value);
    return read;
}

bool DsOfflineNotify::FromTSV(const std::string& tsv)
{
    return FromTSV(tsv, 0, static_cast<int>(tsv.size()));
}

std::string DsOfflineNotify::ToTSV() const
{
    return Zeqo::ToTSV(key, value);
}
} // namespace game
