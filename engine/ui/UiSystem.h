#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

#include <functional>
#include <map>
#include <string_view>
#include <vector>

namespace engine::ui
{

class Canvas;
class Graphic;
class InputField;
class Text;

/// One graphic as the renderer draws it, in drawing order (later items on top).
struct UiDrawItem
{
    const Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;
    /// Screen pixels for screen-space canvases; for world-space ones, units on the canvas's plane,
    /// which `toWorld` places in the world.
    Rect rect;
    /// The graphic's colour with the canvas groups' alpha applied.
    Color color;
    bool clipped = false;
    Rect clipRect;
    int sortingOrder = 0;
    bool worldSpace = false;
    Matrix4 toWorld{1.0f};
};

enum class UiKey
{
    Backspace,
    Enter,
    Escape,
};

/// The UI of one engine: lays out the canvases, hit-tests them in drawing order and turns pointer
/// input into pointer events for the components under the pointer. Input comes from the input
/// module or from tests (`Tap`, `PointerDown`...), in screen pixels with the origin at the
/// lower-left corner and y up. Everything works headless; the renderer only reads BuildDrawList.
///
///     auto& ui = engine.GetService<UiSystem>();
///     ui.SetScreenSize({1080, 1920});
///     ui.Tap({540, 300});   // clicks the button drawn there, if any
class UiSystem : public EngineService
{
public:
    static inline const Vector2 kDefaultScreenSize{1080.0f, 1920.0f};
    /// The mouse keeps its hover between presses; touches end with their release.
    static constexpr int kMousePointerId = -1;

    explicit UiSystem(Engine& engine);

    void Tick(FramePhase phase, const Time& time) override;

    Vector2 GetScreenSize() const { return _screenSize; }

    void SetScreenSize(Vector2 size) { _screenSize = size; }

    // --- Canvases and drawing ---
    /// Canvases enter while enabled, so a frame walks only the branches that hold one.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    /// Layout groups and size fitters enter while enabled, so a layout pass walks only their branches.
    void AddLayout(Behaviour& layout);
    void RemoveLayout(Behaviour& layout);
    /// Runs the enabled layout groups and size fitters of every shown canvas.
    void UpdateLayout();
    /// Lays out, then lists what to draw in order.
    std::vector<UiDrawItem> BuildDrawList();

    // --- Hit testing ---
    /// The topmost graphic at a screen point that takes input: a raycast target on a shown canvas
    /// with an enabled raycaster, not blocked by a canvas group, inside its clip masks. Screen-space
    /// canvases come first; world-space ones are hit where the main camera's ray through the point
    /// meets their plane, the nearest first. Null when the point is over no UI.
    Graphic* Raycast(Vector2 screenPoint);
    /// Every graphic that takes input at the point, topmost first.
    std::vector<Graphic*> RaycastAll(Vector2 screenPoint);

    bool IsPointerOverUI(Vector2 screenPoint) { return Raycast(screenPoint) != nullptr; }

    /// Whether any pointer (a touch held down, or the mouse) is over UI now.
    bool IsPointerOverUI() const;

    // --- Pointer input ---
    void PointerDown(int pointerId, Vector2 position);
    void PointerMove(int pointerId, Vector2 position);
    void PointerUp(int pointerId, Vector2 position);
    /// Ends a pointer without a click (the platform cancelled the touch).
    void PointerCancel(int pointerId);
    /// A touch pressed and released at one point. True when it landed on UI.
    bool Tap(Vector2 position, int pointerId = 0);
    /// Wheel steps over a point: the first scroll handler from the hit upwards gets them. True when
    /// one did. The mouse wheel of the input module arrives here at every input poll.
    bool Scroll(Vector2 position, Vector2 delta);
    /// Screen pixels a press must travel before it becomes a drag (and no longer clicks).
    float dragThreshold = 10.0f;

    // --- Text ---
    using TextMeasure = std::function<Vector2(const Text&)>;

    /// The renderer installs its font metrics here; until then sizes are estimated.
    void SetTextMeasure(TextMeasure measure) { _textMeasure = std::move(measure); }

    Vector2 MeasureText(const Text& text) const;
    /// Half the font size per character, 1.2 font sizes per line.
    static Vector2 EstimateTextSize(const Text& text);

    // --- Keyboard focus ---
    InputField* GetFocusedField() const;
    void SetFocusedField(InputField* field);
    /// Typed text (UTF-8) for the focused field.
    void SubmitText(std::string_view text);
    void SubmitKey(UiKey key);

private:
    struct Layer
    {
        Canvas* canvas = nullptr;
        int order = 0;
        /// No canvas above it.
        bool root = false;
    };

    struct PointerState
    {
        Vector2 position{0.0f, 0.0f};
        Vector2 pressPosition{0.0f, 0.0f};
        Vector2 delta{0.0f, 0.0f};
        Ref<Node> hovered;
        Ref<Node> pressTarget;
        Ref<Node> clickTarget;
        Ref<Node> dragTarget;
        bool pressed = false;
        bool dragging = false;
        bool eligibleForClick = false;
    };

    std::vector<Layer> CollectLayers() const;
    std::vector<UiDrawItem> CollectItems() const;
    void CollectFrom(
        Node& node, const Canvas& layerCanvas, bool clipped, Rect clip, int order, std::vector<UiDrawItem>& out) const;
    bool TakesHit(const UiDrawItem& item, Vector2 point) const;
    /// The items that take a hit at a screen point, topmost first.
    std::vector<const UiDrawItem*> Hits(const std::vector<UiDrawItem>& items, Vector2 screenPoint) const;
    PointerEventData MakeData(int pointerId, const PointerState& state) const;
    void UpdateHover(int pointerId, PointerState& state, Node* hovered);

    Engine& _engine;
    Vector2 _screenSize = kDefaultScreenSize;
    TextMeasure _textMeasure;
    std::map<int, PointerState> _pointers;
    Ref<Object> _focused;
    std::vector<Ref<Canvas>> _canvases;
    std::vector<Ref<Behaviour>> _layouts;
};

} // namespace engine::ui
