/*
 * Fades a full-screen black image in and out on two API commands and, when a fade-in completes,
 * has the ring manager stop its mobs. Both directions start in PrepareFade, which switches the
 * cover on and ends the tween still running on the image. StartComponent looks up the canvas and
 * image and leaves the canvas off; it comes on with a fade and goes off again when a fade-out
 * completes.
 */
#include "ViewCoverUI.h"

#include "BoxingRingManager.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "framework/ApiSystem.h"
#include "framework/PrefabModule.h"
#include "gym/Vexa_Controller.h"

namespace game
{

namespace
{

constexpr engine::Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};

} // namespace

void ViewCoverUI::RegisterApi()
{
    // The handlers keep a Ref and test it on each call, so a command that arrives after the view
    // is gone does nothing and still returns true.
    engine::Ref<ViewCoverUI> self(this);
    ApiSystem::AddCommand(
        CMD_ViewCoverUI_FadeIn,
        CommandHandler([self](ArgList) -> Dynamic {
            if (ViewCoverUI* view = self.Get())
            {
                view->FadeIn();
            }
            return true;
        }),
        true);
    ApiSystem::AddCommand(
        CMD_ViewCoverUI_FadeOut,
        CommandHandler([self](ArgList) -> Dynamic {
            if (ViewCoverUI* view = self.Get())
            {
                view->FadeOut();
            }
            return true;
        }),
        true);
}

void ViewCoverUI::StartComponent()
{
    PrefabModule* view = m_view.Get();
    if (view == nullptr)
    {
        // Without the layout both references stay empty, and each later fade stops at
        // PrepareFade's image check.
        engine::Log::Error(GetNode().GetName() + ": the cover's layout (m_view) is not set");
        return;
    }
    m_canvasRender = view->GetElementT<engine::ui::Canvas>("canvasUI");
    m_coverImg = view->GetElementT<engine::ui::Image>("coverImg");
    if (engine::ui::Canvas* canvas = m_canvasRender.Get())
    {
        canvas->SetEnabled(false);
        canvas->overrideSorting = true;
        canvas->sortingOrder = kSortingOrder;
    }
    InitCoreOptimizeUI(view, m_canvasRender.Get());
}

bool ViewCoverUI::PrepareFade()
{
    Prepare();
    if (engine::ui::Canvas* canvas = m_canvasRender.Get())
    {
        canvas->SetEnabled(true);
    }
    engine::ui::Image* image = m_coverImg.Get();
    if (image == nullptr)
    {
        return false;
    }
    image->SetEnabled(true);
    // Two live tweens would both write the image's colour, and an old fade-out would switch the
    // cover off under a new fade-in. A fade-in killed during its 2 s delay never reaches
    // FadeInDone, so the mobs are not stopped by it.
    engine::TweenManager::Get().Kill(*image);
    return true;
}

void ViewCoverUI::FadeIn()
{
    if (!PrepareFade())
    {
        return;
    }
    engine::ui::Image& image = *m_coverImg.Get();
    // Starts from clear even when it interrupts a fade-out: at alpha 0.6 the cover jumps to 0,
    // waits out the delay and then darkens.
    image.color = kClear;
    engine::Ref<engine::ui::Image> target(&image);
    engine::Ref<ViewCoverUI> self(this);
    engine::TweenManager::Get()
        .To<engine::Color>(
            [target] { return target ? target->color : kClear; },
            [target](engine::Color color) {
                if (target)
                {
                    target->color = color;
                }
            },
            kBlack,
            kFadeInDuration)
        .SetTarget(image)
        .SetDelay(kFadeInDelay)
        .OnComplete([self] {
            if (ViewCoverUI* view = self.Get())
            {
                view->FadeInDone();
            }
        });
}

void ViewCoverUI::FadeInDone()
{
    // Counted before the manager is looked up, so the number also rises when there is no ring
    // manager to stop.
    ++_formationsRun;
    Vexa_Controller* root = Vexa_Controller::instance();
    if (auto* manager = root ? dynamic_cast<BoxingRingManager*>(root->boxingRingManager.Get()) : nullptr)
    {
        manager->StopMoveAllMob();
    }
}

// Unlike FadeIn, this sets no starting colour: the tween begins at the colour the image has.
// Cutting into a fade-in at alpha 0.5 goes from 0.5 to 0, still over the full 0.25 s.
void ViewCoverUI::FadeOut()
{
    if (!PrepareFade())
    {
        return;
    }
    engine::ui::Image& image = *m_coverImg.Get();
    engine::Ref<engine::ui::Image> target(&image);
    engine::Ref<engine::ui::Canvas> canvas = m_canvasRender;
    engine::TweenManager::Get()
        .To<engine::Color>(
            [target] { return target ? target->color : kClear; },
            [target](engine::Color color) {
                if (target)
                {
                    target->color = color;
                }
            },
            kClear,
            kFadeOutDuration)
        .SetTarget(image)
        .OnComplete([target, canvas] {
            // Switched off only at the end, since disabling either one earlier would cut the fade
            // short.
            if (target)
            {
                target->SetEnabled(false);
            }
            if (canvas)
            {
                canvas->SetEnabled(false);
            }
        });
}

float ViewCoverUI::Alpha() const
{
    const engine::ui::Image* image = m_coverImg.Get();
    return image ? image->color.a : 0.0f;
}

void ViewCoverUI::Describe(engine::TypeBuilder<ViewCoverUI>& type)
{
    // m_view is inherited, so &ViewCoverUI::m_view has the base class's member-pointer type; the
    // cast turns it into a member pointer of ViewCoverUI.
    type.Base<ViewBase>().Field("m_view", static_cast<engine::Ref<PrefabModule> ViewCoverUI::*>(&ViewCoverUI::m_view));
}

} // namespace game
