#pragma once

#include "Money.h"
#include "engine/core/TypeRegistry.h"
#include "framework/VClassAssetT.h"

namespace game
{

/// The ring battle's numbers as the ring manager keeps them and the ring screen shows them: both
/// fighters' HP, stamina and powers, the boss of the battle, its reward and the taps made. Not saved;
/// every battle set-up overwrites it.
struct ViewBoxingRingUI
{
    float maxHPMain = 0.0f;
    float currentHPMain = 0.0f;
    float normalizeHpMain = 0.0f;
    float normalizeStaminaMain = 0.0f;
    float powerHookMain = 0.0f;
    float powerJabMain = 0.0f;
    float powerCrossPunchMain = 0.0f;
    float ratioStaminaCost = 0.0f;
    float maxHPBoss = 0.0f;
    float currentHPBoss = 0.0f;
    float normalizeHpBoss = 0.0f;
    float normalizeStaminaBoss = 0.0f;
    float powerHookBoss = 0.0f;
    float powerJabBoss = 0.0f;
    float powerCrossPunchBoss = 0.0f;
    int idBoss = 0;
    /// The boss row's own amount in the design table; read it, never write through it.
    const Money* rewardMoney = nullptr;
    int counterTap = 0;

    static void Describe(engine::TypeBuilder<ViewBoxingRingUI>& type);
};

/// "variables/view_boxing_ring_ui.json". The ring writes the record in place, so the change event stays
/// quiet during a battle.
class ViewBoxingRingUIAsset : public VClassAssetT<ViewBoxingRingUI>
{};

} // namespace game
