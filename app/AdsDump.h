#pragma once

#include <nlohmann/json.hpp>

namespace engine
{
class Engine;
}

namespace app
{

/// The ad service in the state dump: `ads` {rewardedReady, interstitialReady, shows, rewards, pendingRetry}.
class AdsDump
{
public:
    static void Write(nlohmann::json& dump, engine::Engine& engine);
};

} // namespace app
