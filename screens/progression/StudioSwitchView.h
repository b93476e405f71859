#pragma once

#include "screens/main/ViewBase.h"

namespace game
{

struct StudioInformation;

/// What the two screens that sell the second studio share: the paid switch and the hide that leaves
/// the studio switch in charge (no "GE_Main" afterwards).
class StudioSwitchView : public ViewBase
{
public:
    /// The second studio's row of the studio table; null when the table has no second row.
    static const StudioInformation* SecondStudio();

protected:
    /// False, with nothing changed, when the second studio is played already or its payment is refused.
    /// Else the player state is saved at once (so a kill during the switch keeps the paid studio), the
    /// screen hides, the studio switch starts and the unlock is reported.
    bool UnlockSecondStudio();

private:
    void HideForStudioSwitch();
};

} // namespace game
