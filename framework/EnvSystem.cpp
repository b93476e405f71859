/*
 * Copies fog, ambient light and skybox between the engine's shared render settings and a
 * component's own stored values. Read captures the settings now in force and Write puts the stored
 * ones in their place; both go through the same three parts, which touch different fields, so
 * their order does not matter. A field added to a part has to go into its Read, Write and Describe
 * together, or one of them will miss it.
 */
#include "EnvSystem.h"

#include "engine/core/Engine.h"

namespace game
{

void EnvFog::Read(const engine::RenderSettings& settings)
{
    enable = settings.fog;
    fogColor = settings.fogColor;
    fogDensity = settings.fogDensity;
    fogEndDistance = settings.fogEndDistance;
    // Kept as a plain number here; Write casts it back unchecked, so it must be a value of
    // engine::FogMode.
    fogMode = static_cast<int>(settings.fogMode);
    fogStartDistance = settings.fogStartDistance;
}

void EnvFog::Write(engine::RenderSettings& settings) const
{
    // The other fog values are written even when fog is off, so they are in place if it is
    // switched on later.
    settings.fog = enable;
    settings.fogDensity = fogDensity;
    settings.fogColor = fogColor;
    settings.fogMode = static_cast<engine::FogMode>(fogMode);
    settings.fogEndDistance = fogEndDistance;
    settings.fogStartDistance = fogStartDistance;
}

void EnvFog::Describe(engine::TypeBuilder<EnvFog>& type)
{
    type.Field("enable", &EnvFog::enable)
        .Field("fogColor", &EnvFog::fogColor)
        .Field("fogDensity", &EnvFog::fogDensity)
        .Field("fogEndDistance", &EnvFog::fogEndDistance)
        .Field("fogMode", &EnvFog::fogMode)
        .Field("fogStartDistance", &EnvFog::fogStartDistance);
}

void EnvLight::Read(const engine::RenderSettings& settings)
{
    ambientEquatorColor = settings.ambientEquatorColor;
    ambientGroundColor = settings.ambientGroundColor;
    ambientIntensity = settings.ambientIntensity;
    ambientLight = settings.ambientLight;
    ambientMode = settings.ambientMode;
    ambientSkyColor = settings.ambientSkyColor;
}

void EnvLight::Write(engine::RenderSettings& settings) const
{
    settings.ambientSkyColor = ambientSkyColor;
    settings.ambientEquatorColor = ambientEquatorColor;
    settings.ambientGroundColor = ambientGroundColor;
    settings.ambientIntensity = ambientIntensity;
    settings.ambientLight = ambientLight;
    settings.ambientMode = ambientMode;
}

void EnvLight::Describe(engine::TypeBuilder<EnvLight>& type)
{
    type.Field("ambientEquatorColor", &EnvLight::ambientEquatorColor)
        .Field("ambientGroundColor", &EnvLight::ambientGroundColor)
        .Field("ambientIntensity", &EnvLight::ambientIntensity)
        .Field("ambientLight", &EnvLight::ambientLight)
        .Field("ambientMode", &EnvLight::ambientMode)
        .Field("ambientSkyColor", &EnvLight::ambientSkyColor);
}

void EnvSkybox::Read(const engine::RenderSettings& settings)
{
    matSkybox = settings.skybox;
}

void EnvSkybox::Write(engine::RenderSettings& settings) const
{
    // Whatever `matSkybox` holds is written, unset included, and replaces the current skybox.
    settings.skybox = matSkybox;
}

void EnvSkybox::Describe(engine::TypeBuilder<EnvSkybox>& type)
{
    type.Field("matSkybox", &EnvSkybox::matSkybox);
}

void EnvSystem::Read()
{
    const auto& settings = GetEngine().GetService<engine::RenderSettings>();
    fogInfo.Read(settings);
    lightInfo.Read(settings);
    skyboxInfo.Read(settings);
}

void EnvSystem::Write()
{
    // Has to be a reference: with plain auto the parts would change a local copy.
    auto& settings = GetEngine().GetService<engine::RenderSettings>();
    fogInfo.Write(settings);
    lightInfo.Write(settings);
    skyboxInfo.Write(settings);
}

void EnvSystem::OnEnable()
{
    // The old settings are not saved, so when several of these components are enabled, the last to
    // write wins.
    if (applyOnEnable)
    {
        Write();
    }
}

void EnvSystem::Describe(engine::TypeBuilder<EnvSystem>& type)
{
    type.Field("applyOnEnable", &EnvSystem::applyOnEnable)
        .Field("fogInfo", &EnvSystem::fogInfo)
        .Field("lightInfo", &EnvSystem::lightInfo)
        .Field("skyboxInfo", &EnvSystem::skyboxInfo);
}

} // namespace game
