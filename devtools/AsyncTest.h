#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"

#include <vector>

namespace game
{

/// Tries the scheduler: 2 s after the scene starts, 100 callbacks, callback i due after (100 - i) x 0.01 s,
/// each logging "{0} : call {1}" with the scheduler's game time and i, so the log runs in reverse.
class AsyncTest : public engine::Behaviour
{
public:
    static constexpr int kCalls = 100;

    static void Describe(engine::TypeBuilder<AsyncTest>&) {}

    void Start() override;

    /// The callbacks' i in the order they ran.
    const std::vector<int>& GetCalls() const { return _calls; }

private:
    engine::Routine Run();

    std::vector<int> _calls;
};

} // namespace game
