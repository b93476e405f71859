/*
 * Solves an arc's launch speed and gravity from its end heights and clearance.
 */
#include "presentation/Parabol.h"

#include <algorithm>
#include <cmath>

namespace game
{

Parabol Parabol::Calculate(float hA, float hB, float hJump)
{
    float h = std::max(hA, hB) + hJump - hA;
    // From 0 to 3 with hJump 1: h = 4, v0 = 8 + 2 * 2 = 12, g = -18.
    float v0 = 2.0f * h + 2.0f * std::sqrt(h * (h - (hB - hA)));
    return Parabol{.g = 2.0f * (hB - hA - v0), .v0 = v0, .y0 = hA};
}

} // namespace game
