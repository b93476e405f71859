#pragma once

#include "engine/camera/Camera.h"
#include "engine/camera/RenderTexture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <filesystem>
#include <memory>

namespace game
{

/// Gives `camera` a render target of the screen's size when the scene starts; Space writes what it
/// drew to "<data>/CapturedImage.png". Needs the drawn game: a headless run has no pixels.
class CameraCapture : public engine::Behaviour
{
public:
    static constexpr const char* kFileName = "CapturedImage.png";

    engine::Ref<engine::Camera> camera;

    static void Describe(engine::TypeBuilder<CameraCapture>& type);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Writes the capture; false (logged) when it could not.
    bool Capture();

    std::filesystem::path CapturePath() const;

    const engine::RenderTexture* GetTarget() const { return _target.get(); }

private:
    std::unique_ptr<engine::RenderTexture> _target;
};

} // namespace game
