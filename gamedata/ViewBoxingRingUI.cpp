/*
 * Registers the ring battle's numbers with the type registry, pairing each name with a pointer to
 * its member so that they can be reached by name.
 */
#include "ViewBoxingRingUI.h"

namespace game
{

// A number added to the struct must also be added here, or the registry will not know it. The
// names are separate strings, so renaming a member does not change its registered name.
void ViewBoxingRingUI::Describe(engine::TypeBuilder<ViewBoxingRingUI>& type)
{
    // The reward points into a design table, so it is no field of the stored form.
    type.Field("maxHPMain", &ViewBoxingRingUI::maxHPMain);
    type.Field("currentHPMain", &ViewBoxingRingUI::currentHPMain);
    type.Field("normalizeHpMain", &ViewBoxingRingUI::normalizeHpMain);
    type.Field("normalizeStaminaMain", &ViewBoxingRingUI::normalizeStaminaMain);
    type.Field("powerHookMain", &ViewBoxingRingUI::powerHookMain);
    type.Field("powerJabMain", &ViewBoxingRingUI::powerJabMain);
    type.Field("powerCrossPunchMain", &ViewBoxingRingUI::powerCrossPunchMain);
    type.Field("ratioStaminaCost", &ViewBoxingRingUI::ratioStaminaCost);
    type.Field("maxHPBoss", &ViewBoxingRingUI::maxHPBoss);
    type.Field("currentHPBoss", &ViewBoxingRingUI::currentHPBoss);
    type.Field("normalizeHpBoss", &ViewBoxingRingUI::normalizeHpBoss);
    type.Field("normalizeStaminaBoss", &ViewBoxingRingUI::normalizeStaminaBoss);
    type.Field("powerHookBoss", &ViewBoxingRingUI::powerHookBoss);
    type.Field("powerJabBoss", &ViewBoxingRingUI::powerJabBoss);
    type.Field("powerCrossPunchBoss", &ViewBoxingRingUI::powerCrossPunchBoss);
    // The boss is registered by its id alone, as the reward pointer is left out.
    type.Field("idBoss", &ViewBoxingRingUI::idBoss);
    type.Field("counterTap", &ViewBoxingRingUI::counterTap);
}

} // namespace game
