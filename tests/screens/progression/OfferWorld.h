#pragma once

#include "PlayerStateWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiView.h"
#include "gamedata/DesignTables.h"

#include <string>

namespace game::test
{

/// The player-state world (tutorial finished) with a frozen clock, a set income per minute and the
/// commands of other parts the offers execute recorded.
class OfferWorld : public PlayerStateWorld
{
public:
    explicit OfferWorld(double incomePerMin = 120.0)
        : PlayerStateWorld({.clock = engine::DateTime::FromDate(2026, 6, 1, 12, 0), .incomePerMin = incomePerMin})
    {
        GlobalVA::userInfo().checkFinishTutorial = true;
        for (const char* id :
             {"CMD_CameraRenderModelControl_TurnOffRender",
              "CMD_CameraRenderModelControl_SpeakerManagerMulti",
              "panAndZoomCheckInPosition",
              "panAndZoomBusPosition",
              "CMD_VipCar_StopRoutineVipCarLeave",
              "CMD_Raycaster_SkipOneCheckLogic"})
        {
            Record(id);
        }
    }

    /// A popup on a full-screen canvas with its view, as the game scene holds it; started when asked.
    template <class T>
    T& MakePopup(const std::string& name, const std::string& layout, const std::string& viewName, bool start = true)
    {
        engine::ui::Canvas* canvas = nullptr;
        engine::Node& node = MakeCanvasNode(name, canvas);
        auto& view = node.AddComponent<engine::ui::UiView>();
        view.SetViewName(viewName);
        T& screen = node.AddComponent<T>();
        screen.viewPrefabId = layout;
        screen.canvasRender = canvas;
        node.SetActive(true);
        if (start)
        {
            screen.StartComponent();
        }
        return screen;
    }

    /// Replaces (or adds) a tuning value.
    void SetMisc(const std::string& key, const std::string& value)
    {
        DsMiscAsset* misc = GlobalVA::dsMiscAsset();
        bool found = false;
        for (DsMisc& row : *misc->GetList())
        {
            if (row.key == key)
            {
                row.value = value;
                found = true;
            }
        }
        if (!found)
        {
            DsMisc row;
            row.key = key;
            row.value = value;
            misc->GetList()->push_back(row);
        }
        misc->GenerateData();
    }

    /// Moves the device clock (minutes; negative: back).
    void MoveClock(double minutes) { engine.GetSystemClock().Advance(minutes * 60.0); }

    static void Click(engine::ui::Button* button)
    {
        ASSERT_NE(button, nullptr);
        button->onClick.Invoke();
    }
};

} // namespace game::test
