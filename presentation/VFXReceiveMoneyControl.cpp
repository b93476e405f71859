/*
 * Sends a reward object flying to a counter. ShowFx works out the end points, through the effect
 * camera for a UI counter or from the node's position otherwise, then takes an idle flight from
 * `lstFx`, or copies the prefab, and plays it. UpdateLateControl reads the same list to switch the
 * camera off, so ShowFx only has to switch it on.
 */
#include "presentation/VFXReceiveMoneyControl.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace game
{

void VFXReceiveMoneyControl::Describe(engine::TypeBuilder<VFXReceiveMoneyControl>& type)
{
    DescribeCommon(type);
    type.Field("ref_moneyUITrans", &VFXReceiveMoneyControl::ref_moneyUITrans);
}

void VFXReceiveMoneyControl::Start()
{
    posStart.z = posZDefault;
}

void VFXReceiveMoneyControl::ShowReceiveMoneyFx(const Action& callBack, const std::string& text)
{
    ShowFx(ref_moneyUITrans.Get(), callBack, text);
}

FxReceiveMoney* VFXReceiveMoneyControl::TakeFlight()
{
    // Destroyed flights are dropped first, so the loop below can dereference each entry.
    std::erase_if(lstFx, [](const engine::Ref<FxReceiveMoney>& fx) { return !fx; });
    for (const auto& fx : lstFx)
    {
        if (!fx->isPlay)
        {
            return fx.Get();
        }
    }
    if (!fxPrefab)
    {
        return nullptr;
    }
    engine::Node* parent = cameraVfx ? &cameraVfx->GetNode() : &GetNode();
    engine::Node* copy = GetEngine().Instantiate(fxPrefab->GetNode(), parent);
    FxReceiveMoney* fx = copy ? copy->GetComponent<FxReceiveMoney>() : nullptr;
    if (fx == nullptr)
    {
        return nullptr;
    }
    copy->SetActive(true);
    // Once listed, the flight can be reused when its isPlay is false, and it counts for the camera
    // in UpdateLateControl.
    lstFx.emplace_back(fx);
    return fx;
}

// Looks only at the direct parent; when that holds no camera, the effect camera keeps its own
// lens.
void VFXReceiveMoneyControl::MatchWorldLens(engine::Camera& camera)
{
    engine::Node* parent = camera.GetNode().GetParent();
    const engine::Camera* world = parent ? parent->GetComponent<engine::Camera>() : nullptr;
    if (world == nullptr)
    {
        return;
    }
    camera.orthographic = world->orthographic;
    camera.orthographicSize = world->orthographicSize;
    camera.fieldOfView = world->fieldOfView;
    camera.nearClipPlane = world->nearClipPlane;
    camera.farClipPlane = world->farClipPlane;
}

void VFXReceiveMoneyControl::ShowFx(VRef_Transform* counter, const Action& callBack, const std::string& text)
{
    engine::Camera* camera = cameraVfx.Get();
    if (camera != nullptr)
    {
        camera->SetEnabled(true);
    }
    engine::Vector3 start = posStart;
    engine::Node* target = VRef_Transform::RefOf(counter);
    const auto* element = target ? target->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (camera != nullptr && element != nullptr)
    {
        // A UI counter has no place in the world: the flight runs posZDefault in front of the effect camera,
        // from the screen point posStart (fractions of the screen) to where the counter is drawn.
        MatchWorldLens(*camera);
        const engine::Vector2 end = element->GetWorldRect().Center();
        // Example: posStart (0.5, 0.25) on a camera of 1000 x 2000 pixels gives the screen point
        // (500, 500).
        start = camera->ScreenToWorldPoint(
            {posStart.x * static_cast<float>(camera->GetPixelWidth()),
             posStart.y * static_cast<float>(camera->GetPixelHeight()),
             posZDefault});
        m_posEnd = camera->ScreenToWorldPoint({end.x, end.y, posZDefault});
    }
    else if (target != nullptr)
    {
        // The start stays posStart as it is, not as screen fractions. With no target neither
        // branch runs, and the flight heads for the previous m_posEnd.
        m_posEnd = target->GetPosition();
        m_posEnd.z = posZDefault;
    }
    FxReceiveMoney* fx = TakeFlight();
    if (fx == nullptr)
    {
        return;
    }
    // An empty callBack stays an empty function, instead of a wrapper that would call it on
    // arrival.
    std::function<void()> arrived;
    if (callBack)
    {
        arrived = [callBack] { callBack(); };
    }
    fx->PlayFx(start, m_posEnd, durationMove, easingMove, delayMove, std::move(arrived), text);
}

void VFXReceiveMoneyControl::UpdateLateControl()
{
    if (!cameraVfx)
    {
        return;
    }
    // Entries can be destroyed between two TakeFlight calls, hence the null test.
    bool playing =
        std::any_of(lstFx.begin(), lstFx.end(), [](const engine::Ref<FxReceiveMoney>& fx) { return fx && fx->isPlay; });
    cameraVfx->SetEnabled(playing);
}

} // namespace game
