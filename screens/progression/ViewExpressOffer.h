#pragma once

#include "ViewOfferBase.h"

#include <string_view>

namespace engine::ui
{
class Button;
class Text;
} // namespace engine::ui

namespace game
{

class VisualState;

/// One family of three small offer popups that grant a boost at once: the express lane, the express
/// line (both start the main screen's express timer) and an extra bus of customers. What differs is
/// the variant record; `ViewExpressLane`, `ViewExpressLine` and `ViewExtraBus` only pick theirs.
class ViewExpressOffer : public ViewOfferBase
{
public:
    enum class Kind
    {
        ExtraBus = 0,
        ExpressLine = 1,
        ExpressLane = 2,
    };

    struct Variant
    {
        Kind kind;
        std::string_view openEvent;
        const char* openAnalytics;
        const char* acceptAnalytics;
        const char* textElement;
        /// The lane popup runs its start-up at every call; the others once.
        bool setupEveryCall;
    };

    // --- Authored ---
    /// The lane popup's start event (heard by authored listeners only).
    engine::Ref<VEvent> eventExpressLaneCoolDownShow;
    /// The express timer's start event (the main screen's asset).
    engine::Ref<VEvent> eventExpressLineCoolDownShow;
    engine::Ref<VEvent> evtSpawnBusCar;
    engine::Ref<VEvent> eventCloseExtraBusView;

    // --- Elements ---
    engine::Ref<engine::ui::Button> m_noThanksBtn;
    engine::Ref<engine::ui::Button> m_backBtn;
    engine::Ref<engine::ui::Button> m_watchVideoBtn;
    engine::Ref<VisualState> m_vsState;
    engine::Ref<engine::ui::Text> m_offerTxt;
    engine::Ref<VisualState> m_rewardBtnVs;

    void StartComponent() override;
    void OnMessage(const engine::ui::UiMessage& message) override;

    void Show();
    void RefreshUI();
    void HandleRewardBtn();
    void ReceiveRewardAd(bool complete);
    void Hide();

    const Variant& GetVariant() const { return _variant; }

    /// Buses this popup sent (for the state dump).
    int BusesSent() const { return _busesSent; }

    /// The offer line of the variant: the express popups state the minutes the express timer grants.
    static std::string OfferLine(Kind kind, float grantedMinutes, int busCustomerBonus);

protected:
    explicit ViewExpressOffer(const Variant& variant) : _variant(variant) {}

    template <class T>
    static void DescribeEvents(engine::TypeBuilder<T>& type)
    {
        type.template Base<ViewBase>()
            .template Field<engine::Ref<VEvent>>("eventExpressLaneCoolDownShow", &T::eventExpressLaneCoolDownShow)
            .template Field<engine::Ref<VEvent>>("eventExpressLineCoolDownShow", &T::eventExpressLineCoolDownShow)
            .template Field<engine::Ref<VEvent>>("evtSpawnBusCar", &T::evtSpawnBusCar)
            .template Field<engine::Ref<VEvent>>("eventCloseExtraBusView", &T::eventCloseExtraBusView);
    }

private:
    void Listen();

    Variant _variant;
    bool _isSetup = false;
    int _busesSent = 0;
};

} // namespace game
