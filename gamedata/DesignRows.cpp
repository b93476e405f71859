/*
 * Converts design-table rows between three forms: a tab-separated line, the row struct and a JSON
 * description. Each row type has a FromTSV that fills its fields by column position, a ToTSV that
 * writes the same columns in the same order, and a Describe that binds text keys to members. Price
 * columns are first read into local variables and then turned into Money. Check-in, department and
 * product rows also fill some blank cells from the rows parsed before them through static slots,
 * so such tables must be parsed one at a time and from top to bottom.
 */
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
    // With one slot, the cells "a", "", "", "b", "" read in that order become "a", "a", "a", "b",
    // "b". The slot outlives the row and the table, so a blank cell in a table's first row takes
    // whatever the slot holds at that moment.
    if (cell.empty())
    {
        cell = slot;
    }
    else
    {
        // Without this update, later blank cells would repeat an older value instead of the
        // nearest filled one above them.
        slot = cell;
    }
}

} // namespace

// Check-in rows keep their own slot, apart from the Vexa_Static::current_prefab_id that department
// rows use, so parsing one kind of table does not change the model id carried in the other.
std::string CheckInInfo::current_prefab_id;

// Parses one check-in row. The text and plain number columns go straight into the fields, while
// the prices and the fee pass through local doubles, because the row stores them as Money. The row
// is modified even when the result is false, so a caller must check the result before relying on
// the fields.
bool CheckInInfo::FromTSV(std::string_view tsv, int st, int /*ed*/)
{
    // Starting at 0 gives SetValue a defined number below even if the parse ends before it has
    // filled every cell.
    double cost_1Cell = 0.0;
    double cost_2Cell = 0.0;
    double cost_3Cell = 0.0;
    double cost_4Cell = 0.0;
    double cost_5Cell = 0.0;
    double cost_6Cell = 0.0;
    double cost_7Cell = 0.0;
    double cost_8Cell = 0.0;
    double feeCell = 0.0;
    // Columns are matched by position, not by a heading, so the order of these pointers is the
    // column order of the table. Adding or moving a column means changing this list and ToTSV
    // together.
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
    // Each amount starts from a fresh Money, so nothing of an earlier value remains when the same
    // row object is parsed again.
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
    // Counter slots are offset by one from the cost columns: in DesignParse slot 5 pays cost_6,
    // slot 1 pays cost_2, and a counter outside 1..5 pays cost_1.
    cost_6.SetValue(cost_6Cell);
    cost_7 = Money();
    cost_7.SetValue(cost_7Cell);
    cost_8 = Money();
    cost_8.SetValue(cost_8Cell);
    fee = Money();
    fee.SetValue(feeCell);
    // Must come after the parse, since it tests the cell that was just read. It runs whatever the
    // parse returned, so a failed row that has a model id still changes what the next rows
    // inherit.
    CarryDown(prefab_id, CheckInInfo::current_prefab_id);
    return read;
}

// Parses a whole string as one row by handing the range from 0 to its size to the other overload,
// which holds the column list. The three arguments select that overload, and the string is viewed
// in place during the call.
bool CheckInInfo::FromTSV(const std::string& tsv)
{
    return FromTSV(tsv, 0, static_cast<int>(tsv.size()));
}

// Writes the columns in the order FromTSV reads them. Amounts go out through textValue(). A model
// id that was inherited is written in full, so the output no longer shows which cells were blank,
// yet it parses back to the same ids.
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
    // The index goes directly into the row, while the price needs the detour through a double
    // before it becomes Money.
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

// Parses one department level. Four columns become Money, and three text columns may be left blank
// to mean "same as the level above". After the carry each row holds its own texts, so a lookup by
// level needs no search back through earlier rows.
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
    // The three slots work independently: a row that fills only its name starts a new name for the
    // levels below it, while the coefficient text and the model id go on from earlier rows. The
    // slots live in Vexa_Static and are shared by every department table, so interleaving the rows
    // of two tables would mix their texts.
    CarryDown(sku_coefficient, Vexa_Static::current_sku_coeficient);
    CarryDown(prefab_id, Vexa_Static::current_prefab_id);
    CarryDown(name, Vexa_Static::current_name);
    return read;
}

bool DeptInfo::FromTSV(const std::string& tsv)
{
    return FromTSV(tsv, 0, static_cast<int>(tsv.size()));
}

// The carried texts are written out on each row, and parsing that output fills the slots again
// from the first row on.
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
    // Only the description and the tool id are inherited. A blank name, skuId or poseId stays as
    // the parser left it, so those cells have to be filled on each product row that needs them.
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
    // No column here is Money or carried, so the parser writes directly into the fields and its
    // result is the whole outcome.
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
    // A blank title or description is not taken from the row above, unlike the name column of the
    // department level rows.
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
    // The name column comes before the id here, whereas department information and studio rows
    // begin with the id. Swapping the two pointers would put names where ids are expected.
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
    // This price is read as text and given to SetValue as text, unlike the other price columns,
    // which go through a double. Changing the type of this variable would change which conversion
    // the amount goes through.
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
    // One row holds two prices, for parking and for advertising. DesignParse takes a separate
    // level for each, so the two prices used at a given time may come from different rows.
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
    // The price sits between the description and the multiplier, so its local variable must keep
    // that place in the list.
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
    // A blank id is not filled from the row above. Since DesignParse compares ids and types
    // exactly, and groups message rows that follow each other with the same id, each row of such a
    // group must repeat its id.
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
    // DesignParse looks packs up by ids such as "MONEY_PACK_1", so the id cell has to match the
    // constant's text.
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
    // The powers follow the order jab, cross punch, hook, as in the boss rows. The first column
    // differs: a battle level here, a boss id there.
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
    // The reward is the last column and the only one converted to Money; hit points and powers are
    // stored as parsed.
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
    // Key and value rows have the same two-column shape as the offline notification rows, but stay
    // a separate type with their own parser and field table.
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

// --- Field tables (JSON forms of the rows) ---

void CheckInInfo::Describe(engine::TypeBuilder<CheckInInfo>& type)
{
    // The quoted names are the keys of the JSON form, so renaming one changes which data it
    // matches, even if the member keeps its name. Position matters only for the tab-separated
    // form. The static carry slot is not registered, because it is parsing state and not part of a
    // row.
    type.Field("level", &CheckInInfo::level);
    type.Field("cost_1", &CheckInInfo::cost_1);
    type.Field("cost_2", &CheckInInfo::cost_2);
    type.Field("cost_3", &CheckInInfo::cost_3);
    type.Field("cost_4", &CheckInInfo::cost_4);
    type.Field("cost_5", &CheckInInfo::cost_5);
    type.Field("cost_6", &CheckInInfo::cost_6);
    type.Field("cost_7", &CheckInInfo::cost_7);
    type.Field("cost_8", &CheckInInfo::cost_8);
    type.Field("customer_served", &CheckInInfo::customer_served);
    type.Field("fee", &CheckInInfo::fee);
    type.Field("prefab_id", &CheckInInfo::prefab_id);
}

void CheckInUnlockInfo::Describe(engine::TypeBuilder<CheckInUnlockInfo>& type)
{
    type.Field("checkInIndex", &CheckInUnlockInfo::checkInIndex);
    type.Field("costUnlock", &CheckInUnlockInfo::costUnlock);
}

void DeptInfo::Describe(engine::TypeBuilder<DeptInfo>& type)
{
    type.Field("ds_level", &DeptInfo::ds_level);
    type.Field("sku_coefficient", &DeptInfo::sku_coefficient);
    // Amounts are registered as Money members, so their JSON form follows Money's own description
    // and not the textValue() used for tab-separated output.
    type.Field("upgradeCost", &DeptInfo::upgradeCost);
    type.Field("price_hire_slot", &DeptInfo::price_hire_slot);
    type.Field("productivity", &DeptInfo::productivity);
    type.Field("processing", &DeptInfo::processing);
    type.Field("incomePerCustomer", &DeptInfo::incomePerCustomer);
    type.Field("max_customer_waiting", &DeptInfo::max_customer_waiting);
    type.Field("prefab_id", &DeptInfo::prefab_id);
    type.Field("name", &DeptInfo::name);
}

void DsSKU::Describe(engine::TypeBuilder<DsSKU>& type)
{
    type.Field("index", &DsSKU::index);
    type.Field("skuId", &DsSKU::skuId);
    type.Field("name", &DsSKU::name);
    // Inheriting blank descriptions and tool ids is done in FromTSV alone; this table only binds
    // keys to members.
    type.Field("description", &DsSKU::description);
    type.Field("levelUnlock", &DsSKU::levelUnlock);
    type.Field("coefficient", &DsSKU::coefficient);
    type.Field("poseId", &DsSKU::poseId);
    type.Field("toolId", &DsSKU::toolId);
}

void ResearchToolInfo::Describe(engine::TypeBuilder<ResearchToolInfo>& type)
{
    type.Field("ds_level", &ResearchToolInfo::ds_level);
    type.Field("totalPercentBonus", &ResearchToolInfo::totalPercentBonus);
    type.Field("priceDiamond", &ResearchToolInfo::priceDiamond);
}

void DsCoach::Describe(engine::TypeBuilder<DsCoach>& type)
{
    type.Field("id", &DsCoach::id);
    type.Field("diamondUpgrade", &DsCoach::diamondUpgrade);
}

void DeptInformation::Describe(engine::TypeBuilder<DeptInformation>& type)
{
    type.Field("id", &DeptInformation::id);
    type.Field("title", &DeptInformation::title);
    type.Field("description", &DeptInformation::description);
}

void StoreUnlockInfo::Describe(engine::TypeBuilder<StoreUnlockInfo>& type)
{
    // A key names its member directly, so the unusual name-before-id column order has no effect on
    // this form.
    type.Field("name", &StoreUnlockInfo::name);
    type.Field("id", &StoreUnlockInfo::id);
    type.Field("money", &StoreUnlockInfo::money);
}

void LockerRoomInfo::Describe(engine::TypeBuilder<LockerRoomInfo>& type)
{
    type.Field("level", &LockerRoomInfo::level);
    type.Field("upgradeCost", &LockerRoomInfo::upgradeCost);
    type.Field("lockerAmount", &LockerRoomInfo::lockerAmount);
}

void ParkingLotInfo::Describe(engine::TypeBuilder<ParkingLotInfo>& type)
{
    type.Field("level", &ParkingLotInfo::level);
    type.Field("parking_cost", &ParkingLotInfo::parking_cost);
    type.Field("advertising_cost", &ParkingLotInfo::advertising_cost);
    type.Field("parking_space", &ParkingLotInfo::parking_space);
    type.Field("cars_entry_per_min", &ParkingLotInfo::cars_entry_per_min);
}

void StudioInformation::Describe(engine::TypeBuilder<StudioInformation>& type)
{
    type.Field("id", &StudioInformation::id);
    type.Field("title", &StudioInformation::title);
    type.Field("description", &StudioInformation::description);
    type.Field("money", &StudioInformation::money);
    type.Field("earningMultiplier", &StudioInformation::earningMultiplier);
}

void TutorialInfo::Describe(engine::TypeBuilder<TutorialInfo>& type)
{
    type.Field("id", &TutorialInfo::id);
    type.Field("type", &TutorialInfo::type);
    type.Field("message", &TutorialInfo::message);
    type.Field("emojiId", &TutorialInfo::emojiId);
}

void DsShopMoneyPrinter::Describe(engine::TypeBuilder<DsShopMoneyPrinter>& type)
{
    type.Field("id", &DsShopMoneyPrinter::id);
    type.Field("diamondPriceMoneyPack", &DsShopMoneyPrinter::diamondPriceMoneyPack);
    type.Field("numberHours", &DsShopMoneyPrinter::numberHours);
}

void DsMainCharHpAndPower::Describe(engine::TypeBuilder<DsMainCharHpAndPower>& type)
{
    type.Field("levelOpenBattle", &DsMainCharHpAndPower::levelOpenBattle);
    type.Field("hp", &DsMainCharHpAndPower::hp);
    type.Field("powerJab", &DsMainCharHpAndPower::powerJab);
    type.Field("powerCrossPunch", &DsMainCharHpAndPower::powerCrossPunch);
    type.Field("powerHook", &DsMainCharHpAndPower::powerHook);
}

void DsBossHpAndPower::Describe(engine::TypeBuilder<DsBossHpAndPower>& type)
{
    type.Field("bossId", &DsBossHpAndPower::bossId);
    type.Field("hp", &DsBossHpAndPower::hp);
    type.Field("powerJab", &DsBossHpAndPower::powerJab);
    type.Field("powerCrossPunch", &DsBossHpAndPower::powerCrossPunch);
    type.Field("powerHook", &DsBossHpAndPower::powerHook);
    type.Field("rewardMoney", &DsBossHpAndPower::rewardMoney);
}

void DsMisc::Describe(engine::TypeBuilder<DsMisc>& type)
{
    type.Field("key", &DsMisc::key);
    type.Field("value", &DsMisc::value);
}

void DsOfflineNotify::Describe(engine::TypeBuilder<DsOfflineNotify>& type)
{
    type.Field("key", &DsOfflineNotify::key);
    type.Field("value", &DsOfflineNotify::value);
}

} // namespace game
