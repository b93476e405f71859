#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"

#include <vector>

namespace engine
{
class Animator;
class ParticleSystemRenderer;
} // namespace engine

namespace engine::ui
{
class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class LayoutElement;
class LayoutGroup;
class RectMask;
} // namespace engine::ui

namespace game
{

/// Keeps a screen's automatic layout switched off and runs it only for a two-frame refresh after the
/// screen's content changed (Prepare), so screens that animate do not re-layout every frame. Also
/// switches the screen's UI particles (the drawing of particle systems under the canvas) and clip masks
/// off while the screen is hidden (CleanFx).
///
///     optimizer.FirstLoad();   // after the screen is built
///     optimizer.Prepare();     // after every change of content, and on show
///     optimizer.CleanFx();     // on hide
class OptimizeLayoutUI : public engine::Behaviour
{
public:
    engine::Ref<engine::ui::Canvas> canvasControl;
    std::vector<engine::Ref<engine::ui::LayoutGroup>> layoutGroups;
    std::vector<engine::Ref<engine::ui::ContentSizeFitter>> contentSizeFitters;
    std::vector<engine::Ref<engine::ParticleSystemRenderer>> uiParticles;
    std::vector<engine::Ref<engine::Animator>> animators;
    std::vector<engine::Ref<engine::ui::LayoutElement>> layoutElements;
    std::vector<engine::Ref<engine::ui::CanvasGroup>> canvasGroups;
    std::vector<engine::Ref<engine::ui::RectMask>> rectMask2Ds;
    /// Authored, unused.
    int frequency = 24;

    /// UI particles and the three layout kinds off.
    void FirstLoad();
    /// UI particles and masks on; a fresh two-frame layout refresh.
    void Prepare();
    /// UI particles and masks off.
    void CleanFx();
    /// Fills the arrays from this node and its active descendants and stops a refresh (authoring).
    void ManualCollect();

    void ToggleUIParticle(bool enabled);
    void ToggleRectMask2D(bool enabled);
    void ToggleLayoutGroup(bool enabled);
    void ToggleContentSizeFitter(bool enabled);
    void ToggleLayoutElement(bool enabled);
    void ToggleAnimator(bool enabled);
    void ToggleCanvasGroup(bool enabled);

    void CheckCanvas();
    void TurnOnLayout();
    void TurnOffLayout();
    void TestTurnOffAll();

    void PhaseOn() {}

    void PhaseOff() {}

    /// The arrays are authored data; nothing is collected at run time.
    void CollectComponentsLayout() {}

    bool IsRefreshing() const;

    void OnDisable() override;

    static void Describe(engine::TypeBuilder<OptimizeLayoutUI>& type);

private:
    engine::Routine RefreshLayout();
    void StartRefresh();
    void StopRefresh();

    engine::RoutineHandle _routineRefreshLayout;
};

} // namespace game
