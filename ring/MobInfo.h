#pragma once

#include <string>

namespace game
{

/// One mob of a round's wave: its template, strength, walking class and place in the spawn order.
struct MobInfo
{
    float maxHP = 0.0f;
    float currentHP = 0.0f;
    float normalizeHp = 0.0f;
    float power = 0.0f;
    /// Jump variant: 1 and 3 jump twice as high.
    int slot = 0;
    /// 3, 3.5 or 4: the walking speed is 3.8 - (timeToReach - 3).
    float timeToReach = 0.0f;
    std::string idMob;
    /// Spawn number 0..8; mobs enter the ring in this order.
    int number = 0;
};

} // namespace game
