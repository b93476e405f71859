#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <string>

namespace engine
{
class LocalAdMediation;
class Node;
} // namespace engine

namespace engine::ui
{
class Text;
} // namespace engine::ui

namespace game
{

/// The ad stand-in's debugger window: while the mediation debugger is open, a panel listing each ad
/// unit with its readiness and last event, and a close button. Does nothing with a real SDK in place.
class AdMediationDebuggerView : public engine::Behaviour
{
public:
    std::string debuggerTemplate = "ad_debugger";

    static void Describe(engine::TypeBuilder<AdMediationDebuggerView>& type);

    void Update() override;

    void OnDestroy() override { _view.Reset(); }

    engine::Node* GetView() const { return _view.Get(); }

    /// One line per unit: "REWARDED unit: ready, last OnLoaded".
    static std::string Lines(const engine::LocalAdMediation& ads);

private:
    engine::LocalAdMediation* StandIn();

    engine::Ref<engine::Node> _view;
    engine::Ref<engine::ui::Text> _lines;
    bool _reportedMissingTemplate = false;
};

} // namespace game
