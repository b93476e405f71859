/*
 * Takes a snapshot of the gym's customers, its bus and its emojis from the root controller and
 * stores it in the caller's JSON. Counts come ready from the managers, while screen points are
 * computed here through the main camera. A missing customer manager leaves out both the customer
 * and the bus sections, because two of the bus figures are that manager's statistics. The emoji
 * section depends on its own control alone.
 */
#include "GymCustomerDump.h"

#include "ScreenPointDump.h"
#include "engine/camera/Camera.h"
#include "engine/core/Node.h"
#include "gym/BusCar.h"
#include "gym/CusController.h"
#include "gym/CusManager.h"
#include "gym/Emoji.h"
#include "gym/EmojiControl.h"
#include "gym/ParkingLot.h"
#include "gym/Vexa_Controller.h"

namespace app
{
namespace
{

/// Height of the bus body's roof above its node.
constexpr float kBusRoof = 2.1f;

} // namespace

void GymCustomerDump::Write(nlohmann::json& dump)
{
    game::Vexa_Controller* root = game::Vexa_Controller::instance();
    if (root == nullptr)
    {
        return;
    }
    const engine::Camera* camera = root->mainCamera.Get();
    if (auto* customers = root->cusManager.Get())
    {
        nlohmann::json& out = dump["gym"]["customers"];
        // This assignment replaces the whole node, so "screenPoints" has to be added after it.
        out = customers->DumpCustomers();
        // Where the main camera sees each customer's head, for screenshot checks.
        nlohmann::json heads = nlohmann::json::array();
        for (const auto& cus : customers->arrCus)
        {
            // Skipped customers leave no placeholder, so an index in the heads list need not match
            // one in arrCus.
            if (cus && cus->GetNode().IsActiveInHierarchy())
            {
                heads.push_back(ScreenPointDump::Of(
                    camera,
                    cus->GetNode().GetPosition() + engine::Vector3(0.0f, ScreenPointDump::kCustomerHead, 0.0f)));
            }
        }
        out["screenPoints"] = heads;
        nlohmann::json& bus = dump["gym"]["bus"];
        bus["arrived"] = customers->stats.busDrops;
        bus["dropped"] = customers->stats.busCustomers;
        const game::ParkingLot* lot = root->parkingLot.Get();
        bus["sent"] = lot ? lot->stats.busSent : 0;
        bus["left"] = lot ? lot->stats.busLeft : 0;
        bus["pending"] = lot != nullptr && lot->IsBusPending();
        // Where the main camera sees the roof of the bus while it is out, for screenshot checks.
        const game::BusCar* last = lot ? lot->_lastBus.Get() : nullptr;
        // A bus that is inactive, or whose status is None or Hide, counts as off the road. It is
        // then reported with status Hide and a null point, even if its own status is None.
        const bool onRoad = last != nullptr && last->GetNode().IsActiveInHierarchy() &&
                            last->carStatus != game::BusCarStatus::None && last->carStatus != game::BusCarStatus::Hide;
        bus["status"] = onRoad ? static_cast<int>(last->carStatus) : static_cast<int>(game::BusCarStatus::Hide);
        // The roof offset is in the bus's local space, so the point follows the node's rotation as
        // well as its position.
        bus["screenPoint"] =
            onRoad ? ScreenPointDump::Of(camera, last->GetNode().TransformPoint({0.0f, kBusRoof, 0.0f})) : nullptr;
    }
    if (auto* emojis = root->emojiControl.Get())
    {
        dump["gym"]["emoji"] = {{"live", emojis->LiveCount()}, {"played", emojis->PlayedCount()}};
    }
}

} // namespace app
