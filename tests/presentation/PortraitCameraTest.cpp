/*
 * Drives the portrait control through its ApiSystem commands and checks which content state,
 * group, texture and gesture result. The first fixture wires a control by hand on bare nodes and
 * logs content switches and gestures into one shared trace, so their order can be compared. The
 * second builds the Portraits and Cameras branches of the authored game scene and checks that the
 * references stored there work with the same commands. In both, the fake studio command is in
 * place and the commands are registered before the control starts, and a step runs before the test
 * body.
 */
#include "CameraControlTestScene.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/camera/CameraSystem.h"
#include "engine/camera/CameraTypes.h"
#include "engine/core/NodeLoader.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiTypes.h"
#include "framework/FrameworkComponents.h"
#include "gamedata/AnimHash.h"
#include "presentation/CameraControlTypes.h"
#include "presentation/CameraRenderModelControl.h"
#include "presentation/PresentationTypes.h"
#include "presentation/RefreshRawImageCameraRenderModel.h"
#include "presentation/TutorialVirtualCamera.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace game::testing
{
namespace
{

using Trace = std::vector<std::string>;

/// Records gestures instead of playing them.
class RecordingPortraits : public CameraRenderModelControl
{
public:
    // Must be set before the first gesture, since FireTrigger writes through it unchecked. The
    // fixture does so right after creating the component.
    Trace* trace = nullptr;

protected:
    // Writes the animator's node name and the gesture, for example "main victory". A hash outside
    // the four known ones is recorded as "?", so an unexpected gesture still shows up in the
    // trace.
    void FireTrigger(engine::Animator& animator, int hash) override
    {
        const char* name = hash == AnimHash::defeat    ? "defeat"
                           : hash == AnimHash::taunt   ? "taunt"
                           : hash == AnimHash::victory ? "victory"
                           : hash == AnimHash::talking ? "talking"
                                                       : "?";
        trace->push_back(animator.GetNode().GetName() + " " + name);
    }
};

class PortraitCameraTest : public CameraControlTestScene
{
protected:
    PortraitCameraTest()
    {
        // Answers that the second studio is locked. The control asks through this command, so a
        // test changes the answer by registering the fake again.
        FakeCommand(
            "checkUnlockStudio2", [](ArgList) {}, Dynamic(false));
        portraits = &MakeNode("Portraits").AddComponent<RecordingPortraits>();
        portraits->trace = &trace;
        contentVS = &MakeNode("ContentAll").AddComponent<VisualState>();
        // The position in this list is the state number seen in the trace: main is 1, boss 2 and
        // manager 3.
        contentVS->stateNames = {"none", "main", "boss", "manager"};
        // Switches go into the same list as the gestures, which makes their relative order part of
        // each comparison.
        contentVS->OnAfterChange.Add(
            Action([this] { trace.push_back("content " + std::to_string(contentVS->State())); }));
        bossVS = &MakeNode("ContentBoss").AddComponent<VisualState>();
        // One state for each of the ten boss animators added below, so state number and animator
        // index go together.
        bossVS->stateNames = std::vector<std::string>(10, "boss");
        portraits->contentAllVS = engine::Ref<VisualState>(contentVS);
        portraits->contentBossVS = engine::Ref<VisualState>(bossVS);
        portraits->mainCharAnimator = engine::Ref<engine::Animator>(&MakeAnimator("main"));
        portraits->managerAnimator = engine::Ref<engine::Animator>(&MakeAnimator("manager"));
        for (int i = 0; i < 10; ++i)
        {
            portraits->bossAnimator.emplace_back(&MakeAnimator("boss" + std::to_string(i)));
        }
        // The groups start hidden, so a later active flag can only come from a command. They are
        // looked up by name afterwards, which works on inactive nodes too.
        for (const char* name : {"groupMain", "groupBoss", "groupManager"})
        {
            MakeNode(name).SetActive(false);
        }
        portraits->groupMainGo = engine::Ref<engine::Node>(GetScene().Find("groupMain"));
        portraits->groupBossGo = engine::Ref<engine::Node>(GetScene().Find("groupBoss"));
        portraits->groupManagerGo = engine::Ref<engine::Node>(GetScene().Find("groupManager"));
        // The control's references are all filled in by now, before its commands can be called and
        // before it starts.
        portraits->RegisterAPI();
        portraits->StartComponent();

        auto& cameras = engine.GetService<engine::CameraSystem>();
        engine::Node& pictureNode = MakeNode("Picture");
        picture = &pictureNode.AddComponent<engine::ui::RawImage>();
        auto& refresh = pictureNode.AddComponent<RefreshRawImageCameraRenderModel>();
        refresh.rawImageTarget = engine::Ref<engine::ui::RawImage>(picture);
        // The texture names are what Picture() returns, so they identify which portrait the raw
        // image shows.
        refresh.textureMain = engine::Ref<engine::RenderTexture>(&cameras.GetOrCreateRenderTexture("portraitMain"));
        refresh.textureBoss = engine::Ref<engine::RenderTexture>(&cameras.GetOrCreateRenderTexture("portraitBoss"));
        refresh.textureManager =
            engine::Ref<engine::RenderTexture>(&cameras.GetOrCreateRenderTexture("portraitManager"));
        Step();
        // Drops whatever the start-up recorded, so each test sees only the effects of its own
        // commands.
        trace.clear();
    }

    // The animator gets no controller; the recording control reads only the name of its node.
    engine::Animator& MakeAnimator(const std::string& name) { return MakeNode(name).AddComponent<engine::Animator>(); }

    void SecondStudio()
    {
        FakeCommand(
            "checkUnlockStudio2", [](ArgList) {}, Dynamic(true));
    }

    // Gives the name of the texture on the raw image, or an empty string when it has none.
    std::string Picture() const
    {
        const engine::Object* texture = picture->renderTexture.Get();
        return texture ? texture->GetName() : "";
    }

    // Returns the entries since the last call and empties the list, so consecutive checks do not
    // see each other's entries.
    Trace TakeTrace()
    {
        Trace taken = trace;
        trace.clear();
        return taken;
    }

    int Content() const { return contentVS->State(); }

    Trace trace;
    VisualState* contentVS = nullptr;
    VisualState* bossVS = nullptr;
    RecordingPortraits* portraits = nullptr;
    engine::ui::RawImage* picture = nullptr;
};

TEST_F(PortraitCameraTest, StartShowsNothing)
{
    EXPECT_EQ(Content(), CameraRenderModelControl::kContentNone);
}

// Type 3 is the victory gesture. The second command finds the main content already current, so it
// adds a gesture but no second "content 1".
TEST_F(PortraitCameraTest, TwoMainCharacterCommandsSwitchTheTextureOnceAndGestureTwice)
{
    EXPECT_TRUE(
        ApiSystem::Execute<bool>(CameraRenderModelControl::CMD_CameraRenderModelControl_SpeakerMainCharacter, 3));
    EXPECT_TRUE(
        ApiSystem::Execute<bool>(CameraRenderModelControl::CMD_CameraRenderModelControl_SpeakerMainCharacter, 3));
    EXPECT_EQ(TakeTrace(), Trace({"content 1", "main victory", "main victory"}));
    EXPECT_EQ(Picture(), "portraitMain");
    // This number is separate from the content state: it is 2 for the main character while the
    // content state is 1, and goes back to 0 on the turn-off.
    EXPECT_EQ(portraits->currentCommandRender, 2);

    // After the turn-off the next speaker switches again.
    EXPECT_TRUE(ApiSystem::Execute<bool>(CameraRenderModelControl::CMD_CameraRenderModelControl_TurnOffRender));
    EXPECT_EQ(portraits->currentCommandRender, 0);
    EXPECT_TRUE(ApiSystem::Execute<bool>(CameraRenderModelControl::CMD_CameraRenderModelControl_SpeakerManager, 1));
    EXPECT_EQ(Picture(), "portraitManager");
    EXPECT_TRUE(
        ApiSystem::Execute<bool>(CameraRenderModelControl::CMD_CameraRenderModelControl_SpeakerMainCharacter, 5));
    // The turn-off gives "content 0", the manager switches and talks, and the main character
    // switches without a gesture because type 5 stands for none.
    EXPECT_EQ(TakeTrace(), Trace({"content 0", "content 3", "manager talking", "content 1"}));
    EXPECT_EQ(Picture(), "portraitMain");
}

TEST_F(PortraitCameraTest, MainCharacterGesturesByType)
{
    // Types 1 to 3 each map to a gesture. The values just outside, 0 and 4, are accepted and leave
    // the trace empty.
    for (auto [type, gesture] : std::vector<std::pair<int, Trace>>{
             {1, {"main defeat"}}, {2, {"main taunt"}}, {3, {"main victory"}}, {0, {}}, {4, {}}})
    {
        ApiSystem::Execute<bool>(
            CameraRenderModelControl::CMD_CameraRenderModelControl_SpeakerMainCharacterMulti, type);
        EXPECT_EQ(TakeTrace(), gesture) << type;
    }
    // The multi form only shows its group: no content switch.
    EXPECT_TRUE(portraits->groupMainGo->IsActiveSelf());
    EXPECT_EQ(Content(), 0);
    EXPECT_EQ(Picture(), "");
}

// The rows fit one rule: the single command counts bosses from 0 and the multi command from 1, the
// index is held within 0 to 4, and an open second studio adds 5. So single 7 gives 4, or 4 + 5 = 9
// with the second studio, while multi 1 gives 0 or 5.
TEST_F(PortraitCameraTest, BossIndexesAreClampedToTheStudiosBosses)
{
    struct Case
    {
        const char* command;
        int bossId;
        bool secondStudio;
        int state;
    };

    for (Case c :
         {Case{CameraRenderModelControl::CMD_CameraRenderModelControl_SpeakerBoss, 0, false, 0},
          Case{CameraRenderModelControl::CMD_CameraRenderModelControl_SpeakerBoss, -1, false, 0},
          Case{CameraRenderModelControl::CMD_CameraRenderModelControl_SpeakerBoss, 2, false, 2},
          Case{CameraRenderModelControl::CMD_CameraRenderModelControl_SpeakerBoss, 7, false, 4},
          Case{CameraRenderModelControl::CMD_CameraRenderModelControl_SpeakerBoss, 7, true, 9},
          Case{CameraRenderModelControl::CMD_CameraRenderModelControl_SpeakerBossMulti, 1, false, 0},
          Case{CameraRenderModelControl::CMD_CameraRenderModelControl_SpeakerBossMulti, 1, true, 5},
          Case{CameraRenderModelControl::CMD_CameraRenderModelControl_SpeakerBossMulti, 0, false, 0},
          Case{CameraRenderModelControl::CMD_CameraRenderModelControl_SpeakerBossMulti, 99, true, 9}})
    {
        // Registered anew for each row, because the studio answer is what turns the same id into a
        // different boss.
        FakeCommand(
            "checkUnlockStudio2", [](ArgList) {}, Dynamic(c.secondStudio));
        // The last argument picks the gesture. For a boss 1 means taunt, while for the main
        // character it means defeat.
        EXPECT_TRUE(ApiSystem::Execute<bool>(c.command, c.bossId, 1));
        EXPECT_EQ(bossVS->State(), c.state) << c.command << " " << c.bossId << " " << c.secondStudio;
        Trace trace = TakeTrace();
        ASSERT_FALSE(trace.empty());
        // Only the last entry is compared, because a content switch can be recorded ahead of the
        // gesture.
        EXPECT_EQ(trace.back(), "boss" + std::to_string(c.state) + " taunt");
    }
    EXPECT_TRUE(portraits->groupBossGo->IsActiveSelf());
}

TEST_F(PortraitCameraTest, WithoutAPictureTheContentStillSwitches)
{
    // Leaves the boss render command with a null handler, so nothing puts a texture on the
    // picture. The speaker command must still succeed and switch the content.
    ApiSystem::AddCommand(CameraRenderModelControl::CMD_CameraRenderModelControl_RenderBoss, nullptr, true);
    EXPECT_TRUE(ApiSystem::Execute<bool>(CameraRenderModelControl::CMD_CameraRenderModelControl_SpeakerBoss, 0, 2));
    EXPECT_EQ(Content(), CameraRenderModelControl::kContentBoss);
    EXPECT_EQ(Picture(), "");
}

/// The game scene's portrait stage and cameras as authored, without the root's own components.
class AuthoredPortraitsTest : public CameraControlTestScene
{
protected:
    AuthoredPortraitsTest()
    {
        engine::RegisterAnimationTypes(engine);
        engine::RegisterCameraTypes(engine.GetTypes(), engine.GetAssets());
        // The main character's portrait body is drawn with meshes.
        engine::RenderSystem::RegisterTypes(engine.GetTypes());
        engine::ui::UiTypes::Register(engine.GetTypes());
        RegisterFrameworkComponents(engine);
        RegisterCameraControlTypes(engine.GetTypes());
        RegisterPresentationTypes(engine.GetTypes());
        FakeCommand(
            "checkUnlockStudio2", [](ArgList) {}, Dynamic(false));
        std::ifstream in(std::string(BOXGYM_ASSETS_DIR) + "/scenes/Game.json");
        // The first node in the file is taken as the scene's root. If the file cannot be opened,
        // the parse throws and the fixture fails before any test code runs.
        nlohmann::json root = nlohmann::json::parse(in)["nodes"][0];
        nlohmann::json kept = nlohmann::json::array();
        // Keeps two branches and drops the rest, so component types used only elsewhere in the
        // scene need no registration here. The root node itself stays, so paths such as
        // "Portraits/Main" still start from it.
        for (const nlohmann::json& child : root["children"])
        {
            if (child["name"] == "Portraits" || child["name"] == "Cameras")
            {
                kept.push_back(child);
            }
        }
        root["children"] = kept;
        root.erase("components");
        std::string error;
        gameRoot = engine::NodeLoader(engine).Build(root, "scenes/Game.json", GetScene(), nullptr, &error);
        EXPECT_NE(gameRoot, nullptr) << error;
        // Fatal gtest assertions cannot be used in a constructor. The expectation above records
        // the loader's message, and the throw stops the setup before gameRoot is dereferenced.
        if (gameRoot == nullptr)
        {
            throw std::runtime_error(error);
        }
        portraits = gameRoot->Find("Portraits")->GetComponent<CameraRenderModelControl>();
        portraits->RegisterAPI();
        portraits->StartComponent();
        Step();
    }

    std::string Picture() const
    {
        auto* picture = gameRoot->Find("Portraits/Picture")->GetComponent<engine::ui::RawImage>();
        const engine::Object* texture = picture->renderTexture.Get();
        return texture ? texture->GetName() : "";
    }

    // Reads the node's own flag, not its parents': a boss can count as shown while the stage above
    // it is hidden. The path must exist, as the result of Find is not checked.
    bool Shown(const std::string& path) const { return gameRoot->Find(path)->IsActiveSelf(); }

    engine::Node* gameRoot = nullptr;
    CameraRenderModelControl* portraits = nullptr;
};

TEST_F(AuthoredPortraitsTest, TheSceneWiresTheContentStatesAnimatorsAndPicture)
{
    ASSERT_NE(portraits->contentAllVS.Get(), nullptr);
    ASSERT_NE(portraits->contentBossVS.Get(), nullptr);
    EXPECT_EQ(portraits->contentAllVS->nStates(), 4);
    EXPECT_EQ(portraits->contentBossVS->nStates(), 10);
    EXPECT_EQ(portraits->bossAnimator.size(), 10u);
    EXPECT_NE(portraits->mainCharAnimator.Get(), nullptr);
    EXPECT_NE(portraits->managerAnimator.Get(), nullptr);
    EXPECT_FALSE(Shown("Portraits/Main"));

    // The first speaker command switches the picture; a second one finds the content current.
    ApiSystem::Execute<bool>(CameraRenderModelControl::CMD_CameraRenderModelControl_SpeakerMainCharacter, 3);
    EXPECT_EQ(Picture(), "portraitMain");
    EXPECT_TRUE(Shown("Portraits/Main"));
    // Clears the texture by hand, so a repeated render command would be noticed by the texture
    // coming back.
    gameRoot->Find("Portraits/Picture")->GetComponent<engine::ui::RawImage>()->renderTexture = nullptr;
    ApiSystem::Execute<bool>(CameraRenderModelControl::CMD_CameraRenderModelControl_SpeakerMainCharacter, 3);
    EXPECT_EQ(Picture(), "") << "no render command for the current content";

    // The boss command shows the boss stage and the asked boss only.
    ApiSystem::Execute<bool>(CameraRenderModelControl::CMD_CameraRenderModelControl_SpeakerBoss, 3, 1);
    EXPECT_EQ(Picture(), "portraitBoss");
    EXPECT_TRUE(Shown("Portraits/Boss"));
    EXPECT_FALSE(Shown("Portraits/Main"));
    // The index stays 3 because the fake keeps the second studio locked; an open one would shift
    // it by 5.
    EXPECT_EQ(portraits->contentBossVS->State(), 3);
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_EQ(Shown("Portraits/Boss/Boss" + std::to_string(i)), i == 3) << i;
    }
    ApiSystem::Execute<bool>(CameraRenderModelControl::CMD_CameraRenderModelControl_TurnOffRender);
    EXPECT_FALSE(Shown("Portraits/Boss"));
}

TEST_F(AuthoredPortraitsTest, TheShowCaseFlightCallsBackAtTheEndOfItsClip)
{
    auto* tutorial = gameRoot->Find("Cameras")->GetComponent<TutorialVirtualCamera>();
    ASSERT_NE(tutorial->cameraShowCaseWrapperAnimation.Get(), nullptr);
    int finished = 0;
    // A counter and not a flag, so that a second call would be noticed. It is still 0 after 60
    // steps and exactly 1 after 300 in all.
    tutorial->PlayCameraShowCase([&finished] { ++finished; });
    EXPECT_TRUE(tutorial->cameraShowCase->IsEnabled());
    Step(60);
    EXPECT_EQ(finished, 0);
    Step(4 * 60);
    EXPECT_EQ(finished, 1);
}

} // namespace
} // namespace game::testing
