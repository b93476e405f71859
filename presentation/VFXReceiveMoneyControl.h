#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Ease.h"
#include "framework/Delegate.h"
#include "framework/VRefT.h"
#include "presentation/FxReceiveMoney.h"

#include <string>
#include <vector>

namespace game
{

/// Flies rewards to a counter: reuses an idle flight object of `lstFx` or makes one from the template
/// under the effect camera, which is on only while some flight plays. The scene root calls
/// UpdateLateControl every frame after all updates.
///
/// When the counter is a UI element the flight is placed through the effect camera: it starts at the
/// screen point `posStart` (x, y as fractions of the screen), ends where the counter is drawn, both
/// `posZDefault` in front of the camera. A camera riding on the world camera takes its lens, so the
/// flight is drawn by the world view exactly there. A plain node keeps its position (z = posZDefault).
class VFXReceiveMoneyControl : public engine::Behaviour
{
public:
    /// Renders the flights; their parent.
    engine::Ref<engine::Camera> cameraVfx;
    float posZDefault = 100.0f;
    /// Seconds.
    float durationMove = 1.0f;
    engine::Ease easingMove = engine::Ease::Linear;
    /// Seconds before the flight leaves.
    float delayMove = 0.0f;
    /// Its z is replaced by `posZDefault` when the component starts; for a UI counter, x and y are fractions
    /// of the screen.
    engine::Vector3 posStart{0.0f};
    /// The last end point.
    engine::Vector3 m_posEnd{0.0f};
    /// The counter's transform.
    engine::Ref<VRef_Transform> ref_moneyUITrans;
    /// The flight object copied when all flights are busy.
    engine::Ref<FxReceiveMoney> fxPrefab;
    std::vector<engine::Ref<FxReceiveMoney>> lstFx;

    static void Describe(engine::TypeBuilder<VFXReceiveMoneyControl>& type);

    /// `callBack` runs when the flight arrives. `text` is the finished amount text ("" for none).
    void ShowReceiveMoneyFx(const Action& callBack, const std::string& text);

    /// Editor button: a flight without a text.
    void TestShowReceiveMoneyFx() { ShowReceiveMoneyFx(nullptr, ""); }

    /// The effect camera is on exactly while some flight plays.
    void UpdateLateControl();

    void Start() override;

protected:
    template <class T>
    static void DescribeCommon(engine::TypeBuilder<T>& type)
    {
        // Explicit types: the members are the base's, and the builder takes them as T's.
        type.template Field<engine::Ref<engine::Camera>>("cameraVfx", &T::cameraVfx)
            .template Field<float>("posZDefault", &T::posZDefault)
            .template Field<float>("durationMove", &T::durationMove)
            .template Field<engine::Ease>("easingMove", &T::easingMove)
            .template Field<float>("delayMove", &T::delayMove)
            .template Field<engine::Vector3>("posStart", &T::posStart)
            .template Field<engine::Ref<FxReceiveMoney>>("fxPrefab", &T::fxPrefab);
    }

    void ShowFx(VRef_Transform* counter, const Action& callBack, const std::string& text);

private:
    FxReceiveMoney* TakeFlight();
    /// The lens of the camera `camera` rides on, when its parent holds one.
    static void MatchWorldLens(engine::Camera& camera);
};

} // namespace game
