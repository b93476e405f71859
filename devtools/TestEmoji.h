#pragma once

#include "DevButtons.h"
#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

namespace game
{

/// `ShowTime`: stops its tweens, puts its object back at local zero, tweens it to local (1, 0, 0) over
/// 2 s and back, without end, and picks emoji 0 or 1 at random to show over itself for 4 s. The gym's
/// emoji controller is not built yet, so the pick is only logged.
class TestEmoji : public engine::Behaviour
{
public:
    static constexpr float kLegSeconds = 2.0f;
    static constexpr float kEmojiSeconds = 4.0f;

    static void Describe(engine::TypeBuilder<TestEmoji>&) {}

    void ShowTime();

    /// The last pick, -1 before the first.
    int GetEmoji() const { return _emoji; }

    void OnEnable() override
    {
        _buttons.Add(*this, "TestEmoji", {{"ShowTime", [this] { ShowTime(); }}});
    }

    void OnDisable() override { _buttons.Remove(); }

private:
    void Leg(bool out);

    int _emoji = -1;
    DevButtons _buttons;
};

} // namespace game
