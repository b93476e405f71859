/*
 * Runs an endless back-and-forth tween in which each finished leg starts the opposite one, and
 * makes a random pick beside it.
 */
#include "TestEmoji.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenManager.h"

namespace game
{

void TestEmoji::ShowTime()
{
    // Without this, a second press would start another chain of legs while the old one was still
    // running.
    engine::TweenManager::Get().Kill(GetNode());
    GetNode().SetLocalPosition({0.0f, 0.0f, 0.0f});
    Leg(true);
    _emoji = engine::Random::Get().Range(0, 2);
    engine::Log::Info("TestEmoji: emoji " + std::to_string(_emoji) + " for 4 s");
}

void TestEmoji::Leg(bool out)
{
    const engine::Vector3 end = out ? engine::Vector3{1.0f, 0.0f, 0.0f} : engine::Vector3{0.0f};
    engine::Ref<TestEmoji> self(this);
    // Back and forth without end: each leg starts the next when it completes.
    engine::TweenManager::Get().LocalMove(GetNode(), end, kLegSeconds).OnComplete([self, out] {
        // The component may be gone by the time the leg completes; the chain then ends.
        if (TestEmoji* emoji = self.Get())
        {
            emoji->Leg(!out);
        }
    });
}

} // namespace game
