/*
 * Draws the loading progress and a cycling text. While enabled, it listens to the progress asset,
 * and each change moves the right edge of the bar through HandleUpdatePercentLoading.
 * StartComponent empties the bar before a load, and ShowAnim starts the animation and the text
 * routine. CleanEvent and OnDisable both undo the listening and the text, in either order.
 */
#include "ViewLoading.h"

#include "engine/anim/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/VEvent.h"
#include "gamedata/AnimHash.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace game
{

void ViewLoading::StartComponent()
{
    if (engine::ui::RectTransform* bar = m_processBarTrans.Get())
    {
        // Set directly, so the bar is empty even without a progress asset.
        bar->anchorMax = {0.0f, 1.0f};
    }
    if (FloatAsset* percent = percentLoading.Get())
    {
        percent->SetValue(0.0f);
    }
}

void ViewLoading::ShowAnim()
{
    if (engine::Animator* animator = m_animator.Get())
    {
        animator->SetTrigger(AnimHash::_isShow);
    }
    // Stopped first, so that a second ShowAnim does not leave two routines writing the same label.
    StopRoutine(_textRoutine);
    _textRoutine = StartRoutine(LoadingText());
}

void ViewLoading::CleanEvent()
{
    StopRoutine(_textRoutine);
    Listen(false);
}

// A progress of 0.25 puts the right anchor at 0.25, and 1.2 is held at 1.
void ViewLoading::HandleUpdatePercentLoading()
{
    engine::ui::RectTransform* bar = m_processBarTrans.Get();
    if (!bar)
    {
        return;
    }
    const float percent = percentLoading.Get() ? percentLoading->Value() : 0.0f;
    // NaN would poison the layout; it draws an empty bar.
    bar->anchorMax = {std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 1.0f), 1.0f};
}

void ViewLoading::OnEnable()
{
    Listen(true);
}

void ViewLoading::OnDisable()
{
    StopRoutine(_textRoutine);
    Listen(false);
}

engine::Routine ViewLoading::LoadingText()
{
    static constexpr std::array<const char*, 4> kTexts = {"Loading ", "Loading .", "Loading ..", "Loading ..."};
    // Has no end of its own: it runs until the routine is stopped, showing the four texts in a
    // two-second cycle.
    while (true)
    {
        for (const char* text : kTexts)
        {
            if (engine::ui::Text* label = m_txtLoading.Get())
            {
                label->SetText(text);
            }
            co_await engine::WaitSeconds{0.5f};
        }
    }
}

void ViewLoading::Listen(bool listen)
{
    FloatAsset* percent = percentLoading.Get();
    // Comparing with the current state makes repeated calls harmless: CleanEvent followed by
    // OnDisable removes the listener once.
    if (!percent || !percent->onChange || listen == _listening)
    {
        return;
    }
    // Built from the same object and method each time, so removal passes a handler equal to the
    // one added.
    Action handler(this, &ViewLoading::HandleUpdatePercentLoading);
    if (listen)
    {
        percent->onChange->AddListener(handler);
    }
    else
    {
        percent->onChange->RemoveListener(handler);
    }
    _listening = listen;
}

void ViewLoading::Describe(engine::TypeBuilder<ViewLoading>& type)
{
    type.Field("percentLoading", &ViewLoading::percentLoading)
        .Field("m_processBarTrans", &ViewLoading::m_processBarTrans)
        .Field("m_animator", &ViewLoading::m_animator)
        .Field("m_txtLoading", &ViewLoading::m_txtLoading);
}

} // namespace game
