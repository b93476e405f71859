#pragma once

#include <cstdint>

namespace engine
{

/// The one seedable random source (xoshiro128** over a splitmix64-expanded seed), so that a run from
/// a given seed repeats exactly on every machine.
class Random
{
public:
    explicit Random(uint64_t seed = 0x5eed);

    void Seed(uint64_t seed);
    /// Uniform in [0, 1].
    float Value();
    /// Uniform in [min, max], both included.
    float Range(float min, float max);
    /// Uniform in [min, max), upper bound excluded; min when max <= min.
    int Range(int min, int max);
    uint32_t NextUInt();

    /// The current engine's random source.
    static Random& Get();

private:
    uint32_t _state[4];
};

} // namespace engine
