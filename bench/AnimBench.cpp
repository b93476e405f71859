#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{

struct Sink : engine::Behaviour, engine::ClipEventReceiver
{
    int events = 0;

    void OnClipEvent(const engine::ClipEvent& /*event*/) override { ++events; }
};

/// One frame with 1,000 running tweens and 500 animators walking a looping state with two events.
void FrameWithTweensAndAnimators(benchmark::State& state)
{
    engine::Engine engine;
    engine::Scene& scene = engine.GetScenes().GetActiveScene();
    engine::TweenManager& tweens = engine.GetService<engine::TweenManager>();
    std::vector<float> values(static_cast<size_t>(state.range(0)));
    for (float& value : values)
    {
        // Long enough never to finish during the run.
        tweens.To<float>([&value] { return value; }, [&value](float next) { value = next; }, 1.0f, 1.0e6f)
            .SetEase(engine::Ease::OutSine);
    }
    std::string error;
    auto controller = engine::AnimatorController::FromJson(
        nlohmann::json::parse(R"({
          "parameters": [{"name": "run", "type": "Bool"}],
          "states": [
            {"name": "Walk", "length": 0.5, "loop": true, "events": [
              {"time": 0.1, "function": "Trigger", "parameter": "Step"},
              {"time": 0.35, "function": "Trigger", "parameter": "Step"}]},
            {"name": "Run", "length": 0.3, "loop": true}],
          "transitions": [{"from": "Walk", "to": "Run", "duration": 0.2, "conditions": [{"parameter": "run"}]}]
        })"),
        "walker",
        "animators/walker.json",
        &error);
    engine::AnimatorController& walker =
        engine.GetService<engine::AnimationSystem>().AddController("walker", std::move(controller));
    for (int64_t i = 0; i < state.range(1); ++i)
    {
        engine::Node& node = scene.CreateNode("walker");
        node.AddComponent<Sink>();
        node.AddComponent<engine::Animator>().SetController(&walker);
    }
    engine.RunFrame(1.0 / 60.0);
    for (auto _ : state)
    {
        engine.RunFrame(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * (state.range(0) + state.range(1)));
}

BENCHMARK(FrameWithTweensAndAnimators)->Args({1000, 500});

} // namespace
