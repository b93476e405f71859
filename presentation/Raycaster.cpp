/*
 * Follows a touch from press to release and turns a qualifying tap into one game action. Update
 * filters the touch and builds a camera ray, RaycastPoint finds the object, and HandleHitObject
 * chooses the action from names and components near it in the node tree. Two API commands steer
 * the filter from outside by setting enableRaycaster and the one-shot skip flag, so RegisterApi
 * has to run before they can be used.
 */
#include "Raycaster.h"

#include "IDeptTapTarget.h"
#include "IParkingLotTapTarget.h"
#include "IVipCarTapTarget.h"
#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UiNavigation.h"
#include "framework/ApiSystem.h"
#include "gamedata/GEMessageName.h"
#include "gamedata/GlobalVA.h"

#include <string>
#include <vector>

namespace game
{
namespace
{

bool HasName(const engine::Node* node, std::string_view name)
{
    return node != nullptr && node->GetName() == name;
}

void LogAnalytics(const char* eventName)
{
    ApiSystem::Execute<bool>(Raycaster::kAnalyticsCommand, std::string(eventName), std::vector<Dynamic>{});
}

} // namespace

void Raycaster::RegisterApi()
{
    ApiSystem::AddCommand(
        CMD_Raycaster_Enable,
        CommandHandler(
            *this,
            [this](ArgList args) {
                // Sets the switch to the first argument, so the same command turns taps both on
                // and off.
                enableRaycaster = args.Get<bool>(0);
                return Dynamic(true);
            }),
        true);
    ApiSystem::AddCommand(
        CMD_Raycaster_SkipOneCheckLogic,
        CommandHandler(
            *this,
            [this](ArgList) {
                m_skipOneCheckLogic = true;
                return Dynamic(true);
            }),
        true);
}

void Raycaster::Update()
{
    if (!enableRaycaster || engine::Input::TouchCount() == 0)
    {
        return;
    }
    // With two fingers down this is index 1; the earlier touch is ignored.
    engine::Touch touch = engine::Input::GetTouch(engine::Input::TouchCount() - 1);
    if (touch.phase == engine::TouchPhase::Began)
    {
        touchPosition = touch.position;
        return;
    }
    if (touch.phase != engine::TouchPhase::Ended)
    {
        return;
    }
    // A press at (100, 200) released at (106, 208) is exactly 10 away and still counts, as only
    // larger distances are rejected.
    if (glm::distance(engine::Input::MousePosition(), touchPosition) > _distanceCheck)
    {
        return;
    }
    // Tested after the distance check, so a drag does not use up the skip; only a release that
    // would count as a tap does.
    if (m_skipOneCheckLogic)
    {
        m_skipOneCheckLogic = false;
        return;
    }
    // The initialisation test must come first, so that the view flag is read only once the global
    // assets exist.
    if (GlobalVA::isInited() && BoolAsset::ValueOf(GlobalVA::hasViewIsShow()))
    {
        return;
    }
    if (engine::Camera* camera = cam.Get())
    {
        RaycastPoint(camera->ScreenPointToRay({touch.position.x, touch.position.y, 0.0f}));
    }
}

void Raycaster::RaycastPoint(const engine::Ray& ray)
{
    if (isDebugPanelVisible && isDebugPanelVisible())
    {
        return;
    }
    engine::Camera* camera = cam.Get();
    // Update needs a camera to get here, but a direct caller may have none; the ray then has no
    // length limit.
    float maxDistance = camera ? camera->farClipPlane : engine::Physics::kInfinity;
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(ray, hit, maxDistance, mask))
    {
        if (hit.node == nullptr)
        {
            return;
        }
        HandleHitObject(hit.node);
    }
    if (lineRenderer)
    {
        lineRenderer(ray.origin, ray.direction * 10000.0f);
    }
}

void Raycaster::HandleHitObject(engine::Node* hit)
{
    // Recorded before the dispatch, and also for null, so it reflects the latest call even when no
    // rule matches.
    m_lastTransformClick = engine::Ref<engine::Node>(hit);
    if (hit == nullptr)
    {
        return;
    }
    engine::Node* parent = hit->GetParent();
    engine::Node* grandParent = parent ? parent->GetParent() : nullptr;

    // The order decides when several rules fit: a hit below "Locker" opens the locker room even if
    // its grandparent is a department. The rules look at different levels: the hit itself for
    // check-in and parking, its parent for locker, car and boxing ring, its grandparent for
    // departments.
    if (HasName(parent, "Locker"))
    {
        PlayClickSound();
        LogAnalytics("click_locker_room");
        engine::ui::UiNavigation::Get().SendGameEvent(GEMessageName::GE_LockerRoomUpgrade, lockerRoom.Get());
    }
    else if (HasName(hit, "CheckInCollider"))
    {
        PlayClickSound();
        LogAnalytics("click_check_in");
        engine::ui::UiNavigation::Get().SendGameEvent(GEMessageName::GE_CheckInUpgrade, this);
    }
    else if (auto* dept = grandParent ? grandParent->GetComponent<IDeptTapTarget>() : nullptr)
    {
        PlayClickSound();
        dept->HandleShowUI();
    }
    else if (auto* car = parent ? parent->GetComponent<IVipCarTapTarget>() : nullptr)
    {
        car->HandleShowUI();
    }
    else if (auto* parking = hit->GetComponent<IParkingLotTapTarget>())
    {
        PlayClickSound();
        parking->InvokeTouchModelCallback();
    }
    else if (HasName(parent, "modelBoxing"))
    {
        PlayClickSound();
        ApiSystem::Execute(CMD_ViewMain_BoxingRing_OnClickModelBoxingRing, ApiSystem::NO_PARAMS());
    }
}

void Raycaster::PlayClickSound()
{
    // The callback is optional; calling an empty std::function would throw.
    if (playSound)
    {
        playSound(kClickSound);
    }
}

void Raycaster::Describe(engine::TypeBuilder<Raycaster>& type)
{
    type.Field("enableRaycaster", &Raycaster::enableRaycaster)
        .Field("cam", &Raycaster::cam)
        .Field("mask", &Raycaster::mask)
        .Field("drawRaycastLine", &Raycaster::drawRaycastLine)
        .Field("lockerRoom", &Raycaster::lockerRoom);
}

} // namespace game
