/*
 * Ties a multi-tap button to the debug panel's first opening, or shuts that way in at startup when
 * the developer tools are off.
 */
#include "SRDebugExtend.h"

#include "DevTools.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"

namespace game
{

void SRDebugExtend::Describe(engine::TypeBuilder<SRDebugExtend>& type)
{
    type.Field("multiTapButton", &SRDebugExtend::multiTapButton);
}

void SRDebugExtend::Awake()
{
    MultiTapButton* button = multiTapButton.Get();
    if (!DevTools::IsOn())
    {
        // The player's game has no way into the panel.
        if (button != nullptr)
        {
            button->GetNode().SetActive(false);
        }
        GetEngine().Destroy(&GetNode());
        return;
    }
    if (button != nullptr)
    {
        button->requiredTaps = kRequiredTaps;
        button->onComplete = [this] { HandleStartSRDebug(); };
    }
}

void SRDebugExtend::HandleStartSRDebug()
{
    if (_isInitSRDebug)
    {
        return;
    }
    // Set before the panel starts, so a second call returns early and Init runs once per instance.
    _isInitSRDebug = true;
    engine::DebugPanel& panel = GetEngine().GetService<engine::DebugPanel>();
    panel.Init();
    if (MultiTapButton* button = multiTapButton.Get())
    {
        // This runs inside that very callback. Tap executes a copy, so clearing the stored one
        // does not destroy the running lambda.
        button->onComplete = nullptr;
        button->SetEnabled(false);
        button->GetNode().SetActive(false);
    }
    panel.Show(true);
    panel.SetTriggerEnabled(true);
    GetEngine().Destroy(&GetNode());
}

} // namespace game
