/*
 * Stores the parking lot's own two dumps and then adds screen points for what can be seen on the
 * lot. Cars are reached through the slots in use, signs are sorted into lit and dark, and the
 * counter and the VIP car are added when present. The points are gathered in a separate object and
 * attached to the parking section at the end.
 */
#include "GymParkingDump.h"

#include "ScreenPointDump.h"
#include "engine/camera/Camera.h"
#include "engine/core/Node.h"
#include "gym/NormalCar.h"
#include "gym/ParkingLot.h"
#include "gym/ParkingSign.h"
#include "gym/Slot.h"
#include "gym/SlotControl.h"
#include "gym/Vexa_Controller.h"
#include "gym/VipCar.h"

namespace app
{
namespace
{

/// Height of a car body's top face above its node.
constexpr float kBodyTop = 0.48f;

} // namespace

void GymParkingDump::Write(nlohmann::json& dump)
{
    game::Vexa_Controller* root = game::Vexa_Controller::instance();
    game::ParkingLot* lot = root ? root->parkingLot.Get() : nullptr;
    if (lot == nullptr)
    {
        return;
    }
    nlohmann::json& parking = dump["gym"]["parking"];
    parking = lot->DumpParking();
    dump["gym"]["vip"] = lot->DumpVip();
    // Where the main camera sees the parked cars, the signs and the counter, for screenshot checks.
    const engine::Camera* camera = root->mainCamera.Get();
    nlohmann::json points = nlohmann::json::object();
    nlohmann::json cars = nlohmann::json::array();
    if (const game::SlotControl* control = lot->m_slotControl.Get())
    {
        for (const auto& slot : control->lstSlot)
        {
            // Only slots in use can hold a parked car, so the search through the cars is skipped
            // for the others.
            if (!slot || !slot->isUsing)
            {
                continue;
            }
            // A car is matched to its slot through its own m_slot reference, so the cars are
            // searched again for each used slot. A slot whose car is not yet in the Parked state
            // adds no point, and the list follows the order of lstSlot.
            for (const game::NormalCar* car : control->GetNode().GetComponentsInChildren<game::NormalCar>(false))
            {
                if (car->m_slot.Get() == slot.Get() && car->carStatus == game::CarStatus::Parked)
                {
                    // The top of the body, which is what the camera sees of the car.
                    cars.push_back(ScreenPointDump::Of(camera, car->GetNode().TransformPoint({0.0f, kBodyTop, 0.0f})));
                }
            }
        }
    }
    points["parkedCars"] = cars;
    nlohmann::json lit = nlohmann::json::array();
    nlohmann::json dark = nlohmann::json::array();
    for (const auto& sign : lot->arrParkSignControl)
    {
        if (sign)
        {
            // The lamp is the preferred spot on the sign. A sign without a "Lamp" child falls back
            // to its own position.
            const engine::Node* lamp = sign->GetNode().Find("Lamp");
            (sign->IsOpen() ? lit : dark)
                .push_back(ScreenPointDump::Of(camera, lamp ? lamp->GetPosition() : sign->GetNode().GetPosition()));
        }
    }
    points["signsLit"] = lit;
    points["signsDark"] = dark;
    // The counter and the VIP car have no key at all when they are absent, whereas the car and
    // sign lists are written even when empty.
    if (lot->m_counterTxt)
    {
        points["counter"] = ScreenPointDump::Of(camera, lot->m_counterTxt->GetNode().GetPosition());
    }
    if (const game::VipCar* vip = lot->CurrentVipCar())
    {
        points["vipCar"] = ScreenPointDump::Of(camera, vip->GetNode().GetPosition());
    }
    parking["screenPoints"] = points;
}

} // namespace app
