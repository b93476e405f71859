/*
 * Fills the locker room's figures from the player's level and the design tables. OnLoad sets the
 * row size and the top level, then RefreshData brings level, locker count and price up to date.
 * RefreshData leaves the top level alone, so a changed studio configuration shows there only after
 * another OnLoad.
 */
#include "LockerRoomUIInfo.h"

#include "DesignParse.h"
#include "GlobalVA.h"
#include "InfoStudioAsset.h"
#include "UserInfo.h"
#include "framework/ApiSystem.h"

namespace game
{

void LockerRoomUIInfo::RefreshInfo()
{
    level = ApiSystem::Execute<int>(UserInfo::CMD_LockerRoomGetLevel);
    maxLockers = DesignParse::LockerRoomGetAmount(level);
    // Null means there is no next price; cost is then emptied, so the price of an earlier level
    // cannot linger.
    const Money* next = DesignParse::LockerRoomGetUpgradeCost(level);
    cost = next ? std::optional<Money>(*next) : std::nullopt;
}

void LockerRoomUIInfo::Describe(engine::TypeBuilder<LockerRoomUIInfo>& type)
{
    type.Field("level", &LockerRoomUIInfo::level);
    type.Field("maxLockers", &LockerRoomUIInfo::maxLockers);
    type.Field("onceRowMaxLockers", &LockerRoomUIInfo::onceRowMaxLockers);
    type.Field("totalCustomerUsing", &LockerRoomUIInfo::totalCustomerUsing);
    type.Field("totalSlotRemain", &LockerRoomUIInfo::totalSlotRemain);
    type.Field("customerWaiting", &LockerRoomUIInfo::customerWaiting);
    type.Field("indexMaxUpgrade", &LockerRoomUIInfo::indexMaxUpgrade);
}

void LockerRoomUIInfoAsset::OnLoad()
{
    LockerRoomUIInfo& info = *this->_value;
    info.onceRowMaxLockers = LockerRoomUIInfo::kOnceRowMaxLockers;
    const InfoStudioAsset* studio = GlobalVA::isInited() ? GlobalVA::infoStudioAsset() : nullptr;
    const StudioConfigAsset* config = studio ? studio->currentStudioConfig.Get() : nullptr;
    // A limit of 10 gives 9. A limit of 0, or no configuration, gives -1, which selects the
    // table's row count below.
    info.indexMaxUpgrade = (config ? config->lockerRoom_levelMaxUpgrade : 0) - 1;
    if (info.indexMaxUpgrade == -1)
    {
        auto rows = GlobalVA::isInited() ? GlobalVA::dsLockerRoom() : nullptr;
        info.indexMaxUpgrade = rows ? static_cast<int>(rows->size()) : 0;
    }
    RefreshData();
}

void LockerRoomUIInfoAsset::RefreshData()
{
    this->_value->RefreshInfo();
}

} // namespace game
