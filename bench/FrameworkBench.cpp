/*
 * Times two framework calls: running a registered command by its string id with a typed bool
 * result, and triggering an event that has ten listeners. Setup stays outside the timed loops.
 */
#include "framework/ApiSystem.h"
#include "framework/VEvent.h"
#include "framework/VUtils.h"

#include <benchmark/benchmark.h>

namespace
{

void TypedExecuteOneArgument(benchmark::State& state)
{
    int total = 0;
    game::ApiSystem::AddCommand(
        "bench_changeUserMoney",
        game::CommandHandler([&total](game::ArgList args) {
            total += args.Get<int>(0);
            return true;
        }),
        true);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(game::ApiSystem::Execute<bool>("bench_changeUserMoney", 5));
    }
    // Reading total and calls after the loops keeps the compiler from dropping the handlers' work
    // as unused.
    benchmark::DoNotOptimize(total);
}

BENCHMARK(TypedExecuteOneArgument);

void SafeTriggerTenListeners(benchmark::State& state)
{
    game::VEvent event;
    int calls = 0;
    std::vector<game::Action> listeners;
    for (int i = 0; i < 10; ++i)
    {
        listeners.emplace_back([&calls] { ++calls; });
        event.AddListener(listeners.back());
    }
    for (auto _ : state)
    {
        game::VUtils::SafeTrigger(&event);
    }
    benchmark::DoNotOptimize(calls);
}

BENCHMARK(SafeTriggerTenListeners);

} // namespace
