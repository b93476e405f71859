/*
 * Records when the game scene's root first reports ready, then writes that and some player facts
 * into the state dump. Observe runs after each frame and gathers the cache scene's wait, the
 * latest frame length and, once, the three ready figures; from then on it returns at once. Report
 * reads what Observe stored, so the start-up figures appear only after the root has been seen
 * ready.
 */
#include "StartupWatch.h"

#include "engine/core/Engine.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/UserInfoAsset.h"
#include "gym/Vexa_Controller.h"
#include "startup/InitializationControl.h"
#include "startup/PrepareForCache.h"
#include "startup/SdkInitializationControl.h"

#include <cmath>

namespace app
{

void StartupWatch::Observe(engine::Engine& engine)
{
    if (_readyFrame)
    {
        return;
    }
    // Copied the first time the instance is seen, so the figure no longer depends on the instance
    // still existing.
    if (const game::PrepareForCache* cache = game::PrepareForCache::instance(); cache && !_cacheFrames)
    {
        _cacheFrames = cache->targetWait;
    }
    // A zero delta is skipped, which keeps the last positive frame length as the divisor for
    // ReportBeyondWaits.
    if (engine.GetTime().DeltaTime() > 0.0f)
    {
        _frameSeconds = engine.GetTime().DeltaTime();
    }
    const game::Vexa_Controller* root = game::Vexa_Controller::instance();
    if (root && root->isReady())
    {
        _readyFrame = engine.GetTime().FrameCount();
        _readySeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
        _readyGameSeconds = engine.GetTime().GameTime();
    }
}

void StartupWatch::Report(nlohmann::json& dump) const
{
    const game::Vexa_Controller* root = game::Vexa_Controller::instance();
    dump["rootStage"] = root ? root->stage() : -1;
    dump["isReady"] = root && root->isReady();
    if (game::GlobalVA::isInited() && game::GlobalVA::userInfoAsset())
    {
        const game::UserInfo& player = game::GlobalVA::userInfo();
        dump["money"] = player.money.number;
        dump["diamonds"] = player.diamond;
        dump["studio"] = player.currentStudioStay;
        dump["session"] = player.session;
    }
    if (_readyFrame)
    {
        // Assigns the whole `startup` object, so it must come before ReportBeyondWaits, which adds
        // a key to it.
        dump["startup"] = {{"framesToReady", *_readyFrame}, {"wallSecondsToReady", *_readySeconds}};
        ReportBeyondWaits(dump);
    }
}

// --- Section: the start-up beyond its authored waits ---

void StartupWatch::ReportBeyondWaits(nlohmann::json& dump) const
{
    const int cacheFrames = _cacheFrames.value_or(0);
    const double waitSeconds =
        game::SdkInitializationControl::kFirstWaitSeconds + game::InitializationControl::kFirstWaitSeconds;
    const double frameSeconds = _frameSeconds > 0.0 ? _frameSeconds : 1.0 / 60.0;
    // With 10 cache frames, 3 seconds of waits and frames of 1/60 s this is 10 + 180 = 190; a root
    // ready at frame 200 then reports 10.
    const int64_t waitFrames = cacheFrames + static_cast<int64_t>(std::llround(waitSeconds / frameSeconds));
    dump["startup"]["framesToReadyBeyondWaits"] = {
        {"frames", *_readyFrame - waitFrames},
        {"seconds", *_readyGameSeconds - waitSeconds - cacheFrames * frameSeconds},
        {"waits",
         {{{"name", "PrepareForCache.targetWait"}, {"frames", cacheFrames}},
          {{"name", "SdkInitializationControl.ProcessingLoad"},
           {"seconds", game::SdkInitializationControl::kFirstWaitSeconds}},
          {{"name", "InitializationControl.ProcessingLoad"},
           {"seconds", game::InitializationControl::kFirstWaitSeconds}}}}};
}

} // namespace app
