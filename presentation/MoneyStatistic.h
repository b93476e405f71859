#pragma once

#include "presentation/StatisticCounter.h"

namespace game
{

/// The top bar's money amount (a double); changes under 1 are not shown. A screen binds it to its text with Setup, then
/// hands it the player's amount in each late update together with the allow-change flag.
class MoneyStatistic : public StatisticCounter<double>
{
public:
    /// Binds the counter to `target` (the node the count is registered on) and its texts (either may
    /// be none), shows `money` and allows changes to show.
    void Setup(engine::Node& target, double money, engine::ui::Text* styledText, engine::ui::Text* plainText);
    /// Counts to `money` when `isDirty` and the amount differs from the target.
    void UpdateStatistic(double money, bool isDirty);

    engine::ui::Text* txtMoneyPlain() const { return _plain.Get(); }

    engine::ui::Text* txtMoneyStyled() const { return _styled.Get(); }

    double currentMoney() const { return _current; }

    double targetMoney() const { return _target; }
};

} // namespace game
