#pragma once

#include "screens/main/ViewBase.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::ui
{
class Button;
class CanvasGroup;
class InputField;
} // namespace engine::ui

namespace game
{

class VisualState;

/// The rate-the-game pop-up, opened by "GE_Rating" (after a ring battle) and "GE_Portal_Rating" (after
/// the new earning multiplier) until the game is rated. A high rating opens the store page; a low one
/// turns it into a feedback form whose text becomes a prefilled mail when it is long enough, and an
/// analytics event otherwise. Rating or sending marks the game rated for good.
class ViewRating : public ViewBase
{
public:
    static constexpr int kContentChoice = 0;
    static constexpr int kContentForm = 1;
    /// UTF-16 units from which the feedback goes into a mail.
    static constexpr size_t kMailMinLength = 100;
    /// UTF-16 units a mail link may have at most (longer ones are cut at a whole character).
    static constexpr size_t kMailLinkLimit = 2000;
    static constexpr const char* kShortFeedbackEvent = "feedback_content_short";

    // --- Elements ---
    engine::Ref<engine::ui::Button> m_exitBtn;
    engine::Ref<engine::ui::Button> m_lowRateBtn;
    engine::Ref<engine::ui::Button> m_highRateBtn;
    engine::Ref<engine::ui::Button> m_sendBtn;
    engine::Ref<VisualState> m_contentVs;
    engine::Ref<engine::ui::InputField> m_feedbackInput;
    /// The layout's root group: takes taps only while the pop-up is open.
    engine::Ref<engine::ui::CanvasGroup> m_viewGroup;

    void StartComponent() override;
    void OnMessage(const engine::ui::UiMessage& message) override;

    void Show();
    void Hide();
    void RefreshUI();
    void OnClickHighRateBtn();
    void OnClickLowRateBtn();
    void OnClickSendBtn();

    int ContentState() const;

    /// Percent-encoding of the UTF-8 bytes: A-Z a-z 0-9 - _ . ~ stay, everything else (a space too)
    /// becomes "%" and two upper-case hex digits.
    static std::string MyEscapeURL(std::string_view text);
    /// The prefilled feedback mail, cut to `kMailLinkLimit` at a whole character of the body.
    static std::string FeedbackMailLink(std::string_view address, std::string_view body);
    /// Length in UTF-16 units (an invalid byte counts as one).
    static size_t Utf16Length(std::string_view text);

    static void Describe(engine::TypeBuilder<ViewRating>& type);

private:
    bool _isSetup = false;
};

} // namespace game
