#include "presentation/VFXReceiveMoneyControl.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"

#include <algorithm>

namespace game
{

void VFXReceiveMoneyControl::Describe(engine::TypeBuilder<VFXReceiveMoneyControl>& type)
{
    DescribeCommon(type);
    type.Field("ref_moneyUITrans", &VFXReceiveMoneyControl::ref_moneyUITrans);
}

void VFXReceiveMoneyControl::Start()
{
    posStart.z = posZDefault;
}

void VFXReceiveMoneyControl::ShowReceiveMoneyFx(const Action& callBack, const std::string& text)
{
    ShowFx(ref_moneyUITrans.Get(), callBack, text);
}

FxReceiveMoney* VFXReceiveMoneyControl::TakeFlight()
{
    std::erase_if(lstFx, [](const engine::Ref<FxReceiveMoney>& fx) { return !fx; });
    for (const auto& fx : lstFx)
    {
        if (!fx->isPlay)
        {
            return fx.Get();
        }
    }
    if (!fxPrefab)
    {
        return nullptr;
    }
    engine::Node* parent = cameraVfx ? &cameraVfx->GetNode() : &GetNode();
    engine::Node* copy = GetEngine().Instantiate(fxPrefab->GetNode(), parent);
    FxReceiveMoney* fx = copy ? copy->GetComponent<FxReceiveMoney>() : nullptr;
    if (fx == nullptr)
    {
        return nullptr;
    }
    copy->SetActive(true);
    lstFx.emplace_back(fx);
    return fx;
}

void VFXReceiveMoneyControl::ShowFx(VRef_Transform* counter, const Action& callBack, const std::string& text)
{
    if (cameraVfx)
    {
        cameraVfx->SetEnabled(true);
    }
    if (engine::Node* target = VRef_Transform::RefOf(counter))
    {
        m_posEnd = target->GetPosition();
        m_posEnd.z = posZDefault;
    }
    FxReceiveMoney* fx = TakeFlight();
    if (fx == nullptr)
    {
        return;
    }
    std::function<void()> arrived;
    if (callBack)
    {
        arrived = [callBack] { callBack(); };
    }
    fx->PlayFx(posStart, m_posEnd, durationMove, easingMove, delayMove, std::move(arrived), text);
}

void VFXReceiveMoneyControl::UpdateLateControl()
{
    if (!cameraVfx)
    {
        return;
    }
    bool playing =
        std::any_of(lstFx.begin(), lstFx.end(), [](const engine::Ref<FxReceiveMoney>& fx) { return fx && fx->isPlay; });
    cameraVfx->SetEnabled(playing);
}

} // namespace game
