#pragma once

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <vector>

namespace game
{

/// One focus camera per facility, answering the focus commands of the facility panels. Only the
/// free-all and the ring-overview commands change what is seen; the facility commands answer without
/// moving the view.
class FocusVirtualCamera : public engine::Behaviour
{
public:
    static constexpr const char* CMD_FocusVCameraFree = "focusVCameraFree";
    static constexpr const char* CMD_FocusVCameraDept = "focusVCameraDept";
    static constexpr const char* CMD_FocusVCameraParkingLot = "focusVCameraParkingLot";
    static constexpr const char* CMD_FocusVCameraCheckIn = "focusVCameraCheckIn";
    static constexpr const char* CMD_FocusVCameraLockerRoom = "focusVCameraLockerRoom";
    static constexpr const char* CMD_ForcusVCameraShop = "forcusVCameraShop";
    static constexpr const char* CMD_ForcusVCameraBoxingRingOverview = "CMD_ForcusVCameraBoxingRingOverview";

    int camPriority = 100;
    engine::Ref<engine::VirtualCamera> cameraFocusParkingLot;
    engine::Ref<engine::VirtualCamera> cameraFocusCheckIn;
    engine::Ref<engine::VirtualCamera> cameraFocusLockerRoom;
    engine::Ref<engine::VirtualCamera> cameraFocusShop;
    engine::Ref<engine::VirtualCamera> cameraFocusBoxingRingOverview;
    /// By department index.
    std::vector<engine::Ref<engine::VirtualCamera>> arrCameraFocusDept;

    void RegisterApi();
    /// Every focus camera disabled.
    void SetFreeAllCamera();
    /// Kept for the panels' calls; does nothing.
    void EnableVirtualCamera(engine::VirtualCamera* virtualCamera);

    void OnEnable() override;

    static void Describe(engine::TypeBuilder<FocusVirtualCamera>& type);

private:
    /// Department cameras first, then parking lot, check-in, locker room, shop and ring overview.
    std::vector<engine::VirtualCamera*> AllCameras() const;
};

} // namespace game
