#include "CameraControlTestScene.h"
#include "engine/camera/CameraSystem.h"
#include "gamedata/AnimHash.h"
#include "presentation/CameraRenderModelControl.h"
#include "presentation/RefreshRawImageCameraRenderModel.h"

namespace game::testing
{
namespace
{

using Trace = std::vector<std::string>;

/// Records gestures instead of playing them.
class RecordingPortraits : public CameraRenderModelControl
{
public:
    Trace* trace = nullptr;

protected:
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
        FakeCommand(
            "checkUnlockStudio2", [](ArgList) {}, Dynamic(false));
        portraits = &MakeNode("Portraits").AddComponent<RecordingPortraits>();
        portraits->trace = &trace;
        portraits->contentAllVS = {
            [this] { return content; },
            [this](int s) {
                content = s;
                trace.push_back("content " + std::to_string(s));
            }};
        portraits->contentBossVS = {[this] { return boss; }, [this](int s) { boss = s; }};
        portraits->mainCharAnimator = engine::Ref<engine::Animator>(&MakeAnimator("main"));
        portraits->managerAnimator = engine::Ref<engine::Animator>(&MakeAnimator("manager"));
        for (int i = 0; i < 10; ++i)
        {
            portraits->bossAnimator.emplace_back(&MakeAnimator("boss" + std::to_string(i)));
        }
        for (const char* name : {"groupMain", "groupBoss", "groupManager"})
        {
            MakeNode(name).SetActive(false);
        }
        portraits->groupMainGo = engine::Ref<engine::Node>(GetScene().Find("groupMain"));
        portraits->groupBossGo = engine::Ref<engine::Node>(GetScene().Find("groupBoss"));
        portraits->groupManagerGo = engine::Ref<engine::Node>(GetScene().Find("groupManager"));
        portraits->RegisterAPI();
        portraits->StartComponent();

        auto& cameras = engine.GetService<engine::CameraSystem>();
        engine::Node& pictureNode = MakeNode("Picture");
        picture = &pictureNode.AddComponent<engine::ui::RawImage>();
        auto& refresh = pictureNode.AddComponent<RefreshRawImageCameraRenderModel>();
        refresh.rawImageTarget = engine::Ref<engine::ui::RawImage>(picture);
        refresh.textureMain = engine::Ref<engine::RenderTexture>(&cameras.GetOrCreateRenderTexture("portraitMain"));
        refresh.textureBoss = engine::Ref<engine::RenderTexture>(&cameras.GetOrCreateRenderTexture("portraitBoss"));
        refresh.textureManager =
            engine::Ref<engine::RenderTexture>(&cameras.GetOrCreateRenderTexture("portraitManager"));
        Step();
        trace.clear();
    }

    engine::Animator& MakeAnimator(const std::string& name) { return MakeNode(name).AddComponent<engine::Animator>(); }

    void SecondStudio()
    {
        FakeCommand(
            "checkUnlockStudio2", [](ArgList) {}, Dynamic(true));
    }

    std::string Picture() const
    {
        const engine::Object* texture = picture->renderTexture.Get();
        return texture ? texture->GetName() : "";
    }

    Trace TakeTrace()
    {
        Trace taken = trace;
        trace.clear();
        return taken;
    }

    Trace trace;
    int content = -1;
    int boss = -1;
    RecordingPortraits* portraits = nullptr;
    engine::ui::RawImage* picture = nullptr;
};

TEST_F(PortraitCameraTest, StartShowsNothing)
{
    EXPECT_EQ(content, CameraRenderModelControl::kContentNone);
}

TEST_F(PortraitCameraTest, TwoMainCharacterCommandsSwitchTheTextureOnceAndGestureTwice)
{
    EXPECT_TRUE(
        ApiSystem::Execute<bool>(CameraRenderModelControl::CMD_CameraRenderModelControl_SpeakerMainCharacter, 3));
    EXPECT_TRUE(
        ApiSystem::Execute<bool>(CameraRenderModelControl::CMD_CameraRenderModelControl_SpeakerMainCharacter, 3));
    EXPECT_EQ(TakeTrace(), Trace({"content 1", "main victory", "main victory"}));
    EXPECT_EQ(Picture(), "portraitMain");
    EXPECT_EQ(portraits->currentCommandRender, 2);

    // After the turn-off the next speaker switches again.
    EXPECT_TRUE(ApiSystem::Execute<bool>(CameraRenderModelControl::CMD_CameraRenderModelControl_TurnOffRender));
    EXPECT_EQ(portraits->currentCommandRender, 0);
    EXPECT_TRUE(ApiSystem::Execute<bool>(CameraRenderModelControl::CMD_CameraRenderModelControl_SpeakerManager, 1));
    EXPECT_EQ(Picture(), "portraitManager");
    EXPECT_TRUE(
        ApiSystem::Execute<bool>(CameraRenderModelControl::CMD_CameraRenderModelControl_SpeakerMainCharacter, 5));
    EXPECT_EQ(TakeTrace(), Trace({"content 0", "content 3", "manager talking", "content 1"}));
    EXPECT_EQ(Picture(), "portraitMain");
}

TEST_F(PortraitCameraTest, MainCharacterGesturesByType)
{
    for (auto [type, gesture] : std::vector<std::pair<int, Trace>>{
             {1, {"main defeat"}}, {2, {"main taunt"}}, {3, {"main victory"}}, {0, {}}, {4, {}}})
    {
        ApiSystem::Execute<bool>(
            CameraRenderModelControl::CMD_CameraRenderModelControl_SpeakerMainCharacterMulti, type);
        EXPECT_EQ(TakeTrace(), gesture) << type;
    }
    // The multi form only shows its group: no content switch.
    EXPECT_TRUE(portraits->groupMainGo->IsActiveSelf());
    EXPECT_EQ(content, 0);
    EXPECT_EQ(Picture(), "");
}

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
        FakeCommand(
            "checkUnlockStudio2", [](ArgList) {}, Dynamic(c.secondStudio));
        EXPECT_TRUE(ApiSystem::Execute<bool>(c.command, c.bossId, 1));
        EXPECT_EQ(boss, c.state) << c.command << " " << c.bossId << " " << c.secondStudio;
        Trace trace = TakeTrace();
        ASSERT_FALSE(trace.empty());
        EXPECT_EQ(trace.back(), "boss" + std::to_string(c.state) + " taunt");
    }
    EXPECT_TRUE(portraits->groupBossGo->IsActiveSelf());
}

TEST_F(PortraitCameraTest, WithoutAPictureTheContentStillSwitches)
{
    ApiSystem::AddCommand(CameraRenderModelControl::CMD_CameraRenderModelControl_RenderBoss, nullptr, true);
    EXPECT_TRUE(ApiSystem::Execute<bool>(CameraRenderModelControl::CMD_CameraRenderModelControl_SpeakerBoss, 0, 2));
    EXPECT_EQ(content, CameraRenderModelControl::kContentBoss);
    EXPECT_EQ(Picture(), "");
}

} // namespace
} // namespace game::testing
