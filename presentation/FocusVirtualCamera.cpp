/*
 * Answers the focus commands with a true or false reply and keeps the focus cameras switched off
 * until one is asked for. OnEnable and SetFreeAllCamera both walk the list from AllCameras, which
 * is built anew on each call and leaves out references with no live camera. The command handlers
 * read the same camera fields when they run, so a camera assigned after RegisterApi is still
 * found.
 */
#include "FocusVirtualCamera.h"

#include "framework/ApiSystem.h"

namespace game
{

void FocusVirtualCamera::OnEnable()
{
    for (engine::VirtualCamera* camera : AllCameras())
    {
        // These cameras all get the same priority, so only the enabled flag tells them apart. A
        // later change of camPriority is applied at the next OnEnable.
        camera->SetEnabled(false);
        camera->priority = camPriority;
    }
}

void FocusVirtualCamera::RegisterApi()
{
    // The effect is copied into the handler because the handler runs after RegisterApi has
    // returned.
    auto answerTrue = [this](auto effect) {
        return CommandHandler(*this, [effect](ArgList args) {
            effect(args);
            return Dynamic(true);
        });
    };
    auto nothing = [](ArgList) {};
    ApiSystem::AddCommand(CMD_FocusVCameraFree, answerTrue([this](ArgList) { SetFreeAllCamera(); }), true);
    ApiSystem::AddCommand(
        CMD_FocusVCameraDept,
        CommandHandler(
            *this,
            [this](ArgList args) {
                // With three departments, 0 to 2 answer true, while -1 and 3 answer false. An
                // index in range answers true even when its reference holds no live camera.
                int index = args.Get<int>(0);
                return Dynamic(index >= 0 && index < static_cast<int>(arrCameraFocusDept.size()));
            }),
        true);
    ApiSystem::AddCommand(CMD_FocusVCameraParkingLot, answerTrue(nothing), true);
    ApiSystem::AddCommand(CMD_FocusVCameraCheckIn, answerTrue(nothing), true);
    ApiSystem::AddCommand(CMD_FocusVCameraLockerRoom, answerTrue(nothing), true);
    ApiSystem::AddCommand(CMD_ForcusVCameraShop, answerTrue(nothing), true);
    ApiSystem::AddCommand(
        CMD_ForcusVCameraBoxingRingOverview,
        answerTrue([this](ArgList) {
            // Switching all off first leaves the overview as the one focus camera that is on. If
            // its reference is empty, all stay off and the command still answers true.
            SetFreeAllCamera();
            if (engine::VirtualCamera* overview = cameraFocusBoxingRingOverview.Get())
            {
                overview->SetEnabled(true);
            }
        }),
        true);
}

void FocusVirtualCamera::SetFreeAllCamera()
{
    for (engine::VirtualCamera* camera : AllCameras())
    {
        camera->SetEnabled(false);
    }
}

void FocusVirtualCamera::EnableVirtualCamera(engine::VirtualCamera* /*virtualCamera*/) {}

std::vector<engine::VirtualCamera*> FocusVirtualCamera::AllCameras() const
{
    std::vector<engine::VirtualCamera*> cameras;
    auto add = [&cameras](const engine::Ref<engine::VirtualCamera>& camera) {
        if (engine::VirtualCamera* live = camera.Get())
        {
            cameras.push_back(live);
        }
    };
    for (const auto& camera : arrCameraFocusDept)
    {
        add(camera);
    }
    add(cameraFocusParkingLot);
    add(cameraFocusCheckIn);
    add(cameraFocusLockerRoom);
    add(cameraFocusShop);
    add(cameraFocusBoxingRingOverview);
    return cameras;
}

void FocusVirtualCamera::Describe(engine::TypeBuilder<FocusVirtualCamera>& type)
{
    type.Field("camPriority", &FocusVirtualCamera::camPriority)
        .Field("cameraFocusParkingLot", &FocusVirtualCamera::cameraFocusParkingLot)
        .Field("cameraFocusCheckIn", &FocusVirtualCamera::cameraFocusCheckIn)
        .Field("cameraFocusLockerRoom", &FocusVirtualCamera::cameraFocusLockerRoom)
        .Field("cameraFocusShop", &FocusVirtualCamera::cameraFocusShop)
        .Field("cameraFocusBoxingRingOverview", &FocusVirtualCamera::cameraFocusBoxingRingOverview)
        .Field("arrCameraFocusDept", &FocusVirtualCamera::arrCameraFocusDept);
}

} // namespace game
