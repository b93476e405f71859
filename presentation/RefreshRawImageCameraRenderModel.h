#pragma once

#include "engine/camera/RenderTexture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"

namespace game
{

/// Sits on a screen's portrait picture and shows the texture of the content the portrait cameras film.
/// The render commands belong to whichever picture started last.
class RefreshRawImageCameraRenderModel : public engine::Behaviour
{
public:
    engine::Ref<engine::ui::RawImage> rawImageTarget;
    engine::Ref<engine::RenderTexture> textureBoss;
    engine::Ref<engine::RenderTexture> textureMain;
    engine::Ref<engine::RenderTexture> textureManager;

    void Start() override;

    static void Describe(engine::TypeBuilder<RefreshRawImageCameraRenderModel>& type);

private:
    void Show(const engine::Ref<engine::RenderTexture>& texture);
};

} // namespace game
