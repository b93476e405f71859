/*
 * Adds the check-in counters and the locker room to the dump's `gym` part, with the points where
 * the main camera sees them. For both, DumpState's result is stored first and the points are
 * written into it afterwards; the other way round, the assignment would wipe them. Without a root
 * controller nothing is written.
 */
#include "FrontDeskDump.h"

#include "engine/camera/Camera.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "gym/CheckInManager.h"
#include "gym/LockerRoom.h"
#include "gym/Vexa_Controller.h"

namespace app
{
namespace
{

nlohmann::json ScreenPoint(const engine::Camera* camera, const engine::Node* node)
{
    // A missing camera or node becomes a JSON null, so the key is still there for a reader.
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
            // The dumped entry holds only data, so its index is used to get back to the live
            // counter.
            const game::CheckInCounter* counter = counters->GetCounter(entry["index"].get<int>());
            const engine::Node* label =
                counter && counter->labelCheckInCounter ? &counter->labelCheckInCounter->GetNode() : nullptr;
            // Prefers the label, falls back to the counter's own node, and gives null when the
            // index finds no counter.
            entry["screenPoint"] = ScreenPoint(camera, label ? label : counter ? &counter->GetNode() : nullptr);
        }
    }
    if (const game::LockerRoom* lockers = root->lockerRoom.Get())
    {
        nlohmann::json& out = dump["gym"]["lockers"];
        out = lockers->DumpState();
        // Where the main camera sees the middle of each tier of the first row, and the padlock.
        auto lockerPoint = [&](size_t index) -> nlohmann::json {
            // An index past the end or an empty slot gives null: with a single locker, `lower` can
            // have a point while `upper` is null.
            if (index >= lockers->lstLocker.size() || !lockers->lstLocker[index])
            {
                return nullptr;
            }
            const engine::Vector3 centre =
                lockers->lstLocker[index]->GetNode().GetPosition() + engine::Vector3(0.2f, 0.38f, 0.0f);
            const engine::Vector3 point = camera ? camera->WorldToScreenPoint(centre) : engine::Vector3(0.0f);
            return camera ? nlohmann::json{point.x, point.y} : nlohmann::json();
        };
        engine::Vector3 padlock;
        // LockShown takes `padlock` as an output, and the position is used below only when it
        // returns true.
        const bool shown = lockers->LockShown(padlock);
        out["screenPoints"] = {
            {"lower", lockerPoint(0)},
            {"upper", lockerPoint(1)},
            {"padlock",
             shown && camera ? nlohmann::json{camera->WorldToScreenPoint(padlock + engine::Vector3(0.0f, 0.2f, 0.0f)).x,
                                              camera->WorldToScreenPoint(padlock + engine::Vector3(0.0f, 0.2f, 0.0f)).y}
                             : nlohmann::json()},
        };
    }
}

} // namespace app
