#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Ray.h"

#include <functional>
#include <string_view>

namespace engine
{
class Node;
}

namespace game
{

/// Turns a short tap on the gym into an action on the object under the finger: the locker room,
/// check-in, department, VIP-car and parking-lot panels and the boxing-ring entry. The tutorial
/// controller derives from it and replaces HandleHitObject.
///
/// Only the last touch of the touch list is watched; a release counts as a tap when the pointer is
/// within 10 pixels of where that touch began.
class Raycaster : public engine::Behaviour
{
public:
    static constexpr const char* CMD_Raycaster_Enable = "CMD_Raycaster_Enable";
    static constexpr const char* CMD_Raycaster_SkipOneCheckLogic = "CMD_Raycaster_SkipOneCheckLogic";
    static constexpr const char* kClickSound = "Button_Function";
    static constexpr const char* kAnalyticsCommand = "CMD_Analytic_LogEventFirebaseAndUnity";
    static constexpr const char* CMD_ViewMain_BoxingRing_OnClickModelBoxingRing =
        "CMD_ViewMain_BoxingRing_OnClickModelBoxingRing";

    /// Taps are handled only while true.
    bool enableRaycaster = true;
    /// The camera the ray is cast from (the game camera).
    engine::Ref<engine::Camera> cam;
    /// Layers the ray can hit.
    int mask = -1;
    /// Screen position where the current touch began.
    engine::Vector2 touchPosition{0.0f};
    /// Authored switch; not read.
    bool drawRaycastLine = false;
    /// The last object handed to HandleHitObject.
    engine::Ref<engine::Node> m_lastTransformClick;
    /// One-shot: the next tap release is swallowed.
    bool m_skipOneCheckLogic = false;

    // --- Wired by the game root (objects of layers above this one) ---
    /// The scene root's locker room, sent with "GE_LockerRoomUpgrade".
    engine::Ref<engine::Object> lockerRoom;
    /// Plays a 2D sound on the SFX group (EasySound::PlaySound(name, true, sfxGroup)).
    std::function<void(std::string_view name)> playSound;
    /// Whether the in-game debug panel exists and is shown; none means no panel.
    std::function<bool()> isDebugPanelVisible;
    /// Optional debug line: takes the ray's origin and its direction x 10000.
    std::function<void(engine::Vector3 from, engine::Vector3 to)> lineRenderer;

    float GetDistanceCheck() const { return _distanceCheck; }

    void RegisterApi();
    void Update() override;
    /// Casts the ray against `mask` up to the camera's far clip distance and dispatches the hit.
    void RaycastPoint(const engine::Ray& ray);
    /// The gym's dispatch by what was hit; the first matching rule runs.
    virtual void HandleHitObject(engine::Node* hit);

    static void Describe(engine::TypeBuilder<Raycaster>& type);

protected:
    void PlayClickSound();

private:
    float _distanceCheck = 10.0f;
};

} // namespace game
