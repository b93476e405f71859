#pragma once

#include "screens/main/ViewBase.h"

namespace engine::ui
{
class Canvas;
class Image;
} // namespace engine::ui

namespace game
{

/// The full-screen black cover that hides the world while the ring manager puts the fighters into
/// formation: "CMD_ViewCoverUI_FadeIn" waits 2 s, blackens over 1 s and then calls the manager's
/// StopMoveAllMob; "CMD_ViewCoverUI_FadeOut" clears it over 0.25 s and switches it off. A new fade kills
/// the running one.
class ViewCoverUI : public ViewBase
{
public:
    static constexpr const char* CMD_ViewCoverUI_FadeIn = "CMD_ViewCoverUI_FadeIn";
    static constexpr const char* CMD_ViewCoverUI_FadeOut = "CMD_ViewCoverUI_FadeOut";
    static constexpr int kSortingOrder = 100;
    static constexpr float kFadeInDelay = 2.0f;
    static constexpr float kFadeInDuration = 1.0f;
    static constexpr float kFadeOutDuration = 0.25f;

    engine::Ref<engine::ui::Canvas> m_canvasRender;
    engine::Ref<engine::ui::Image> m_coverImg;

    void RegisterApi() override;
    void StartComponent() override;

    void OnMessage(const engine::ui::UiMessage&) override {}

    void FadeIn();
    void FadeOut();

    /// The cover's alpha now (0 without an image).
    float Alpha() const;

    /// Formation steps the fade-ins have run so far.
    int formationsRun() const { return _formationsRun; }

    static void Describe(engine::TypeBuilder<ViewCoverUI>& type);

private:
    /// Shows the cover and kills its running fade; false without an image.
    bool PrepareFade();
    void FadeInDone();

    int _formationsRun = 0;
};

} // namespace game
