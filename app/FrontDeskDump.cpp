#include "FrontDeskDump.h"

#include "engine/camera/Camera.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "gym/CheckInManager.h"
#include "gym/Vexa_Controller.h"

namespace app
{
namespace
{

nlohmann::json ScreenPoint(const engine::Camera* camera, const engine::Node* node)
{
    if (camera == nullptr || node == nullptr)
    {
        return nullptr;
    }
    const engine::Vector3 point = camera->WorldToScreenPoint(node->GetPosition());
    return {point.x, point.y};
}

} // namespace

void FrontDeskDump::Write(nlohmann::json& dump)
{
    game::Vexa_Controller* root = game::Vexa_Controller::instance();
    if (root == nullptr)
    {
        return;
    }
    const engine::Camera* camera = engine::Camera::GetMain();
    if (const game::CheckInManager* counters = root->checkInManager.Get())
    {
        nlohmann::json& out = dump["gym"]["checkIn"];
        out = counters->DumpState();
        // Where the main camera sees each counter's label, for the screenshot checks.
        for (nlohmann::json& entry : out["counters"])
        {
            const game::CheckInCounter* counter = counters->GetCounter(entry["index"].get<int>());
            const engine::Node* label =
                counter && counter->labelCheckInCounter ? &counter->labelCheckInCounter->GetNode() : nullptr;
            entry["screenPoint"] = ScreenPoint(camera, label ? label : counter ? &counter->GetNode() : nullptr);
        }
    }
}

} // namespace app
