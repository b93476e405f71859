#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/CarouselView.h"
#include "engine/ui/UiEvent.h"
#include "framework/Delegate.h"

#include <functional>

namespace engine
{
class Animator;
}

namespace engine::ui
{
class Button;
class Canvas;
class Text;
} // namespace engine::ui

namespace game
{
class ButtonAnimation;
class VEvent;
class VisualState;
} // namespace game

/// The studio carousel of the next-studio screen: its cells' data, its cells and its snapping list.
namespace game::ScrollFocus_NextStudio
{

/// One cell's data: a studio (owned, or locked with its price and unlock action) or the placeholder.
struct ItemData
{
    bool isComingSoon = false;
    /// The studio is owned: no price, no button action.
    bool isReadyBuy = false;
    double moneyUnlock = 0.0;
    int numberEarningMultiplier = 0;
    /// What the cell's unlock button does; may be empty.
    std::function<void()> onButtonUpgradeClick;
    /// The view's canvas: the unlock button is refreshed only while it is enabled.
    engine::Ref<engine::ui::Canvas> viewCanvas;
    /// 1, 2, or -1 for the placeholder.
    int studioID = -1;
};

struct Context : engine::ui::CarouselContext
{};

/// One carousel cell, made from the cell template (a layout module with the cell's elements). Its look
/// along the carousel is its animator's "scroll" state held still at the cell's place.
class Cell : public engine::ui::CarouselCell<ItemData, Context>
{
public:
    static constexpr int kPlaceholder = 0;
    static constexpr int kLocked = 1;
    static constexpr int kOwned = 2;

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<VisualState> m_vsContentStudio;
    engine::Ref<VisualState> m_vsIcon;
    engine::Ref<engine::ui::Text> m_txtMoneyUnlock;
    engine::Ref<engine::ui::Text> m_txtEarningValue;
    engine::Ref<engine::ui::Text> m_txtDescription;
    engine::Ref<engine::ui::Text> m_txtTitle;
    engine::Ref<engine::ui::Button> m_btnUpgrade;
    engine::Ref<ButtonAnimation> _btnAnimUpgradeStudio;
    /// The money-changed event the unlock button follows while the cell is enabled.
    engine::Ref<VEvent> userMoneyOnChange;

    void Initialize() override;
    void UpdatePosition(float position) override;
    void UpdateContent(const ItemData& data) override;
    /// Normal look when the player has the next studio's price, else disabled; only for a locked studio
    /// while the view's canvas is on.
    void RefreshUnlockButton();
    void OnButtonUpgradeClick();

    float CurrentPosition() const { return _currentPosition; }

    const ItemData& CurrentData() const { return _currentData; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<Cell>& type);

private:
    void ListenMoney(bool listen);

    std::function<void()> _actionClickButton;
    float _currentPosition = 0.0f;
    ItemData _currentData;
    engine::Ref<engine::ui::Canvas> _viewCanvas;
    bool _moneyListening = false;
};

/// The snapping list of the studio cells. A cell click selects (and scrolls to) that cell; a snap of
/// the scroller selects the cell it settles on; each new selection is handed to the selection callback.
class ScrollView : public engine::ui::CarouselView<ItemData, Context, Cell>
{
public:
    static constexpr float kScrollSeconds = 0.35f;

    /// Takes the items, refreshes the cells and sets the scroller's item count.
    void UpdateData(std::vector<ItemData> items);
    /// Nothing for an index outside the items or already selected; else selects it and scrolls to it
    /// in 0.35 s (OutCubic).
    void SelectCell(int index);
    void SelectNextCell();
    void SelectPrevCell();
    void UpdateSelection(int index);
    void OnSelectionChanged(std::function<void(int)> callback);

    int SelectedIndex() { return GetContext().selectedIndex; }

    static void Describe(engine::TypeBuilder<ScrollView>& type);

private:
    void Bind();

    std::function<void(int)> _onSelectionChanged;
    bool _bound = false;
};

} // namespace game::ScrollFocus_NextStudio
