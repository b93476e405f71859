/*
 * Moves between the nodes of a navigation graph on named events and shows or hides the registered
 * views to match. An event first enters the node its transition leads to, then reaches the
 * listeners, and last sends the events that node names, which run through the same path one
 * nesting level deeper. Views are held by weak handles, and a view that registers late gets the
 * state of the current node. Loading a graph enters its start node in the same way.
 */
#include "engine/ui/UiNavigation.h"

#include "engine/core/Log.h"
#include "engine/ui/UiView.h"

#include <algorithm>

namespace engine::ui
{

namespace
{

bool Contains(const std::vector<std::string>& names, std::string_view name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

UiNavigation::UiNavigation(Engine& engine) : _engine(engine) {}

UiNavigation& UiNavigation::Get()
{
    return Engine::Current().GetService<UiNavigation>();
}

// --- Game events ---

void UiNavigation::SendGameEvent(std::string_view name, Object* customObject)
{
    // The depth grows with each event sent from inside another, so two nodes that keep sending
    // each other events end here instead of overflowing the stack.
    if (_nesting >= kMaxNesting)
    {
        Log::Error(
            "UI game event '" + std::string(name) + "' was sent from inside " + std::to_string(kMaxNesting) +
            " other events and is dropped: the navigation graph or a listener loops");
        return;
    }
    ++_nesting;
    std::vector<std::string> follow;
    if (_graph)
    {
        if (const NavigationTransition* transition = _graph->FindTransition(_current, std::string(name)))
        {
            // The views change before the message goes out, so a listener that asks what is
            // visible gets the answer for the new node.
            follow = Enter(transition->to);
        }
    }
    UiMessage message{std::string(name), Ref<Object>(customObject)};
    onMessage.Invoke(message);
    for (const std::string& next : follow)
    {
        SendGameEvent(next);
    }
    --_nesting;
}

// --- Views ---

void UiNavigation::RegisterView(UiView& view)
{
    // Registration also clears out handles of destroyed views. A view that is already known
    // returns early and is not shown or hidden again.
    std::erase_if(_views, [](const Ref<UiView>& known) { return !known; });
    for (const Ref<UiView>& known : _views)
    {
        if (known.Get() == &view)
        {
            return;
        }
    }
    _views.emplace_back(&view);
    ApplyCurrentNode(view);
}

void UiNavigation::ApplyCurrentNode(UiView& view)
{
    if (_graph)
    {
        if (const NavigationNode* node = _graph->FindNode(_current))
        {
            Apply(view, *node);
        }
    }
}

void UiNavigation::UnregisterView(UiView& view)
{
    std::erase_if(_views, [&](const Ref<UiView>& known) { return !known || known.Get() == &view; });
}

std::vector<UiView*> UiNavigation::LiveViews() const
{
    std::vector<UiView*> views;
    for (const Ref<UiView>& view : _views)
    {
        if (UiView* live = view.Get())
        {
            views.push_back(live);
        }
    }
    return views;
}

// Several views may share a name, and showing or hiding by name acts on all of them.
std::vector<UiView*> UiNavigation::FindViews(std::string_view name) const
{
    std::vector<UiView*> found;
    for (UiView* view : LiveViews())
    {
        if (view->GetViewName() == name)
        {
            found.push_back(view);
        }
    }
    return found;
}

std::vector<UiView*> UiNavigation::GetVisibleViews() const
{
    std::vector<UiView*> visible;
    for (UiView* view : LiveViews())
    {
        if (view->IsVisible())
        {
            visible.push_back(view);
        }
    }
    return visible;
}

bool UiNavigation::IsViewVisible(std::string_view name) const
{
    for (UiView* view : FindViews(name))
    {
        if (view->IsVisible())
        {
            return true;
        }
    }
    return false;
}

void UiNavigation::ShowView(std::string_view name)
{
    for (UiView* view : FindViews(name))
    {
        view->Show();
    }
}

void UiNavigation::HideView(std::string_view name, bool instant)
{
    for (UiView* view : FindViews(name))
    {
        if (instant)
        {
            view->InstantHide();
        }
        else
        {
            view->Hide();
        }
    }
}

// --- Navigation graph ---

bool UiNavigation::LoadGraph(std::string_view id, std::string* error)
{
    std::string problem;
    auto fail = [&] {
        Log::Error(problem);
        if (error)
        {
            *error = problem;
        }
        return false;
    };
    // Both failures return before SetGraph, so the old graph, its current node and its id stay as
    // they were.
    std::optional<nlohmann::json> json = _engine.GetAssets().ReadJson("ui", id, &problem);
    if (!json)
    {
        return fail();
    }
    std::optional<NavigationGraph> graph =
        NavigationGraph::FromJson(*json, "ui/" + std::string(id) + ".json", &problem);
    if (!graph)
    {
        return fail();
    }
    SetGraph(std::move(*graph));
    // Written after SetGraph, which clears the id.
    _graphId = std::string(id);
    return true;
}

void UiNavigation::SetGraph(NavigationGraph graph)
{
    _graph = std::move(graph);
    _graphId.clear();
    // Cleared before entering, so a start node that is not in the graph leaves the flow at no node
    // instead of at one of the old graph.
    _current.clear();
    for (const std::string& next : Enter(_graph->start))
    {
        SendGameEvent(next);
    }
}

void UiNavigation::Apply(UiView& view, const NavigationNode& node) const
{
    // Show wins over hide, so a node can hide "*" and still show the views it lists. A view in
    // neither list keeps its state.
    if (Contains(node.show, view.GetViewName()))
    {
        view.Show();
    }
    else if (Contains(node.hide, "*") || Contains(node.hide, view.GetViewName()))
    {
        view.Hide();
    }
}

std::vector<std::string> UiNavigation::Enter(const std::string& nodeId)
{
    // An unknown node changes nothing: the current node and the views stay, and no events follow.
    const NavigationNode* node = _graph ? _graph->FindNode(nodeId) : nullptr;
    if (!node)
    {
        return {};
    }
    _current = node->id;
    // The node's lists are copied: a view's callbacks may replace the graph.
    NavigationNode entered = *node;
    // Handles, not pointers, are kept through both passes, because the callbacks of one view may
    // destroy another.
    std::vector<UiView*> views = LiveViews();
    std::vector<Ref<UiView>> handles(views.begin(), views.end());
    for (const Ref<UiView>& view : handles)
    {
        // The first pass only hides, since views on the show list are left to the second. Old
        // views therefore start to go before new ones come.
        if (UiView* live = view.Get(); live && !Contains(entered.show, live->GetViewName()))
        {
            Apply(*live, entered);
        }
    }
    for (const Ref<UiView>& view : handles)
    {
        if (UiView* live = view.Get(); live && Contains(entered.show, live->GetViewName()))
        {
            live->Show();
        }
    }
    return entered.send;
}

} // namespace engine::ui
