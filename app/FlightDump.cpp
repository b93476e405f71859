/*
 * Adds the `flights` part to the state dump from the root controller's money and diamond controls.
 * Write starts the part afresh and hands each control that is set to Describe, with the counter
 * its flights belong to; Describe tallies the copies and works out the screen points.
 */
#include "FlightDump.h"

#include "ScreenPointDump.h"
#include "engine/camera/Camera.h"
#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"
#include "gym/Vexa_Controller.h"
#include "presentation/FxReceiveMoney.h"
#include "presentation/VFXReceiveMoneyControl.h"

namespace app
{

namespace
{

nlohmann::json Describe(const game::VFXReceiveMoneyControl& control, const game::VRef_Transform* counter)
{
    // `copies` is the list's full size, empty slots included, while the tallies below skip those
    // slots.
    nlohmann::json out{
        {"cameraOn", control.cameraVfx && control.cameraVfx->IsEnabled()},
        {"copies", control.lstFx.size()},
        {"playing", 0},
        {"flying", 0},
        {"text", ""},
        {"screenPoint", nullptr},
        {"counterPoint", nullptr},
    };
    for (const auto& fx : control.lstFx)
    {
        if (!fx)
        {
            continue;
        }
        out["playing"] = out["playing"].get<int>() + (fx->isPlay ? 1 : 0);
        if (!fx->IsFlying())
        {
            continue;
        }
        // Still 0 only for the first flying copy, so this test must stay ahead of the increment
        // below.
        if (out["flying"].get<int>() == 0)
        {
            out["text"] = fx->txt ? fx->txt->text : std::string();
            if (fx->moneyFlyFx)
            {
                out["screenPoint"] =
                    ScreenPointDump::Of(engine::Camera::GetMain(), fx->moneyFlyFx->GetNode().GetPosition());
            }
        }
        out["flying"] = out["flying"].get<int>() + 1;
    }
    // Without a node or a RectTransform on it, `counterPoint` stays null.
    const engine::Node* node = game::VRef_Transform::RefOf(counter);
    if (const auto* element = node ? node->GetComponent<engine::ui::RectTransform>() : nullptr)
    {
        const engine::Vector2 centre = element->GetWorldRect().Center();
        out["counterPoint"] = {centre.x, centre.y};
    }
    return out;
}

} // namespace

void FlightDump::Write(nlohmann::json& dump)
{
    const game::Vexa_Controller* root = game::Vexa_Controller::instance();
    if (root == nullptr)
    {
        return;
    }
    nlohmann::json& out = dump["flights"];
    // Makes the part an empty object, not null, when neither control is set.
    out = nlohmann::json::object();
    if (const auto* money = root->receiveMoneyControlFx.Get())
    {
        out["money"] = Describe(*money, money->ref_moneyUITrans.Get());
    }
    if (const auto* diamond = root->receiveDiamondControlFx.Get())
    {
        out["diamond"] = Describe(*diamond, diamond->ref_diamondUITrans.Get());
    }
}

} // namespace app
