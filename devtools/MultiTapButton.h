#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

#include <functional>

namespace game
{

/// The debug panel's hidden opener: counts the clicks of the button on its node and calls `onComplete`
/// once `requiredTaps` have been made, then starts counting again.
class MultiTapButton : public engine::Behaviour
{
public:
    int requiredTaps = 5;
    std::function<void()> onComplete;

    static void Describe(engine::TypeBuilder<MultiTapButton>& type);

    void Awake() override;

    /// One tap, as the button's click makes it.
    void Tap();

    int GetTapCount() const { return _taps; }

private:
    int _taps = 0;
};

} // namespace game
