/*
 * Sets the purse's own ledger beside the totals of the visit record and writes both as one flat
 * object. The purse must exist, while a missing visit record only turns fees and payments into 0.
 */
#include "LedgerDump.h"

#include "gamedata/GlobalVA.h"
#include "gamedata/UserInfoAsset.h"
#include "gym/Vexa_Controller.h"
#include "gym/VisitRecord.h"

#include <algorithm>
#include <cmath>

namespace app
{

void LedgerDump::Write(nlohmann::json& dump)
{
    const game::UserInfoAsset* player = game::GlobalVA::isInited() ? game::GlobalVA::userInfoAsset() : nullptr;
    if (player == nullptr)
    {
        return;
    }
    const game::UserInfoAsset::MoneyLedger& ledger = player->Ledger();
    const double money = game::GlobalVA::userInfo().money.numberValue();
    // If the ledger has no start value, the current money stands in, so start and end come out
    // equal.
    const double start = ledger.start.value_or(money);
    const game::Vexa_Controller* root = game::Vexa_Controller::instance();
    const game::VisitRecord* visits = root ? root->visitRecord.Get() : nullptr;
    const double fees = visits ? visits->fees : 0.0;
    const double payments = visits ? visits->paid : 0.0;
    // With 500 earned, 120 in fees and 300 in payments, "otherEarnings" is 80. The lowest recorded
    // money is used only when the ledger has a start, and is compared with the current money too.
    dump["ledger"] = {
        {"startMoney", start},
        {"fees", fees},
        {"payments", payments},
        {"purchases", ledger.spent},
        // Gains besides the visits' fees and payments (rewards, a mismatch), and the purse's own figures.
        {"bonuses", ledger.bonuses},
        {"otherEarnings", ledger.earned - fees - payments},
        {"endMoney", money},
        {"lowestMoney", ledger.start ? std::min(ledger.lowest, money) : money},
        {"allFinite", ledger.allFinite && std::isfinite(money)},
    };
}

} // namespace app
