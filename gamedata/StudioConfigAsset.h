#pragma once

#include "engine/core/TypeRegistry.h"
#include "framework/AssetObject.h"

#include <string>

namespace game
{

/// One gym's map settings, authored per map ("variables/studio_config_urban.json" and
/// "studio_config_beach.json"). The studio model picks one at every load.
class StudioConfigAsset : public AssetObject
{
public:
    /// Written into department model ids ("room_r01_02_05" on map 2).
    int mapNum = 1;
    /// Id of the studio's row in the studio table.
    std::string studioId;
    /// Template id of the studio's map.
    std::string mapId;
    /// The camera's far bound on this map.
    float panAndZoom_boundMaxZ = 0.0f;
    /// Template id of the parking lot's path map.
    std::string parkingLot_splineMapId;
    /// The number of locker-room levels usable in this studio; 0 or less sets no limit.
    int lockerRoom_levelMaxUpgrade = 0;

    int lockerRoom_indexMaxUpgrade() const { return lockerRoom_levelMaxUpgrade - 1; }

    static void Describe(engine::TypeBuilder<StudioConfigAsset>& type);
};

} // namespace game
