#pragma once

#include "framework/VAssetLibrary.h"

namespace game
{

/// Makes the game-data asset types loadable from "variables/<id>.json": every design table, the
/// suggestion and offline-money records and the registry GlobalVA, and resolves the animator controllers
/// the registry names (in the current engine). The app calls it once per engine.
class GameDataAssets
{
public:
    static void Register(VAssetLibrary& library);
};

} // namespace game
