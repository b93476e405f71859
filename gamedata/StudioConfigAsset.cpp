/*
 * Registers the map settings with the type registry, each under its member name; the highest
 * locker-room index is left out, being computed from lockerRoom_levelMaxUpgrade.
 */
#include "StudioConfigAsset.h"

namespace game
{

void StudioConfigAsset::Describe(engine::TypeBuilder<StudioConfigAsset>& type)
{
    type.Field("mapNum", &StudioConfigAsset::mapNum);
    type.Field("studioId", &StudioConfigAsset::studioId);
    type.Field("mapId", &StudioConfigAsset::mapId);
    type.Field("panAndZoom_boundMaxZ", &StudioConfigAsset::panAndZoom_boundMaxZ);
    type.Field("parkingLot_splineMapId", &StudioConfigAsset::parkingLot_splineMapId);
    type.Field("lockerRoom_levelMaxUpgrade", &StudioConfigAsset::lockerRoom_levelMaxUpgrade);
}

} // namespace game
