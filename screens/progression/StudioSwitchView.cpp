/*
 * Sells the second studio and starts the switch to it. UnlockSecondStudio checks whether it is
 * played already, then the table row, then the payment, and a failure returns before the screen is
 * touched. After payment it saves, hides through HideForStudioSwitch, turns on the loading scene
 * and logs the unlock.
 */
#include "StudioSwitchView.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "framework/ApiSystem.h"
#include "gamedata/DesignRows.h"
#include "gamedata/GlobalApi.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/UserInfo.h"
#include "gamedata/UserInfoAsset.h"
#include "gym/Vexa_Controller.h"

namespace game
{

const StudioInformation* StudioSwitchView::SecondStudio()
{
    const auto rows = GlobalVA::isInited() ? GlobalVA::dsStudioInformation() : nullptr;
    // Index 1 needs at least two rows: a table of one row gives null, as does a missing table.
    return rows && rows->size() > 1 ? &(*rows)[1] : nullptr;
}

bool StudioSwitchView::UnlockSecondStudio()
{
    if (ApiSystem::Execute<bool>(UserInfo::CMD_CheckPlayingStudio2))
    {
        return false;
    }
    const StudioInformation* studio = SecondStudio();
    if (studio == nullptr)
    {
        engine::Log::Warning(GetNode().GetName() + ": the studio table has no second studio to unlock");
        return false;
    }
    // Once this succeeds the studio is paid for, so a missing player asset or root skips its own
    // step and the result is still true.
    if (!ApiSystem::Execute<bool>(UserInfo::CMD_UnlockStudio2, studio->money))
    {
        return false;
    }
    if (UserInfoAsset* player = GlobalVA::userInfoAsset())
    {
        player->Save();
    }
    HideForStudioSwitch();
    if (Vexa_Controller* root = Vexa_Controller::instance())
    {
        root->EnableLoadingScene();
    }
    GlobalApi::AnalyticSystemLogAppsflyer("studio_unlock", {});
    GlobalApi::AnalyticSystemLogFirebaseUnity(
        "studio_unlock", {Dynamic(std::string("studioid")), Dynamic(std::string("S2_STUDIO"))});
    return true;
}

void StudioSwitchView::HideForStudioSwitch()
{
    SetRenderCameraGame(true);
    _status = false;
    GlobalApi::Vibration_PlayTriggerPopupVibration();
    DropAfterHide();
    Prepare();
    if (engine::Animator* animator = m_viewAnimator.Get())
    {
        animator->Play(kHide);
    }
}

} // namespace game
