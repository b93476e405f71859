/*
 * Binds the diamond count to its texts and forwards new amounts to the shared counter, with no
 * change asset until GlobalVA is initialised.
 */
#include "presentation/DiamondStatistic.h"

#include "gamedata/GlobalVA.h"

#include <cmath>

namespace game
{

void DiamondStatistic::Setup(
    engine::Node& target, int diamond, engine::ui::Text* styledText, engine::ui::Text* plainText)
{
    SetupCounter(
        target, diamond, styledText, plainText, GlobalVA::isInited() ? GlobalVA::changeDiamondUIAsset() : nullptr);
}

void DiamondStatistic::UpdateStatistic(int diamond, bool isDirty)
{
    // Compared with the target, so handing in the same amount every frame flags no new change.
    UpdateCounter(diamond, isDirty, diamond != _target);
}

} // namespace game
