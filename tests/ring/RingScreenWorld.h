#pragma once

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "framework/ApiSystem.h"
#include "gamedata/GlobalApi.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/Money.h"
#include "gamedata/UserInfo.h"
#include "gamedata/UserInfoAsset.h"
#include "gamedata/ViewBoxingRingUI.h"
#include "gym/Vexa_Controller.h"
#include "presentation/OptimizeLayoutUI.h"
#include "ring/BoxingRingManager.h"
#include "ring/ViewBoxingRing.h"
#include "tests/screens/progression/ProgressionWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace game::test
{

/// The game started headless up to the ready game scene, with the ring screen and the ring manager as
/// the game scene holds them. The commands of parts the ring only asks (the tutorial's arrow, dialog and
/// steps, the haptics) are recorded by name instead of run.
class RingScreenWorld : public ProgressionWorld
{
public:
    static constexpr const char* kArrow = "CMD_TutorialControl_SetAndShowTutorialArrow";
    static constexpr const char* kShowTutorialRing = "CMD_ViewTutorial_ShowTutorialBoxingRing";
    static constexpr const char* kSelection = "CMD_Vibration_PlayTypeSelection";

    RingScreenWorld()
    {
        for (const char* id : {kArrow, kShowTutorialRing, kSelection, GlobalApi::CMD_NextTutorialStep})
        {
            ApiSystem::AddCommand(
                id,
                CommandHandler([this, command = std::string(id)](ArgList) -> Dynamic {
                    executed.push_back(command);
                    return true;
                }),
                true);
        }
    }

    static ViewBoxingRing& screen() { return Screen<ViewBoxingRing>(&Vexa_Controller::viewBoxingRing); }

    static BoxingRingManager& manager() { return Screen<BoxingRingManager>(&Vexa_Controller::boxingRingManager); }

    static ViewBoxingRingUI& record() { return *manager().Record(); }

    /// Unlocks the first `count` rooms and locks the others.
    static void Rooms(int count)
    {
        for (int i = 1; i <= UserInfo::kDepartmentCount; ++i)
        {
            if (std::shared_ptr<DeptData> dept = GlobalVA::userInfoAsset()->GetStoreData("STORE0" + std::to_string(i)))
            {
                dept->lvlProfit = i <= count ? std::max(dept->lvlProfit, 0) : -1;
            }
        }
    }

    int Executed(const std::string& command) const
    {
        return static_cast<int>(std::count(executed.begin(), executed.end(), command));
    }

    /// The optimiser of the ring's layout is re-laying out (it was prepared within the last frames).
    static bool Preparing()
    {
        const OptimizeLayoutUI* optimizer = screen().m_optimizeLayoutUI.Get();
        return optimizer != nullptr && optimizer->IsRefreshing();
    }

    static bool InState(const engine::Animator* animator, std::string_view state)
    {
        return animator != nullptr && animator->GetCurrentAnimatorStateInfo(0).IsName(state);
    }

    static void Click(const engine::Ref<engine::ui::Button>& button)
    {
        ASSERT_TRUE(button);
        button->onClick.Invoke();
    }

    /// Opens the screen on the result of a battle against boss `boss` that ended in `round`, as the
    /// manager's end of a battle asks for it, with R = `reward`.
    void Result(bool isWin, int round, int boss = 1)
    {
        reward.SetValue(rewardAmount);
        record().rewardMoney = &reward;
        record().idBoss = boss;
        manager().round = round;
        manager().stage = boss;
        Send("GE_BoxingRing");
        Frames(1);
        ApiSystem::Execute<bool>(isWin ? ViewBoxingRing::CMD_ShowEffectKO : ViewBoxingRing::CMD_ShowLose);
    }

    /// The duel information, Fight, the boss's car driving in and parking, up to the first round's bar.
    bool OpenBattle()
    {
        if (!ApiSystem::Execute<bool>(BoxingRingManager::CMD_ShowDualInfo))
        {
            return false;
        }
        Frames(2);
        Click(screen().m_dualInfoBtnFight);
        return RunUntil([] { return screen().ContentState() == ViewBoxingRing::kHudBattle; }, 60 * 20);
    }

    double rewardAmount = 1000.0;
    game::Money reward;
    std::vector<std::string> executed;
};

} // namespace game::test
