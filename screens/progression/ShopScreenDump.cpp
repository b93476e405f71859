/*
 * Adds the player's settings, the rated flag, the opened links and the state of the shop and
 * rating screens to the dump. Settings come from user-data commands, the links from the engine's
 * SDK service, and the rest from the live views. The keys do not depend on which screens exist,
 * because defaults fill in for a missing one.
 */
#include "ShopScreenDump.h"

#include "ViewRating.h"
#include "ViewShop.h"
#include "engine/core/Engine.h"
#include "engine/sdk/SdkServices.h"
#include "framework/ApiSystem.h"
#include "gamedata/UserInfo.h"
#include "gym/Vexa_Controller.h"

namespace game
{

void ShopScreenDump::Write(nlohmann::json& dump, engine::Engine& engine)
{
    dump["settings"] = {
        {"sound", ApiSystem::Execute<bool>(UserInfo::CMD_GetSoundSetting)},
        {"music", ApiSystem::Execute<bool>(UserInfo::CMD_GetMusicSetting)},
        {"vibration", ApiSystem::Execute<bool>(UserInfo::CMD_GetVibrationSetting)},
    };
    dump["rated"] = ApiSystem::Execute<bool>(UserInfo::CMD_CheckAppIsRated);
    dump["linksOpened"] = engine.GetService<engine::SdkServices>().GetLocalLinks().Opened();
    Vexa_Controller* root = Vexa_Controller::instance();
    const auto* shop = root ? dynamic_cast<const ViewShop*>(root->viewShop.Get()) : nullptr;
    // Without a shop the entry reads as an empty last pack, not shown and pop-up hidden.
    dump["shop"] = {
        {"lastPack", shop ? shop->lastPack : std::string()},
        {"shown", shop != nullptr && shop->IsShown()},
        {"popup", shop ? shop->PopupState() : ViewShop::kPopupHidden},
    };
    const auto* rating = root ? dynamic_cast<const ViewRating*>(root->viewRating.Get()) : nullptr;
    // "content" is also kContentChoice when there is no rating screen, so read it together with
    // "shown".
    dump["rating"] = {
        {"shown", rating != nullptr && rating->IsShown()},
        {"content", rating ? rating->ContentState() : ViewRating::kContentChoice},
    };
}

} // namespace game
