#pragma once

#include "engine/core/Engine.h"

#include <set>

namespace app
{

/// Hands the input module's touches (the mouse's left button is one) to the UI, so that fingers,
/// the mouse and the script's taps press the buttons they are over. The desktop's own gesture
/// fingers (right-button pan, wheel pinch; ids from 1000 on) stay with the gym camera.
class UiInputBridge : public engine::EngineService
{
public:
    static constexpr int kFirstGestureFinger = 1000;

    explicit UiInputBridge(engine::Engine& engine);

    void Tick(engine::FramePhase phase, const engine::Time& time) override;

private:
    engine::Engine& _engine;
    std::set<int> _down;
};

} // namespace app
