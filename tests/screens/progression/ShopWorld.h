#pragma once

#include "app/GameSetup.h"
#include "engine/anim/Animator.h"
#include "engine/camera/Screen.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/sdk/SdkServices.h"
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
#include "presentation/AudioController.h"
#include "screens/main/IncomeModelLink.h"
#include "services/AnalyticSystem.h"
#include "services/VibrationController.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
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

/// An engine over the authored assets with every type registered, a new player's real state in a
/// private data folder, a fixture income, and the commands of other parts (mixer, haptics switch,
/// analytics, cameras, the save) recorded by name.
class ShopWorld
{
public:
    ShopWorld()
        : dataDir(MakeDataDir())
        , engine({.assetsDir = BOXGYM_ASSETS_DIR, .dataDir = dataDir})
        , library(engine.GetService<VAssetLibrary>())
    {
        engine::Log::SetEcho(false);
        // The game's landscape window, so that the layouts measure as drawn.
        engine::Screen::SetSize(1280, 720);
        engine.GetService<engine::ui::UiSystem>().SetScreenSize({1280.0f, 720.0f});
        app::GameSetup::RegisterTypes(engine);
        GlobalVA* registry = library.Get<GlobalVA>("global_va");
        EXPECT_NE(registry, nullptr);
        registry->ReInit();
        DesignParse::Init();
        player = GlobalVA::userInfoAsset();
        player->Load();
        for (int i = 0; i < 10 && !player->doneLoad; ++i)
        {
            Frame();
        }
        IncomeModelLink::read = [this] {
            ManagementFigures figures;
            figures.actualIncomePerMin = incomePerMin;
            return figures;
        };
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
        ApiSystem::AddCommand(
            AnalyticSystem::CMD_Analytic_LogEventFirebaseAndUnity,
            CommandHandler([this](ArgList args) -> Dynamic {
                SentEvent sent{args.Get<std::string>(0), {}};
                const auto pairs = args.Size() > 1 ? args[1].Cast<std::vector<Dynamic>>() : std::vector<Dynamic>{};
                for (size_t i = 0; i + 1 < pairs.size(); i += 2)
                {
                    sent.params.emplace_back(pairs[i].Cast<std::string>(), pairs[i + 1].ToText());
                }
                analytics.push_back(std::move(sent));
                return true;
            }),
            true);
        navigation().onMessage.AddListener(
            [this](const engine::ui::UiMessage& message) { events.push_back(message.name); });
    }

    ~ShopWorld()
    {
        IncomeModelLink::read = nullptr;
        std::error_code code;
        std::filesystem::remove_all(dataDir, code);
    }

    engine::ui::UiNavigation& navigation() { return engine.GetService<engine::ui::UiNavigation>(); }

    engine::LocalLinkOpener& links() { return engine.GetService<engine::SdkServices>().GetLocalLinks(); }

    UserInfo& info() { return player->info(); }

    /// A screen on a full-screen canvas of its own, started as the root starts it.
    template <class T>
    T& MakeScreen(const std::string& name, const std::string& layout)
    {
        engine::Node& node = engine.GetScenes().GetActiveScene().CreateNode(name);
        node.SetActive(false);
        auto& rect = node.AddComponent<engine::ui::RectTransform>();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        auto& canvas = node.AddComponent<engine::ui::Canvas>();
        canvas.referenceResolution = {1280, 720};
        T& screen = node.AddComponent<T>();
        screen.viewPrefabId = layout;
        screen.canvasRender = &canvas;
        screen.userMoneyOnChange = GlobalVA::userMoneyOnChange();
        screen.userDiamondOnChange = GlobalVA::userDiamondOnChange();
        node.SetActive(true);
        screen.StartComponent();
        return screen;
    }

    void Frame() { engine.RunFrame(1.0 / 60.0); }

    /// Frames until `seconds` of game time have passed.
    void Seconds(double seconds)
    {
        const double end = engine.GetTime().GameTime() + seconds - 1e-9;
        while (engine.GetTime().GameTime() < end)
        {
            Frame();
        }
    }

    void Send(const std::string& event)
    {
        navigation().SendGameEvent(event);
        Frame();
    }

    int Count(const std::string& event) const
    {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }

    int Executed(const std::string& command) const
    {
        return static_cast<int>(std::count(executed.begin(), executed.end(), command));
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

    int Analytics(const std::string& name) const
    {
        return static_cast<int>(
            std::count_if(analytics.begin(), analytics.end(), [&](const SentEvent& e) { return e.name == name; }));
    }

    static bool InState(const engine::Animator* animator, std::string_view state)
    {
        return animator != nullptr && animator->GetCurrentAnimatorStateInfo(0).IsName(state);
    }

    std::filesystem::path dataDir;
    engine::Engine engine;
    VAssetLibrary& library;
    UserInfoAsset* player = nullptr;
    double incomePerMin = 0.0;
    std::vector<std::string> events;
    std::vector<std::string> executed;
    std::vector<SentEvent> analytics;

private:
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

    static std::filesystem::path MakeDataDir()
    {
        static std::atomic<int> counter{0};
        return std::filesystem::temp_directory_path() /
               ("boxgym_shop_" + std::to_string(getpid()) + "_" + std::to_string(counter++));
    }
};

} // namespace game::test
