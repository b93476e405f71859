/*
 * Shows a payment text through the same FloatingText helper as the damage numbers, but on the
 * "moneyTxt" element and with an action that plays the cashier sound. The sound is handed over as
 * a callback rather than played here, so its moment is up to the helper. The test entry sends a
 * fixed text from the first customer's position.
 */
#include "presentation/VFXPayingCustomerControl.h"

#include "engine/core/Node.h"
#include "presentation/EasySound.h"
#include "presentation/FloatingText.h"

namespace game
{

void VFXPayingCustomerControl::Describe(engine::TypeBuilder<VFXPayingCustomerControl>& type)
{
    type.Field("VFXPayingCustomerId", &VFXPayingCustomerControl::VFXPayingCustomerId)
        .Field("eulerAnglesDefault", &VFXPayingCustomerControl::eulerAnglesDefault)
        .Field("eventAnimEffectPayingFinish", &VFXPayingCustomerControl::eventAnimEffectPayingFinish);
}

void VFXPayingCustomerControl::ShowEffectPayingCustomer(engine::Vector3 position, const std::string& text)
{
    FloatingText{
        .poolId = VFXPayingCustomerId,
        .textElement = "moneyTxt",
        .finishEvent = eventAnimEffectPayingFinish,
        .eulerAngles = eulerAnglesDefault}
        .Show(position, text, [] { EasySound::PlaySound("Get_Money_Cashier", true, EasySound::SfxGroup()); });
}

void VFXPayingCustomerControl::ShowEffectPayingTest()
{
    if (engine::Node* customer = FloatingText::FirstCustomer(GetEngine()))
    {
        ShowEffectPayingCustomer(customer->GetPosition(), "1123T");
    }
}

} // namespace game
