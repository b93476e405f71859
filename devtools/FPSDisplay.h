#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <string>

namespace engine::ui
{
class Text;
}

namespace game::quenfold
{

/// The frame-time label at the top left: the unscaled frame time, smoothed a tenth of the way each
/// frame, as "16.7 ms (60 fps)" in dark blue, its height and font size a fiftieth of the screen's.
class FPSDisplay : public engine::Behaviour
{
public:
    static void Describe(engine::TypeBuilder<FPSDisplay>&) {}

    /// One frame of smoothing: t + (frame - t) x 0.1.
    static float Smooth(float smoothed, float unscaledFrame);
    /// "{0:0.0} ms ({1:0.} fps)" with t x 1000 and 1 / t.
    static std::string Format(float smoothed);

    /// Screen height x 2 / 100, whole pixels.
    static int LabelHeight(int screenHeight) { return screenHeight * 2 / 100; }

    void Awake() override;
    void Update() override;

    float GetSmoothed() const { return _deltaTime; }

    const engine::ui::Text* GetLabel() const { return _label.Get(); }

private:
    float _deltaTime = 0.0f;
    engine::Ref<engine::ui::Text> _label;
};

} // namespace game::quenfold
