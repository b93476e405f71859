#include "GymCustomerDump.h"

#include "ScreenPointDump.h"
#include "engine/camera/Camera.h"
#include "engine/core/Node.h"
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

/// Height over a customer's feet that the camera sees of its head, and of its bubble.
constexpr float kHeadHeight = 1.55f;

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
        out = customers->DumpCustomers();
        // Where the main camera sees each customer's head, for screenshot checks.
        nlohmann::json heads = nlohmann::json::array();
        for (const auto& cus : customers->arrCus)
        {
            if (cus && cus->GetNode().IsActiveInHierarchy())
            {
                heads.push_back(ScreenPointDump::Of(
                    camera, cus->GetNode().GetPosition() + engine::Vector3(0.0f, kHeadHeight, 0.0f)));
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
    }
    if (auto* emojis = root->emojiControl.Get())
    {
        dump["gym"]["emoji"] = {{"live", emojis->LiveCount()}, {"played", emojis->PlayedCount()}};
    }
}

} // namespace app
