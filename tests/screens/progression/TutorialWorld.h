#pragma once

#include "app/GameSetup.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiNavigation.h"
#include "engine/ui/UiView.h"
#include "framework/ApiSystem.h"
#include "framework/VAssetLibrary.h"
#include "framework/VEvent.h"
#include "framework/VRefT.h"
#include "framework/VUtils.h"
#include "gamedata/DesignParse.h"
#include "gamedata/GlobalApi.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/UserInfo.h"
#include "presentation/IDeptTapTarget.h"
#include "presentation/IParkingLotTapTarget.h"
#include "screens/progression/TutorialControl.h"
#include "screens/progression/ViewTutorial.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace game::test
{

/// The tutorial state and the commands of other parts, as stand-ins on the command bus.
struct FakeTutorialState
{
    // Together with type this names the current step. The fake commands read both on every call,
    // so a test may change them directly between frames.
    std::string id = "INTRO";
    std::string type = "M1";
    bool finished = false;
    /// Everything the controller and the dialog did, in order: "cmd:<name>", "event:<name>",
    /// "gym:<name>", "ui:<game event>".
    std::vector<std::string> log;
    /// Analytics events with their "step" parameter (-1 without one).
    std::vector<std::pair<std::string, int>> analytics;
    // Counts only steps taken through CMD_NextTutorialStep. CMD_ForceTutorialId and EnterStep move
    // the step without touching it, which lets a test tell a regular advance from a forced one.
    int advances = 0;
};

// One object shared by every source file that includes this header. The command handlers and
// listeners refer to it by name instead of capturing it, so replacing its contents in the
// constructor is enough to start afresh.
inline FakeTutorialState gTutorial;

/// A room as the tutorial's tap sees it.
class FakeRoom : public engine::Behaviour, public IDeptTapTarget
{
public:
    // The entry appears only if the tap was resolved as far as this room, which the firstRoom hook
    // finds on the grandparent node.
    void HandleShowUI() override { gTutorial.log.push_back("gym:HandleShowUI"); }
};

class FakeParkingModule : public engine::Behaviour, public IParkingLotTapTarget
{
public:
    void InvokeTouchModelCallback() override { gTutorial.log.push_back("gym:InvokeTouchModelCallback"); }
};

/// An engine over the authored assets, the registry initialised, a tutorial table of the test's rows, the
/// real next-step command over a fake tutorial state, and a controller with its arrow and a dialog with
/// the authored layout, both listening on the registry's next-step event.
class TutorialWorld
{
public:
    // The order of the body matters: table and state come first, then the fake commands, then the
    // controller and the dialog that may ask for them. Rows, id and type are taken by value and
    // moved in, so pass a copy if the test needs them later.
    explicit TutorialWorld(std::vector<TutorialInfo> rows, std::string id = "INTRO", std::string type = "M1")
        : engine({.assetsDir = BOXGYM_ASSETS_DIR})
        , library(engine.GetService<VAssetLibrary>())
    {
        engine::Log::SetEcho(false);
        app::GameSetup::RegisterTypes(engine);
        GlobalVA* registry = library.Get<GlobalVA>("global_va");
        EXPECT_NE(registry, nullptr);
        registry->ReInit();
        DesignParse::Init();
        // The registry's table holds the test's rows; the queries read it.
        *GlobalVA::dsTutorial() = std::move(rows);
        // Has to follow the replacement of the table above, so that it works on the test's rows
        // and not on those present after Init.
        DesignParse::InitTutorialInfo();
        // Drops the log, counters and finished flag of the previous world. It comes before the
        // controller and dialog are activated, so whatever they log while starting is kept and
        // they start at the requested step.
        gTutorial = FakeTutorialState{};
        gTutorial.id = std::move(id);
        gTutorial.type = std::move(type);
        InstallFakeState();
        GlobalApi::RegisterApi();
        ListenGym();
        engine.GetService<engine::ui::UiNavigation>().onMessage.AddListener(
            [](const engine::ui::UiMessage& message) { gTutorial.log.push_back("ui:" + message.name); });
        BuildController();
        BuildDialog();
        // Captures this world, which is why the destructor clears the hook again.
        GlobalApi::finishTutorial = [this] { control->FinishTutorial(); };
        control->RegisterApiTutorial();
        dialog->RegisterApi();
    }

    // The hook lives in a global and holds a pointer to this object; left in place it would call
    // into a destroyed world.
    ~TutorialWorld() { GlobalApi::finishTutorial = nullptr; }

    // Sets only the three fields given; the rest of the row keeps its defaults. Without a message
    // the text is empty.
    static TutorialInfo Row(std::string id, std::string type, std::string message = {})
    {
        TutorialInfo row;
        row.id = std::move(id);
        row.type = std::move(type);
        row.message = std::move(message);
        return row;
    }

    // The step is a fixed sixtieth of a second whatever the real time spent, so runs are
    // repeatable.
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
        // The small tolerance absorbs rounding in the summed frame times. If every frame adds a
        // full sixtieth, 0.5 seconds take 30 frames, and a sum that lands a hair below 0.5 does
        // not cost a 31st. Zero seconds run no frame. The loop counts game time, so game time has
        // to be moving for it to end.
        const double end = engine.GetTime().GameTime() + seconds - 1e-9;
        while (engine.GetTime().GameTime() < end)
        {
            Frame();
        }
    }

    // Gives for example "INTRO/M1", the same form that the showCase and loadScene entries carry
    // after their "@".
    static std::string At() { return gTutorial.id + "/" + gTutorial.type; }

    /// Moves the stored step and raises the next-step event, as an advance into it would.
    static void EnterStep(const std::string& id, const std::string& type)
    {
        // The step is stored before the event is raised, so a listener that asks for the current
        // step gets the new one.
        gTutorial.id = id;
        gTutorial.type = type;
        VUtils::SafeTrigger(GlobalVA::eventNextStepTutorial());
    }

    // Compares whole entries, so the prefix and any suffix must be given, as in
    // "gym:showCase@INTRO/M1".
    static bool Logged(const std::string& entry)
    {
        return std::find(gTutorial.log.begin(), gTutorial.log.end(), entry) != gTutorial.log.end();
    }

    static int CountLogged(const std::string& entry)
    {
        return static_cast<int>(std::count(gTutorial.log.begin(), gTutorial.log.end(), entry));
    }

    // Matches on the event name alone; to check the step as well, read gTutorial.analytics.
    static int CountAnalytics(const std::string& name)
    {
        int count = 0;
        for (const auto& [event, step] : gTutorial.analytics)
        {
            count += event == name ? 1 : 0;
        }
        return count;
    }

    float TimeScale() const { return engine::Time::Get().TimeScale(); }

    /// A collider under a parent under a grandparent, as the rooms, the locker room and the parking lot
    /// carry theirs.
    engine::Node& Collider(const std::string& grandParent, const std::string& parent)
    {
        // Every call creates three new nodes, even for names already used. Only the lowest is
        // returned; the other two are reached through its parents, for instance to attach a
        // FakeRoom to the top one.
        engine::Scene& scene = engine.GetScenes().GetActiveScene();
        engine::Node& top = scene.CreateNode(grandParent);
        engine::Node& middle = scene.CreateNode(parent);
        middle.SetParent(&top);
        engine::Node& hit = scene.CreateNode("Collider");
        hit.SetParent(&middle);
        return hit;
    }

    // Must stay declared above library: members are initialised in declaration order, and library
    // is a reference to a service obtained from this engine.
    engine::Engine engine;
    VAssetLibrary& library;
    TutorialControl* control = nullptr;
    ViewTutorial* dialog = nullptr;
    engine::ui::UiView* view = nullptr;
    // The arrow's shaft and then its head, the same renderers the controller is given. Both start
    // disabled, so an enabled one shows that something has turned the arrow on.
    std::vector<engine::MeshRenderer*> renderers;

private:
    static void Add(const std::string& id, std::function<Dynamic(ArgList)> handler)
    {
        ApiSystem::AddCommand(id, CommandHandler(std::move(handler)), true);
    }

    // Answers true and does nothing else but log. The id is copied into the handler because the
    // string passed in may be a temporary that is gone when the command runs.
    static void Record(const std::string& id)
    {
        Add(id, [id](ArgList) -> Dynamic {
            gTutorial.log.push_back("cmd:" + id);
            return true;
        });
    }

    static void InstallFakeState()
    {
        Add(UserInfo::CMD_CheckFinishTutorial, [](ArgList) -> Dynamic { return gTutorial.finished; });
        Add(UserInfo::CMD_SetFinishTutorial, [](ArgList) -> Dynamic {
            gTutorial.finished = true;
            gTutorial.log.push_back("cmd:setFinishTutorial");
            return true;
        });
        Add(UserInfo::CMD_GetCurrentTutorialId, [](ArgList) -> Dynamic { return gTutorial.id; });
        Add(UserInfo::CMD_GetCurrentTutorialType, [](ArgList) -> Dynamic { return gTutorial.type; });
        // The caller supplies the new id and type; nothing here works out which step comes next.
        // The call is counted in advances but adds no log entry.
        Add(UserInfo::CMD_NextTutorialStep, [](ArgList args) -> Dynamic {
            gTutorial.id = args.Get<std::string>(0);
            gTutorial.type = args.Get<std::string>(1);
            ++gTutorial.advances;
            return true;
        });
        Add(UserInfo::CMD_ForceTutorialId, [](ArgList args) -> Dynamic {
            gTutorial.id = args.Get<std::string>(0);
            gTutorial.type = args.Get<std::string>(1);
            return true;
        });
        Add(UserInfo::CMD_IsAtTutorialIdType, [](ArgList args) -> Dynamic {
            const auto pairs = args.Get<std::vector<std::string>>(0);
            // The argument is a flat list of id, type, id, type. At INTRO/M2 the list {INTRO, M1,
            // INTRO, M2} fails at index 0 and matches at index 2. Testing i + 1 against the size
            // keeps an empty list out of the loop and ignores an id left without a type.
            for (size_t i = 0; i + 1 < pairs.size(); i += 2)
            {
                if (pairs[i] == gTutorial.id && pairs[i + 1] == gTutorial.type)
                {
                    return true;
                }
            }
            return false;
        });
        Add(Raycaster::kAnalyticsCommand, [](ArgList args) -> Dynamic {
            // The parameters arrive as a flat list of name and value. Only the second element is
            // read, as an int and without checking the name; with fewer than two elements the step
            // stays -1.
            int step = -1;
            const auto pairs = args.Get<std::vector<Dynamic>>(1);
            if (pairs.size() >= 2)
            {
                step = pairs[1].Cast<int>();
            }
            gTutorial.analytics.emplace_back(args.Get<std::string>(0), step);
            return true;
        });
        for (const char* id :
             {"CMD_TutorialVirtualCamera_TutorialZoomIn",
              "CMD_TutorialVirtualCamera_TutorialZoomOut",
              "CMD_BoxingRingManager_ForceBattle",
              "CMD_CameraRenderModelControl_TurnOffRender",
              "CMD_CameraRenderModelControl_SpeakerBoss",
              "CMD_CameraRenderModelControl_SpeakerMainCharacter",
              "CMD_CameraRenderModelControl_SpeakerManager",
              "enableVolumeSFX",
              "disableVolumeSFX"})
        {
            Record(id);
        }
    }

    static void ListenGym()
    {
        const std::vector<std::pair<const char*, VEvent*>> events{
            {"actionSpawnCarTutorial", GlobalVA::actionSpawnCarTutorial()},
            {"actionStartCustomerMoveDept", GlobalVA::actionStartCustomerMoveDept()},
            {"actionCameraFollowR01Room", GlobalVA::actionCameraFollowR01Room()},
            {"actionShowTutorialArrowR01Room", GlobalVA::actionShowTutorialArrowR01Room()},
            {"actionCameraFollowLockerRoom", GlobalVA::actionCameraFollowLockerRoom()},
            {"actionShowTutorialArrowLockerRoom", GlobalVA::actionShowTutorialArrowLockerRoom()},
            {"actionCameraFollowParkingLot", GlobalVA::actionCameraFollowParkingLot()},
            {"actionShowTutorialArrowParkingLot", GlobalVA::actionShowTutorialArrowParkingLot()},
            {"callbackCheckFinishTutorial", GlobalVA::callbackCheckFinishTutorial()},
        };
        for (const auto& [name, event] : events)
        {
            // Built for each event and copied into its listener, which outlives this loop.
            const std::string entry = std::string("event:") + name;
            event->AddListener(Action([entry] { gTutorial.log.push_back(entry); }));
        }
    }

    void BuildController()
    {
        engine::Scene& scene = engine.GetScenes().GetActiveScene();
        engine::Node& node = scene.CreateNode("TutorialControl");
        // Stays inactive until all references and hooks are set; the activation at the end then
        // finds the component complete.
        node.SetActive(false);
        control = &node.AddComponent<TutorialControl>();
        // The same event that EnterStep raises, which is how a test's step change reaches the
        // controller.
        control->eventNextStepTutorial = GlobalVA::eventNextStepTutorial();
        control->refTutorialArrowTransform = GlobalVA::refTutorialArrowTrans();
        engine::Node& arrow = scene.CreateNode("TutorialArrow");
        arrow.SetParent(&node);
        control->arrowTrans = &arrow;
        engine::Node& body = scene.CreateNode("Body");
        body.SetParent(&arrow);
        for (const char* part : {"Shaft", "Head"})
        {
            engine::Node& segment = scene.CreateNode(part);
            segment.SetParent(&body);
            auto& renderer = segment.AddComponent<engine::MeshRenderer>();
            renderer.SetEnabled(false);
            renderers.push_back(&renderer);
            control->meshRenderers.emplace_back(&renderer);
        }
        auto& animator = arrow.AddComponent<engine::Animator>();
        animator.SetController(engine.GetService<engine::AnimationSystem>().LoadController("tutorial_arrow"));
        control->animatorArrow = &animator;
        // The scene's members are the fakes' log.
        control->gym.setWorldCamera = [](bool on) { gTutorial.log.push_back(on ? "gym:cameraOn" : "gym:cameraOff"); };
        // Logs the step first and then ends the showcase within the same call, so the entry names
        // the step before onEnd can move it.
        control->gym.playShowCase = [](std::function<void()> onEnd) {
            gTutorial.log.push_back("gym:showCase@" + At());
            onEnd();
        };
        // Logs before throwing, so a test can see both that the effect was requested and how the
        // tutorial goes on after it fails.
        control->gym.changeClothingEffect = [] {
            gTutorial.log.push_back("gym:changeClothing");
            throw std::runtime_error("no customer yet");
        };
        control->gym.parkingPanelStep = [](int step) {
            gTutorial.log.push_back("gym:parkingStep" + std::to_string(step));
        };
        control->gym.setGameTaps = [](bool on) { gTutorial.log.push_back(on ? "gym:gameTapsOn" : "gym:gameTapsOff"); };
        // Runs the real dialog's hiding as well as logging. The dialog is looked up at call time
        // because it is still null here; the hook must not be called before BuildDialog has run.
        control->gym.hideDialog = [this] {
            gTutorial.log.push_back("gym:hideDialog");
            dialog->HideForFinish();
        };
        control->gym.gesturePrompt = [this](int gesture) { dialog->ShowGesture(gesture, false); };
        // No scene is loaded; the entry keeps the index and the step at that moment, as in
        // "gym:loadScene2@INTRO/M1".
        control->gym.loadScene = [](int index) {
            gTutorial.log.push_back("gym:loadScene" + std::to_string(index) + "@" + At());
        };
        control->gym.lockerRoom = [] { return nullptr; };
        // Only a grandparent named STORE01 counts as the first room, and the test has to attach
        // the FakeRoom to it. Any other name gives null.
        control->gym.firstRoom = [](engine::Node* grandParent) -> IDeptTapTarget* {
            return grandParent->GetName() == "STORE01" ? grandParent->GetComponent<FakeRoom>() : nullptr;
        };
        node.SetActive(true);
    }

    void BuildDialog()
    {
        engine::Scene& scene = engine.GetScenes().GetActiveScene();
        engine::Node& node = scene.CreateNode("ViewTutorial");
        // Inactive while it is wired, for the same reason as the controller's node.
        node.SetActive(false);
        auto& rect = node.AddComponent<engine::ui::RectTransform>();
        // Anchors at opposite corners with no size difference make the dialog fill its parent.
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        auto& canvas = node.AddComponent<engine::ui::Canvas>();
        canvas.referenceResolution = {1280, 720};
        auto& input = node.AddComponent<engine::ui::GraphicRaycaster>();
        view = &node.AddComponent<engine::ui::UiView>();
        view->SetViewName("Tutorial");
        dialog = &node.AddComponent<ViewTutorial>();
        dialog->m_uiView = view;
        dialog->graphicRaycaster = &input;
        dialog->eventNextStepTutorial = GlobalVA::eventNextStepTutorial();
        node.SetActive(true);
    }
};

} // namespace game::test
