#pragma once

namespace engine
{
class Engine;
}

namespace game
{

/// Registers the downloader's and the localisation's component and asset types: "Loader",
/// "LocalizeV2_Text", "UpdatePrefabLocallize", "LocalizeTest", and the variable asset "LocalizeV2".
void RegisterLoaderLocalizeTypes(engine::Engine& engine);

} // namespace game
