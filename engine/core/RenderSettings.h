#pragma once

#include "Engine.h"
#include "Math.h"

#include <string>

namespace engine
{

/// Fog falloff, numbered as scene files store it.
enum class FogMode
{
    Linear = 1,
    Exponential = 2,
    ExponentialSquared = 3,
};

/// Where ambient light comes from.
enum class AmbientMode
{
    Skybox = 0,
    Gradient = 1,
    Flat = 3,
};

/// The scene's global render environment (fog, ambient light, skybox), read by the renderer every frame.
/// One per engine: `engine.GetService<RenderSettings>()`.
class RenderSettings : public EngineService
{
public:
    explicit RenderSettings(Engine& /*engine*/) {}

    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    FogMode fogMode = FogMode::ExponentialSquared;

    Color ambientSkyColor{0.212f, 0.227f, 0.259f, 1.0f};
    Color ambientEquatorColor{0.114f, 0.125f, 0.133f, 1.0f};
    Color ambientGroundColor{0.047f, 0.043f, 0.035f, 1.0f};
    float ambientIntensity = 1.0f;
    /// The flat ambient colour (the sky colour under another name on the platform; kept apart here).
    Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
    AmbientMode ambientMode = AmbientMode::Skybox;

    /// Id of the skybox material; empty for none.
    std::string skybox;
};

} // namespace engine
