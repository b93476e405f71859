#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "framework/VEvent.h"

namespace game
{

/// The app's lifecycle: clears pending notifications while the game is in front, schedules the
/// comeback notifications when the app is left, and raises the pause and resume events the game scene
/// listens to. One for the run.
class ApplicationControl : public engine::Behaviour
{
public:
    engine::Ref<VEvent> eventAppPause;
    engine::Ref<VEvent> eventAppResume;

    static ApplicationControl* instance() { return _instance.Get(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

    void RefreshNotification();
    void SendNotification();

    static void Describe(engine::TypeBuilder<ApplicationControl>& type);

private:
    static inline engine::Ref<ApplicationControl> _instance;
};

} // namespace game
