#pragma once

#include "presentation/StatisticCounter.h"

namespace game
{

/// The top bar's diamond count; every change is shown. A screen binds it to its text with Setup, then hands it the
/// player's amount in each late update together with the allow-change flag.
class DiamondStatistic : public StatisticCounter<int>
{
public:
    /// Binds the counter to `target` (the node the count is registered on) and its texts (either may
    /// be none), shows `diamond` and allows changes to show.
    void Setup(engine::Node& target, int diamond, engine::ui::Text* styledText, engine::ui::Text* plainText);
    /// Counts to `diamond` when `isDirty` and the amount differs from the target.
    void UpdateStatistic(int diamond, bool isDirty);

    engine::ui::Text* txtDiamondPlain() const { return _plain.Get(); }

    engine::ui::Text* txtDiamondStyled() const { return _styled.Get(); }

    int currentDiamond() const { return _current; }

    int targetDiamond() const { return _target; }
};

} // namespace game
