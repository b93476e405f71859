#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiEvent.h"

#include <string>

namespace engine::ui
{

class Canvas;

/// A named screen of the view package. Its canvas (`canvas`, or the Canvas on its node, added when
/// missing) is enabled exactly while the view is visible: code that asks whether a panel is on
/// screen reads the canvas. Show turns it on at once and runs `onShown`; Hide turns it off after
/// `hideDuration` seconds (unscaled; the time a hide animation takes), InstantHide at once; each
/// runs `onHidden` when the canvas goes off. Views register with the navigation on Awake.
class UiView : public Behaviour
{
public:
    Ref<Canvas> canvas;
    /// Hidden when it wakes (the usual case); otherwise it starts as its canvas stands.
    bool startHidden = true;
    float hideDuration = 0.0f;

    /// The view became visible ("view shown": screens bind their show step here).
    UiEvent<> onShown;
    UiEvent<> onHidden;

    const std::string& GetViewName() const { return _viewName; }

    /// Renaming a registered view puts it where the navigation's current node wants that name.
    void SetViewName(std::string name);

    void Show();
    void Hide();
    void InstantHide();
    /// Its canvas is enabled (also during a delayed hide).
    bool IsVisible() const;

    bool IsHiding() const { return _hiding; }

    Canvas* GetCanvas() const;

    static void Describe(TypeBuilder<UiView>& type);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetCanvasEnabled(bool enabled);

    std::string _viewName;
    bool _hiding = false;
    float _hideLeft = 0.0f;
};

} // namespace engine::ui
