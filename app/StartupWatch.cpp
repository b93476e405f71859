#include "StartupWatch.h"

#include "engine/core/Engine.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/UserInfoAsset.h"
#include "gym/Vexa_Controller.h"

namespace app
{

void StartupWatch::Observe(engine::Engine& engine)
{
    if (_readyFrame)
    {
        return;
    }
    const game::Vexa_Controller* root = game::Vexa_Controller::instance();
    if (root && root->isReady())
    {
        _readyFrame = engine.GetTime().FrameCount();
        _readySeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count();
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
        dump["startup"] = {{"framesToReady", *_readyFrame}, {"wallSecondsToReady", *_readySeconds}};
    }
}

} // namespace app
