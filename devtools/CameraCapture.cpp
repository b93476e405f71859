/*
 * Redirects a camera into an offscreen texture and saves that texture as a PNG on a key press.
 * Start creates the texture, Update polls the key and Capture does the writing. The component owns
 * the texture and the camera only refers to it, so OnDestroy has to detach it.
 */
#include "CameraCapture.h"

#include "engine/camera/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>

namespace game
{

void CameraCapture::Describe(engine::TypeBuilder<CameraCapture>& type)
{
    type.Field("camera", &CameraCapture::camera);
}

void CameraCapture::Start()
{
    engine::Camera* target = camera.Get();
    if (target == nullptr)
    {
        engine::Log::Warning("CameraCapture: no camera to capture");
        return;
    }
    // At least one pixel each way, even if the screen reports 0. The size is read once, so a later
    // resize does not change the texture.
    const int width = std::max(1, engine::Screen::Width());
    const int height = std::max(1, engine::Screen::Height());
    _target = std::make_unique<engine::RenderTexture>("CapturedImage", width, height, 24);
    target->targetTexture = engine::Ref<engine::RenderTexture>(_target.get());
}

void CameraCapture::OnDestroy()
{
    // A texture someone else has given the camera since then is left in place.
    if (engine::Camera* target = camera.Get(); target != nullptr && target->targetTexture.Get() == _target.get())
    {
        target->targetTexture.Reset();
    }
}

std::filesystem::path CameraCapture::CapturePath() const
{
    return GetEngine().GetDataDir() / kFileName;
}

void CameraCapture::Update()
{
    if (engine::Input::GetKeyDown(engine::KeyCode::Space))
    {
        Capture();
    }
}

bool CameraCapture::Capture()
{
    if (!_target)
    {
        engine::Log::Warning("CameraCapture: no render target to capture");
        return false;
    }
    const std::filesystem::path path = CapturePath();
    std::error_code code;
    // The error_code form does not throw; the result is decided by the save below.
    std::filesystem::create_directories(path.parent_path(), code);
    std::string error;
    if (!GetEngine().GetService<engine::RenderSystem>().SaveTargetPng(*_target, path, &error))
    {
        engine::Log::Warning("CameraCapture: " + error);
        return false;
    }
    engine::Log::Info("Image saved to " + path.string());
    return true;
}

} // namespace game
