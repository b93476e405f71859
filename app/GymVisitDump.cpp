#include "GymVisitDump.h"

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "gamedata/DeptDetails.h"
#include "gym/DeptManager.h"
#include "gym/Vexa_Controller.h"
#include "gym/VisitRecord.h"
#include "presentation/VFXPayingCustomerControl.h"

namespace app
{
namespace
{

nlohmann::json ScreenPoint(const engine::Camera* camera, engine::Vector3 world)
{
    if (camera == nullptr)
    {
        return nullptr;
    }
    const engine::Vector3 point = camera->WorldToScreenPoint(world);
    return {point.x, point.y};
}

/// The room timers shown now: room, fill and where the main camera sees them.
nlohmann::json Timers(const game::Vexa_Controller& root)
{
    nlohmann::json timers = nlohmann::json::array();
    const game::DeptManager* depts = root.deptManager.Get();
    if (depts == nullptr)
    {
        return timers;
    }
    for (const auto& dept : depts->lstDept)
    {
        if (!dept || !dept->IsLive() || !dept->deptDetails)
        {
            continue;
        }
        for (const game::TimeCounterUI& timer : dept->arrUICounter)
        {
            if (timer.IsShown() && timer.m_content)
            {
                timers.push_back(
                    {{"dept", dept->deptDetails->id},
                     {"customer", timer.idRender},
                     {"fill", timer.GetFill()},
                     {"point", ScreenPoint(root.mainCamera.Get(), timer.m_content->GetPosition())}});
            }
        }
    }
    return timers;
}

/// The payment texts shown now: text and where the main camera sees it.
nlohmann::json PaymentTexts(const game::Vexa_Controller& root, engine::Engine& engine)
{
    nlohmann::json texts = nlohmann::json::array();
    const game::VFXPayingCustomerControl* fx = root.payingCusControlFx.Get();
    if (fx == nullptr)
    {
        return texts;
    }
    for (const auto& node : engine.GetScenes().GetActiveScene().GetRootNodes())
    {
        if (node->GetName() != fx->VFXPayingCustomerId || !node->IsActiveInHierarchy())
        {
            continue;
        }
        for (const engine::ui::WorldText* text : node->GetComponentsInChildren<engine::ui::WorldText>(false))
        {
            texts.push_back(
                {{"text", text->text}, {"point", ScreenPoint(root.mainCamera.Get(), text->GetNode().GetPosition())}});
        }
    }
    return texts;
}

} // namespace

void GymVisitDump::Write(nlohmann::json& dump, engine::Engine& engine)
{
    game::Vexa_Controller* root = game::Vexa_Controller::instance();
    const game::VisitRecord* record = root ? root->visitRecord.Get() : nullptr;
    if (record == nullptr)
    {
        return;
    }
    nlohmann::json& visits = dump["gym"]["visits"];
    visits = record->DumpState();
    visits["timeScale"] = engine.GetTime().TimeScale();
    visits["timers"] = Timers(*root);
    visits["paymentTexts"] = PaymentTexts(*root, engine);
}

} // namespace app
