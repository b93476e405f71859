#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/RenderSettings.h"
#include "engine/core/TypeRegistry.h"

#include <string>

namespace game
{

/// Fog settings of a render-environment preset.
struct EnvFog
{
    bool enable = false;
    engine::Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;
    float fogEndDistance = 300.0f;
    /// 1 linear, 2 exponential, 3 exponential squared.
    int fogMode = 3;
    float fogStartDistance = 0.0f;

    void Read(const engine::RenderSettings& settings);
    void Write(engine::RenderSettings& settings) const;
    static void Describe(engine::TypeBuilder<EnvFog>& type);
};

/// Ambient light of a preset.
struct EnvLight
{
    engine::Color ambientEquatorColor{0.114f, 0.125f, 0.133f, 1.0f};
    engine::Color ambientGroundColor{0.047f, 0.043f, 0.035f, 1.0f};
    float ambientIntensity = 1.0f;
    engine::Color ambientLight{0.212f, 0.227f, 0.259f, 1.0f};
    /// 0 skybox, 1 gradient, 3 flat colour.
    engine::AmbientMode ambientMode = engine::AmbientMode::Skybox;
    engine::Color ambientSkyColor{0.212f, 0.227f, 0.259f, 1.0f};

    void Read(const engine::RenderSettings& settings);
    void Write(engine::RenderSettings& settings) const;
    static void Describe(engine::TypeBuilder<EnvLight>& type);
};

/// The skybox of a preset: a material id.
struct EnvSkybox
{
    std::string matSkybox;

    void Read(const engine::RenderSettings& settings);
    void Write(engine::RenderSettings& settings) const;
    static void Describe(engine::TypeBuilder<EnvSkybox>& type);
};

/// One preset of the scene's render environment; applied when the component is enabled.
class EnvSystem : public engine::Behaviour
{
public:
    bool applyOnEnable = true;
    EnvFog fogInfo;
    EnvLight lightInfo;
    EnvSkybox skyboxInfo;

    /// Captures the engine's current settings into the preset.
    void Read();
    /// Applies the preset: fog, then light, then skybox.
    void Write();

    void OnEnable() override;

    static void Describe(engine::TypeBuilder<EnvSystem>& type);
};

} // namespace game
