/*
 * Adds screen positions to the state that the department manager reports about its rooms. The
 * manager's own dump is stored first, and the loop then extends the entry of each department found
 * in it with the points of its first tool, its price text and its customers. Without a root
 * controller or a department manager nothing is written.
 */
#include "GymDeptDump.h"

#include "ScreenPointDump.h"
#include "engine/camera/Camera.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "framework/PrefabModule.h"
#include "gamedata/DeptDetails.h"
#include "gym/CusController.h"
#include "gym/CusManager.h"
#include "gym/DeptManager.h"
#include "gym/Vexa_Controller.h"

namespace app
{
namespace
{

// Gives the node's position as an [x, y] array, or JSON null when the camera or the node is
// missing, so the caller's key is present either way.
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

void GymDeptDump::Write(nlohmann::json& dump)
{
    game::Vexa_Controller* root = game::Vexa_Controller::instance();
    game::DeptManager* departments = root ? root->deptManager.Get() : nullptr;
    if (departments == nullptr)
    {
        return;
    }
    nlohmann::json& out = dump["gym"]["departments"];
    out = departments->DumpState();
    // Where the main camera sees each room's first tool and each site's price, for screenshot checks.
    const engine::Camera* camera = engine::Camera::GetMain();
    for (const auto& entry : departments->lstDept)
    {
        const game::DeptBase* dept = entry.Get();
        // The check against the manager's dump matters because out[id] further down would
        // otherwise create an entry that holds nothing but screen points.
        if (dept == nullptr || !dept->deptDetails || !out.contains(dept->deptDetails->id))
        {
            continue;
        }
        // A room without slots, or whose first slot has no module yet, has no tool to show and
        // gets a null point.
        const engine::Node* tool =
            dept->arrSlot.empty() || !dept->arrSlot[0].m_module ? nullptr : &dept->arrSlot[0].m_module->GetNode();
        const auto* price = dept->m_underConstruction
                                ? dept->m_underConstruction->GetElementT<engine::ui::WorldText>("txtPrice", false)
                                : nullptr;
        // The heads of the customers who reached their place in the room.
        nlohmann::json customers = nlohmann::json::array();
        const game::CusManager* manager = root->cusManager.Get();
        for (int id : dept->arrIdCustomerEnterDept)
        {
            // The room stores ids only, so each one is resolved through the customer manager. Ids
            // without a customer, and customers who are inactive, are left out of the list.
            const game::CusController* cus = manager ? manager->FindCus(id) : nullptr;
            if (cus != nullptr && cus->GetNode().IsActiveInHierarchy())
            {
                customers.push_back(ScreenPointDump::Of(
                    camera,
                    cus->GetNode().GetPosition() + engine::Vector3(0.0f, ScreenPointDump::kCustomerHead, 0.0f)));
            }
        }
        out[dept->deptDetails->id]["screenPoints"] = {
            {"tool", ScreenPoint(camera, tool)},
            {"price", ScreenPoint(camera, price ? &price->GetNode() : nullptr)},
            {"customers", customers},
        };
    }
}

} // namespace app
