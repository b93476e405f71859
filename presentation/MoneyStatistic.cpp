/*
 * Connects the shared counter code to the money flag, passing no flag before GlobalVA is set up.
 */
#include "presentation/MoneyStatistic.h"

#include "gamedata/GlobalVA.h"

#include <cmath>

namespace game
{

void MoneyStatistic::Setup(
    engine::Node& target, double money, engine::ui::Text* styledText, engine::ui::Text* plainText)
{
    SetupCounter(target, money, styledText, plainText, GlobalVA::isInited() ? GlobalVA::changeMoneyUIAsset() : nullptr);
}

void MoneyStatistic::UpdateStatistic(double money, bool isDirty)
{
    // Against a _target of 100, 100.6 passes false and 101 passes true.
    UpdateCounter(money, isDirty, std::abs(money - _target) >= 1.0);
}

} // namespace game
