/*
 * Feeds one shared boolean asset from two sources: UI messages raise it the moment they arrive,
 * and LateUpdate recomputes it from the listed canvases. The message path covers the gap until
 * that poll, so code running later in the same frame already reads true. LateUpdate overwrites
 * whatever a message wrote, so a message that leads to no enabled canvas holds the flag only until
 * then.
 */
#include "ManagementViewStatus.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiNavigation.h"
#include "framework/BoolAsset.h"
#include "gamedata/GEMessageName.h"

namespace game
{

bool ManagementViewStatus::AnyViewCanvasEnabled() const
{
    for (const engine::Ref<engine::ui::Canvas>& canvas : allViewCanvas)
    {
        if (canvas && canvas->IsEnabled())
        {
            return true;
        }
    }
    return false;
}

void ManagementViewStatus::Awake()
{
    Write(false);
}

void ManagementViewStatus::OnEnable()
{
    if (_listening)
    {
        return;
    }
    _listener = engine::ui::UiNavigation::Get().onMessage.AddListener(*this, [this](const engine::ui::UiMessage& m) {
        if (m.name != GEMessageName::GE_Main)
        {
            Write(true);
        }
    });
    // Guards against a second subscription, which would overwrite `_listener` and lose the id
    // OnDisable needs.
    _listening = true;
}

void ManagementViewStatus::OnDisable()
{
    if (!_listening)
    {
        return;
    }
    // Looked up with a null check, so a disable without a navigation service skips the removal but
    // still clears `_listening`.
    if (auto* navigation = GetEngine().FindService<engine::ui::UiNavigation>())
    {
        navigation->onMessage.RemoveListener(_listener);
    }
    _listening = false;
}

void ManagementViewStatus::LateUpdate()
{
    // An empty list means no panel is ever counted as open.
    Write(!allViewCanvas.empty() && AnyViewCanvasEnabled());
}

void ManagementViewStatus::Write(bool value)
{
    if (BoolAsset* flag = hasViewIsShow.Get())
    {
        flag->SetValue(value);
    }
}

void ManagementViewStatus::Describe(engine::TypeBuilder<ManagementViewStatus>& type)
{
    type.Field("hasViewIsShow", &ManagementViewStatus::hasViewIsShow)
        .Field("allViewCanvas", &ManagementViewStatus::allViewCanvas)
        .Field("allViewFullCanvas", &ManagementViewStatus::allViewFullCanvas)
        .Field("hasRenderCameraGame", &ManagementViewStatus::hasRenderCameraGame);
}

} // namespace game
