/*
 * Follows the local ad service's open show by polling: Update opens the view when a show appears,
 * refreshes its texts and button, and closes it once the show is gone. Open finds the template's
 * named children and wires the close button, which ends the show in the service. The show's state
 * lives in the service; this component holds only references to what it draws.
 */
#include "AdPlaceholderView.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/sdk/SdkServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace game
{

void AdPlaceholderView::Describe(engine::TypeBuilder<AdPlaceholderView>& type)
{
    type.Field("placeholderTemplate", &AdPlaceholderView::placeholderTemplate);
}

std::string AdPlaceholderView::CountdownText(bool rewarded, double remainingSeconds)
{
    if (remainingSeconds > 0.0)
    {
        // Rounds up, so 4.2 seconds reads 5 and 0.3 reads 1. The line never shows 0: at exactly
        // zero the text switches to the closing message.
        const int seconds = static_cast<int>(std::ceil(remainingSeconds));
        return (rewarded ? "Reward in " : "Close in ") + std::to_string(seconds);
    }
    return rewarded ? "Reward earned: close the ad" : "You may close the ad";
}

engine::LocalAdMediation* AdPlaceholderView::StandIn()
{
    auto& sdk = GetEngine().GetService<engine::SdkServices>();
    engine::LocalAdMediation& local = sdk.GetLocalAds();
    return &sdk.GetAds() == &local ? &local : nullptr;
}

void AdPlaceholderView::Update()
{
    engine::LocalAdMediation* ads = StandIn();
    if (ads == nullptr)
    {
        return;
    }
    // Without a window nobody could press the button.
    ads->SetAutoClose(GetEngine().IsHeadless());
    // Update is driven by the show, not by the view, so a show that ends without a click also
    // removes the view.
    const auto& show = ads->GetOpenShow();
    if (!show)
    {
        Close();
        return;
    }
    if (!_view)
    {
        Open();
    }
    const bool rewarded = show->format == engine::AdFormat::Rewarded;
    const double remaining = ads->RemainingSeconds();
    if (engine::ui::Text* kind = _kind.Get())
    {
        kind->SetText(rewarded ? "Rewarded ad" : "Interstitial ad");
    }
    if (engine::ui::Text* countdown = _countdown.Get())
    {
        countdown->SetText(CountdownText(rewarded, remaining));
    }
    if (engine::ui::Button* close = _close.Get())
    {
        // With 2 seconds left an interstitial's button is disabled and a rewarded ad's is enabled;
        // at 0 both are enabled.
        close->interactable = rewarded || remaining <= 0.0;
    }
}

void AdPlaceholderView::OnDestroy()
{
    // The view is a child and goes with this node.
    _view.Reset();
}

void AdPlaceholderView::Open()
{
    engine::Node* view = GetEngine().Instantiate(placeholderTemplate, &GetNode());
    if (view == nullptr)
    {
        if (!_reportedMissingTemplate)
        {
            // Update calls Open again while the show lasts and no view exists, so this keeps a bad
            // template from logging on every pass.
            _reportedMissingTemplate = true;
            engine::Log::Error("AdPlaceholderView: template '" + placeholderTemplate + "' could not be made");
        }
        return;
    }
    _view = engine::Ref<engine::Node>(view);
    engine::Node* kind = view->Find("Kind");
    engine::Node* countdown = view->Find("Countdown");
    engine::Node* close = view->Find("Close");
    // A child or component missing from the template gives an empty reference, and Update skips
    // that element.
    _kind = engine::Ref<engine::ui::Text>(kind ? kind->GetComponent<engine::ui::Text>() : nullptr);
    _countdown = engine::Ref<engine::ui::Text>(countdown ? countdown->GetComponent<engine::ui::Text>() : nullptr);
    _close = engine::Ref<engine::ui::Button>(close ? close->GetComponent<engine::ui::Button>() : nullptr);
    if (engine::ui::Button* button = _close.Get())
    {
        button->onClick.AddListener(*this, [this] {
            if (engine::LocalAdMediation* ads = StandIn())
            {
                // The show is ended before the view is removed; if it stayed open, the next Update
                // would open a new view for it.
                ads->CloseShow();
            }
            Close();
        });
    }
}

// May be called with no view, as Update does on each pass without a show; then it only clears the
// reference.
void AdPlaceholderView::Close()
{
    if (engine::Node* view = _view.Get())
    {
        GetEngine().Destroy(view);
    }
    _view.Reset();
}

} // namespace game
