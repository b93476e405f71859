/*
 * Mirrors the local ad service's debugger flag as a panel: Update instantiates the panel when the
 * flag is up, rewrites its text on each later pass and destroys it when the flag is down. The
 * close button only calls HideDebugger; the panel itself goes in an Update that finds the flag
 * down. StandIn decides whether any of this applies.
 */
#include "AdMediationDebuggerView.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/sdk/SdkServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game
{

void AdMediationDebuggerView::Describe(engine::TypeBuilder<AdMediationDebuggerView>& type)
{
    type.Field("debuggerTemplate", &AdMediationDebuggerView::debuggerTemplate);
}

std::string AdMediationDebuggerView::Lines(const engine::LocalAdMediation& ads)
{
    std::string lines = ads.IsInitialized() ? "SDK initialised" : "SDK not initialised";
    for (const auto& [unit, event] : ads.LastEvents())
    {
        // A key such as "REWARDED/abc" splits into format "REWARDED" and id "abc". Without a slash
        // the whole key is the format and the id is empty; the npos test is needed because npos +
        // 1 wraps to 0 and would make the whole key the id.
        const size_t slash = unit.find('/');
        const std::string format = unit.substr(0, slash);
        const std::string id = slash == std::string::npos ? "" : unit.substr(slash + 1);
        // Every format other than the rewarded one is asked about as an interstitial.
        const bool ready = format == engine::LocalAdMediation::FormatName(engine::AdFormat::Rewarded)
                               ? ads.IsRewardedAdReady(id)
                               : ads.IsInterstitialReady(id);
        lines += "\n" + format + " '" + id + "': " + (ready ? "ready" : "not ready") + ", last " + event;
    }
    return lines;
}

engine::LocalAdMediation* AdMediationDebuggerView::StandIn()
{
    auto& sdk = GetEngine().GetService<engine::SdkServices>();
    engine::LocalAdMediation& local = sdk.GetLocalAds();
    // Compares addresses: the local service counts only while it is the very object the game uses
    // for ads.
    return &sdk.GetAds() == &local ? &local : nullptr;
}

void AdMediationDebuggerView::Update()
{
    engine::LocalAdMediation* ads = StandIn();
    if (ads == nullptr || !ads->IsDebuggerShown())
    {
        if (engine::Node* view = _view.Get())
        {
            GetEngine().Destroy(view);
        }
        _view.Reset();
        return;
    }
    if (!_view)
    {
        engine::Node* view = GetEngine().Instantiate(debuggerTemplate, &GetNode());
        if (view == nullptr)
        {
            if (!_reportedMissingTemplate)
            {
                // Instantiation is tried again on each update while the debugger is open, so the
                // flag limits the log to one error.
                _reportedMissingTemplate = true;
                engine::Log::Error("AdMediationDebuggerView: template '" + debuggerTemplate + "' could not be made");
            }
            return;
        }
        _view = engine::Ref<engine::Node>(view);
        engine::Node* lines = view->Find("Lines");
        _lines = engine::Ref<engine::ui::Text>(lines ? lines->GetComponent<engine::ui::Text>() : nullptr);
        engine::Node* close = view->Find("Close");
        if (engine::ui::Button* button = close ? close->GetComponent<engine::ui::Button>() : nullptr)
        {
            button->onClick.AddListener(*this, [this] {
                // Asks again at click time, since the active ad service may differ from the one
                // seen when the panel was made.
                if (engine::LocalAdMediation* stand = StandIn())
                {
                    stand->HideDebugger();
                }
            });
        }
    }
    if (engine::ui::Text* lines = _lines.Get())
    {
        lines->SetText(Lines(*ads));
    }
}

} // namespace game
