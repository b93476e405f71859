/*
 * Adds one `tutorial` object to a state dump, first from the stored player data and then from the
 * live scene. The arrow and dialog parts are added only when their component is found, so a
 * missing `arrow` or `dialog` key differs from one whose `shown` is false.
 */
#include "TutorialDump.h"

#include "TutorialControl.h"
#include "ViewTutorial.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/UserInfo.h"
#include "gamedata/UserInfoAsset.h"
#include "gym/Vexa_Controller.h"

namespace game
{

void TutorialDump::Write(nlohmann::json& dump)
{
    // Before the game data exists, `dump` is left untouched, so it gains no `tutorial` key at all.
    if (!GlobalVA::isInited())
    {
        return;
    }
    const UserInfo& player = GlobalVA::userInfo();
    const UserInfoAsset* asset = GlobalVA::userInfoAsset();
    // These fields have a value even without a scene: `timeScale` falls back to 1 when no engine
    // is current, and `advances` stays 0 unless a control is found below.
    nlohmann::json tutorial{
        {"id", player.currentTutorialId},
        {"type", player.currentTutorialType},
        {"finished", player.checkFinishTutorial},
        {"timeScale", engine::Engine::HasCurrent() ? engine::Time::Get().TimeScale() : 1.0f},
        {"advances", 0},
        {"openingPlayed", asset != nullptr && asset->openingPlayed()},
    };
    Vexa_Controller* root = Vexa_Controller::instance();
    // The cast also yields null for a component of another type, which skips the block just like
    // an empty reference.
    if (const auto* control = root ? dynamic_cast<const TutorialControl*>(root->tutorialControl.Get()) : nullptr)
    {
        tutorial["advances"] = control->advances();
        const engine::Node* arrow = control->arrowTrans.Get();
        // Without an arrow node the position is reported as the origin, and `screenPoint` is left
        // out.
        const engine::Vector3 at = arrow ? arrow->GetPosition() : engine::Vector3{0.0f};
        tutorial["arrow"] = {{"shown", control->ArrowShown()}, {"position", {at.x, at.y, at.z}}};
        // Where the main camera draws it (pixels from the bottom left), for the pictures' checks.
        if (const engine::Camera* camera = root->mainCamera.Get(); camera != nullptr && arrow != nullptr)
        {
            const engine::Vector3 point = camera->WorldToScreenPoint(at);
            tutorial["arrow"]["screenPoint"] = {point.x, point.y};
        }
    }
    if (const auto* dialog = root ? dynamic_cast<const ViewTutorial*>(root->viewTutorial.Get()) : nullptr)
    {
        tutorial["dialog"] = {
            {"shown", dialog->isShow()},
            {"text", dialog->Text()},
            {"speaker", dialog->speaker()},
            {"skip", dialog->SkipShown()},
            {"gesture", dialog->GestureShown()},
            {"hand", dialog->handPlayed()},
            {"cover", dialog->CoverShown()},
            {"black", dialog->BlackAlpha()},
        };
    }
    dump["tutorial"] = std::move(tutorial);
}

} // namespace game
