#pragma once

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SystemClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiNavigation.h"
#include "engine/ui/UiView.h"
#include "framework/ApiSystem.h"
#include "framework/VAssetLibrary.h"
#include "gamedata/DesignParse.h"
#include "gamedata/DesignTables.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/UserInfo.h"
#include "gamedata/UserInfoAsset.h"
#include "screens/main/IncomeModelLink.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

namespace game::test
{

/// An engine over the authored assets with every type registered, the real player state loaded from a
/// private data folder (tutorial finished), a frozen clock, a set income per minute, and the analytics,
/// attribution, game events and the commands of other parts recorded.
class OfferWorld
{
public:
    explicit OfferWorld(double incomePerMin = 120.0)
        : dataDir(MakeDataDir())
        , engine({.assetsDir = BOXGYM_ASSETS_DIR, .dataDir = dataDir})
        , library(engine.GetService<VAssetLibrary>())
        , income(incomePerMin)
    {
        engine::Log::SetEcho(false);
        engine.GetSystemClock().SetManual(engine::DateTime::FromDate(2026, 6, 1, 12, 0));
        app::GameSetup::RegisterTypes(engine);
        registry = library.Get<GlobalVA>("global_va");
        EXPECT_NE(registry, nullptr);
        registry->ReInit();
        DesignParse::Init();
        GlobalVA::userInfoAsset()->Load();
        GlobalVA::userInfo().checkFinishTutorial = true;
        IncomeModelLink::read = [this] {
            ManagementFigures figures;
            figures.actualIncomePerMin = income;
            return figures;
        };
        Record("CMD_Analytic_LogEventFirebaseAndUnity", analytics);
        Record("CMD_Analytic_LogEventAppsflyer", attribution);
        for (const char* id :
             {"CMD_CameraRenderModelControl_TurnOffRender",
              "CMD_CameraRenderModelControl_SpeakerManagerMulti",
              "panAndZoomCheckInPosition",
              "panAndZoomBusPosition",
              "CMD_VipCar_StopRoutineVipCarLeave",
              "CMD_Raycaster_SkipOneCheckLogic"})
        {
            const std::string name = id;
            ApiSystem::AddCommand(
                name,
                CommandHandler([this, name](ArgList) -> Dynamic {
                    executed.push_back(name);
                    return true;
                }),
                true);
        }
        navigation().onMessage.AddListener(
            [this](const engine::ui::UiMessage& message) { events.push_back(message.name); });
    }

    ~OfferWorld()
    {
        IncomeModelLink::read = nullptr;
        std::error_code code;
        std::filesystem::remove_all(dataDir, code);
    }

    engine::ui::UiNavigation& navigation() { return engine.GetService<engine::ui::UiNavigation>(); }

    /// A popup on a full-screen canvas with its view, as the game scene holds it; started when asked.
    template <class T>
    T& MakePopup(const std::string& name, const std::string& layout, const std::string& viewName, bool start = true)
    {
        engine::Node& node = engine.GetScenes().GetActiveScene().CreateNode(name);
        node.SetActive(false);
        auto& rect = node.AddComponent<engine::ui::RectTransform>();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        auto& canvas = node.AddComponent<engine::ui::Canvas>();
        canvas.referenceResolution = {1280, 720};
        auto& view = node.AddComponent<engine::ui::UiView>();
        view.SetViewName(viewName);
        T& screen = node.AddComponent<T>();
        screen.viewPrefabId = layout;
        screen.canvasRender = &canvas;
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

    void Frame() { engine.RunFrame(1.0 / 60.0); }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Frame();
        }
    }

    void Seconds(double seconds)
    {
        const double end = engine.GetTime().GameTime() + seconds - 1e-9;
        while (engine.GetTime().GameTime() < end)
        {
            Frame();
        }
    }

    /// Moves the device clock (minutes; negative: back).
    void MoveClock(double minutes) { engine.GetSystemClock().Advance(minutes * 60.0); }

    static void Click(engine::ui::Button* button)
    {
        ASSERT_NE(button, nullptr);
        button->onClick.Invoke();
    }

    double Money() const { return ApiSystem::Execute<double>(UserInfo::CMD_GetUserMoney); }

    UserInfo& Player() const { return GlobalVA::userInfo(); }

    static int CountOf(const std::vector<std::string>& list, const std::string& name)
    {
        int count = 0;
        for (const std::string& item : list)
        {
            count += item == name ? 1 : 0;
        }
        return count;
    }

    std::filesystem::path dataDir;
    engine::Engine engine;
    VAssetLibrary& library;
    GlobalVA* registry = nullptr;
    double income = 0.0;
    std::vector<std::string> analytics;
    /// The "type" parameter of each "reward_received".
    std::vector<std::string> rewardTypes;
    std::vector<std::string> attribution;
    std::vector<std::string> executed;
    std::vector<std::string> events;

private:
    void Record(const std::string& id, std::vector<std::string>& into)
    {
        std::vector<std::string>* list = &into;
        ApiSystem::AddCommand(
            id,
            CommandHandler([this, list](ArgList args) -> Dynamic {
                const std::string name = args.Get<std::string>(0);
                list->push_back(name);
                if (name == "reward_received")
                {
                    const auto pairs = args.Get<std::vector<Dynamic>>(1);
                    rewardTypes.push_back(pairs.size() > 1 ? pairs[1].Cast<std::string>() : "");
                }
                return true;
            }),
            true);
    }

    static std::filesystem::path MakeDataDir()
    {
        static std::atomic<int> counter{0};
        auto dir = std::filesystem::temp_directory_path() /
                   ("boxgym-offers-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        return dir;
    }
};

} // namespace game::test
