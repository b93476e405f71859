/*
 * Ties the engine's debug panel to the game scene. Awake either removes the node or hooks up the
 * trigger's click, Start gives the raycaster a way to ask whether the panel is open, and Update
 * keeps the trigger's visibility in step. The panel service holds the state; nothing is stored
 * here.
 */
#include "DebugPanelControl.h"

#include "DevTools.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/sdk/DebugPanel.h"
#include "engine/ui/Button.h"
#include "gym/Vexa_Controller.h"

namespace game
{

void DebugPanelControl::Describe(engine::TypeBuilder<DebugPanelControl>& type)
{
    type.Field("triggerButton", &DebugPanelControl::triggerButton);
}

void DebugPanelControl::Awake()
{
    if (!DevTools::IsOn())
    {
        // The player's game keeps nothing of the tools.
        GetNode().SetActive(false);
        GetEngine().Destroy(&GetNode());
        return;
    }
    if (engine::ui::Button* trigger = triggerButton.Get())
    {
        trigger->onClick.AddListener(*this, [this] {
            engine::DebugPanel& panel = GetEngine().GetService<engine::DebugPanel>();
            if (panel.IsTriggerEnabled())
            {
                panel.Show(true);
            }
        });
    }
}

void DebugPanelControl::Start()
{
    if (Vexa_Controller* root = Vexa_Controller::instance())
    {
        if (Raycaster* raycaster = root->raycaster.Get())
        {
            // Captures nothing and looks up the current engine on each call, so it does not depend
            // on this component staying alive.
            raycaster->isDebugPanelVisible = [] {
                return engine::Engine::HasCurrent() &&
                       engine::Engine::Current().GetService<engine::DebugPanel>().IsVisible();
            };
        }
    }
}

void DebugPanelControl::Update()
{
    engine::DebugPanel& panel = GetEngine().GetService<engine::DebugPanel>();
    if (engine::ui::Button* trigger = triggerButton.Get())
    {
        // The trigger hides while the panel is open and returns when it closes. SetActive is
        // called only on a change.
        const bool show = panel.IsTriggerEnabled() && !panel.IsVisible();
        if (trigger->GetNode().IsActiveSelf() != show)
        {
            trigger->GetNode().SetActive(show);
        }
    }
}

} // namespace game
