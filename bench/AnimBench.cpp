/*
 * Measures the cost of a whole engine frame under two animation loads: many tweens with
 * event-firing animators, and animators that pose nodes through curves. Each benchmark builds its
 * scene and an animator controller from inline JSON, runs one frame untimed so that first-frame
 * work stays out of the figures, then times single frames of 1/60 s. The items processed are the
 * animated objects, so the reported rate is per tween or animator rather than per frame.
 */
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{

// Gives the walk state's clip events a receiver on the animator's own node. It only counts, so
// that little besides the engine's own event work is measured.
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
    // Sized once and never resized: the tween callbacks below hold references to its elements,
    // which a reallocation would leave dangling.
    std::vector<float> values(static_cast<size_t>(state.range(0)));
    for (float& value : values)
    {
        // Long enough never to finish during the run.
        tweens.To<float>([&value] { return value; }, [&value](float next) { value = next; }, 1.0f, 1.0e6f)
            .SetEase(engine::Ease::OutSine);
    }
    std::string error;
    // `run` is never set in this benchmark, so the animators stay in Walk. At 1/60 s a loop of 0.5
    // s spans 30 frames and holds two events, so each animator fires about four events per second
    // of game time.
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

// The first argument is the number of tweens, range(0), the second the number of animators,
// range(1): 1,500 items per iteration.
BENCHMARK(FrameWithTweensAndAnimators)->Args({1000, 500});

/// A float member reached through the type registry, as a canvas group's alpha is.
struct Fade : engine::Component
{
    float alpha = 1.0f;

    // The name given here is the one the curves use as their `property`; both must match for a
    // curve to reach the member.
    static void Describe(engine::TypeBuilder<Fade>& type) { type.Field("alpha", &Fade::alpha); }
};

/// One frame of animators posing a door and a fading panel: three transform curves and a field each,
/// half of them in the middle of a blend between two curved states.
void FrameWithCurvedAnimators(benchmark::State& state)
{
    engine::Engine engine;
    // Registered under the name that the curves give as their `component`.
    engine.GetTypes().Register<Fade>("Fade");
    engine::Scene& scene = engine.GetScenes().GetActiveScene();
    std::string error;
    // Open drives four curves, Shut only the door's rotation and the panel's alpha, so a blend
    // mixes properties that both states animate with some that only one does. The transition's
    // duration of 1000, against states of length 1, keeps the blend under way while frames are
    // timed.
    auto controller = engine::AnimatorController::FromJson(
        nlohmann::json::parse(R"({
          "parameters": [{"name": "swap"}],
          "states": [
            {"name": "Open", "length": 1, "loop": true, "curves": [
              {"path": "Door", "property": "localRotation",
               "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 110, 0]}, {"time": 1, "value": [0, 0, 0]}]},
              {"path": "Panel", "property": "localPosition",
               "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 2, 0]}]},
              {"path": "Panel", "property": "localScale",
               "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 1, "value": [2, 2, 2]}]},
              {"path": "Panel", "component": "Fade", "property": "alpha",
               "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}]},
            {"name": "Shut", "length": 1, "loop": true, "curves": [
              {"path": "Door", "property": "localRotation", "keys": [{"time": 0, "value": [0, 0, 0]}]},
              {"path": "Panel", "component": "Fade", "property": "alpha", "keys": [{"time": 0, "value": 0}]}]}],
          "transitions": [
            {"from": "Open", "to": "Shut", "duration": 1000, "conditions": [{"parameter": "swap"}]}]
        })"),
        "door",
        "animators/door.json",
        &error);
    engine::AnimatorController& door =
        engine.GetService<engine::AnimationSystem>().AddController("door", std::move(controller));
    for (int64_t i = 0; i < state.range(0); ++i)
    {
        engine::Node& node = scene.CreateNode("door");
        // The child names must equal the curves' `path` values, or the curves have nothing to
        // pose.
        node.CreateChild("Door");
        node.CreateChild("Panel").AddComponent<Fade>();
        auto& animator = node.AddComponent<engine::Animator>();
        animator.SetController(&door);
        // Odd indices only: with 500 animators, 250 blend towards Shut and 250 stay in Open.
        if (i % 2 == 1)
        {
            animator.SetTrigger("swap");
        }
    }
    // Comes after the triggers, so the blends start in this untimed frame.
    engine.RunFrame(1.0 / 60.0);
    for (auto _ : state)
    {
        engine.RunFrame(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(FrameWithCurvedAnimators)->Arg(500);

} // namespace
