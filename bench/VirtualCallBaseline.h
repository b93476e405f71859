#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace bench
{

// Outside an anonymous namespace, so the compiler cannot turn the baseline's virtual calls into direct ones.
struct CallTarget
{
    virtual ~CallTarget() = default;

    virtual void Update() {}
};

struct EmptyTarget : CallTarget
{
    void Update() override {}
};

/// The floor: one empty virtual call per behaviour, over objects allocated one after another.
inline void BaselineVirtualCall(benchmark::State& state)
{
    std::vector<std::unique_ptr<CallTarget>> objects;
    for (int64_t i = 0; i < state.range(0); ++i)
    {
        objects.push_back(std::make_unique<EmptyTarget>());
    }
    for (auto _ : state)
    {
        for (const auto& object : objects)
        {
            object->Update();
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace bench
