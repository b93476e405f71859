#pragma once

#include "presentation/VFXReceiveMoneyControl.h"

namespace game
{

/// The diamond flights, to the diamond counter.
class VFXReceiveDiamondControl : public VFXReceiveMoneyControl
{
public:
    engine::Ref<VRef_Transform> ref_diamondUITrans;

    static void Describe(engine::TypeBuilder<VFXReceiveDiamondControl>& type)
    {
        DescribeCommon(type);
        type.Field("ref_diamondUITrans", &VFXReceiveDiamondControl::ref_diamondUITrans);
    }

    void ShowReceiveDiamondFx(const Action& callBack, const std::string& text)
    {
        ShowFx(ref_diamondUITrans.Get(), callBack, text);
    }

    /// Editor button.
    void TestShowReceiveDiamondFx() { ShowReceiveDiamondFx(nullptr, "1000000"); }

    /// Also runs from its own after-update hook (so twice a frame with the root's call).
    void LateUpdate() override { UpdateLateControl(); }
};

} // namespace game
