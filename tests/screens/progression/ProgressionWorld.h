#pragma once

#include "engine/ui/UiNavigation.h"
#include "engine/ui/UiView.h"
#include "framework/ApiSystem.h"
#include "gamedata/DsMissionAsset.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/UserInfo.h"
#include "gamedata/UserInfoAsset.h"
#include "gym/Vexa_Controller.h"
#include "tests/startup/StartupWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

namespace game::test
{

/// The game started headless through its loading scenes up to the ready game scene (a new player with
/// the tutorial marked finished), with the UI game events recorded from then on.
class ProgressionWorld : public StartupWorld
{
public:
    explicit ProgressionWorld(std::filesystem::path dir = PastTheTutorial()) : StartupWorld(std::move(dir))
    {
        EXPECT_TRUE(RunUntilReady());
        Frames(3);
        player().checkFinishTutorial = true;
        Listen();
    }

    static UserInfo& player() { return GlobalVA::userInfo(); }

    static Vexa_Controller& root() { return *Vexa_Controller::instance(); }

    template <class T>
    static T& Screen(engine::Ref<engine::Component> Vexa_Controller::*member)
    {
        T* screen = dynamic_cast<T*>((root().*member).Get());
        EXPECT_NE(screen, nullptr);
        return *screen;
    }

    static DsMissionAsset& missions() { return *GlobalVA::dsMissionAsset(); }

    static void Send(std::string_view event) { engine::ui::UiNavigation::Get().SendGameEvent(event); }

    /// Frames until `seconds` of game time have passed.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kStep + 0.5)); }

    int Count(const std::string& event) const
    {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }

    std::vector<std::string> Visible() const
    {
        std::vector<std::string> names;
        for (engine::ui::UiView* view : engine::ui::UiNavigation::Get().GetVisibleViews())
        {
            names.push_back(view->GetViewName());
        }
        return names;
    }

    /// The ids of the current missions.
    static std::vector<int> Current()
    {
        std::vector<int> ids;
        for (const DsMission& mission : *player().lstMissionCurrent)
        {
            ids.push_back(mission.idMission);
        }
        return ids;
    }

    static void SetMoney(double money)
    {
        player().money.SetValue(money);
        player().currency = money;
    }

    static double Money() { return player().money.numberValue(); }

    /// Reads the save file as it is on disk now.
    nlohmann::json SavedNow() const
    {
        std::ifstream in(SaveFile());
        return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    }

    void Listen()
    {
        engine::ui::UiNavigation::Get().onMessage.AddListener(
            [this](const engine::ui::UiMessage& message) { events.push_back(message.name); });
    }

    std::vector<std::string> events;
};

} // namespace game::test
