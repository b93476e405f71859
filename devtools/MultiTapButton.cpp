/*
 * Turns the clicks of a UI button into one completion call: Awake subscribes Tap to the click, and
 * Tap counts until the threshold is reached.
 */
#include "MultiTapButton.h"

#include "engine/core/Node.h"
#include "engine/ui/Button.h"

namespace game
{

void MultiTapButton::Describe(engine::TypeBuilder<MultiTapButton>& type)
{
    type.Field("requiredTaps", &MultiTapButton::requiredTaps);
}

void MultiTapButton::Awake()
{
    if (engine::ui::Button* button = GetNode().GetComponent<engine::ui::Button>())
    {
        button->onClick.AddListener(*this, [this] { Tap(); });
    }
}

void MultiTapButton::Tap()
{
    if (!IsEnabled())
    {
        return;
    }
    if (++_taps < requiredTaps)
    {
        return;
    }
    // Reset before the callback runs, because no member may be touched after it.
    _taps = 0;
    if (onComplete)
    {
        // A copy: the callback may destroy this component's owner.
        std::function<void()> complete = onComplete;
        complete();
    }
}

} // namespace game
