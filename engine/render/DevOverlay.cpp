/*
 * Shows frame times, added panels and an options window with Dear ImGui on top of the game's
 * frame. Events go through ProcessEvent, which feeds ImGui while the overlay is visible and says
 * whether the game should leave the event alone. Draw then builds and renders one ImGui frame,
 * calling DrawOptions and the added panels inside it. An attached DebugPanel has its own
 * visibility, which IsVisible combines with the overlay's flag.
 */
#include "DevOverlay.h"

#include "GlWindow.h"
#include "engine/sdk/DebugPanel.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>
#include <numeric>

namespace engine
{

namespace
{

// Frames kept for the graph, about four seconds at 60 frames per second.
constexpr size_t kHistory = 240;
constexpr SDL_Keycode kToggleKey = SDLK_F1;
constexpr float kOptionsWidth = 440.0f;

} // namespace

DevOverlay::DevOverlay(GlWindow& window) : _window(window), _history(kHistory, 0.0f)
{
    // The context must exist before the style and the two backends are set up; the destructor
    // undoes this in reverse.
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    // The overlay keeps no layout file beside the game.
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(_window.GetSdlWindow(), _window.GetContext());
    ImGui_ImplOpenGL3_Init("#version 330 core");
}

DevOverlay::~DevOverlay()
{
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool DevOverlay::ProcessEvent(const SDL_Event& event)
{
    // With a panel attached the key reaches the game, which toggles the panel.
    if (_panel == nullptr && event.type == SDL_KEYDOWN && event.key.keysym.sym == kToggleKey && !event.key.repeat)
    {
        _visible = !_visible;
        return true;
    }
    if (!IsVisible())
    {
        return false;
    }
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    bool pointer = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
                   event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEWHEEL;
    bool keys = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT;
    // ImGui sees each event while visible, but the game loses only those that ImGui wants, such as
    // a click on a window or typing in a field.
    return (pointer && io.WantCaptureMouse) || (keys && io.WantCaptureKeyboard);
}

bool DevOverlay::IsVisible() const
{
    return _visible || (_panel != nullptr && _panel->IsVisible());
}

void DevOverlay::AddPanel(std::string title, std::function<void()> draw)
{
    _panels.push_back({std::move(title), std::move(draw)});
}

void DevOverlay::Draw(double frameSeconds)
{
    // Recorded even while hidden, so the graph already has its history when the overlay opens. The
    // index wraps from 239 to 0 and overwrites the oldest time.
    _history[_historyNext] = static_cast<float>(frameSeconds * 1000.0);
    _historyNext = (_historyNext + 1) % kHistory;
    if (!IsVisible())
    {
        return;
    }
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
    ImGui::Begin("Frame", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
    float average = std::accumulate(_history.begin(), _history.end(), 0.0f) / static_cast<float>(kHistory);
    float worst = *std::max_element(_history.begin(), _history.end());
    ImGui::Text("frame %.2f ms (%.0f fps)", frameSeconds * 1000.0, frameSeconds > 0.0 ? 1.0 / frameSeconds : 0.0);
    ImGui::Text("average %.2f ms, worst %.2f ms", average, worst);
    // The next slot to be written holds the oldest time, so passing it as the offset draws the
    // graph from oldest to newest. The scale is fixed at 0 to 50 ms.
    ImGui::PlotLines(
        "##ms",
        _history.data(),
        static_cast<int>(kHistory),
        static_cast<int>(_historyNext),
        nullptr,
        0.0f,
        50.0f,
        ImVec2(240, 48));
    ImGui::Text("F1 hides this overlay");
    ImGui::End();
    DrawOptions();
    for (const Panel& panel : _panels)
    {
        ImGui::Begin(panel.title.c_str());
        panel.draw();
        ImGui::End();
    }
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DevOverlay::DrawOptions()
{
    if (_panel == nullptr || !_panel->IsVisible())
    {
        return;
    }
    const ImGuiIO& io = ImGui::GetIO();
    // The pivot (1, 0) pins the window's upper right corner. On a display 1280 wide its right edge
    // is at 1272 and, at 440 wide, its left edge at 832.
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x - 8, 8), ImGuiCond_Always, ImVec2(1, 0));
    ImGui::SetNextWindowSize(ImVec2(kOptionsWidth, 0), ImGuiCond_Always);
    // The height follows the content up to 8 pixels from the bottom; a longer list scrolls.
    ImGui::SetNextWindowSizeConstraints(ImVec2(kOptionsWidth, 0), ImVec2(kOptionsWidth, io.DisplaySize.y - 16));
    ImGui::Begin("Options", nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse);
    if (_panel->IsAwaitingCode())
    {
        ImGui::Text("Entry code");
        char buffer[64] = {};
        // The buffer is zeroed and its last byte left out of the copy, so the text stays
        // terminated at up to 63 characters.
        _code.copy(buffer, sizeof(buffer) - 1);
        if (ImGui::InputText("##code", buffer, sizeof(buffer), ImGuiInputTextFlags_Password))
        {
            _code = buffer;
        }
        if (ImGui::Button("Enter"))
        {
            _panel->EnterCode(_code);
            // Cleared whether or not the code was accepted, so the next entry starts empty.
            _code.clear();
        }
        // Begin needs its End on this early way out too.
        ImGui::End();
        return;
    }
    // Copies: a press may replace the group being drawn.
    const std::vector<DebugPanel::Group> groups = _panel->Groups();
    for (const DebugPanel::Group& group : groups)
    {
        // ImGui identifies widgets by label, so the group's id keeps equal option names in
        // different groups apart.
        ImGui::PushID(group.title.c_str());
        ImGui::TextDisabled("%s", group.title.c_str());
        ImGui::Separator();
        bool lineStarted = false;
        for (const DebugOption& option : group.options)
        {
            // Buttons flow along the line while they fit, so thirty options stay on one screen.
            const ImGuiStyle& style = ImGui::GetStyle();
            // The width the button will have: its text plus the frame padding on both sides.
            const float width = ImGui::CalcTextSize(option.name.c_str()).x + style.FramePadding.x * 2;
            // The last item's right edge is in screen coordinates, while the content limit is
            // relative to the window, so the window position is added before comparing.
            if (lineStarted && !option.IsValue() &&
                ImGui::GetItemRectMax().x + style.ItemSpacing.x + width <
                    ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMax().x)
            {
                ImGui::SameLine();
            }
            // A slider ends the line, so a button after it starts a new one.
            lineStarted = !option.IsValue();
            if (option.IsValue())
            {
                float value = option.get();
                // The slider edits a local copy and answers true only on a change, so set is not
                // called on idle frames.
                if (ImGui::SliderFloat(option.name.c_str(), &value, option.min, option.max, "%.1f") && option.set)
                {
                    option.set(value);
                }
            }
            else if (ImGui::Button(option.name.c_str()) && option.press)
            {
                option.press();
            }
        }
        ImGui::PopID();
    }
    if (ImGui::Button("Close"))
    {
        _panel->Hide();
    }
    ImGui::End();
}

} // namespace engine
