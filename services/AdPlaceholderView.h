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
class Button;
class Text;
} // namespace engine::ui

namespace game
{

/// Draws the ad stand-in's open show as a clearly labelled placeholder over everything (its template's
/// canvas sorts at 500): the title, the ad kind, the countdown and a close button. A rewarded ad may be
/// closed at any time (early: no reward); an interstitial from the end of its countdown. Headless runs
/// close the show when the countdown ends unless a script taps the button first. Does nothing while a
/// real mediation SDK replaces the stand-in.
class AdPlaceholderView : public engine::Behaviour
{
public:
    static constexpr const char* kTitle = "AD PLACEHOLDER: no real ad";

    /// The template instantiated under this node while a show is open.
    std::string placeholderTemplate = "ad_placeholder";

    static void Describe(engine::TypeBuilder<AdPlaceholderView>& type);

    void Update() override;
    void OnDestroy() override;

    /// The view while a show is open, else null.
    engine::Node* GetView() const { return _view.Get(); }

    /// What the countdown line says for a show of this kind with this many seconds left.
    static std::string CountdownText(bool rewarded, double remainingSeconds);

private:
    engine::LocalAdMediation* StandIn();
    void Open();
    void Close();

    engine::Ref<engine::Node> _view;
    engine::Ref<engine::ui::Text> _kind;
    engine::Ref<engine::ui::Text> _countdown;
    engine::Ref<engine::ui::Button> _close;
    bool _reportedMissingTemplate = false;
};

} // namespace game
