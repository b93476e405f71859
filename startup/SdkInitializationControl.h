#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "framework/ConfigAsset.h"
#include "framework/IntAsset.h"

#include <string>

namespace game
{

/// The service scene: starts ads and the notification channel, starts the analytics service and waits
/// for it at most `timeOutDownFirebase` seconds, applies the remote configuration once, then loads the
/// loading scene.
class SdkInitializationControl : public engine::Behaviour
{
public:
    static constexpr int kLoadingScene = 2;
    /// The authored pause before the analytics service starts, in game seconds.
    static constexpr float kFirstWaitSeconds = 1.0f;

    engine::Ref<ConfigAsset> globalConfig;
    engine::Ref<IntAsset> timeOutDownFirebase;

    void Start() override;
    void StartComponent();

    /// The ad-revenue switch from the text of "config_admob_revenue": empty or unreadable text leaves
    /// it as it is; a JSON value sets it to its "IgnoreRevenueTracking" member, false without one.
    static void ApplyAdmobRevenueConfig(const std::string& text);

    static void Describe(engine::TypeBuilder<SdkInitializationControl>& type);

private:
    engine::Routine Begin();
    engine::Routine ProcessingLoad();
    void ApplyRemoteConfig();

    engine::RoutineHandle _processingLoad;
};

} // namespace game
