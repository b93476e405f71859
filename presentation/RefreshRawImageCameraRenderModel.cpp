/*
 * Lets API commands choose which of three render textures a UI image displays. Start registers one
 * handler per command, and each handler ends in Show, which swaps the image's texture.
 */
#include "RefreshRawImageCameraRenderModel.h"

#include "CameraRenderModelControl.h"
#include "framework/ApiSystem.h"

namespace game
{

void RefreshRawImageCameraRenderModel::Start()
{
    // The handler captures the address of the member, not its value, so a texture reference
    // assigned after Start is still picked up when the command runs.
    auto show = [this](const engine::Ref<engine::RenderTexture>* texture) {
        return CommandHandler(*this, [this, texture](ArgList) {
            Show(*texture);
            return Dynamic(true);
        });
    };
    ApiSystem::AddCommand(CameraRenderModelControl::CMD_CameraRenderModelControl_RenderBoss, show(&textureBoss), true);
    ApiSystem::AddCommand(
        CameraRenderModelControl::CMD_CameraRenderModelControl_RenderMainCharacter, show(&textureMain), true);
    ApiSystem::AddCommand(
        CameraRenderModelControl::CMD_CameraRenderModelControl_RenderManager, show(&textureManager), true);
}

void RefreshRawImageCameraRenderModel::Show(const engine::Ref<engine::RenderTexture>& texture)
{
    // Without a target image nothing changes, yet the command still returns true.
    if (engine::ui::RawImage* image = rawImageTarget.Get())
    {
        // The image holds a general object reference, so the typed one is rewrapped.
        image->renderTexture = engine::Ref<engine::Object>(texture.Get());
    }
}

void RefreshRawImageCameraRenderModel::Describe(engine::TypeBuilder<RefreshRawImageCameraRenderModel>& type)
{
    type.Field("rawImageTarget", &RefreshRawImageCameraRenderModel::rawImageTarget)
        .Field("textureBoss", &RefreshRawImageCameraRenderModel::textureBoss)
        .Field("textureMain", &RefreshRawImageCameraRenderModel::textureMain)
        .Field("textureManager", &RefreshRawImageCameraRenderModel::textureManager);
}

} // namespace game
