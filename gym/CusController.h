#pragma once

#include "CustomerGroup.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "framework/ActionList.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{
class Animator;
class MeshRenderer;
class NavMeshAgent;
} // namespace engine

namespace game
{

class CusManager;
class DeptManager;
class NavMeshAgentConfigAsset;
class NavMeshAgentMoveWithNoise;
class NavMeshPathNoiseConfigAsset;
class ParticleControl;
class PrefabModule;
class VisualState;

enum class CustomerGender
{
    Male = 0,
    Female = 1,
};

/// The body of one pooled customer, steered by its behaviour tree: it walks through its mover, switches
/// the animator between walking, idling and the training poses of the six rooms, shows the training
/// tools, swaps street and training clothes with a spin and a hop, remembers the car it came with and
/// goes back to its pool when the visit ends.
///
///     cus.MatchingRef(module, manager, storeConfig, randomConfig, noiseConfig);   // once per pooled model
///     cus.MoveTo(target, false);            // walk (with the walk animation)
///     cus.SetPlayR03Pose("pose_r03_04");    // every frame while a room serves the customer
///     cus.SetSkinTraining();                // spin, hop, training clothes
///     cus.Release();                        // back to the pool, out of the manager's list
///
/// A customer whose agent or animator is missing logs once and ignores the calls that need it.
class CusController : public engine::Behaviour
{
public:
    static constexpr const char* kAreaWalkable = "Walkable";
    static constexpr const char* kAreaMoveAround = "MoveAround";
    static constexpr const char* kAgentNormal = "AgentNormal";
    static constexpr const char* kAgentMoveRandom = "AgentMoveRandom";
    /// The pose node's scale at rest.
    static constexpr float kCustomScale = 1.2f;
    static constexpr float kHappyIdleChance = 0.2f;
    static constexpr float kClothSpinDegrees = 1080.0f;
    static constexpr float kClothSeconds = 0.25f;
    static constexpr float kClothHopHeight = 0.5f;

    engine::Ref<NavMeshAgentConfigAsset> agentMoveStoreConfig;
    engine::Ref<NavMeshAgentConfigAsset> agentMoveRandomConfig;
    engine::Ref<NavMeshAgentMoveWithNoise> navMeshAgentMoveWithNoise;
    engine::Ref<NavMeshPathNoiseConfigAsset> navMeshAgentNoiseConfig;
    engine::Ref<CusManager> m_cusManager;
    engine::Ref<PrefabModule> m_module;
    engine::Ref<engine::NavMeshAgent> m_agent;
    engine::Ref<engine::Node> m_dummyRoot;
    engine::Ref<engine::Node> m_dummyNode;
    /// Street clothing first, training clothing second.
    std::vector<engine::Ref<engine::MeshRenderer>> m_skin;
    /// The car this customer came with; none for bus customers.
    engine::Ref<engine::Node> _transCar;
    engine::Ref<engine::Node> _thisTransform;
    engine::Ref<engine::Animator> m_cusAnimator;
    bool isCustomerTutorial = false;
    /// Bus customers' walk-in and walk-out nodes (own copies); empty for car customers.
    std::vector<engine::Ref<engine::Node>> m_goToMarketPath;
    std::vector<engine::Ref<engine::Node>> m_goOutMarketPath;
    CustomerGender cusGender = CustomerGender::Male;
    /// Carries the model's scale and the per-pose offsets.
    engine::Ref<engine::Node> m_customTransform;
    engine::Ref<ParticleControl> m_sweatParticle;
    engine::Ref<VisualState> m_helmVs;
    engine::Ref<VisualState> m_leftGloveVs;
    engine::Ref<VisualState> m_rightGloveVs;
    engine::Ref<VisualState> m_hammer;
    /// Where the customer got out of its car and returns to; zero without a car.
    engine::Vector3 m_positionCar{0.0f};
    /// Given once per pooled model; every station names the customer by it.
    int customerId = -1;
    int _lastStateAnimHash = -1;
    int _lastTriggerHash = -1;
    bool _customerIsIdle = false;
    std::string debugId;
    std::optional<TempTicket> _tempTicket;
    /// Run once when the customer is released.
    ActionList _callBackWhenCusFreedom;
    engine::RoutineHandle _routineSetAgentTypeCustomerMoveAround;

    engine::Node* thisTransform() const { return _thisTransform.Get(); }

    const std::optional<TempTicket>& tempTicket() const { return _tempTicket; }

    // --- Set-up and bookkeeping ---
    void MatchingRef(
        PrefabModule* module,
        CusManager* cusManager,
        NavMeshAgentConfigAsset* moveStoreConfig,
        NavMeshAgentConfigAsset* moveRandomConfig,
        NavMeshPathNoiseConfigAsset* agentNoiseConfig);
    /// Pushes the store config onto the agent and the noise config onto the mover, each when set.
    void LoadConfig();
    /// What a reused model must not carry into its next visit: the tutorial mark, the car, the paths,
    /// the ticket, the release callbacks, the pending wander switch.
    void ResetVisit();
    void SetGender(bool isMale);

    bool IsMale() const { return cusGender == CustomerGender::Male; }

    /// With a car: remembers it and stands at its customer spot; without: no car, zero spot.
    void SetCustomerCarInfo(engine::Node* transCar);

    engine::Vector3 GetCarPosition() const { return m_positionCar; }

    float GetTimeShopping() const;
    DeptManager* GetDeptManager() const;
    engine::Vector3 GetDoorMarket() const;
    void SetNewTempTicket(int id);

    void CleanTempTicket() { _tempTicket.reset(); }

    /// Writes `debugId` for the customer's current ticket.
    void SetDebugTicket(int ticket);
    /// Forgets the last pose and trigger, so the next one plays even when it is the same.
    void CleanHashId();
    void AnnounceCusGoToCar();
    /// Adds `callback` to the release callbacks, never twice.
    void RegisterActionToEventCusFreedom(const Action& callback);
    /// Runs the release callbacks once, returns the model to its pool and leaves the manager's list.
    void Release();
    void HideCus();
    void ShowCus();

    // --- Movement ---
    void MoveTo(engine::Vector3 target, bool withoutNoise);
    void SetAgentTypeCustomer();
    void SetAgentTypeCustomerMoveAround();
    /// A wandering target near the customer (the mesh point nearest a random candidate, or the candidate).
    engine::Vector3 GetRandomStand() const;
    /// The candidate of GetRandomStand for draws a, b, c, k, s around `p`.
    static engine::Vector3 RandomStandCandidate(engine::Vector3 p, float a, float b, float c, int k, int s);

    // --- Animation and visuals ---
    void SetCusWalkAnim();
    void SetCusIdleAnim();
    void SetPlayR01Pose(std::string_view poseId);
    void SetPlayR02Pose(std::string_view poseId);
    void SetPlayR03Pose(std::string_view poseId);
    void SetPlayR04Pose(std::string_view poseId);
    void SetPlayR05Pose(std::string_view poseId);
    void SetPlayR06Pose(std::string_view poseId);
    /// Room `room` (1..6) by number.
    void SetPlayPose(int room, std::string_view poseId);
    void CustomerAnimatorResetPositionTransform();
    void CustomerAnimatorResetRotateTransform();
    void CustomerAnimatorSetApplyRootMotion(bool apply);
    void ClearAllTriggerForDefault();
    float GetSpeedAnimator() const;
    void SetDefaultCustomTransform();
    void ShowEffectSweat();
    void HideEffectSweat();
    void ShowGloveAndHelm(std::string_view poseId);
    void HideGloveAndHelm();
    void ShowHammer(std::string_view poseId);
    void HideHammer();
    void SetSkinNormal(bool withoutAnimation);
    void SetSkinTraining();
    void PlayAnimationChangeCloth();

    /// 1..10 for "pose_rNN_01".."pose_rNN_10" of room `room` (trimmed), else 10.
    static int PoseNumber(int room, std::string_view poseId);
    /// The animator state hash of pose `pose` (1..10) of room `room` (1..6).
    static int PoseStateHash(int room, int pose);
    /// Equipment variant for a room-4 pose: 01, 02 -> 1 ... 09, 10, any other -> 5.
    static int GloveState(std::string_view poseId);
    /// Hammer state for a room-6 pose: 1..10, any other id 0.
    static int HammerState(std::string_view poseId);

    /// True when the agent and animator exist; otherwise logs once.
    bool HasBody() const;

    void OnDisable() override;
    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<CusController>& type);

private:
    engine::Routine ProcessSetAgentTypeCustomerMoveAround();
    void StopMoveAroundSwitch();
    void ApplyPoseOffset(int room, int pose);
    void ApplyPoseTools(int room, std::string_view poseId);
    void SetSkins(bool training);
    bool HasAgent() const;
    bool HasAnimator() const;
    /// The animator back on the shared controller in the default pose with no trigger left; null without one.
    engine::Animator* BackToDefaultAnimator();
    /// Neither sweat nor the training props stay on a customer who walks or idles.
    void HideHeldProps();

    mutable bool _reportedNoAgent = false;
    mutable bool _reportedNoAnimator = false;
};

} // namespace game
