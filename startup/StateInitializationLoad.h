#pragma once

namespace game
{

/// The steps of a loading scene, in the only order they are taken.
enum class StateInitializationLoad
{
    LoadConfig,
    LoadGlobalVa,
    LoadData,
    LoadAsset,
    PushFirebaseProperties,
    LoadGameScene,
    LoadDone,
};

} // namespace game
