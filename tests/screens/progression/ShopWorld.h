#pragma once

#include "PlayerStateWorld.h"
#include "engine/anim/Animator.h"
#include "engine/sdk/SdkServices.h"
#include "presentation/AudioController.h"
#include "services/VibrationController.h"

#include <initializer_list>
#include <string>

namespace game::test
{

/// The player-state world of a new player in the game's landscape window, with the commands of other
/// parts the shop, settings and rating execute (mixer, haptics switch, cameras, the save) recorded.
class ShopWorld : public PlayerStateWorld
{
public:
    ShopWorld() : PlayerStateWorld({.landscape = true})
    {
        for (const char* id :
             {AudioController::CMD_EnableVolumeSFX,
              AudioController::CMD_DisableVolumeSFX,
              AudioController::CMD_EnableVolumeMusic,
              AudioController::CMD_DisableVolumeMusic,
              VibrationController::CMD_Vibration_EnableVibration,
              VibrationController::CMD_Vibration_DisableVibration,
              VibrationController::CMD_Vibration_PlayTypeSelection,
              "forcusVCameraShop",
              "focusVCameraFree",
              UserInfo::CMD_SaveUserData})
        {
            Record(id);
        }
    }

    engine::LocalLinkOpener& links() { return engine.GetService<engine::SdkServices>().GetLocalLinks(); }

    /// A screen on a full-screen canvas of its own, started as the root starts it.
    template <class T>
    T& MakeScreen(const std::string& name, const std::string& layout)
    {
        engine::ui::Canvas* canvas = nullptr;
        engine::Node& node = MakeCanvasNode(name, canvas);
        T& screen = node.AddComponent<T>();
        screen.viewPrefabId = layout;
        screen.canvasRender = canvas;
        screen.userMoneyOnChange = GlobalVA::userMoneyOnChange();
        screen.userDiamondOnChange = GlobalVA::userDiamondOnChange();
        node.SetActive(true);
        screen.StartComponent();
        return screen;
    }

    void Send(const std::string& event)
    {
        navigation().SendGameEvent(event);
        Frame();
    }

    /// The last of `commands` executed ("" for none of them).
    std::string LastOf(std::initializer_list<std::string> commands) const
    {
        for (auto it = executed.rbegin(); it != executed.rend(); ++it)
        {
            if (std::find(commands.begin(), commands.end(), *it) != commands.end())
            {
                return *it;
            }
        }
        return {};
    }

    static bool InState(const engine::Animator* animator, std::string_view state)
    {
        return animator != nullptr && animator->GetCurrentAnimatorStateInfo(0).IsName(state);
    }
};

} // namespace game::test
