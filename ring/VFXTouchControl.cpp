/*
 * Shows touch bursts by cycling through a pool that Start fills once. Two input paths lead to
 * PlayVFX: taps from the gesture binding, which are also passed on as a ring command, and drags
 * polled in LateUpdate. Both convert the screen position to world space first. The tap listener
 * exists only while the component is enabled, and a tap arriving before the pool is filled shows
 * no burst but is still passed on.
 */
#include "VFXTouchControl.h"

#include "BoxingRingManager.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/GestureBinding.h"
#include "framework/ApiSystem.h"
#include "gym/Vexa_Controller.h"

#include <limits>

namespace game
{

void VFXTouchControl::Start()
{
    VFXElement* first = vfxElement.Get();
    if (first == nullptr)
    {
        return;
    }
    pool.clear();
    first->GetNode().SetName("vfxElement_0");
    first->GetNode().SetParent(&GetNode());
    Clean(first);
    // The template itself is slot 0, so a lengthPool of 3 makes two copies.
    pool.emplace_back(first);
    for (int i = 1; i < lengthPool; ++i)
    {
        engine::Node* copy = GetEngine().Instantiate(first->GetNode(), &GetNode());
        VFXElement* element = copy ? copy->GetComponent<VFXElement>() : nullptr;
        if (element == nullptr)
        {
            // A failed copy is skipped, which can leave the pool shorter than lengthPool; PlayVFX
            // allows for that.
            continue;
        }
        copy->SetName("vfxElement_" + std::to_string(i));
        Clean(element);
        pool.emplace_back(element);
    }
    _dragFx = GetEngine().FindService<engine::InputSystem>() != nullptr;
}

void VFXTouchControl::OnEnable()
{
    Listen(true);
}

void VFXTouchControl::OnDisable()
{
    Listen(false);
}

void VFXTouchControl::Listen(bool listen)
{
    engine::ui::GestureBinding* binding = gestureBinding.Get();
    if (binding == nullptr)
    {
        return;
    }
    // The old listener goes first, so enabling twice cannot make one tap count twice. An id of 0
    // means none is registered.
    if (_tapListener != 0)
    {
        binding->onTap.RemoveListener(_tapListener);
        _tapListener = 0;
    }
    if (listen)
    {
        _tapListener =
            binding->onTap.AddListener(*this, [this](const engine::GestureRecord& touch) { CallFromGesture(touch); });
    }
}

void VFXTouchControl::Clean(VFXElement* element)
{
    if (element == nullptr)
    {
        return;
    }
    if (engine::ParticleSystem* particles = element->particleSystem.Get())
    {
        particles->Stop();
        particles->Clear();
    }
}

void VFXTouchControl::PlayVFX(engine::Vector3 worldPosition)
{
    if (pool.empty() || lengthPool <= 0)
    {
        return;
    }
    // Wrapping before the largest int keeps the counter from overflowing into negative slots.
    _counter = _counter == std::numeric_limits<int>::max() - 1 ? 0 : _counter + 1;
    // The second modulo covers a short pool: with lengthPool 3 but two elements, counter 2 gives 2
    // % 3 = 2, then 2 % 2 = 0.
    const size_t slot = static_cast<size_t>(_counter % lengthPool) % pool.size();
    VFXElement* element = pool[slot].Get();
    if (element == nullptr)
    {
        return;
    }
    Clean(element);
    if (engine::ParticleSystem* particles = element->particleSystem.Get())
    {
        particles->Play();
    }
    element->index = _counter;
    engine::Node* node = element->thisTransform ? element->thisTransform.Get() : &element->GetNode();
    const engine::Vector3 at = node->GetPosition();
    node->SetPosition(engine::Vector3(worldPosition.x, worldPosition.y, at.z));
}

engine::Vector3 VFXTouchControl::ScreenToWorld(engine::Vector2 screen) const
{
    Vexa_Controller* root = Vexa_Controller::instance();
    engine::Camera* camera = root ? root->uiCamera.Get() : nullptr;
    if (camera == nullptr)
    {
        // Without a camera the pixel coordinates are used as world coordinates.
        return engine::Vector3(screen.x, screen.y, 0.0f);
    }
    return camera->ScreenToWorldPoint(engine::Vector3(screen.x, screen.y, 0.0f));
}

void VFXTouchControl::CallFromGesture(const engine::GestureRecord& touch)
{
    PlayVFX(ScreenToWorld(touch.startPosition));
    ApiSystem::Execute<bool>(BoxingRingManager::CMD_HandleActionTap, touch);
}

void VFXTouchControl::LateUpdate()
{
    _timeCounter += engine::Time::Get().DeltaTime();
    // Drags are looked at once at least 0.02 s have gathered, and the surplus is dropped. At 60
    // frames a second that is every second frame, at about 0.033 s.
    if (_timeCounter < kDragCheckSeconds)
    {
        return;
    }
    _timeCounter = 0.0f;
    if (!_dragFx)
    {
        return;
    }
    const engine::GestureRecord* touch = engine::TouchDetector::Instance().GetCurrentTouch();
    // The finger must have moved 10 pixels or more in its latest delta, so a resting or slow
    // finger leaves no trail.
    if (touch == nullptr || touch->phase != engine::TouchPhase::Moved ||
        glm::length(touch->deltaPosition) < kDragMinPixels)
    {
        return;
    }
    PlayVFX(ScreenToWorld(touch->position));
}

void VFXTouchControl::Describe(engine::TypeBuilder<VFXTouchControl>& type)
{
    type.Field("vfxElement", &VFXTouchControl::vfxElement)
        .Field("gestureBinding", &VFXTouchControl::gestureBinding)
        .Field("lengthPool", &VFXTouchControl::lengthPool);
}

} // namespace game
