/*
 * Ties the camera control component classes to the names under which the type registry knows them,
 * with RegisterCameraControlTypes as the single entry point.
 */
#include "CameraControlTypes.h"

#include "CameraPreviewPoseControl.h"
#include "CameraProjectorControl.h"
#include "CameraRenderModelControl.h"
#include "FocusVirtualCamera.h"
#include "PanAndZoom.h"
#include "Raycaster.h"
#include "RefreshRawImageCameraRenderModel.h"
#include "TutorialVirtualCamera.h"
#include "engine/core/TypeRegistry.h"

namespace game
{

void RegisterCameraControlTypes(engine::TypeRegistry& types)
{
    // Scenes refer to a component by this string, so it has to stay the same when the class is
    // renamed, or the scenes must change with it.
    types.Register<Raycaster>("Raycaster");
    types.Register<FocusVirtualCamera>("FocusVirtualCamera");
    types.Register<TutorialVirtualCamera>("TutorialVirtualCamera");
    types.Register<PanAndZoom>("PanAndZoom");
    types.Register<CameraProjectorControl>("CameraProjectorControl");
    types.Register<CameraPreviewPoseControl>("CameraPreviewPoseControl");
    types.Register<CameraRenderModelControl>("CameraRenderModelControl");
    types.Register<RefreshRawImageCameraRenderModel>("RefreshRawImageCameraRenderModel");
}

} // namespace game
