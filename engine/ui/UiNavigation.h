#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/ui/NavigationGraph.h"
#include "engine/ui/UiEvent.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ui
{

class UiView;

/// A game event of the view package: a name and, optionally, the object it is about (a tapped
/// department, the VIP car...). Transient: keep the object through a Ref if it is needed later.
struct UiMessage
{
    std::string name;
    Ref<Object> customObject;

    /// The custom object as T, or null when there is none or it is of another type.
    template <class T>
    T* GetCustomObject() const
    {
        return dynamic_cast<T*>(customObject.Get());
    }
};

/// The view package of one engine: the named views, the game-event messages and the authored
/// navigation graph that shows and hides views on those events.
///
/// SendGameEvent first moves the navigation (hides, then shows the views of the node it enters),
/// then gives the message to every listener in the order they were added (over a snapshot), then
/// sends the events the entered node names. Views register themselves when they wake; a view that
/// wakes while the flow is at a node that shows it is shown at once.
///
///     auto& navigation = engine.GetService<UiNavigation>();
///     navigation.LoadGraph("navigation");
///     ListenerId id = navigation.onMessage.AddListener(*this, [this](const UiMessage& m) { OnMessage(m); });
///     navigation.SendGameEvent("GE_Shop");
class UiNavigation : public EngineService
{
public:
    /// Events sent from inside this many others stop with an error (a loop in the graph).
    static constexpr int kMaxNesting = 16;

    explicit UiNavigation(Engine& engine);

    /// The current engine's view package.
    static UiNavigation& Get();

    // --- Game events ---
    UiEvent<const UiMessage&> onMessage;
    void SendGameEvent(std::string_view name, Object* customObject = nullptr);

    // --- Views ---
    void RegisterView(UiView& view);
    void UnregisterView(UiView& view);
    /// Shows or hides the view as the node the flow is at says (nothing when it names it not).
    void ApplyCurrentNode(UiView& view);
    std::vector<UiView*> FindViews(std::string_view name) const;
    std::vector<UiView*> GetVisibleViews() const;
    /// Whether a visible view has this name.
    bool IsViewVisible(std::string_view name) const;
    void ShowView(std::string_view name);
    void HideView(std::string_view name, bool instant = false);

    // --- Navigation graph ---
    /// Reads "ui/<id>.json" from the assets and enters its start node. False, with the error
    /// logged and in `error`, when the file is missing or malformed (the old graph stays).
    bool LoadGraph(std::string_view id, std::string* error = nullptr);
    void SetGraph(NavigationGraph graph);

    const std::optional<NavigationGraph>& GetGraph() const { return _graph; }

    /// The node the flow is at, empty without a graph.
    const std::string& GetCurrentNode() const { return _current; }

    /// The id of the graph LoadGraph read last; empty without one or after SetGraph.
    const std::string& GetGraphId() const { return _graphId; }

private:
    std::vector<UiView*> LiveViews() const;
    /// Hides and shows the node's views; returns the events it sends.
    std::vector<std::string> Enter(const std::string& nodeId);
    void Apply(UiView& view, const NavigationNode& node) const;

    Engine& _engine;
    std::vector<Ref<UiView>> _views;
    std::optional<NavigationGraph> _graph;
    std::string _current;
    std::string _graphId;
    int _nesting = 0;
};

} // namespace engine::ui
