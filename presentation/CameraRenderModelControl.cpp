/*
 * Chooses which speaking character is rendered, main character, boss or manager, and starts its
 * gesture. Each speaker command registered in RegisterAPI raises a counter and calls its setter.
 * The plain setters go through SwitchContent, which shows one kind of content in place of another,
 * while the multi setters only activate a group and leave the content state alone. Boss commands
 * also pick a model, shifted to the second studio's set once that is unlocked. Turning off resets
 * the counter and selects the empty content.
 */
#include "CameraRenderModelControl.h"

#include "framework/ApiSystem.h"
#include "gamedata/AnimHash.h"

#include <algorithm>

namespace game
{
namespace
{

constexpr const char* kCheckUnlockStudio2 = "checkUnlockStudio2";

// Asked anew for every boss command, so an unlock takes effect with the next one. The result is
// the first index of the studio's bosses.
int StudioOffset()
{
    return ApiSystem::Execute<bool>(kCheckUnlockStudio2) ? CameraRenderModelControl::kBossesPerStudio : 0;
}

} // namespace

void CameraRenderModelControl::RegisterAPI()
{
    // Wraps a setter into a command handler that counts the call first and always answers true.
    // The setter is captured by value because the handler is kept after this method has returned.
    auto speaker = [this](auto call) {
        return CommandHandler(*this, [this, call](ArgList args) {
            ++currentCommandRender;
            call(args);
            return Dynamic(true);
        });
    };
    ApiSystem::AddCommand(
        CMD_CameraRenderModelControl_SpeakerMainCharacter,
        speaker([this](ArgList args) { SetRenderMainCharacter(args.Get<int>(0)); }),
        true);
    ApiSystem::AddCommand(
        CMD_CameraRenderModelControl_SpeakerMainCharacterMulti,
        speaker([this](ArgList args) { SetRenderMainCharacterMulti(args.Get<int>(0)); }),
        true);
    // Boss commands take the boss id as argument 0 and the gesture type as argument 1; the other
    // speakers take only the type.
    ApiSystem::AddCommand(
        CMD_CameraRenderModelControl_SpeakerBoss,
        speaker([this](ArgList args) { SetRenderBossCharacter(args.Get<int>(0), args.Get<int>(1)); }),
        true);
    ApiSystem::AddCommand(
        CMD_CameraRenderModelControl_SpeakerBossMulti,
        speaker([this](ArgList args) { SetRenderBossCharacterMulti(args.Get<int>(0), args.Get<int>(1)); }),
        true);
    ApiSystem::AddCommand(
        CMD_CameraRenderModelControl_SpeakerManager,
        speaker([this](ArgList args) { SetRenderManagerCharacter(args.Get<int>(0)); }),
        true);
    ApiSystem::AddCommand(
        CMD_CameraRenderModelControl_SpeakerManagerMulti,
        speaker([this](ArgList args) { SetRenderManagerCharacterMulti(args.Get<int>(0)); }),
        true);
    ApiSystem::AddCommand(
        CMD_CameraRenderModelControl_TurnOffRender,
        CommandHandler(
            *this,
            [this](ArgList) {
                // One turn-off clears the whole count, however many speaker commands came before
                // it.
                currentCommandRender = 0;
                TurnOffRenderer();
                return Dynamic(true);
            }),
        true);
}

void CameraRenderModelControl::StartComponent()
{
    // Forced, so the content is put into the empty state whatever state it was left in.
    SetForced(contentAllVS, kContentNone);
    currentCommandRender = 0;
}

void CameraRenderModelControl::SwitchContent(int state, const char* renderCommand)
{
    // Content already shown is left alone, so successive lines by the same kind of speaker do not
    // run the render command again.
    if (StateOf(contentAllVS) != state)
    {
        // The render command is issued before the content state changes, and it receives no
        // parameters.
        ApiSystem::Execute(renderCommand, ApiSystem::NO_PARAMS());
        SetForced(contentAllVS, state);
    }
}

void CameraRenderModelControl::MainCharacterGesture(int type)
{
    engine::Animator* animator = mainCharAnimator.Get();
    if (animator == nullptr)
    {
        return;
    }
    // Types outside 1 to 3, such as 0, show the character without starting a gesture.
    switch (type)
    {
    case 1:
        FireTrigger(*animator, AnimHash::defeat);
        break;
    case 2:
        FireTrigger(*animator, AnimHash::taunt);
        break;
    case 3:
        FireTrigger(*animator, AnimHash::victory);
        break;
    default:
        break;
    }
}

void CameraRenderModelControl::SetRenderMainCharacter(int type)
{
    SwitchContent(kContentMain, CMD_CameraRenderModelControl_RenderMainCharacter);
    // The gesture is fired even when the content was already showing, so each line can have its
    // own.
    MainCharacterGesture(type);
}

void CameraRenderModelControl::SetRenderMainCharacterMulti(int type)
{
    // Groups of other speakers are not touched, which lets several characters be active together.
    Activate(groupMainGo);
    MainCharacterGesture(type);
}

// Expects an index that already includes the studio offset. The same index selects the state in
// contentBossVS and the entry in bossAnimator, so both must be authored in the same order.
void CameraRenderModelControl::ShowBoss(int index, int type)
{
    if (StateOf(contentBossVS) != index)
    {
        SetForced(contentBossVS, index);
    }
    // Only type 1 has a gesture for bosses. With fewer animators than models, the boss is still
    // selected but does not taunt.
    if (type == 1 && index < static_cast<int>(bossAnimator.size()))
    {
        if (engine::Animator* animator = bossAnimator[static_cast<size_t>(index)].Get())
        {
            FireTrigger(*animator, AnimHash::taunt);
        }
    }
}

void CameraRenderModelControl::SetRenderBossCharacter(int bossId, int type)
{
    SwitchContent(kContentBoss, CMD_CameraRenderModelControl_RenderBoss);
    // This command counts bosses from 0, the multi one from 1; both stay within the studio's five.
    ShowBoss(std::clamp(bossId, 0, kBossesPerStudio - 1) + StudioOffset(), type);
}

void CameraRenderModelControl::SetRenderBossCharacterMulti(int bossId, int type)
{
    Activate(groupBossGo);
    // Id 3 becomes 2, or 7 with the second studio. Id 0 would give -1 and is raised to 0, the
    // first boss.
    ShowBoss(std::clamp(bossId - 1, 0, kBossesPerStudio - 1) + StudioOffset(), type);
}

void CameraRenderModelControl::SetRenderManagerCharacter(int type)
{
    SwitchContent(kContentManager, CMD_CameraRenderModelControl_RenderManager);
    // Type 1 is the manager's only gesture; other values just show the model.
    if (type == 1 && managerAnimator)
    {
        FireTrigger(*managerAnimator, AnimHash::talking);
    }
}

void CameraRenderModelControl::SetRenderManagerCharacterMulti(int type)
{
    Activate(groupManagerGo);
    if (type == 1 && managerAnimator)
    {
        FireTrigger(*managerAnimator, AnimHash::talking);
    }
}

void CameraRenderModelControl::TurnOffRenderer()
{
    // The boss picked in contentBossVS is kept, so showing the same boss again needs no new
    // selection.
    SetForced(contentAllVS, kContentNone);
}

void CameraRenderModelControl::FireTrigger(engine::Animator& animator, int hash)
{
    // A request for the same trigger that is still waiting is cleared before the new one is set.
    animator.ResetTrigger(hash);
    animator.SetTrigger(hash);
}

void CameraRenderModelControl::Activate(const engine::Ref<engine::Node>& group)
{
    if (engine::Node* node = group.Get())
    {
        node->SetActive(true);
    }
}

int CameraRenderModelControl::StateOf(const engine::Ref<VisualState>& visualState)
{
    // A missing switch reports -1, which no boss index equals, as those start at 0.
    return visualState ? visualState->State() : -1;
}

void CameraRenderModelControl::SetForced(const engine::Ref<VisualState>& visualState, int state)
{
    if (VisualState* target = visualState.Get())
    {
        target->SetState(state, true);
    }
}

void CameraRenderModelControl::Describe(engine::TypeBuilder<CameraRenderModelControl>& type)
{
    // Only authored references are registered; currentCommandRender is counted at run time and is
    // left out.
    type.Field("contentBossVS", &CameraRenderModelControl::contentBossVS)
        .Field("contentAllVS", &CameraRenderModelControl::contentAllVS)
        .Field("mainCharAnimator", &CameraRenderModelControl::mainCharAnimator)
        .Field("bossAnimator", &CameraRenderModelControl::bossAnimator)
        .Field("managerAnimator", &CameraRenderModelControl::managerAnimator)
        .Field("groupMainGo", &CameraRenderModelControl::groupMainGo)
        .Field("groupBossGo", &CameraRenderModelControl::groupBossGo)
        .Field("groupManagerGo", &CameraRenderModelControl::groupManagerGo);
}

} // namespace game
