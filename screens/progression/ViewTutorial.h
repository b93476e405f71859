#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "gamedata/DesignRows.h"
#include "gym/IGesturePrompts.h"
#include "gym/RootDriven.h"

#include <functional>
#include <string>
#include <vector>

namespace engine
{
class Animator;
class Node;
class RenderTexture;
} // namespace engine

namespace engine::ui
{
class Button;
class GraphicRaycaster;
class Image;
class RawImage;
class Text;
class TypewriterPlayer;
class UiView;
} // namespace engine::ui

namespace game
{

class AnimEvents;
class PrefabModule;
class VEvent;

/// The tutorial's on-screen layer: the message box whose lines type themselves out, fed by the message
/// rows of the current step, with the speaker's portrait and a next button; the skip button of the long
/// action steps; the black fade; the cover of the opening; and the ring's gesture prompts with their
/// hand. It listens on the tutorial's next-step event after the controller, and advances the tutorial
/// past each line and at the end of a dialog.
class ViewTutorial : public engine::Behaviour, public RootDriven, public IGesturePrompts
{
public:
    static constexpr const char* CMD_ViewTutorial_ShowTutorialBoxingRing = "CMD_ViewTutorial_ShowTutorialBoxingRing";
    static constexpr const char* kBeginShowTextTutorial = "BeginShowTextTutorial";
    static constexpr float kHideSeconds = 0.25f;
    static constexpr float kHandDefaultSeconds = 0.1f;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kFadeOutDelay = 0.05f;
    static constexpr float kSkipTimeScale = 10.0f;

    /// The hand codes of `_handAnimatorLastState`.
    enum HandState
    {
        kHandNone = 0,
        kHandSwipeLeft = 1,
        kHandSwipeRight = 2,
        kHandSwipeUp = 3,
        kHandTap = 4,
    };

    // --- Editor references ---
    std::string viewPrefabId = "view_tutorial";
    engine::Ref<engine::ui::UiView> m_uiView;
    engine::Ref<engine::ui::GraphicRaycaster> graphicRaycaster;
    engine::Ref<VEvent> eventNextStepTutorial;
    /// The portrait cameras' pictures, shown by speaker.
    engine::Ref<engine::RenderTexture> portraitMain;
    engine::Ref<engine::RenderTexture> portraitBoss;
    engine::Ref<engine::RenderTexture> portraitManager;

    // --- Elements ---
    engine::Ref<PrefabModule> m_view;
    engine::Ref<engine::Animator> m_viewAnimator;
    engine::Ref<engine::ui::Button> m_nextStepBtn;
    engine::Ref<engine::ui::TypewriterPlayer> m_textAnimatorPlayer;
    engine::Ref<AnimEvents> m_animEvent;
    engine::Ref<engine::ui::Image> m_imgBlackScene;
    engine::Ref<engine::ui::Button> m_skipBtn;
    engine::Ref<engine::Animator> m_handAnimator;
    engine::Ref<engine::ui::Text> m_swipeTxt;
    engine::Ref<engine::ui::Text> m_tapTxt;
    engine::Ref<engine::Node> m_swipeCheckObject;
    engine::Ref<engine::Node> m_tapCheckObject;
    engine::Ref<engine::Node> m_coverLoading;
    engine::Ref<engine::Node> m_boxingGestureTut;
    engine::Ref<engine::ui::RawImage> m_portraitImg;
    /// The speaker's name under the portrait.
    engine::Ref<engine::ui::Text> m_speakerTxt;

    // --- RootDriven ---
    void RegisterApi() override;
    void StartComponent() override;
    void UpdateControl() override;

    void StartTutorialMessage();
    void ShowMessageUI();
    void OnClickButton();
    void ShowAnimSpeaker();
    void OnTutorialStepChanged();
    void OnClickSkipButton();
    void CallbackActionShowTutorialMessage();
    void PlayAnimationHide();
    void ForceHideMessageBox();
    void ShowTutBoxingRing();

    void ShowTutorialTap(bool done) override;
    void ShowTutorialSwipeRight(bool done) override;
    void ShowTutorialSwipeLeft(bool done) override;
    void ShowTutorialSwipeUp(bool done) override;
    /// The prompt of a gesture step: 1001 tap, 1002 swipe right, 1003 swipe left, 1004 swipe up.
    void ShowGesture(int gesture, bool done);

    /// The end of the tutorial: the view hidden at once, the gesture prompt off.
    void HideForFinish();

    // --- Read by the state dump and tests ---
    bool isShow() const { return m_isShow; }

    int index() const { return m_index; }

    int dialogCount() const { return _indexDialogCount; }

    bool textFullyShown() const { return _textIsFullDisplayed; }

    int handState() const { return _handAnimatorLastState; }

    /// The hand animator's last played state name ("" before any).
    const std::string& handPlayed() const { return _handPlayed; }

    /// The speaker chosen last: "Boss", "MainCharacter", "Manager" or "" before any.
    const std::string& speaker() const { return _speaker; }

    std::string Text() const;
    bool SkipShown() const;
    bool GestureShown() const;
    bool CoverShown() const;
    float BlackAlpha() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<ViewTutorial>& type);

private:
    void WireButtons();
    void ListenTypewriter(bool listen);
    void SetInput(bool enabled);
    void SetText(const std::string& text);
    void FadeInBlack(std::function<void()> onBlack);
    void FadeOutBlack();
    void PlayHand(int code, const char* state);
    engine::Routine HideRoutine();
    engine::Routine BoxHiddenRoutine();
    engine::Routine HandDefaultRoutine();

    std::vector<TutorialInfo> _lstData;
    int m_index = -1;
    bool m_isDirty = false;
    bool m_isShow = false;
    bool _textIsFullDisplayed = true;
    int _indexDialogCount = 1;
    int _handAnimatorLastState = kHandNone;
    bool _listening = false;
    bool _started = false;
    int _prompts = 0;
    std::string _handPlayed;
    std::string _speaker;
    uint64_t _nextListener = 0;
    uint64_t _skipListener = 0;
    uint64_t _typeStartListener = 0;
    uint64_t _typeShownListener = 0;
    engine::RoutineHandle _routineHide;
    engine::RoutineHandle _routineBoxHidden;
    engine::RoutineHandle _routineHandDefault;
};

} // namespace game
