#include "DevOverlay.h"

#include "GlWindow.h"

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

constexpr size_t kHistory = 240;
constexpr SDL_Keycode kToggleKey = SDLK_F1;

} // namespace

DevOverlay::DevOverlay(GlWindow& window) : _window(window), _history(kHistory, 0.0f)
{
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
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == kToggleKey && !event.key.repeat)
    {
        _visible = !_visible;
        return true;
    }
    if (!_visible)
    {
        return false;
    }
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    bool pointer = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
                   event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEWHEEL;
    bool keys = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT;
    return (pointer && io.WantCaptureMouse) || (keys && io.WantCaptureKeyboard);
}

void DevOverlay::AddPanel(std::string title, std::function<void()> draw)
{
    _panels.push_back({std::move(title), std::move(draw)});
}

void DevOverlay::Draw(double frameSeconds)
{
    _history[_historyNext] = static_cast<float>(frameSeconds * 1000.0);
    _historyNext = (_historyNext + 1) % kHistory;
    if (!_visible)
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
    for (const Panel& panel : _panels)
    {
        ImGui::Begin(panel.title.c_str());
        panel.draw();
        ImGui::End();
    }
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

} // namespace engine
