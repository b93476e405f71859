#pragma once

#include "app/GameSetup.h"
#include "engine/camera/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SystemClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiNavigation.h"
#include "engine/ui/UiSystem.h"
#include "framework/ApiSystem.h"
#include "framework/VAssetLibrary.h"
#include "gamedata/DesignParse.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/UserInfo.h"
#include "gamedata/UserInfoAsset.h"
#include "screens/main/IncomeModelLink.h"
#include "services/AnalyticSystem.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game::test
{

/// One analytics event as the screens sent it: the name and the key/value texts.
struct SentEvent
{
    std::string name;
    std::vector<std::pair<std::string, std::string>> params;
};

/// An engine over the authored assets with every type registered, the real player state loaded from a
/// private data folder, a fixture income per minute, and the game events, the analytics and attribution
/// events and the commands of other parts (once `Record`ed) recorded.
class PlayerStateWorld
{
public:
    struct Setup
    {
        /// The device clock frozen at this time; none keeps it running.
        std::optional<engine::DateTime> clock;
        /// The game's landscape window, so that layouts measure as drawn.
        bool landscape = false;
        double incomePerMin = 0.0;
    };

    explicit PlayerStateWorld(const Setup& setup)
        : dataDir(MakeDataDir())
        , engine({.assetsDir = BOXGYM_ASSETS_DIR, .dataDir = dataDir})
        , library(engine.GetService<VAssetLibrary>())
        , incomePerMin(setup.incomePerMin)
    {
        engine::Log::SetEcho(false);
        if (setup.clock)
        {
            engine.GetSystemClock().SetManual(*setup.clock);
        }
        if (setup.landscape)
        {
            engine::Screen::SetSize(1280, 720);
            engine.GetService<engine::ui::UiSystem>().SetScreenSize({1280.0f, 720.0f});
        }
        app::GameSetup::RegisterTypes(engine);
        registry = library.Get<GlobalVA>("global_va");
        EXPECT_NE(registry, nullptr);
        registry->ReInit();
        DesignParse::Init();
        player = GlobalVA::userInfoAsset();
        player->Load();
        IncomeModelLink::read = [this] {
            ManagementFigures figures;
            figures.actualIncomePerMin = incomePerMin;
            return figures;
        };
        ApiSystem::AddCommand(
            AnalyticSystem::CMD_Analytic_LogEventFirebaseAndUnity,
            CommandHandler([this](ArgList args) -> Dynamic {
                SentEvent sent{args.Get<std::string>(0), {}};
                const auto pairs = args.Size() > 1 ? args[1].Cast<std::vector<Dynamic>>() : std::vector<Dynamic>{};
                for (size_t i = 0; i + 1 < pairs.size(); i += 2)
                {
                    sent.params.emplace_back(pairs[i].Cast<std::string>(), pairs[i + 1].ToText());
                }
                if (sent.name == "reward_received")
                {
                    rewardTypes.push_back(sent.params.empty() ? "" : sent.params.front().second);
                }
                analytics.push_back(std::move(sent));
                return true;
            }),
            true);
        ApiSystem::AddCommand(
            AnalyticSystem::CMD_Analytic_LogEventAppsflyer,
            CommandHandler([this](ArgList args) -> Dynamic {
                attribution.push_back(args.Get<std::string>(0));
                return true;
            }),
            true);
        navigation().onMessage.AddListener(
            [this](const engine::ui::UiMessage& message) { events.push_back(message.name); });
    }

    ~PlayerStateWorld()
    {
        IncomeModelLink::read = nullptr;
        std::error_code code;
        std::filesystem::remove_all(dataDir, code);
    }

    PlayerStateWorld(const PlayerStateWorld&) = delete;
    PlayerStateWorld& operator=(const PlayerStateWorld&) = delete;

    engine::ui::UiNavigation& navigation() { return engine.GetService<engine::ui::UiNavigation>(); }

    UserInfo& info() { return player->info(); }

    double Money() const { return ApiSystem::Execute<double>(UserInfo::CMD_GetUserMoney); }

    /// A full-screen canvas node, inactive, for a screen to be added to.
    engine::Node& MakeCanvasNode(const std::string& name, engine::ui::Canvas*& canvas)
    {
        engine::Node& node = engine.GetScenes().GetActiveScene().CreateNode(name);
        node.SetActive(false);
        auto& rect = node.AddComponent<engine::ui::RectTransform>();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        canvas = &node.AddComponent<engine::ui::Canvas>();
        canvas->referenceResolution = {1280, 720};
        return node;
    }

    void Frame() { engine.RunFrame(1.0 / 60.0); }

    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Frame();
        }
    }

    /// Frames until `seconds` of game time have passed.
    void Seconds(double seconds)
    {
        const double end = engine.GetTime().GameTime() + seconds - 1e-9;
        while (engine.GetTime().GameTime() < end)
        {
            Frame();
        }
    }

    static int CountOf(const std::vector<std::string>& list, const std::string& name)
    {
        return static_cast<int>(std::count(list.begin(), list.end(), name));
    }

    /// Game events of that name sent so far.
    int Count(const std::string& event) const { return CountOf(events, event); }

    int Executed(const std::string& command) const { return CountOf(executed, command); }

    int Analytics(const std::string& name) const
    {
        return static_cast<int>(
            std::count_if(analytics.begin(), analytics.end(), [&](const SentEvent& e) { return e.name == name; }));
    }

    /// Stands in for another part's command: each execution is recorded by name and answers true.
    void Record(const std::string& id)
    {
        ApiSystem::AddCommand(
            id,
            CommandHandler([this, id](ArgList) -> Dynamic {
                executed.push_back(id);
                return true;
            }),
            true);
    }

    std::filesystem::path dataDir;
    engine::Engine engine;
    VAssetLibrary& library;
    GlobalVA* registry = nullptr;
    UserInfoAsset* player = nullptr;
    double incomePerMin = 0.0;
    std::vector<std::string> events;
    std::vector<std::string> executed;
    std::vector<SentEvent> analytics;
    /// The "type" parameter of each "reward_received".
    std::vector<std::string> rewardTypes;
    std::vector<std::string> attribution;

private:
    static std::filesystem::path MakeDataDir()
    {
        static std::atomic<int> counter{0};
        auto dir = std::filesystem::temp_directory_path() /
                   ("boxgym-player-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        return dir;
    }
};

} // namespace game::test
