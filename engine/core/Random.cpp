/*
 * Expands a 64-bit seed into four 32-bit state words and draws numbers from them. Value and both
 * Range overloads take exactly one NextUInt step, except the integer Range on an empty interval,
 * which takes none; adding or removing a draw shifts all later results.
 */
#include "Random.h"

#include "Engine.h"

namespace engine
{

namespace
{

uint64_t SplitMix(uint64_t& x)
{
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

uint32_t Rotl(uint32_t x, int k)
{
    // Needs k from 1 to 31, since shifting a 32-bit value by 32 is undefined.
    return (x << k) | (x >> (32 - k));
}

} // namespace

Random::Random(uint64_t seed)
{
    Seed(seed);
}

void Random::Seed(uint64_t seed)
{
    uint64_t x = seed;
    uint64_t a = SplitMix(x);
    uint64_t b = SplitMix(x);
    _state[0] = static_cast<uint32_t>(a);
    _state[1] = static_cast<uint32_t>(a >> 32);
    _state[2] = static_cast<uint32_t>(b);
    _state[3] = static_cast<uint32_t>(b >> 32);
}

uint32_t Random::NextUInt()
{
    uint32_t result = Rotl(_state[1] * 5, 7) * 9;
    uint32_t t = _state[1] << 9;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = Rotl(_state[3], 11);
    return result;
}

float Random::Value()
{
    // 24 bits give every float step in [0, 1], with 1 reachable.
    return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max)
{
    return min + (max - min) * Value();
}

int Random::Range(int min, int max)
{
    if (max <= min)
    {
        return min;
    }
    // Widened to 64 bits so that a span wider than int does not overflow. Multiplying and keeping
    // the high half maps the draw onto the span: for Range(0, 6), a draw of 0x80000000 gives 3.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>((static_cast<uint64_t>(NextUInt()) * span) >> 32));
}

Random& Random::Get()
{
    return Engine::Current().GetRandom();
}

} // namespace engine
