#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "gym/RootDriven.h"
#include "presentation/Raycaster.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace engine
{
class Animator;
class MeshRenderer;
class Node;
class Object;
} // namespace engine

namespace game
{

class IDeptTapTarget;
class VEvent;
class VRef_Transform;

/// The guided tutorial's controller. Every change of the tutorial position (the next-step event) starts
/// the action of the new step from a fixed table; the code that hosts the action (parking lot,
/// customers, rooms, ring, panels) advances the position when its part is done. While the tutorial
/// runs this controller takes the world taps instead of the game's own tap input and owns the 3D guide
/// arrow.
///
///     root.tutorialControl = &node.AddComponent<TutorialControl>();   // the game scene's member
///     control.CheckEnableTutorial();   // second start stage
///     control.StartTutorial();         // first screen, tutorial unfinished
class TutorialControl : public Raycaster, public ITutorialControl
{
public:
    static constexpr const char* CMD_SetAndShowTutorialArrow = "CMD_TutorialControl_SetAndShowTutorialArrow";
    static constexpr const char* CMD_HideTutorialArrow = "CMD_TutorialControl_HideTutorialArrow";
    static constexpr float kCinematicTimeScale = 6.0f;
    static constexpr float kCinematicSeconds = 16.0f;
    static constexpr float kArrowSwitchOffSeconds = 0.5f;
    /// The loading scene: the game restarts from its data loading.
    static constexpr int kLoadingScene = 2;

    /// What each action step does when it becomes current.
    struct StepAction
    {
        const char* id;
        const char* type;
        void (TutorialControl::*run)();
    };

    /// The dispatch table of `CheckTutorialStep`, in test order.
    static const std::array<StepAction, 20> kStepActions;

    /// What the controller asks of the rest of the game scene. Each entry is filled with the live
    /// root's member by default; tests replace the ones they watch.
    struct Gym
    {
        std::function<void(bool enabled)> setWorldCamera;
        std::function<void(std::function<void()> onEnd)> playShowCase;
        /// The change-of-clothes effect at the first customer; may throw when there is none.
        std::function<void()> changeClothingEffect;
        /// The parking-lot panel's tutorial sub-step (0: advertising button, 1: close button).
        std::function<void(int step)> parkingPanelStep;
        /// The game's own world tap input.
        std::function<void(bool enabled)> setGameTaps;
        /// Hides the dialog's view at once and deactivates its gesture prompt.
        std::function<void()> hideDialog;
        /// The dialog's gesture prompt of a gesture step (1001 to 1004), shown not done.
        std::function<void(int gesture)> gesturePrompt;
        std::function<void(int buildIndex)> loadScene;
        /// The locker room sent with "GE_LockerRoomUpgrade".
        std::function<engine::Object*()> lockerRoom;
        /// The first room when `grandParent` (of a tapped collider) carries it; null otherwise.
        std::function<IDeptTapTarget*(engine::Node* grandParent)> firstRoom;
    };

    Gym gym;

    // --- Editor references ---
    engine::Ref<engine::Node> arrowTrans;
    engine::Ref<engine::Animator> animatorArrow;
    std::vector<engine::Ref<engine::MeshRenderer>> meshRenderers;
    engine::Ref<VEvent> eventNextStepTutorial;
    engine::Ref<VRef_Transform> refTutorialArrowTransform;

    TutorialControl();

    /// True when the stored position is exactly (id, type).
    static bool CheckCurrentTutorialMatch(const std::string& id, const std::string& type);

    // --- Step properties ---
    static bool isFastSettupViewFullCusAndProStudio() { return CheckCurrentTutorialMatch("INTRO", "A100"); }

    static bool isCloseFakeCoverScreen() { return CheckCurrentTutorialMatch("INTRO", "A99"); }

    static bool isWaitBossEnterBoxingRing() { return CheckCurrentTutorialMatch("INTRO", "A98"); }

    static bool isLetBattleFight() { return CheckCurrentTutorialMatch("INTRO", "A97"); }

    static bool isReloadSplashSceneGame() { return CheckCurrentTutorialMatch("INTRO", "A96"); }

    static bool isStartFadeInBlackScreen() { return CheckCurrentTutorialMatch("INTRO", "A1"); }

    static bool isStartCarMoveParkingLot() { return CheckCurrentTutorialMatch("INTRO", "A2"); }

    static bool isStartCustomerMoveDept() { return CheckCurrentTutorialMatch("CHECK_IN", "A1"); }

    static bool isStartCustomerCheckIn() { return CheckCurrentTutorialMatch("CHECK_IN", "A2"); }

    static bool isStartCustomerChangeClothing() { return CheckCurrentTutorialMatch("LOCKER_ROOM", "A1"); }

    static bool isStartCustomerTraining() { return CheckCurrentTutorialMatch("INTRO_GAMEPLAY", "A1"); }

    static bool isCameraFollowR01Room() { return CheckCurrentTutorialMatch("UPGRADE_DEPT", "A1"); }

    static bool isStartUpgradeR01Room() { return CheckCurrentTutorialMatch("UPGRADE_DEPT", "A2"); }

    static bool isCameraFollowLockerRoom() { return CheckCurrentTutorialMatch("UPGRADE_LOCKER_ROOM", "A1"); }

    static bool isStartUpgradeLockerRoom() { return CheckCurrentTutorialMatch("UPGRADE_LOCKER_ROOM", "A2"); }

    static bool isCameraFollowParkingLot() { return CheckCurrentTutorialMatch("UPGRADE_PARKING_LOT", "A1"); }

    static bool isStartUpgradeParkingLot() { return CheckCurrentTutorialMatch("UPGRADE_PARKING_LOT", "A2"); }

    static bool isTutUserTapToScreen() { return CheckCurrentTutorialMatch("INTRO", "A1001"); }

    static bool isTutUserSwipeToRight() { return CheckCurrentTutorialMatch("INTRO", "A1002"); }

    static bool isTutUserSwipeToLeft() { return CheckCurrentTutorialMatch("INTRO", "A1003"); }

    static bool isTutUserSwipeUp() { return CheckCurrentTutorialMatch("INTRO", "A1004"); }

    // --- ITutorialControl ---
    void RegisterApiTutorial() override;
    void CheckEnableTutorial() override;
    void StartTutorial() override;
    void FinishTutorial() override;

    void ForceFinishTutorial();
    /// Starts the action of the step that has just become current.
    void CheckTutorialStep();

    void ShowArrow();
    void HideArrow();
    void SetPositionTutorialArrow();
    /// Places the arrow at (x, 0, z) of `position` and shows it.
    void SetAndShowArrow(engine::Vector3 position);

    void HandleHitObject(engine::Node* hit) override;

    /// The arrow's renderers are on.
    bool ArrowShown() const;

    /// Steps started by the next-step event since the scene started (the start's own raise excluded).
    int advances() const { return _advances; }

    bool cinematicRunning() const { return static_cast<bool>(_cinematic) && _cinematicRunning; }

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<TutorialControl>& type);

private:
    void Listen(bool listen);
    void OnNextStep();
    void SetToggles(bool tutorialRuns);

    // The actions of the table.
    void CinematicBeginTut();
    void SpawnCar();
    void StartCustomerMoveDept();
    void ResumeCustomers();
    void StartTraining();
    void CameraFollowR01Room();
    void ShowArrowR01Room();
    void CameraFollowLockerRoom();
    void ShowArrowLockerRoom();
    void CameraFollowParkingLot();
    void ShowArrowParkingLot();
    void ParkingAdvertising();
    void ParkingClose();
    void LetBattleFight();
    void ReloadSplashSceneGame();
    void PromptTap();
    void PromptSwipeRight();
    void PromptSwipeLeft();
    void PromptSwipeUp();

    engine::Routine HandleCinematicBeginTut();
    engine::Routine SwitchOffArrow();
    void PlayArrow(const char* state);
    void SetRenderers(bool enabled);
    void FillDefaultGym();

    engine::RoutineHandle _cinematic;
    engine::RoutineHandle _arrowSwitchOff;
    bool _cinematicRunning = false;
    bool _listening = false;
    bool _starting = false;
    int _advances = 0;
};

} // namespace game
