#pragma once

#include <functional>
#include <string>
#include <vector>

union SDL_Event;

namespace engine
{

class DebugPanel;
class GlWindow;

/// The developer overlay (Dear ImGui): the frame time, and the panels other code adds. Hidden until
/// its key (F1) is pressed. Feed it every SDL event first; it says whether it used the event, so
/// the game does not also see a click on the overlay. With a debug panel attached, the panel's own
/// state says when it shows (the game toggles it, F1 included) and its options window lists the
/// panel's buttons and number sliders in their order.
///
///     overlay.AddPanel("Debug", [] { ImGui::Text("..."); });
class DevOverlay
{
public:
    explicit DevOverlay(GlWindow& window);
    ~DevOverlay();
    DevOverlay(const DevOverlay&) = delete;
    DevOverlay& operator=(const DevOverlay&) = delete;

    /// True when the overlay used the event (its key, or pointer and keys while it has them).
    bool ProcessEvent(const SDL_Event& event);

    /// Draws the overlay into the current frame when it is shown; `frameSeconds` is the last frame's.
    void Draw(double frameSeconds);

    void SetVisible(bool visible) { _visible = visible; }

    /// Shown by its own key, or while the attached debug panel is.
    bool IsVisible() const;

    /// The panel whose options window is drawn; it must outlive the overlay (null detaches).
    void SetDebugPanel(DebugPanel* panel) { _panel = panel; }

    /// A panel drawn in its own window while the overlay is shown; `draw` makes ImGui calls.
    void AddPanel(std::string title, std::function<void()> draw);

private:
    struct Panel
    {
        std::string title;
        std::function<void()> draw;
    };

    void DrawOptions();

    GlWindow& _window;
    DebugPanel* _panel = nullptr;
    bool _visible = false;
    std::string _code;
    std::vector<Panel> _panels;
    /// Frame times of the last seconds, for the graph.
    std::vector<float> _history;
    size_t _historyNext = 0;
};

} // namespace engine
