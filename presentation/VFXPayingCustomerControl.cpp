#include "presentation/VFXPayingCustomerControl.h"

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

} // namespace game
