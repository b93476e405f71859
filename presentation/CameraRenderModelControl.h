#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "framework/VisualState.h"

#include <vector>

namespace game
{

/// Chooses which portrait model is filmed (the main character, a boss or the manager) and fires its
/// gestures, on commands from the dialogue and result screens. The picture's texture follows the
/// content through the render commands, so it only changes when the content changes.
class CameraRenderModelControl : public engine::Behaviour
{
public:
    static constexpr const char* CMD_CameraRenderModelControl_RenderMainCharacter =
        "CMD_CameraRenderModelControl_RenderMainCharacter";
    static constexpr const char* CMD_CameraRenderModelControl_RenderBoss = "CMD_CameraRenderModelControl_RenderBoss";
    static constexpr const char* CMD_CameraRenderModelControl_RenderManager =
        "CMD_CameraRenderModelControl_RenderManager";
    static constexpr const char* CMD_CameraRenderModelControl_SpeakerMainCharacter =
        "CMD_CameraRenderModelControl_SpeakerMainCharacter";
    static constexpr const char* CMD_CameraRenderModelControl_SpeakerMainCharacterMulti =
        "CMD_CameraRenderModelControl_SpeakerMainCharacterMulti";
    static constexpr const char* CMD_CameraRenderModelControl_SpeakerBoss = "CMD_CameraRenderModelControl_SpeakerBoss";
    static constexpr const char* CMD_CameraRenderModelControl_SpeakerBossMulti =
        "CMD_CameraRenderModelControl_SpeakerBossMulti";
    static constexpr const char* CMD_CameraRenderModelControl_SpeakerManager =
        "CMD_CameraRenderModelControl_SpeakerManager";
    static constexpr const char* CMD_CameraRenderModelControl_SpeakerManagerMulti =
        "CMD_CameraRenderModelControl_SpeakerManagerMulti";
    static constexpr const char* CMD_CameraRenderModelControl_TurnOffRender =
        "CMD_CameraRenderModelControl_TurnOffRender";

    /// Content states of `contentAllVS`.
    static constexpr int kContentNone = 0;
    static constexpr int kContentMain = 1;
    static constexpr int kContentBoss = 2;
    static constexpr int kContentManager = 3;
    /// Bosses per studio; the second studio's are states 5 to 9 of `contentBossVS`.
    static constexpr int kBossesPerStudio = 5;

    /// Which boss model is shown: 0 to 4 first studio, 5 to 9 second.
    engine::Ref<VisualState> contentBossVS;
    /// Which content is shown: none, main character, boss, manager.
    engine::Ref<VisualState> contentAllVS;
    engine::Ref<engine::Animator> mainCharAnimator;
    /// One per boss state.
    std::vector<engine::Ref<engine::Animator>> bossAnimator;
    engine::Ref<engine::Animator> managerAnimator;
    /// Groups for screens that show several speakers at once.
    engine::Ref<engine::Node> groupMainGo;
    engine::Ref<engine::Node> groupBossGo;
    engine::Ref<engine::Node> groupManagerGo;
    /// Speaker commands since the last turn-off; not read.
    int currentCommandRender = 0;

    void RegisterAPI();
    void StartComponent();

    void SetRenderMainCharacter(int type);
    void SetRenderMainCharacterMulti(int type);
    void SetRenderBossCharacter(int bossId, int type);
    void SetRenderBossCharacterMulti(int bossId, int type);
    void SetRenderManagerCharacter(int type);
    void SetRenderManagerCharacterMulti(int type);
    void TurnOffRenderer();

    static void Describe(engine::TypeBuilder<CameraRenderModelControl>& type);

protected:
    /// Resets, then sets the trigger, so that a repeated gesture restarts.
    virtual void FireTrigger(engine::Animator& animator, int hash);

private:
    void SwitchContent(int state, const char* renderCommand);
    void MainCharacterGesture(int type);
    void ShowBoss(int index, int type);
    static void Activate(const engine::Ref<engine::Node>& group);
    /// The state of a visual state; -1 when it is not set, so that every switch is made.
    static int StateOf(const engine::Ref<VisualState>& visualState);
    /// Every switch here is forced.
    static void SetForced(const engine::Ref<VisualState>& visualState, int state);
};

} // namespace game
