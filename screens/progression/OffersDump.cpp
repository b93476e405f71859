/*
 * Gathers the state of the offer screens into one JSON object and stores it under "offers". The
 * screens are reached through the controller's component references and cast to their own types. A
 * missing screen leaves its keys out, while the bus total and the income factor are written
 * whenever the controller exists.
 */
#include "OffersDump.h"

#include "ViewExtraBus.h"
#include "ViewOfflineReward.h"
#include "ViewRewardMoney.h"
#include "ViewVipCar.h"
#include "framework/ApiSystem.h"
#include "gamedata/UserInfo.h"
#include "gym/Vexa_Controller.h"
#include "screens/main/ViewMain.h"

namespace game
{
namespace
{

template <class T>
T* Screen(const engine::Ref<engine::Component>& field)
{
    // A dynamic_cast of null gives null, so an empty reference and a component of another type
    // look the same to the caller, which needs a single check.
    return dynamic_cast<T*>(field.Get());
}

} // namespace

void OffersDump::Write(nlohmann::json& dump)
{
    const Vexa_Controller* root = Vexa_Controller::instance();
    if (root == nullptr)
    {
        // The dump then has no "offers" key at all, which differs from an empty object.
        return;
    }
    nlohmann::json offers = nlohmann::json::object();
    if (const auto* offline = Screen<ViewOfflineReward>(root->viewOfflineReward))
    {
        offers["offlineMinutes"] = offline->TimeOfflineCurrent();
        offers["offlineReward"] = offline->MoneyReward();
    }
    if (const auto* vip = Screen<ViewVipCar>(root->viewVipCar))
    {
        offers["vipStep"] = vip->CurrentLevelReward();
    }
    // The total adds two separate counters: 2 from the main screen and 3 from the bus screen give
    // 5, and a missing screen adds nothing.
    int buses = 0;
    if (const auto* main = Screen<ViewMain>(root->viewMain))
    {
        offers["expressActive"] = main->offers.m_isActiveExpressAllContent;
        offers["expressEndsIn"] = main->offers.ExpressSecondsLeft();
        offers["expressButtonShown"] = main->offers.expressAllSlot.shown;
        offers["busButtonShown"] = main->offers.extraBusSlot.shown;
        offers["doubleProfitText"] = main->offers._stateBtn == MainScreenOffers::DoubleProfitBtnState::Unlimited
                                         ? MainScreenOffers::kUnlimited
                                         : "";
        buses += main->offers.busesSent;
    }
    if (const auto* bus = Screen<ViewExtraBus>(root->viewExtraBus))
    {
        buses += bus->BusesSent();
    }
    offers["busesSent"] = buses;
    offers["moneyFactor"] = ApiSystem::Execute<float>(UserInfo::CMD_GetFactorRewardMoney);
    if (const auto* investor = Screen<ViewRewardMoney>(root->viewRewardMoney))
    {
        offers["investorShown"] = investor->WasShown();
    }
    dump["offers"] = offers;
}

} // namespace game
