/*
 * Turns the live canvases into sorted layers, the layers into a flat list of graphics from back to
 * front, and uses that list both for drawing and, read backwards, for finding what a pointer hits.
 * Layout runs before input and again before drawing, so both work on current rectangles. Pointer
 * calls keep a state for each pointer id and send enter, exit, press, drag and click events up
 * from the hit node to the nearest handler. Handlers may change the scene, so targets are held by
 * weak handles and checked again before each call.
 */
#include "engine/ui/UiSystem.h"

#include "engine/camera/Camera.h"
#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <set>
#include <unordered_set>

// --- Contents ---
// Layers: which canvases draw in which order.
// Drawing list and hit testing.
// Pointer dispatch: down, move (hover, drag), up (click), cancel.
// Text measure and keyboard focus.

namespace engine::ui
{

namespace
{

// Disabled or inactive components do not count, so a search upwards goes past them to a handler
// further up.
template <class Handler>
bool HasHandler(const Node& node)
{
    for (const auto& component : node.GetAllComponents())
    {
        if (component->IsAlive() && component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get()))
        {
            return true;
        }
    }
    return false;
}

/// The first node from `start` upwards with a live handler of this kind.
template <class Handler>
Node* FindHandler(Node* start)
{
    for (Node* node = start; node; node = node->GetParent())
    {
        if (HasHandler<Handler>(*node))
        {
            return node;
        }
    }
    return nullptr;
}

/// Calls every handler of this kind on the node. Handlers may destroy or disable anything, so the
/// list is taken first and each one is checked again before its call.
template <class Handler, class Call>
void Execute(Node* node, Call call)
{
    if (!node || !node->IsAlive())
    {
        return;
    }
    std::vector<Ref<Component>> handlers;
    for (const auto& component : node->GetAllComponents())
    {
        // Disabled handlers are collected too, because the check for being active comes right
        // before the call: one that an earlier handler enables still runs, and one that it
        // disables does not.
        if (dynamic_cast<Handler*>(component.get()))
        {
            handlers.emplace_back(component.get());
        }
    }
    for (const Ref<Component>& handler : handlers)
    {
        Component* component = handler.Get();
        if (component && component->IsActiveAndEnabled())
        {
            call(*dynamic_cast<Handler*>(component));
        }
    }
}

// The overlap of two rectangles, which must have sizes of zero or more. For {0, 0, 100, 100} and
// {80, 50, 40, 100} it is {80, 50, 20, 50}. Without overlap the size is clamped to zero and the
// result is false, as it is when only the edges touch. `out` is written after all reads, so it may
// be the same object as `a`, as the clipping code needs.
bool Intersect(const Rect& a, const Rect& b, Rect& out)
{
    float left = std::max(a.x, b.x);
    float bottom = std::max(a.y, b.y);
    float right = std::min(a.x + a.width, b.x + b.width);
    float top = std::min(a.y + a.height, b.y + b.height);
    out = {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
    return right > left && top > bottom;
}

bool Inside(const Rect& rect, Vector2 point)
{
    return point.x >= rect.x && point.x <= rect.x + rect.width && point.y >= rect.y && point.y <= rect.y + rect.height;
}

// Moves the origin so that both sizes are zero or more: {10, 0, -4, 5} becomes {6, 0, 4, 5}.
// Intersect and Inside would treat a negative size as empty.
Rect Normalized(Rect rect)
{
    if (rect.width < 0.0f)
    {
        rect.x += rect.width;
        rect.width = -rect.width;
    }
    if (rect.height < 0.0f)
    {
        rect.y += rect.height;
        rect.height = -rect.height;
    }
    return rect;
}

void ForEachRoot(Engine& engine, const std::function<void(Node&)>& visit)
{
    SceneManager& scenes = engine.GetScenes();
    std::vector<Scene*> all;
    for (size_t i = 0; i < scenes.GetSceneCount(); ++i)
    {
        all.push_back(&scenes.GetSceneAt(i));
    }
    // Added only when the scene list does not hold it already. A scene visited twice would put its
    // canvases in the layers twice.
    Scene* keepAlive = &scenes.GetKeepAliveScene();
    if (std::find(all.begin(), all.end(), keepAlive) == all.end())
    {
        all.push_back(keepAlive);
    }
    for (Scene* scene : all)
    {
        for (const auto& root : scene->GetRootNodes())
        {
            if (root->IsAlive())
            {
                visit(*root);
            }
        }
    }
}

/// A sorting canvas met by the walk, with what the walk knows of its ancestors.
struct SortingCanvas
{
    Canvas* canvas = nullptr;
    bool root = false;
    bool shown = false;
};

/// In hierarchy order; `branches` holds every node with an enabled canvas on it or below it, and the
/// rest of the scene (the gym's thousands of nodes) is never visited. The walk carries the nearest
/// canvas above and whether every canvas above is enabled, so no canvas looks up its parents again.
void CollectSortingCanvases(
    Node& node,
    const std::unordered_set<const Node*>& branches,
    Canvas* parent,
    bool parentsEnabled,
    std::vector<SortingCanvas>& out)
{
    // An inactive node ends the walk for its whole subtree, so the code below need not check the
    // ancestors for it.
    if (!branches.contains(&node) || !node.IsActiveSelf() || !node.IsAlive())
    {
        return;
    }
    Canvas* canvas = node.GetComponent<Canvas>();
    // A canvas with none above it is a root. A nested one forms its own layer only when it
    // overrides sorting; otherwise its graphics belong to the layer of the canvas above.
    if (canvas && (parent == nullptr || canvas->overrideSorting))
    {
        out.push_back({canvas, parent == nullptr, parentsEnabled && canvas->IsActiveAndEnabled()});
    }
    Canvas* below = canvas ? canvas : parent;
    // A disabled canvas also hides the sorting canvases below it, so the flag is passed down
    // instead of being checked on each canvas alone.
    const bool enabled = parentsEnabled && (canvas == nullptr || canvas->IsEnabled());
    for (const auto& child : node.GetChildren())
    {
        CollectSortingCanvases(*child, branches, below, enabled, out);
    }
}

} // namespace

UiSystem::UiSystem(Engine& engine) : _engine(engine)
{
    // The input module polls first in the input phase, so the wheel read below is this frame's.
    engine.GetService<InputSystem>();
    // Layout runs at the start of every frame (so input meets laid-out rectangles, headless too)
    // and again before drawing.
    engine.Subscribe(FramePhase::Input, *this);
    engine.Subscribe(FramePhase::Render, *this);
}

void UiSystem::Tick(FramePhase phase, const Time& /*time*/)
{
    UpdateLayout();
    // The wheel is handled in the input phase only; in the render phase the same wheel movement
    // would scroll a second time.
    if (phase != FramePhase::Input)
    {
        return;
    }
    if (const InputSystem* input = _engine.FindService<InputSystem>())
    {
        if (Vector2 wheel = input->MouseScrollDelta(); wheel != Vector2{0.0f, 0.0f})
        {
            Scroll(input->MousePosition(), wheel);
        }
    }
}

// --- Layers ---

void UiSystem::AddCanvas(Canvas& canvas)
{
    // Removing first keeps each canvas in the list once and drops handles of destroyed ones. The
    // order of this list does not affect drawing, since CollectLayers takes its order from the
    // hierarchy.
    RemoveCanvas(canvas);
    _canvases.emplace_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas)
{
    std::erase_if(_canvases, [&canvas](const Ref<Canvas>& entry) { return !entry || entry.Get() == &canvas; });
}

std::vector<UiSystem::Layer> UiSystem::CollectLayers() const
{
    // Marks each node that leads from a scene root to a registered canvas, which lets the walk
    // below skip all other subtrees.
    std::unordered_set<const Node*> branches;
    for (const Ref<Canvas>& entry : _canvases)
    {
        if (const Canvas* canvas = entry.Get())
        {
            // Up to the first ancestor already marked: its own ancestors are marked too.
            for (const Node* node = &canvas->GetNode(); node != nullptr && branches.insert(node).second;
                 node = node->GetParent())
            {}
        }
    }
    std::vector<SortingCanvas> canvases;
    ForEachRoot(_engine, [&](Node& root) { CollectSortingCanvases(root, branches, nullptr, true, canvases); });
    std::vector<Layer> layers;
    for (const SortingCanvas& found : canvases)
    {
        if (found.shown)
        {
            // A sorting canvas's effective order is its own.
            layers.push_back({found.canvas, found.canvas->sortingOrder, found.root});
        }
    }
    // Equal orders keep hierarchy order: the later canvas draws on top.
    std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) { return a.order < b.order; });
    return layers;
}

void UiSystem::AddLayout(Behaviour& layout)
{
    RemoveLayout(layout);
    _layouts.emplace_back(&layout);
}

void UiSystem::RemoveLayout(Behaviour& layout)
{
    std::erase_if(_layouts, [&layout](const Ref<Behaviour>& entry) { return !entry || entry.Get() == &layout; });
}

void UiSystem::UpdateLayout()
{
    // The branches that lead from a shown top-level canvas to an enabled layout component, and those
    // canvases: the same walk as over the whole canvas tree, but the gym's hundreds of bubbles and bars
    // hold no layout and are never visited.
    std::unordered_set<const Node*> branches;
    std::vector<Node*> roots;
    for (const Ref<Behaviour>& entry : _layouts)
    {
        const Behaviour* layout = entry.Get();
        if (layout == nullptr || !layout->IsEnabled())
        {
            continue;
        }
        // The climb goes on to the scene root and overwrites this at each canvas, so it ends as
        // the topmost one. A single inactive or dead node on the way drops the layout for this
        // frame.
        Node* root = nullptr;
        bool reached = true;
        for (Node* node = &layout->GetNode(); node != nullptr && reached; node = node->GetParent())
        {
            reached = node->IsActiveSelf() && node->IsAlive();
            root = node->GetComponent<Canvas>() ? node : root;
        }
        const Canvas* canvas = root ? root->GetComponent<Canvas>() : nullptr;
        if (!reached || canvas == nullptr || !canvas->IsActiveAndEnabled())
        {
            continue;
        }
        // Stops at the first node that is already marked, since an earlier layout has marked the
        // rest of that path. The root is left out here so that its insertion below can tell
        // whether this canvas is new.
        for (const Node* node = &layout->GetNode(); node != root && branches.insert(node).second;
             node = node->GetParent())
        {}
        // Several layouts under one canvas add it once, so it is rebuilt once.
        if (branches.insert(root).second)
        {
            roots.push_back(root);
        }
    }
    // Runs only after all the branches are marked, because the rebuild uses the complete set to
    // choose what it visits.
    for (Node* root : roots)
    {
        LayoutRebuilder::Rebuild(*root, &branches);
    }
}

// --- Drawing list and hit testing ---

void UiSystem::CollectFrom(
    Node& node, const Canvas& layerCanvas, bool clipped, Rect clip, int order, std::vector<UiDrawItem>& out) const
{
    if (!node.IsActiveSelf() || !node.IsAlive())
    {
        return;
    }
    if (Canvas* canvas = node.GetComponent<Canvas>(); canvas && canvas != &layerCanvas)
    {
        // A nested canvas that sorts by itself is its own layer; a disabled one hides its subtree.
        if (canvas->IsSortingRoot() || !canvas->IsEnabled())
        {
            return;
        }
    }
    bool worldSpace = layerCanvas.GetRootCanvas()->renderMode == RenderMode::WorldSpace;
    // A node's graphics go into the list before those of its children, so children are drawn over
    // their parent and are hit first when the list is read backwards.
    for (Graphic* graphic : node.GetComponents<Graphic>())
    {
        if (!graphic->IsActiveAndEnabled())
        {
            continue;
        }
        const RectTransform* rect = graphic->GetRectTransform();
        UiDrawItem item;
        item.graphic = graphic;
        item.canvas = Canvas::Of(node);
        item.rect = rect ? Normalized(rect->GetWorldRect()) : Rect{};
        item.color = graphic->color;
        // Changes the copy in the item and not the graphic's own colour: an alpha of 0.8 with a
        // group factor of 0.5 is drawn at 0.4.
        item.color.a *= CanvasGroup::AlphaAt(node);
        item.clipped = clipped;
        item.clipRect = clip;
        item.sortingOrder = order;
        item.worldSpace = worldSpace;
        if (worldSpace)
        {
            item.toWorld = layerCanvas.GetPlaneToWorld();
        }
        out.push_back(item);
    }
    // Comes after the node's own graphics were added, so a mask clips its children but not the
    // graphic on its own node. `clip` and `clipped` are passed by value, so siblings of the mask
    // keep the old area.
    if (const RectMask* mask = node.GetComponent<RectMask>(); mask && mask->IsEnabled())
    {
        if (const RectTransform* rect = node.GetComponent<RectTransform>())
        {
            Rect area = Normalized(rect->GetWorldRect());
            if (clipped)
            {
                // Nested masks narrow the area step by step. Without overlap the area has no size,
                // but the items stay in the list and remain marked as clipped.
                Intersect(clip, area, clip);
            }
            else
            {
                clip = area;
                clipped = true;
            }
        }
    }
    for (const auto& child : node.GetChildren())
    {
        CollectFrom(*child, layerCanvas, clipped, clip, order, out);
    }
}

std::vector<UiDrawItem> UiSystem::CollectItems() const
{
    std::vector<UiDrawItem> items;
    for (const Layer& layer : CollectLayers())
    {
        // A layer nested inside masks is still clipped by them.
        bool clipped = false;
        Rect clip;
        // Starts at the parent, because CollectFrom applies a mask on the canvas node itself.
        for (Node* above = layer.canvas->GetNode().GetParent(); above; above = above->GetParent())
        {
            const RectMask* mask = above->GetComponent<RectMask>();
            const RectTransform* rect = above->GetComponent<RectTransform>();
            if (mask && mask->IsEnabled() && rect)
            {
                Rect area = Normalized(rect->GetWorldRect());
                if (clipped)
                {
                    Intersect(clip, area, clip);
                }
                else
                {
                    clip = area;
                    clipped = true;
                }
            }
        }
        CollectFrom(layer.canvas->GetNode(), *layer.canvas, clipped, clip, layer.order, items);
    }
    return items;
}

std::vector<UiDrawItem> UiSystem::BuildDrawList()
{
    UpdateLayout();
    std::vector<UiDrawItem> items = CollectItems();
    // Graphics that are not drawn are removed for drawing only. Hit tests use the full list, so an
    // undrawn graphic with `raycastTarget` set can still take a press.
    std::erase_if(items, [](const UiDrawItem& item) { return !item.graphic->IsDrawn(); });
    return items;
}

// `point` must be in the space of the item's rectangle: the screen for screen canvases, the canvas
// plane for world-space ones. The raycaster is looked up on the item's own canvas, which for a
// nested canvas can differ from the canvas of the layer.
bool UiSystem::TakesHit(const UiDrawItem& item, Vector2 point) const
{
    const Graphic& graphic = *item.graphic;
    if (!graphic.raycastTarget || !item.canvas)
    {
        return false;
    }
    const GraphicRaycaster* raycaster = item.canvas->GetNode().GetComponent<GraphicRaycaster>();
    if (!raycaster || !raycaster->IsActiveAndEnabled())
    {
        return false;
    }
    if (!CanvasGroup::BlocksRaycastsAt(graphic.GetNode()))
    {
        return false;
    }
    if (item.clipped && !Inside(item.clipRect, point))
    {
        return false;
    }
    return graphic.ContainsScreenPoint(point);
}

// Returns hits from the topmost down, as pointers into `items`, so the caller must keep that list
// alive and unchanged while it uses them.
std::vector<const UiDrawItem*> UiSystem::Hits(const std::vector<UiDrawItem>& items, Vector2 screenPoint) const
{
    std::vector<const UiDrawItem*> hits;
    for (auto it = items.rbegin(); it != items.rend(); ++it)
    {
        if (!it->worldSpace && TakesHit(*it, screenPoint))
        {
            hits.push_back(&*it);
        }
    }
    // World-space canvases lie under the screen's and are hit through the main camera.
    const Camera* camera = Camera::GetMain();
    if (!camera)
    {
        return hits;
    }
    Ray ray = camera->ScreenPointToRay(Vector3(screenPoint, 0.0f));
    std::vector<std::pair<float, const UiDrawItem*>> world;
    for (auto it = items.rbegin(); it != items.rend(); ++it)
    {
        if (!it->worldSpace)
        {
            continue;
        }
        // The ray is moved into the space of the canvas, where the canvas lies at z = 0. The 1 and
        // 0 as fourth component let the translation act on the origin but not on the direction.
        Matrix4 toPlane = glm::inverse(it->toWorld);
        Vector3 origin = Vector3(toPlane * Vector4(ray.origin, 1.0f));
        Vector3 direction = Vector3(toPlane * Vector4(ray.direction, 0.0f));
        // A ray parallel to the plane does not cross it at one point, and the division below would
        // give a huge or infinite distance.
        if (std::abs(direction.z) < math::kEpsilon)
        {
            continue;
        }
        // Solves origin.z + along * direction.z = 0: with -10 and 2 the plane is met at 5. A
        // negative result lies behind the start of the ray. The direction is not normalized again,
        // so the value means the same for canvases of any scale and can be compared between them.
        float along = -origin.z / direction.z;
        if (along < 0.0f)
        {
            continue;
        }
        Vector3 onPlane = origin + direction * along;
        if (TakesHit(*it, Vector2(onPlane)))
        {
            world.emplace_back(along, &*it);
        }
    }
    // The nearest canvas comes first. Items at the same distance keep the order of the backward
    // walk above, so the one drawn last stays in front.
    std::stable_sort(world.begin(), world.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [distance, item] : world)
    {
        hits.push_back(item);
    }
    return hits;
}

std::vector<Graphic*> UiSystem::RaycastAll(Vector2 screenPoint)
{
    // Does not run the layout itself; it sees the rectangles of the last UpdateLayout.
    std::vector<UiDrawItem> items = CollectItems();
    std::vector<Graphic*> hits;
    for (const UiDrawItem* item : Hits(items, screenPoint))
    {
        hits.push_back(const_cast<Graphic*>(item->graphic));
    }
    return hits;
}

Graphic* UiSystem::Raycast(Vector2 screenPoint)
{
    std::vector<UiDrawItem> items = CollectItems();
    std::vector<const UiDrawItem*> hits = Hits(items, screenPoint);
    // The first hit is the topmost, and a screen canvas wins over a world-space one at any
    // distance.
    return hits.empty() ? nullptr : const_cast<Graphic*>(hits.front()->graphic);
}

bool UiSystem::IsPointerOverUI() const
{
    for (const auto& [id, state] : _pointers)
    {
        if (state.hovered)
        {
            return true;
        }
    }
    return false;
}

// --- Pointer dispatch ---

PointerEventData UiSystem::MakeData(int pointerId, const PointerState& state) const
{
    PointerEventData data;
    data.pointerId = pointerId;
    data.position = state.position;
    data.pressPosition = state.pressPosition;
    data.delta = state.delta;
    data.hovered = state.hovered;
    data.dragging = state.dragging;
    return data;
}

// Sends exits from the old node upwards, then enters from the top down to the new node, and skips
// the ancestors they share. Moving from C in A/B/C to D in A/D gives exit C, exit B, enter D, and
// A hears nothing.
void UiSystem::UpdateHover(int pointerId, PointerState& state, Node* hovered)
{
    Node* previous = state.hovered.Get();
    if (previous == hovered)
    {
        return;
    }
    std::vector<Node*> newChain;
    for (Node* node = hovered; node; node = node->GetParent())
    {
        newChain.push_back(node);
    }
    std::set<Node*> inNewChain(newChain.begin(), newChain.end());
    std::vector<Ref<Node>> exits;
    for (Node* node = previous; node && !inNewChain.contains(node); node = node->GetParent())
    {
        exits.emplace_back(node);
    }
    std::set<Node*> inOldChain;
    for (Node* node = previous; node; node = node->GetParent())
    {
        inOldChain.insert(node);
    }
    std::vector<Ref<Node>> enters;
    for (auto it = newChain.rbegin(); it != newChain.rend(); ++it)
    {
        if (!inOldChain.contains(*it))
        {
            enters.emplace_back(*it);
        }
    }
    // Stored before any handler runs, so handlers already see the new hovered node. The event data
    // is a copy and `state` is not used after this, which matters because a handler may cancel the
    // pointer and erase it.
    state.hovered = Ref<Node>(hovered);
    PointerEventData data = MakeData(pointerId, state);
    for (const Ref<Node>& node : exits)
    {
        Execute<IPointerExitHandler>(node.Get(), [&](IPointerExitHandler& handler) { handler.OnPointerExit(data); });
    }
    for (const Ref<Node>& node : enters)
    {
        Execute<IPointerEnterHandler>(node.Get(), [&](IPointerEnterHandler& handler) { handler.OnPointerEnter(data); });
    }
}

void UiSystem::PointerDown(int pointerId, Vector2 position)
{
    // A second press of a pointer that never released ends the first one without a click.
    if (auto it = _pointers.find(pointerId); it != _pointers.end() && it->second.pressed)
    {
        PointerCancel(pointerId);
    }
    PointerState& state = _pointers[pointerId];
    state.delta = position - state.position;
    state.position = position;
    state.pressPosition = position;
    Graphic* hit = Raycast(position);
    Node* hitNode = hit ? &hit->GetNode() : nullptr;
    UpdateHover(pointerId, state, hitNode);

    // A press on the focused field or on one of its children keeps the focus; a press anywhere
    // else, also on no graphic at all, takes it away.
    if (InputField* focused = GetFocusedField();
        focused && !(hitNode && hitNode->IsChildOf(focused->GetNode())) && hitNode != &focused->GetNode())
    {
        SetFocusedField(nullptr);
    }

    // Each kind of event looks for its own nearest handler, so a press on a label in a button
    // inside a scroll area can click the button and drag the area. Without a press handler the
    // click node becomes the press target, so that it still gets the release.
    Node* downNode = FindHandler<IPointerDownHandler>(hitNode);
    Node* clickNode = FindHandler<IPointerClickHandler>(hitNode);
    state.pressTarget = Ref<Node>(downNode ? downNode : clickNode);
    state.clickTarget = Ref<Node>(clickNode);
    state.dragTarget = Ref<Node>(FindHandler<IDragHandler>(hitNode));
    state.pressed = true;
    state.dragging = false;
    state.eligibleForClick = true;
    // Built after all the press fields are set, and passed to the handler last, so a handler that
    // cancels or releases the pointer finds a complete press.
    PointerEventData data = MakeData(pointerId, state);
    Execute<IPointerDownHandler>(downNode, [&](IPointerDownHandler& handler) { handler.OnPointerDown(data); });
}

void UiSystem::PointerMove(int pointerId, Vector2 position)
{
    PointerState& state = _pointers[pointerId];
    state.delta = position - state.position;
    state.position = position;
    Graphic* hit = Raycast(position);
    UpdateHover(pointerId, state, hit ? &hit->GetNode() : nullptr);
    if (!state.pressed)
    {
        return;
    }
    // Measured from the press position and not from the last move, so slow movement adds up: with
    // a threshold of 10 and steps of 3 in one direction, the drag starts at the fourth step, at
    // 12.
    if (!state.dragging && state.dragTarget && glm::length(position - state.pressPosition) >= dragThreshold)
    {
        state.dragging = true;
        PointerEventData data = MakeData(pointerId, state);
        Execute<IBeginDragHandler>(
            state.dragTarget.Get(), [&](IBeginDragHandler& handler) { handler.OnBeginDrag(data); });
        // A press that turns into a drag of something else is released and no longer clicks.
        if (state.pressTarget != state.dragTarget)
        {
            // Cleared before the call, so the later PointerUp sends this node no second release.
            // When one node takes both press and drag, it keeps the press and can still click.
            Ref<Node> released = state.pressTarget;
            state.pressTarget = nullptr;
            state.eligibleForClick = false;
            Execute<IPointerUpHandler>(released.Get(), [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
        }
    }
    // Not an else branch: the move that begins a drag also sends its first OnDrag.
    if (state.dragging)
    {
        PointerEventData data = MakeData(pointerId, state);
        Execute<IDragHandler>(state.dragTarget.Get(), [&](IDragHandler& handler) { handler.OnDrag(data); });
    }
}

void UiSystem::PointerUp(int pointerId, Vector2 position)
{
    // Brings hover and drag up to the release position first, and creates the state of a pointer
    // that was not known. If the position has not changed, the hover of the last event is used.
    if (!_pointers.contains(pointerId) || _pointers[pointerId].position != position)
    {
        PointerMove(pointerId, position);
    }
    PointerState& state = _pointers[pointerId];
    PointerEventData data = MakeData(pointerId, state);
    if (state.pressed)
    {
        // The targets are copied and the press is cleared before any handler runs, so a handler
        // that sends pointer events itself does not meet a half-finished press. `data` was built
        // earlier and still says whether this was a drag.
        Ref<Node> pressTarget = state.pressTarget;
        Ref<Node> clickTarget = state.clickTarget;
        Ref<Node> dragTarget = state.dragTarget;
        bool dragging = state.dragging;
        bool eligible = state.eligibleForClick;
        state.pressed = false;
        state.dragging = false;
        state.pressTarget = nullptr;
        state.clickTarget = nullptr;
        state.dragTarget = nullptr;

        Execute<IPointerUpHandler>(pressTarget.Get(), [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
        Node* hovered = state.hovered.Get();
        // A click needs the release to be over the same click handler as the press, not over the
        // same graphic. Sliding from a button's icon to its label still clicks; sliding to another
        // button does not.
        Node* clickNow = FindHandler<IPointerClickHandler>(hovered);
        if (eligible && clickTarget && clickTarget.Get() == clickNow)
        {
            Execute<IPointerClickHandler>(
                clickNow, [&](IPointerClickHandler& handler) { handler.OnPointerClick(data); });
        }
        // The end of the drag comes last, after the release and a possible click.
        if (dragging)
        {
            Execute<IEndDragHandler>(dragTarget.Get(), [&](IEndDragHandler& handler) { handler.OnEndDrag(data); });
        }
    }
    // The mouse keeps its state and hover after a release, since it still points at something.
    if (pointerId != kMousePointerId)
    {
        // A lifted finger is over nothing any more.
        PointerState& after = _pointers[pointerId];
        UpdateHover(pointerId, after, nullptr);
        _pointers.erase(pointerId);
    }
}

// Ends a press as PointerUp does, with release and end of drag, but without a click. It then sends
// the exits and forgets the pointer, also for the mouse. An unknown id does nothing.
void UiSystem::PointerCancel(int pointerId)
{
    auto it = _pointers.find(pointerId);
    if (it == _pointers.end())
    {
        return;
    }
    PointerState& state = it->second;
    PointerEventData data = MakeData(pointerId, state);
    Ref<Node> pressTarget = state.pressTarget;
    Ref<Node> dragTarget = state.dragTarget;
    bool dragging = state.dragging;
    state.pressed = false;
    state.dragging = false;
    state.pressTarget = nullptr;
    state.clickTarget = nullptr;
    state.dragTarget = nullptr;
    Execute<IPointerUpHandler>(pressTarget.Get(), [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
    if (dragging)
    {
        Execute<IEndDragHandler>(dragTarget.Get(), [&](IEndDragHandler& handler) { handler.OnEndDrag(data); });
    }
    // Looked up again by id, because a handler called above may have erased the entry.
    UpdateHover(pointerId, _pointers[pointerId], nullptr);
    _pointers.erase(pointerId);
}

bool UiSystem::Tap(Vector2 position, int pointerId)
{
    // Tested before the press, because its handlers may close or move what was hit. The result
    // tells that a graphic was hit, even if nothing handled the tap.
    bool overUi = Raycast(position) != nullptr;
    PointerDown(pointerId, position);
    PointerUp(pointerId, position);
    return overUi;
}

// Acts on what lies under `position` without touching hover or press state. False means that no
// scroll handler was found from the hit node upwards, so the caller can use the wheel for
// something else.
bool UiSystem::Scroll(Vector2 position, Vector2 delta)
{
    Graphic* hit = Raycast(position);
    Node* target = FindHandler<IScrollHandler>(hit ? &hit->GetNode() : nullptr);
    if (!target)
    {
        return false;
    }
    PointerEventData data;
    data.pointerId = kMousePointerId;
    data.position = position;
    data.pressPosition = position;
    // `hit` cannot be null here, since a target is found only by climbing from a hit node.
    data.hovered = Ref<Node>(&hit->GetNode());
    data.scrollDelta = delta;
    Execute<IScrollHandler>(target, [&](IScrollHandler& handler) { handler.OnScroll(data); });
    return true;
}

// --- Text and focus ---

Vector2 UiSystem::MeasureText(const Text& text) const
{
    return _textMeasure ? _textMeasure(text) : EstimateTextSize(text);
}

Vector2 UiSystem::EstimateTextSize(const Text& text)
{
    // Uses the whole text and not just the visible characters, so the size does not grow while a
    // typewriter reveals it. Bold is left out and has no effect on the estimate.
    std::vector<TextLine> lines = RichText::Parse(text.GetText(), text.color, false, text.richText);
    float widest = 0.0f;
    for (const TextLine& line : lines)
    {
        float characters = 0.0f;
        for (const TextRun& run : line.runs)
        {
            // The parser has already removed the tags, so the run is counted as plain text;
            // otherwise characters that look like a tag could be dropped.
            characters += static_cast<float>(RichText::CountVisibleCharacters(run.text, false));
        }
        // Takes half the font size as the width of a character: ten characters at size 24 give
        // 120.
        widest = std::max(widest, characters * 0.5f * static_cast<float>(text.fontSize));
    }
    // A line is 1.2 font sizes high, so two lines at size 24 with a spacing of 1 give 57.6.
    float height = static_cast<float>(lines.size()) * 1.2f * static_cast<float>(text.fontSize) * text.lineSpacing;
    return {widest, height};
}

// A field that is disabled or inactive counts as not focused and gets no input, but its handle
// stays, so it has the focus again once it is active.
InputField* UiSystem::GetFocusedField() const
{
    auto* field = dynamic_cast<InputField*>(_focused.Get());
    return field && field->IsActiveAndEnabled() ? field : nullptr;
}

void UiSystem::SetFocusedField(InputField* field)
{
    InputField* previous = dynamic_cast<InputField*>(_focused.Get());
    if (previous == field)
    {
        return;
    }
    // Stored before the old field is told, so OnFocusLost already sees the new focus and may
    // change it again. The old field is taken from the handle directly, so a disabled one is told
    // as well.
    _focused = Ref<Object>(field);
    if (previous)
    {
        previous->OnFocusLost();
    }
}

// Text is dropped when no active field has the focus.
void UiSystem::SubmitText(std::string_view text)
{
    if (InputField* field = GetFocusedField())
    {
        field->AppendText(text);
    }
}

void UiSystem::SubmitKey(UiKey key)
{
    InputField* field = GetFocusedField();
    if (!field)
    {
        return;
    }
    switch (key)
    {
    case UiKey::Backspace:
        field->Backspace();
        break;
    case UiKey::Enter:
        // Enter adds a line in a multi-line field and ends the input in a single-line one, where
        // losing the focus is the only signal sent from here.
        if (field->multiLine)
        {
            field->AppendText("\n");
        }
        else
        {
            SetFocusedField(nullptr);
        }
        break;
    case UiKey::Escape:
        SetFocusedField(nullptr);
        break;
    }
}

} // namespace engine::ui
