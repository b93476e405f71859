#pragma once

#include "ViewBase.h"
#include "engine/ui/UiEvent.h"
#include "gamedata/Money.h"
#include "gamedata/SuggestInfo.h"

#include <memory>
#include <optional>
#include <string>

namespace engine::ui
{
class Button;
class Image;
class Text;
} // namespace engine::ui

namespace game
{

class ButtonAnimation;
class TutorialHandControl;
class VisualState;
struct DeptDetails;

/// The popup of a locked training room ("GE_StoreUnlock" with the tapped department): the room's name,
/// icon and unlock price, and the unlock button, Normal exactly while the money covers the price. The
/// camera pans to the room and the gym stays visible behind it; it closes with the timed close.
class ViewStoreUnlock : public ViewBase
{
public:
    /// Text of the price of a room without an unlock row.
    static constexpr const char* kNoPrice = "-";

    // --- Authored ---
    int debugStoreIndexTest = 0;

    // --- Elements ---
    engine::Ref<engine::ui::Button> m_exitBtn;
    engine::Ref<engine::ui::Button> m_unlockBtn;
    engine::Ref<engine::ui::Button> m_nothanksBtn;
    engine::Ref<engine::ui::Text> m_storeNameTxt;
    engine::Ref<engine::ui::Text> m_unlockMoneyTxt;
    engine::Ref<engine::ui::Image> m_iconImg;
    engine::Ref<VisualState> m_vsIcon;

    // --- Run time ---
    std::optional<Money> _unlockMoney;
    engine::Ref<ButtonAnimation> _btnAnim;
    std::shared_ptr<DeptDetails> _deptDetails;
    int _deptIndex = -1;
    engine::Ref<TutorialHandControl> tutorialHandControl;
    SuggestInfo::DeptSuggest _deptSuggestion = SuggestInfo::DeptSuggest::Dept;

    void StartComponent() override;
    void OnMessage(const engine::ui::UiMessage& message) override;

    void ShowView(std::shared_ptr<DeptDetails> details, int deptIndex);
    void RefreshUI();
    /// Nothing while hidden or without a price; else Normal when the money covers the price.
    void RefreshUnlockButton();
    void ClickUnlockButton();
    void ClickCloseView();
    void ShowSuggestion();
    /// Developers: shows the room at `debugStoreIndexTest` of the studio's list.
    void TestShow();

    /// The look of a room id ("STORE01" 0 .. "STORE06" 5), -1 for another id.
    static int IconState(const std::string& deptId);

    const std::string& DeptId() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<ViewStoreUnlock>& type);

private:
    void ListenMoney(bool listen);
    void HideSuggestionHand();

    bool _moneyListening = false;
    engine::ui::ListenerId _handListeners[3] = {0, 0, 0};
};

} // namespace game
