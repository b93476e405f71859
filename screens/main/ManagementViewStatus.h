#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiEvent.h"

#include <vector>

namespace engine::ui
{
class Canvas;
}

namespace game
{

class BoolAsset;

/// Keeps the shared flag "a panel covers the gym" (`hasViewIsShow`): any UI game event but "GE_Main"
/// raises it at once, and after every frame's updates it is true exactly while one of the listed
/// view canvases is enabled. The world tap input and the hold-to-repeat buttons read it, so the list
/// holds every covering screen's canvas and never the main screen's.
class ManagementViewStatus : public engine::Behaviour
{
public:
    engine::Ref<BoolAsset> hasViewIsShow;
    std::vector<engine::Ref<engine::ui::Canvas>> allViewCanvas;
    /// Not read.
    std::vector<engine::Ref<engine::ui::Canvas>> allViewFullCanvas;
    /// Not read.
    engine::Ref<BoolAsset> hasRenderCameraGame;

    /// True when a listed canvas is enabled now.
    bool AnyViewCanvasEnabled() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    static void Describe(engine::TypeBuilder<ManagementViewStatus>& type);

private:
    void Write(bool value);

    engine::ui::ListenerId _listener = 0;
    bool _listening = false;
};

} // namespace game
