#pragma once

#include "framework/Dynamic.h"
#include "framework/VEvent.h"
#include "screens/main/ViewBase.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui
{
class Button;
} // namespace engine::ui

namespace game
{

class DsMiscAsset;

/// What the offer popups share: the grant-once flag, the hide whose end hands over (or at once when
/// the layout has no animation-event relay), the flying money, the tuning reads and the analytics.
/// Every popup grants at once when the player accepts, and at most once per showing.
class ViewOfferBase : public ViewBase
{
public:
    /// Rewards below this are refused by the player state.
    static constexpr double kLeastReward = 0.0001;

    bool IsShowingAd() const { return _isShowingAd; }

    /// The shortest text of a float: "5" for 5.0, "2.5" for 2.5.
    static std::string ShortestText(float value);

protected:
    /// Plays the popup's hide state from its start; `afterHide` runs when the hide clip's end event
    /// comes, or at once when the layout has no relay. Every earlier after-hide action is dropped.
    void HideThenHandOver(std::function<void()> afterHide);
    /// Prepares the layout and plays `state` on the view animator from its start.
    void PlayFromStart(std::string_view state);

    /// Flies money to the counter; `arrival` is raised when it lands (at once without the effect).
    static void FlyMoney(VEvent* arrival);
    /// The money counters keep their value until the flying money lands.
    static void HoldMoneyCounter();
    /// "addUserMoneyBonus" (no multiplier); false when refused.
    static bool GrantMoney(double amount);
    /// An offer worth nothing cannot be accepted.
    static void SetAcceptable(engine::ui::Button* accept, bool acceptable);

    static float MiscFloat(const char* key, float defaultValue);
    static int MiscInt(const char* key, int defaultValue);
    /// The income model's income per minute.
    static double IncomePerMin();

    static void Log(const std::string& name, const std::vector<Dynamic>& keyValuePairs = {});
    /// The attribution event, then the analytics event of the same name.
    static void LogBoth(const std::string& name);
    static void Execute(const char* command);

    bool _isShowingAd = false;
};

} // namespace game
