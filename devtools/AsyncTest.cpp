/*
 * Queues a batch of delayed callbacks from a routine in one go, each with a shorter delay than the
 * one before.
 */
#include "AsyncTest.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "framework/Async.h"

#include <cstdio>

namespace game
{

void AsyncTest::Start()
{
    StartRoutine(Run());
}

engine::Routine AsyncTest::Run()
{
    co_await engine::WaitSeconds{2.0f};
    engine::Ref<AsyncTest> self(this);
    for (int i = 0; i < kCalls; ++i)
    {
        Async::Call(
            [self, i] {
                char line[64];
                std::snprintf(line, sizeof(line), "%g : call %d", static_cast<double>(Async::gameTime), i);
                engine::Log::Info(line);
                // The component may be destroyed before the callback is due; the line is still
                // logged, but nothing is recorded.
                if (AsyncTest* test = self.Get())
                {
                    test->_calls.push_back(i);
                }
            },
            static_cast<float>(kCalls - i) * 0.01f);
    }
}

} // namespace game
