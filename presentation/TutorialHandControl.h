#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "framework/Delegate.h"

#include <string>

namespace engine
{
class Animator;
class Node;
} // namespace engine

namespace engine::ui
{
class Canvas;
class Image;
class RectTransform;
} // namespace engine::ui

namespace game
{

class PrefabModule;

/// The animated pointing hand a screen puts over one of its buttons. In tutorial mode it shows the
/// button the current tutorial step wants, drawn above the screen by its own canvas, and hides itself
/// when the tutorial ends. In suggestion mode it shows the cheapest button of the panel the main
/// screen's suggestion opened and, while shown, moves under that button's rectangle so that it draws
/// with it.
///
///     auto& hand = panel.AddComponent<TutorialHandControl>();
///     hand.InitSuggestion();
///     hand.SetTransformFollow(buttonRect, buttonRect);
///     hand.PlayAnimationHand();
///     ... hand.Hide();
class TutorialHandControl : public engine::Behaviour
{
public:
    static constexpr const char* kStateHand = "TutorialHand";

    /// The hand on `node`, added when it has none.
    static TutorialHandControl& On(engine::Node& node);

    /// Pool id (or template id) of the hand's layout module.
    std::string prefabId = "TutorialHand";

    engine::Ref<PrefabModule> m_view;
    engine::Ref<engine::ui::RectTransform> m_handTrans;
    engine::Ref<engine::ui::Image> m_handImg;
    engine::Ref<engine::Animator> m_handAnimator;
    engine::Ref<engine::ui::Canvas> m_handCanvas;

    /// Tutorial mode: hand image and canvas on; hides itself once the tutorial is finished.
    void InitTutorial();
    /// Suggestion mode: the hand image off and its own canvas destroyed, so it draws with its target.
    void InitSuggestion();
    /// The rectangle whose position the hand copies every frame, and (suggestion mode) the one it is
    /// re-parented under while shown; either may be null.
    void SetTransformFollow(engine::ui::RectTransform* rect, engine::ui::RectTransform* rTransformTarget);
    void PlayAnimationHand();
    /// Not shown, its canvas destroyed, the module off and the hand back under its first parent.
    void Hide();
    void ShowRender();
    void HideRender();

    bool IsShown() const { return _isShow; }

    bool IsTutorial() const { return _isTutorial; }

    /// The rectangle the hand follows (none: it stays put).
    engine::ui::RectTransform* FollowRect() const { return _rectTransform.Get(); }

    void Update() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<TutorialHandControl>& type);

private:
    /// Takes the module once (pool, else template), switches it on and fetches its elements.
    bool Setup();
    void CallbackCheckFinishTutorial();
    void ListenFinishTutorial(bool listen);

    engine::Ref<engine::ui::RectTransform> _rectTransform;
    engine::Ref<engine::ui::RectTransform> _rTransformTarget;
    engine::Ref<engine::Node> _transformStock;
    bool _isShow = false;
    bool _isTutorial = false;
    bool _listening = false;
};

} // namespace game
