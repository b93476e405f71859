/*
 * Fills a FloatingText with this component's pool, rotation and finish event and shows it at a
 * position, with the text going to the "valueTxt" element. The test entry sends a fixed text
 * through the same call. No sound action is passed, unlike for the paying text.
 */
#include "presentation/VFXDamageControl.h"

#include "engine/core/Node.h"
#include "presentation/FloatingText.h"

namespace game
{

void VFXDamageControl::Describe(engine::TypeBuilder<VFXDamageControl>& type)
{
    type.Field("VFXDamageId", &VFXDamageControl::VFXDamageId)
        .Field("eulerAnglesDefault", &VFXDamageControl::eulerAnglesDefault)
        .Field("eventAnimEffectFinish", &VFXDamageControl::eventAnimEffectFinish);
}

void VFXDamageControl::ShowEffectDamage(engine::Vector3 position, const std::string& text)
{
    FloatingText{
        .poolId = VFXDamageId,
        .textElement = "valueTxt",
        .finishEvent = eventAnimEffectFinish,
        .eulerAngles = eulerAnglesDefault}
        .Show(position, text, nullptr);
}

void VFXDamageControl::ShowEffectDamageTest()
{
    if (engine::Node* customer = FloatingText::FirstCustomer(GetEngine()))
    {
        ShowEffectDamage(customer->GetPosition(), "-99999");
    }
}

} // namespace game
