/*
 * Runs a screen's layout components in short bursts by switching lists of references on and off.
 * The toggles share one template over one list each, and the larger calls combine them with a
 * routine that turns layout on, waits and turns it off again. That routine is tracked in a single
 * handle, so a running refresh has to be stopped before another is started. The lists come from
 * the registered fields or from ManualCollect, and a component missing from them is left
 * untouched.
 */
#include "presentation/OptimizeLayoutUI.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace game
{

namespace
{

// Entries that resolve to null are skipped, so a list may hold empty slots.
template <class T>
void Toggle(const std::vector<engine::Ref<T>>& components, bool enabled)
{
    for (const engine::Ref<T>& component : components)
    {
        if (T* live = component.Get())
        {
            live->SetEnabled(enabled);
        }
    }
}

template <class T>
std::vector<engine::Ref<T>> Collect(const engine::Node& root)
{
    std::vector<engine::Ref<T>> found;
    for (T* component : root.GetComponentsInChildren<T>(false))
    {
        found.emplace_back(component);
    }
    return found;
}

} // namespace

void OptimizeLayoutUI::FirstLoad()
{
    ToggleUIParticle(false);
    ToggleLayoutElement(false);
    ToggleLayoutGroup(false);
    ToggleContentSizeFitter(false);
}

void OptimizeLayoutUI::Prepare()
{
    ToggleUIParticle(true);
    ToggleRectMask2D(true);
    // StartRefresh overwrites the handle, so an older refresh left running would cut the new one
    // short: started at frame 0 and again at frame 1, the first would switch layout off at frame 2
    // instead of 3.
    StopRefresh();
    StartRefresh();
}

void OptimizeLayoutUI::CleanFx()
{
    ToggleUIParticle(false);
    ToggleRectMask2D(false);
}

void OptimizeLayoutUI::ManualCollect()
{
    const engine::Node& root = GetNode();
    layoutGroups = Collect<engine::ui::LayoutGroup>(root);
    contentSizeFitters = Collect<engine::ui::ContentSizeFitter>(root);
    uiParticles = Collect<engine::ParticleSystemRenderer>(root);
    animators = Collect<engine::Animator>(root);
    layoutElements = Collect<engine::ui::LayoutElement>(root);
    canvasGroups = Collect<engine::ui::CanvasGroup>(root);
    rectMask2Ds = Collect<engine::ui::RectMask>(root);
    // A refresh still running would switch the newly collected components off when it resumes.
    StopRefresh();
}

void OptimizeLayoutUI::ToggleUIParticle(bool enabled)
{
    Toggle(uiParticles, enabled);
}

void OptimizeLayoutUI::ToggleRectMask2D(bool enabled)
{
    Toggle(rectMask2Ds, enabled);
}

void OptimizeLayoutUI::ToggleLayoutGroup(bool enabled)
{
    Toggle(layoutGroups, enabled);
}

void OptimizeLayoutUI::ToggleContentSizeFitter(bool enabled)
{
    Toggle(contentSizeFitters, enabled);
}

void OptimizeLayoutUI::ToggleLayoutElement(bool enabled)
{
    Toggle(layoutElements, enabled);
}

void OptimizeLayoutUI::ToggleAnimator(bool enabled)
{
    Toggle(animators, enabled);
}

void OptimizeLayoutUI::ToggleCanvasGroup(bool enabled)
{
    Toggle(canvasGroups, enabled);
}

// Without a canvas nothing changes. An enabled canvas gets the same restart as in Prepare, except
// that the masks keep their state.
void OptimizeLayoutUI::CheckCanvas()
{
    engine::ui::Canvas* canvas = canvasControl.Get();
    if (canvas == nullptr)
    {
        return;
    }
    if (!canvas->IsEnabled())
    {
        ToggleUIParticle(false);
        StopRefresh();
        return;
    }
    StopRefresh();
    ToggleUIParticle(true);
    StartRefresh();
}

void OptimizeLayoutUI::TurnOnLayout()
{
    ToggleLayoutElement(true);
    ToggleLayoutGroup(true);
    ToggleContentSizeFitter(true);
}

void OptimizeLayoutUI::TurnOffLayout()
{
    ToggleLayoutElement(false);
    ToggleLayoutGroup(false);
    ToggleContentSizeFitter(false);
}

void OptimizeLayoutUI::TestTurnOffAll()
{
    TurnOffLayout();
    ToggleUIParticle(false);
    ToggleAnimator(false);
    ToggleCanvasGroup(false);
    ToggleRectMask2D(false);
}

bool OptimizeLayoutUI::IsRefreshing() const
{
    // The handle may outlive the routine, so being set is not enough to count as running.
    return _routineRefreshLayout && GetEngine().GetRoutines().IsRunning(_routineRefreshLayout);
}

void OptimizeLayoutUI::OnDisable()
{
    StopRefresh();
}

// If the body first runs in frame N, layout is on from N, goes off in N+2, and the routine ends in
// N+3.
engine::Routine OptimizeLayoutUI::RefreshLayout()
{
    TurnOnLayout();
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    TurnOffLayout();
    // Keeps IsRefreshing true for one more frame after layout went off.
    co_await engine::NextFrame{};
}

void OptimizeLayoutUI::StartRefresh()
{
    // On an inactive node no routine starts and layout keeps its current state.
    if (GetNode().IsActiveInHierarchy())
    {
        _routineRefreshLayout = StartRoutine(RefreshLayout());
    }
}

// Cancelling skips the rest of RefreshLayout, so it does not switch layout off by itself.
void OptimizeLayoutUI::StopRefresh()
{
    StopRoutine(_routineRefreshLayout);
}

void OptimizeLayoutUI::Describe(engine::TypeBuilder<OptimizeLayoutUI>& type)
{
    type.Field("canvasControl", &OptimizeLayoutUI::canvasControl)
        .Field("layoutGroups", &OptimizeLayoutUI::layoutGroups)
        .Field("contentSizeFitters", &OptimizeLayoutUI::contentSizeFitters)
        .Field("uiParticles", &OptimizeLayoutUI::uiParticles)
        .Field("animators", &OptimizeLayoutUI::animators)
        .Field("layoutElements", &OptimizeLayoutUI::layoutElements)
        .Field("canvasGroups", &OptimizeLayoutUI::canvasGroups)
        .Field("rectMask2Ds", &OptimizeLayoutUI::rectMask2Ds)
        .Field("frequency", &OptimizeLayoutUI::frequency);
}

} // namespace game
