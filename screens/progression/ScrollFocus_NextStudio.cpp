/*
 * Runs the studio carousel: cells that draw one studio each, and a list that keeps the selected
 * index in the context shared with its cells. A cell press goes through the context to SelectCell,
 * which records the selection and scrolls; a snap of the scroller goes straight to
 * UpdateSelection. Both end there, where the cells are refreshed and the outside callback is told.
 * Apart from selection, each cell listens for money changes while enabled, to keep its unlock
 * button's look up to date.
 */
#include "ScrollFocus_NextStudio.h"

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Text.h"
#include "framework/ApiSystem.h"
#include "framework/PrefabModule.h"
#include "framework/VEvent.h"
#include "framework/VisualState.h"
#include "gamedata/DesignRows.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/InfoStudioAsset.h"
#include "gamedata/UserInfo.h"
#include "presentation/ButtonAnimation.h"
#include "presentation/GameUtilities.h"

namespace game::ScrollFocus_NextStudio
{
namespace
{

constexpr std::string_view kScrollState = "scroll";

void SetText(const engine::Ref<engine::ui::Text>& text, std::string value)
{
    if (engine::ui::Text* target = text.Get())
    {
        target->SetText(std::move(value));
    }
}

void SetLook(const engine::Ref<VisualState>& look, int state)
{
    if (VisualState* target = look.Get())
    {
        target->SetState(state, true);
    }
}

} // namespace

// --- Cell ---

void Cell::Initialize()
{
    // Without a layout module the references stay as they were, and the steps below check each one
    // before use.
    if (const PrefabModule* module = GetNode().GetComponent<PrefabModule>())
    {
        animator = module->GetElementT<engine::Animator>("animator");
        button = module->GetElementT<engine::ui::Button>("button");
        m_vsContentStudio = module->GetElementT<VisualState>("m_vsContentStudio");
        m_vsIcon = module->GetElementT<VisualState>("m_vsIcon");
        m_txtMoneyUnlock = module->GetElementT<engine::ui::Text>("m_txtMoneyUnlock");
        m_txtEarningValue = module->GetElementT<engine::ui::Text>("m_txtEarningValue");
        m_txtDescription = module->GetElementT<engine::ui::Text>("m_txtDescription");
        m_txtTitle = module->GetElementT<engine::ui::Text>("m_txtTitle");
        m_btnUpgrade = module->GetElementT<engine::ui::Button>("m_btnUpgrade");
    }
    if (engine::ui::Button* whole = button.Get())
    {
        whole->onClick.RemoveAllListeners();
        // The context and the index are read at press time, not captured now, so the press reports
        // the index the cell has at that moment.
        whole->onClick.AddListener(*this, [this] {
            if (Context* context = GetContext(); context && context->onCellClicked)
            {
                context->onCellClicked(GetIndex());
            }
        });
    }
    if (engine::ui::Button* upgrade = m_btnUpgrade.Get())
    {
        upgrade->onClick.RemoveAllListeners();
        upgrade->onClick.AddListener(*this, [this] { OnButtonUpgradeClick(); });
    }
    // Subscribes here if the cell is already enabled. ListenMoney ignores a call that changes
    // nothing, so this and OnEnable together add one listener.
    ListenMoney(IsActiveAndEnabled());
}

void Cell::UpdatePosition(float position)
{
    // Kept even when there is no animator, so CurrentPosition still answers.
    _currentPosition = position;
    engine::Animator* look = animator.Get();
    if (look == nullptr)
    {
        return;
    }
    if (look->IsActiveAndEnabled())
    {
        // The position picks the point of the "scroll" state to show, so the carousel, not time,
        // drives the pose.
        look->Play(kScrollState, -1, position);
    }
    // At speed zero the state does not run on by itself; the pose waits for the next position.
    look->speed = 0.0f;
}

void Cell::UpdateContent(const ItemData& data)
{
    _currentData = data;
    _viewCanvas = data.viewCanvas;
    if (engine::ui::Button* upgrade = m_btnUpgrade.Get())
    {
        ButtonAnimation* look = upgrade->GetNode().GetComponent<ButtonAnimation>();
        // An animation already on the button is reused, so filling the cell again does not add
        // another component each time.
        _btnAnimUpgradeStudio = look ? look : GameUtilities::AddButtonAnimation(upgrade);
        if (ButtonAnimation* anim = _btnAnimUpgradeStudio.Get())
        {
            anim->SetEnabled(true);
        }
    }
    if (data.isComingSoon)
    {
        SetLook(m_vsContentStudio, kPlaceholder);
        SetLook(m_vsIcon, kPlaceholder);
        SetText(m_txtTitle, "COMING SOON!");
        SetText(m_txtDescription, "We're got the best designers working on the next renovation.");
        SetText(m_txtMoneyUnlock, "");
        SetText(m_txtEarningValue, "");
        // A cell can be filled again with other data. Without this reset a press on the
        // placeholder would still run the unlock action of the studio shown before.
        _actionClickButton = nullptr;
    }
    else
    {
        // Only id 1 gets the urban texts; any other id that is not the placeholder gets the
        // tropical ones.
        const bool urban = data.studioID == 1;
        SetText(m_txtTitle, urban ? "URBAN STUDIO" : "TROPICAL STUDIO");
        SetText(
            m_txtDescription,
            urban ? "A functional, unpretentious space. It's a nice enough place although a little dull."
                  : "A modern design, inspired by natural, is particularly attractive to a younger crowd.");
        // A multiplier of 3 is shown as "X3".
        SetText(m_txtEarningValue, "X" + std::to_string(data.numberEarningMultiplier));
        if (data.isReadyBuy)
        {
            SetLook(m_vsContentStudio, kOwned);
            SetLook(m_vsIcon, kOwned);
            SetText(m_txtMoneyUnlock, "");
            // An owned studio has nothing to unlock, so an action left from its locked state is
            // dropped.
            _actionClickButton = nullptr;
        }
        else
        {
            SetLook(m_vsContentStudio, kLocked);
            SetLook(m_vsIcon, kLocked);
            SetText(m_txtMoneyUnlock, SDK::GameUtilities::CurrenciesBaseOnNumber::Convert(data.moneyUnlock));
            _actionClickButton = data.onButtonUpgradeClick;
        }
    }
    // Comes last because it reads the data, the canvas and the button animation stored above.
    RefreshUnlockButton();
}

void Cell::RefreshUnlockButton()
{
    const engine::ui::Canvas* canvas = _viewCanvas.Get();
    // Money events also arrive while the screen's canvas is off; these, and cells with nothing to
    // buy, leave the button's look as it is.
    if (canvas == nullptr || !canvas->IsEnabled() || _currentData.isComingSoon || _currentData.isReadyBuy)
    {
        return;
    }
    const InfoStudioAsset* studio = GlobalVA::isInited() ? GlobalVA::infoStudioAsset() : nullptr;
    // The threshold is the next studio's price from the studio asset, not the moneyUnlock value
    // the cell displays.
    const StudioInformation* next = studio ? studio->m_nextStudioInformation() : nullptr;
    ButtonAnimation* look = _btnAnimUpgradeStudio.Get();
    if (next == nullptr || look == nullptr)
    {
        return;
    }
    // Money equal to the price counts as enough.
    if (ApiSystem::Execute<double>(UserInfo::CMD_GetUserMoney) >= next->money.numberValue())
    {
        look->SetStateNormal();
    }
    else
    {
        look->SetStateDisable();
    }
}

void Cell::OnButtonUpgradeClick()
{
    // A copy: the action may replace this cell's data.
    if (std::function<void()> action = _actionClickButton)
    {
        action();
    }
}

void Cell::ListenMoney(bool listen)
{
    // An event already held by the cell wins; the global one is the fallback, and is asked for
    // only once the assets are ready.
    VEvent* money =
        userMoneyOnChange ? userMoneyOnChange.Get() : (GlobalVA::isInited() ? GlobalVA::userMoneyOnChange() : nullptr);
    // With no event the flag stays unchanged, so a later call can still subscribe. A repeated call
    // with the same value stops here, which prevents double listeners.
    if (money == nullptr || listen == _moneyListening)
    {
        return;
    }
    _moneyListening = listen;
    // Remembered so that the removal goes to the same event that received the listener.
    userMoneyOnChange = money;
    if (listen)
    {
        money->AddListener(Action(this, &Cell::RefreshUnlockButton));
    }
    else
    {
        // The Action is built anew from the same object and method as the one added; keep both
        // pairs alike, or the listener would not be matched.
        money->RemoveListener(Action(this, &Cell::RefreshUnlockButton));
    }
}

void Cell::OnEnable()
{
    ListenMoney(true);
}

void Cell::OnDisable()
{
    ListenMoney(false);
}

void Cell::OnDestroy()
{
    // Does nothing if OnDisable has already unsubscribed.
    ListenMoney(false);
    if (engine::ui::Button* whole = button.Get())
    {
        whole->onClick.RemoveAllListeners();
    }
    if (engine::ui::Button* upgrade = m_btnUpgrade.Get())
    {
        upgrade->onClick.RemoveAllListeners();
    }
}

void Cell::Describe(engine::TypeBuilder<Cell>& type)
{
    type.Field("userMoneyOnChange", &Cell::userMoneyOnChange);
}

// --- Scroll list ---

void ScrollView::Bind()
{
    // Both UpdateData and SelectCell call this, in either order; the flag keeps the scroller from
    // getting a second listener.
    if (_bound)
    {
        return;
    }
    _bound = true;
    GetContext().onCellClicked = [this](int index) { SelectCell(index); };
    // The carousel places its cells on the scroller's moves itself; a snap selects.
    if (engine::ui::Scroller* engine = GetScroller())
    {
        // A snap has already brought the list to its cell, so it only updates the selection and
        // starts no new scroll.
        engine->onSelectionChanged.AddListener(*this, [this](int index) { UpdateSelection(index); });
    }
}

void ScrollView::UpdateData(std::vector<ItemData> items)
{
    Bind();
    UpdateContents(std::move(items));
}

void ScrollView::SelectCell(int index)
{
    Bind();
    // With three items, 0 to 2 are accepted, and -1 and 3 are ignored. An empty list accepts none.
    if (index < 0 || index >= static_cast<int>(GetItems().size()) || index == GetContext().selectedIndex)
    {
        return;
    }
    // The selection changes before the scroll starts, so the callback does not wait for the
    // movement. When the scroller later settles on the same index, UpdateSelection finds it
    // unchanged and returns.
    UpdateSelection(index);
    if (engine::ui::Scroller* engine = GetScroller())
    {
        engine->ScrollTo(index, kScrollSeconds, engine::ui::Scroller::OutCubic);
    }
}

void ScrollView::SelectNextCell()
{
    // There is no wrap-around: from the last of three cells this asks for 3, which SelectCell
    // ignores.
    SelectCell(GetContext().selectedIndex + 1);
}

void ScrollView::SelectPrevCell()
{
    // From cell 0 this asks for -1, which is ignored as well.
    SelectCell(GetContext().selectedIndex - 1);
}

void ScrollView::UpdateSelection(int index)
{
    if (index == GetContext().selectedIndex)
    {
        return;
    }
    // Stored before the refresh and the callback, so both already see the new index.
    GetContext().selectedIndex = index;
    Refresh();
    if (_onSelectionChanged)
    {
        _onSelectionChanged(index);
    }
}

void ScrollView::OnSelectionChanged(std::function<void(int)> callback)
{
    _onSelectionChanged = std::move(callback);
}

void ScrollView::Describe(engine::TypeBuilder<ScrollView>& type)
{
    type.Base<engine::ui::CarouselViewBase>();
}

} // namespace game::ScrollFocus_NextStudio
