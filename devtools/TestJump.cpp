/*
 * Bench for trying six jump animations against a trajectory. OnEnable offers one reset button per
 * jump; ResetForJump prepares the trajectory and remembers the animation state. Update plays that
 * state on Space, and its clip event calls BeginJump, which starts the movement. Animation and
 * movement are thus linked only by the event.
 */
#include "TestJump.h"

#include "engine/core/Node.h"
#include "engine/input/Input.h"

#include <array>

namespace game
{

namespace
{

// Entry n - 1 belongs to ResetForJump n and timeFlight n, so reordering these names also changes
// which flight time each gets.
constexpr std::array<const char*, 6> kJumps = {
    "Jumping_2", "Jump2", "Big Jump", "Jumping Over Into Combat", "Jumping", "Jumping_1"};

} // namespace

void TestJump::Describe(engine::TypeBuilder<TestJump>& type)
{
    type.Field("animator", &TestJump::animator)
        .Field("animEvents", &TestJump::animEvents)
        .Field("parabolicTrajectory", &TestJump::parabolicTrajectory)
        .Field("timeFlight1", &TestJump::timeFlight1)
        .Field("timeFlight2", &TestJump::timeFlight2)
        .Field("timeFlight3", &TestJump::timeFlight3)
        .Field("timeFlight4", &TestJump::timeFlight4)
        .Field("timeFlight5", &TestJump::timeFlight5)
        .Field("timeFlight6", &TestJump::timeFlight6)
        .Field("selectedState", &TestJump::selectedState);
}

void TestJump::Start()
{
    if (AnimEvents* events = animEvents.Get())
    {
        // Keeps the listener after it fires, so later jumps can use it too.
        events->cleanAfterTrigger = false;
        events->AddActionEvent("BeginJump", Action(*this, [this] { BeginJump(); }), true);
    }
}

void TestJump::OnEnable()
{
    std::vector<DevButtons::Operation> operations;
    for (int i = 1; i <= static_cast<int>(kJumps.size()); ++i)
    {
        // The index is captured by value, so each button keeps its own number after the loop.
        operations.emplace_back("ResetForJump" + std::to_string(i), [this, i] { ResetForJump(i); });
    }
    _buttons.Add(*this, "TestJump", std::move(operations));
}

void TestJump::BeginJump()
{
    if (ParabolicTrajectory* jump = parabolicTrajectory.Get())
    {
        jump->SetJump(jump->startPosition, jump->endPosition);
    }
}

void TestJump::Update()
{
    engine::Animator* player = animator.Get();
    // An empty state means no jump has been chosen yet, and Space is ignored.
    if (player != nullptr && !selectedState.empty() && engine::Input::GetKeyDown(engine::KeyCode::Space))
    {
        player->Play(selectedState, 0, 0.0f);
    }
}

void TestJump::ResetForJump(int index)
{
    // Keeps index - 1 within both arrays; other numbers change nothing.
    if (index < 1 || index > static_cast<int>(kJumps.size()))
    {
        return;
    }
    const std::array<float, 6> flights = {timeFlight1, timeFlight2, timeFlight3, timeFlight4, timeFlight5, timeFlight6};
    if (ParabolicTrajectory* jump = parabolicTrajectory.Get())
    {
        jump->timeOfFlight = flights[index - 1];
        jump->ResetValue();
        jump->GetNode().SetPosition(jump->startPosition);
    }
    if (engine::Animator* player = animator.Get())
    {
        player->Play("Fighting Idle", 0, 0.0f);
    }
    // Only remembered here, for Space to play: index 3 uses timeFlight3 and selects "Big Jump".
    selectedState = kJumps[index - 1];
}

} // namespace game
