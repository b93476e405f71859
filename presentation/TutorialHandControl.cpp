/*
 * Borrows a hand layout module, shows it in one of two modes and keeps it over a followed
 * rectangle. Both Init methods go through Setup, which keeps the module once loaded but fetches
 * its elements anew on each call, and they record the hand's parent so that Hide can put it back.
 * SetTransformFollow and PlayAnimationHand then give Update a rectangle to copy and a shown flag
 * to test. In tutorial mode a listener on a shared event hides the hand once a command reports the
 * tutorial finished.
 */
#include "presentation/TutorialHandControl.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ApiSystem.h"
#include "framework/EasyPool.h"
#include "framework/PrefabModule.h"
#include "framework/VEvent.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/UserInfo.h"

namespace game
{

TutorialHandControl& TutorialHandControl::On(engine::Node& node)
{
    TutorialHandControl* found = node.GetComponent<TutorialHandControl>();
    return found ? *found : node.AddComponent<TutorialHandControl>();
}

// Returns false when no module could be had; the Init methods then stop before changing the mode,
// the flags or the recorded parent.
bool TutorialHandControl::Setup()
{
    if (!m_view)
    {
        std::string error;
        engine::Node* copy = EasyPool::GetOrLoad(prefabId, &GetNode(), error);
        PrefabModule* module = copy ? copy->GetComponent<PrefabModule>() : nullptr;
        // The template is tried only when the pool gave no error text; a pool error goes straight
        // to the log below.
        if (module == nullptr && error.empty())
        {
            // No pool in this scene: a copy of the template itself.
            module = PrefabModule::Load(prefabId, &GetNode());
        }
        if (module == nullptr)
        {
            engine::Log::Error(
                GetNode().GetName() + ": the hand '" + prefabId + "' does not load" +
                (error.empty() ? std::string() : ": " + error));
            return false;
        }
        m_view = module;
    }
    PrefabModule& view = *m_view;
    // Hide switches the module's node off, so a module kept from an earlier use has to be switched
    // on again.
    view.GetNode().SetActive(true);
    m_handTrans = view.GetElementT<engine::ui::RectTransform>("handTrans");
    m_handImg = view.GetElementT<engine::ui::Image>("handImg");
    m_handAnimator = view.GetElementT<engine::Animator>("handAnimator");
    // The canvas can be gone by now, since InitSuggestion and Hide destroy it, so each user of
    // this reference tests it first.
    m_handCanvas = view.GetElementT<engine::ui::Canvas>("handCanvas", false);
    return true;
}

void TutorialHandControl::InitTutorial()
{
    if (!Setup())
    {
        return;
    }
    if (engine::ui::Image* image = m_handImg.Get())
    {
        image->SetEnabled(true);
    }
    if (engine::ui::Canvas* canvas = m_handCanvas.Get())
    {
        canvas->SetEnabled(true);
    }
    _isTutorial = true;
    ListenFinishTutorial(true);
    _isShow = false;
    _transformStock = m_handTrans ? m_handTrans->GetNode().GetParent() : nullptr;
}

void TutorialHandControl::InitSuggestion()
{
    if (!Setup())
    {
        return;
    }
    if (engine::ui::Image* image = m_handImg.Get())
    {
        image->SetEnabled(false);
    }
    if (engine::ui::Canvas* canvas = m_handCanvas.Get())
    {
        GetEngine().DestroyImmediate(canvas);
        m_handCanvas = nullptr;
    }
    _isTutorial = false;
    _isShow = false;
    // Hide restores whatever parent the hand has at this moment, so call this while the hand is in
    // its own place, not while Update has it under a target.
    _transformStock = m_handTrans ? m_handTrans->GetNode().GetParent() : nullptr;
}

void TutorialHandControl::SetTransformFollow(
    engine::ui::RectTransform* rect, engine::ui::RectTransform* rTransformTarget)
{
    _rectTransform = rect;
    _rTransformTarget = rTransformTarget;
}

void TutorialHandControl::PlayAnimationHand()
{
    // Lets Update re-parent the hand in suggestion mode. The followed position is copied even
    // while this is false.
    _isShow = true;
    if (engine::Animator* animator = m_handAnimator.Get())
    {
        animator->Play(kStateHand);
    }
}

void TutorialHandControl::Hide()
{
    // With the flag down, Update no longer moves the hand under the target, so the parent restored
    // below stays in place.
    _isShow = false;
    if (engine::ui::Canvas* canvas = m_handCanvas.Get())
    {
        GetEngine().DestroyImmediate(canvas);
        m_handCanvas = nullptr;
    }
    if (PrefabModule* view = m_view.Get())
    {
        view->GetNode().SetActive(false);
    }
    if (engine::ui::RectTransform* hand = m_handTrans.Get())
    {
        // Update may have put the hand under the target button, where it would share the fate of
        // that button's node. It goes back only if the recorded parent still exists and is not
        // already its parent.
        if (engine::Node* stock = _transformStock.Get(); stock != nullptr && hand->GetNode().GetParent() != stock)
        {
            hand->GetNode().SetParent(stock);
        }
    }
}

void TutorialHandControl::ShowRender()
{
    if (engine::ui::Canvas* canvas = m_handCanvas.Get())
    {
        canvas->SetEnabled(true);
    }
}

void TutorialHandControl::HideRender()
{
    if (engine::ui::Canvas* canvas = m_handCanvas.Get())
    {
        canvas->SetEnabled(false);
    }
}

void TutorialHandControl::Update()
{
    engine::ui::RectTransform* hand = m_handTrans.Get();
    if (hand == nullptr)
    {
        return;
    }
    if (engine::ui::RectTransform* follow = _rectTransform.Get())
    {
        hand->SetWorldPosition(follow->GetWorldPosition());
    }
    engine::ui::RectTransform* target = _rTransformTarget.Get();
    // The parent test makes this a single move per target instead of one in every frame.
    if (_isShow && !_isTutorial && target != nullptr && hand->GetNode().GetParent() != &target->GetNode())
    {
        // The world position is read before the change of parent and written back after it, so the
        // hand does not jump when its local coordinates get a new origin.
        const engine::Vector2 at = hand->GetWorldPosition();
        hand->GetNode().SetParent(&target->GetNode());
        hand->SetWorldPosition(at);
    }
}

void TutorialHandControl::CallbackCheckFinishTutorial()
{
    // The registration counts as spent once it has fired, so OnDestroy does not try to remove it.
    _listening = false;
    if (ApiSystem::Execute<bool>(UserInfo::CMD_CheckFinishTutorial))
    {
        Hide();
    }
}

void TutorialHandControl::ListenFinishTutorial(bool listen)
{
    // The event is asked for only once GlobalVA is initialised; without it nothing is registered
    // or removed and the flag keeps its value.
    VEvent* finished = GlobalVA::isInited() ? GlobalVA::callbackCheckFinishTutorial() : nullptr;
    if (finished == nullptr)
    {
        return;
    }
    // Removal relies on an Action built afresh from the same object and method matching the one
    // that was added.
    const Action callback(this, &TutorialHandControl::CallbackCheckFinishTutorial);
    if (listen)
    {
        finished->AddListener(callback, true);
    }
    else if (_listening)
    {
        finished->RemoveListener(callback);
    }
    _listening = listen;
}

void TutorialHandControl::OnDestroy()
{
    // Without this the shared event could call into a destroyed component.
    ListenFinishTutorial(false);
}

void TutorialHandControl::Describe(engine::TypeBuilder<TutorialHandControl>& type)
{
    // Only the id is registered as a field; Setup fills the references to the module and its
    // elements at run time.
    type.Field("prefabId", &TutorialHandControl::prefabId);
}

} // namespace game
