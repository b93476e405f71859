/*
 * Asks the player for a rating and routes the answer to the store page, a mail or an analytics
 * event. Either of two messages opens the pop-up, unless the game is already rated or the pop-up
 * is open, and each opening starts again at the choice between high and low. The low choice only
 * swaps the content to the form, while the high choice and sending both mark the game rated and
 * then hide. The text helpers walk the feedback one UTF-8 character at a time through a shared
 * decoder, so the length check and the cut agree on where characters begin.
 */
#include "ViewRating.h"

#include "AppLinks.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiNavigation.h"
#include "framework/ApiSystem.h"
#include "framework/PrefabModule.h"
#include "framework/VisualState.h"
#include "gamedata/GlobalApi.h"
#include "gamedata/UserInfo.h"
#include "presentation/GameUtilities.h"

namespace game
{
namespace
{

constexpr std::string_view kRating = "GE_Rating";
constexpr std::string_view kPortalRating = "GE_Portal_Rating";

/// Bytes of the UTF-8 character starting at `at`; 1 for a byte that starts none.
size_t CharacterBytes(std::string_view text, size_t at, bool& astral)
{
    // The top bits of the first byte give the length: 0xE2 shifted right by 4 is 0xE, so three
    // bytes. A continuation byte such as 0x80 matches no case and gives 0. The caller must pass a
    // position inside the text.
    const auto lead = static_cast<unsigned char>(text[at]);
    const size_t length = lead < 0x80           ? 1
                          : (lead >> 5) == 0x6  ? 2
                          : (lead >> 4) == 0xE  ? 3
                          : (lead >> 3) == 0x1E ? 4
                                                : 0;
    astral = false;
    // A character cut off by the end of the text counts as a single byte. The result is at least
    // 1, so the callers' loops move forward on broken input too.
    if (length == 0 || at + length > text.size())
    {
        return 1;
    }
    for (size_t i = 1; i < length; ++i)
    {
        // Continuation bytes have 10 as their top two bits. When one is missing only the first
        // byte is consumed, and the next call starts afresh at the byte after it.
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
        {
            return 1;
        }
    }
    // Four-byte characters lie above U+FFFF and take a surrogate pair, that is two units, in
    // UTF-16.
    astral = length == 4;
    return length;
}

void Wire(engine::ui::Button* button, std::function<void()> onClick)
{
    if (button == nullptr)
    {
        return;
    }
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(*button, std::move(onClick));
    GameUtilities::AddButtonAnimation(button);
}

} // namespace

void ViewRating::StartComponent()
{
    if (_isSetup)
    {
        return;
    }
    // Set ahead of the load, so later start-ups return at once even when the load failed.
    _isSetup = true;
    if (!LoadView())
    {
        return;
    }
    PrefabModule& view = *m_view;
    m_exitBtn = view.GetElementT<engine::ui::Button>("exitBtn");
    m_lowRateBtn = view.GetElementT<engine::ui::Button>("lowRateBtn");
    m_highRateBtn = view.GetElementT<engine::ui::Button>("highRateBtn");
    m_sendBtn = view.GetElementT<engine::ui::Button>("sendBtn");
    m_contentVs = view.GetElementT<VisualState>("contentVs");
    m_feedbackInput = view.GetElementT<engine::ui::InputField>("feedbackInput");
    m_viewGroup = view.GetNode().GetComponent<engine::ui::CanvasGroup>();
    // The view package shows the canvas on every rating event, rated or not: the pop-up stays away
    // until it first opens, and lets taps through once hidden.
    view.GetNode().SetActive(false);
    _status = false;
    InitCoreOptimizeUI(&view, canvasRender.Get());
    RefreshUI();
    Wire(m_exitBtn.Get(), [this] { Hide(); });
    Wire(m_lowRateBtn.Get(), [this] { OnClickLowRateBtn(); });
    Wire(m_highRateBtn.Get(), [this] { OnClickHighRateBtn(); });
    Wire(m_sendBtn.Get(), [this] { OnClickSendBtn(); });
}

void ViewRating::OnMessage(const engine::ui::UiMessage& message)
{
    if (message.name == kRating || message.name == kPortalRating)
    {
        Show();
    }
}

void ViewRating::Show()
{
    // The rated mark is asked for on each event, so a rating given earlier in the session already
    // keeps the pop-up away.
    if (ApiSystem::Execute<bool>(UserInfo::CMD_CheckAppIsRated) || _status)
    {
        return;
    }
    OpenGuarded(false);
    if (PrefabModule* view = m_view.Get())
    {
        // Undoes the deactivation done at start-up. Hide leaves the node active, so on later
        // openings it is the raycast flag below that matters.
        view->GetNode().SetActive(true);
    }
    if (engine::ui::CanvasGroup* group = m_viewGroup.Get())
    {
        group->blocksRaycasts = true;
    }
    PlayShow();
    // The last visit may have ended on the feedback form, so the content goes back to the choice.
    RefreshUI();
}

void ViewRating::Hide()
{
    // When the close is refused, the pop-up keeps taking taps.
    if (!CloseGuarded(false, AfterHide::Main))
    {
        return;
    }
    if (engine::ui::CanvasGroup* group = m_viewGroup.Get())
    {
        // The node stays active after hiding and would otherwise go on catching taps meant for the
        // screen below.
        group->blocksRaycasts = false;
    }
}

void ViewRating::RefreshUI()
{
    if (VisualState* content = m_contentVs.Get())
    {
        content->SetState(kContentChoice, true);
    }
}

void ViewRating::OnClickHighRateBtn()
{
    // The tap itself counts as the rating: the mark is set before the store opens, and nothing is
    // read back from the store.
    ApiSystem::Execute(UserInfo::CMD_SetAppIsRated, ApiSystem::NO_PARAMS());
    AppLinks::Open(AppLinks::Store());
    Hide();
}

void ViewRating::OnClickLowRateBtn()
{
    // The pop-up stays open and the game stays unrated, so leaving the form by the exit button
    // lets a later event ask again.
    if (VisualState* content = m_contentVs.Get())
    {
        content->SetState(kContentForm, true);
    }
}

void ViewRating::OnClickSendBtn()
{
    ApiSystem::Execute(UserInfo::CMD_SetAppIsRated, ApiSystem::NO_PARAMS());
    const engine::ui::InputField* input = m_feedbackInput.Get();
    // Without an input field the text is empty, its length is 0, and the feedback takes the
    // analytics branch.
    const std::string text = input ? input->GetText() : std::string();
    // Counted in UTF-16 units, not bytes or characters: 99 Latin letters fall short, while 50
    // emoji of two units each reach the 100.
    if (Utf16Length(text) >= kMailMinLength)
    {
        AppLinks::Open(FeedbackMailLink(AppLinks::FeedbackMail(), text));
    }
    else
    {
        GlobalApi::AnalyticSystemLogFirebaseUnity(kShortFeedbackEvent, {Dynamic("feedback"), Dynamic(text)});
    }
    Hide();
}

int ViewRating::ContentState() const
{
    const VisualState* content = m_contentVs.Get();
    return content ? content->State() : kContentChoice;
}

std::string ViewRating::MyEscapeURL(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // In the worst case each byte turns into three characters, so the string never has to grow in
    // the loop.
    out.reserve(text.size() * 3);
    for (const char c : text)
    {
        // A plain char may be negative from 0x80 up, and the shift below would then index outside
        // the digit table. As unsigned, a space (0x20) gives %20 and the two bytes of é give
        // %C3%A9.
        const auto u = static_cast<unsigned char>(c);
        const bool keep = (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' ||
                          u == '_' || u == '.' || u == '~';
        if (keep)
        {
            out += c;
        }
        else
        {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 0xF];
        }
    }
    return out;
}

std::string ViewRating::FeedbackMailLink(std::string_view address, std::string_view body)
{
    std::string link = "mailto:" + MyEscapeURL(address) + "?subject=" + MyEscapeURL("Feedback") + "&body=";
    // The link is plain ASCII once encoded, so its bytes are its UTF-16 units.
    for (size_t at = 0; at < body.size();)
    {
        bool astral = false;
        const size_t bytes = CharacterBytes(body, at, astral);
        const std::string piece = MyEscapeURL(body.substr(at, bytes));
        // Checked on the whole encoded character before it is added, so no escape is split. With
        // 1995 units in the link, é needs 6 and would make 2001, so the body ends there, even if a
        // shorter character follows. Address and subject count towards the limit but are not cut
        // themselves.
        if (link.size() + piece.size() > kMailLinkLimit)
        {
            break;
        }
        link += piece;
        at += bytes;
    }
    return link;
}

size_t ViewRating::Utf16Length(std::string_view text)
{
    size_t units = 0;
    for (size_t at = 0; at < text.size();)
    {
        bool astral = false;
        at += CharacterBytes(text, at, astral);
        // A letter, a euro sign and an emoji take 1, 3 and 4 bytes, and count as 1 + 1 + 2 = 4
        // units.
        units += astral ? 2 : 1;
    }
    return units;
}

void ViewRating::Describe(engine::TypeBuilder<ViewRating>& type)
{
    type.Base<ViewBase>();
}

} // namespace game
