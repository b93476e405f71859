#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "gym/RootDriven.h"

#include <vector>

namespace engine
{
class Animator;
}

namespace engine::ui
{
class Canvas;
}

namespace game
{

class PrefabModule;

/// One "no ad available" notice: its animator's state "Default" and trigger "_isShow".
class InfoNotify
{
public:
    engine::Ref<engine::Animator> animator;

    /// Takes the element "animator" of the notice and clears it.
    void Cache(PrefabModule& module);
    /// "Default" from its start, "_isShow" reset.
    void Clear();
    /// Clear, then "_isShow".
    void Show();
};

/// Three identical notices played in turn by "CMD_InfoNotifyNoAds", so that repeated requests play
/// different ones: the placed notice and two copies of it.
class InfoNotifyManager : public engine::Behaviour, public RootDriven
{
public:
    static constexpr const char* CMD_InfoNotifyNoAds = "CMD_InfoNotifyNoAds";
    static constexpr int kPoolSize = 3;

    engine::Ref<PrefabModule> noAdsPrefab;
    engine::Ref<engine::ui::Canvas> thisCanvas;
    std::vector<InfoNotify> poolNoAdsNotify;
    int _indexShowNoAds = 0;

    /// Registers "CMD_InfoNotifyNoAds", then builds the pool.
    void RegisterApi() override;
    void Preload();
    void ShowNoAdsInfo();

    static void Describe(engine::TypeBuilder<InfoNotifyManager>& type);
};

} // namespace game
