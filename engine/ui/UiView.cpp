/*
 * Switches a view on and off through its canvas and tells listeners when its visibility changes.
 * Awake settles the canvas and starting state before registering with the navigation, and
 * OnDestroy unregisters. Show, Hide and InstantHide share the _hiding flag; a delayed hide counts
 * down in Update and ends in InstantHide.
 */
#include "engine/ui/UiView.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiNavigation.h"

namespace engine::ui
{

Canvas* UiView::GetCanvas() const
{
    if (Canvas* own = canvas.Get())
    {
        return own;
    }
    return GetNode().GetComponent<Canvas>();
}

void UiView::Awake()
{
    if (!GetCanvas())
    {
        GetNode().AddComponent<Canvas>();
    }
    if (startHidden)
    {
        // This goes straight to the canvas, so a view that starts hidden does not run onHidden.
        SetCanvasEnabled(false);
    }
    GetEngine().GetService<UiNavigation>().RegisterView(*this);
}

void UiView::OnDestroy()
{
    if (UiNavigation* navigation = GetEngine().FindService<UiNavigation>())
    {
        navigation->UnregisterView(*this);
    }
}

bool UiView::IsVisible() const
{
    Canvas* own = GetCanvas();
    return own && own->IsEnabled() && GetNode().IsActiveInHierarchy();
}

void UiView::SetCanvasEnabled(bool enabled)
{
    if (Canvas* own = GetCanvas())
    {
        own->SetEnabled(enabled);
    }
}

void UiView::SetViewName(std::string name)
{
    if (name == _viewName)
    {
        return;
    }
    _viewName = std::move(name);
    // Before Awake the name is only stored; RegisterView comes later and finds it already set.
    if (HasAwoken())
    {
        if (UiNavigation* navigation = GetEngine().FindService<UiNavigation>())
        {
            navigation->ApplyCurrentNode(*this);
        }
    }
}

void UiView::Show()
{
    bool wasVisible = IsVisible();
    _hiding = false;
    SetCanvasEnabled(true);
    // Calling Show during a delayed hide cancels the countdown without running onShown, because
    // the view never stopped being visible. Under an inactive node the canvas is enabled but
    // onShown does not run.
    if (!wasVisible && IsVisible())
    {
        onShown.Invoke();
    }
}

void UiView::Hide()
{
    if (!IsVisible() || _hiding)
    {
        return;
    }
    if (hideDuration <= 0.0f)
    {
        InstantHide();
        return;
    }
    _hiding = true;
    _hideLeft = hideDuration;
}

void UiView::InstantHide()
{
    bool wasVisible = IsVisible();
    _hiding = false;
    SetCanvasEnabled(false);
    if (wasVisible)
    {
        onHidden.Invoke();
    }
}

void UiView::Update()
{
    if (!_hiding)
    {
        return;
    }
    // With hideDuration 0.5 and frames of 0.2 seconds, 0.3, 0.1 and -0.1 are left, so the third
    // Update hides the view.
    _hideLeft -= GetEngine().GetTime().UnscaledDeltaTime();
    if (_hideLeft <= 0.0f)
    {
        InstantHide();
    }
}

void UiView::Describe(TypeBuilder<UiView>& type)
{
    type.Property<std::string>(
            "viewName",
            [](const UiView& view) { return view.GetViewName(); },
            [](UiView& view, std::string name) { view.SetViewName(std::move(name)); })
        .Field("canvas", &UiView::canvas)
        .Field("startHidden", &UiView::startHidden)
        .Field("hideDuration", &UiView::hideDuration);
}

} // namespace engine::ui
