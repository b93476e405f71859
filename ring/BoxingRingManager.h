#pragma once

#include "MobInfo.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/TouchDetector.h"
#include "engine/ui/UiEvent.h"
#include "gym/RootDriven.h"
#include "gym/WalkDiagramSingle.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Node;
class VirtualCamera;
} // namespace engine

namespace engine::ui
{
struct UiMessage;
}

namespace game
{

class BossController;
class MainCharController;
class MapManager;
class MobController;
class PrefabModule;
class ViewBoxingRingUIAsset;
struct ViewBoxingRingUI;

/// Runs a ring battle from the boss's car arriving to the fighters' removal: the phases, the spawning of
/// the main character, the boss and each round's nine mobs, the formation under the black cover, the
/// rounds, the cameras, pause and forced leave, the end and the clean-up; and the battle's numbers: the
/// stats loaded from the design tables and the department levels, gestures turned into punches, HP,
/// stamina and knock-outs. One per game scene; the root registers, starts and updates it.
///
///     "CMD_BoxingRingManager_ShowDualInfo"   stats loaded, the duel information shown
///     "CMD_BoxingRingManager_BeginBattle"    the main character out, the boss's car called
///     "CMD_BoxingRingManager_VipCarParked"   boss and mobs out, the cover fades in; at black StopMoveAllMob
class BoxingRingManager : public engine::Behaviour, public RootDriven
{
public:
    static constexpr const char* CMD_BeginBattle = "CMD_BoxingRingManager_BeginBattle";
    static constexpr const char* CMD_ForceBattle = "CMD_BoxingRingManager_ForceBattle";
    static constexpr const char* CMD_VipCarParked = "CMD_BoxingRingManager_VipCarParked";
    static constexpr const char* CMD_StartDual = "CMD_BoxingRingManager_StartDual";
    static constexpr const char* CMD_ShowDualInfo = "CMD_BoxingRingManager_ShowDualInfo";
    static constexpr const char* CMD_ShowStayTune = "CMD_BoxingRingManager_ShowStayTune";
    static constexpr const char* CMD_HandleActionTap = "CMD_BoxingRingManager_HandleActionTap";
    static constexpr const char* CMD_BattleBehaviorPause = "CMD_BoxingRingManager_BattleBehaviorPause";
    static constexpr const char* CMD_BattleBehaviorUnpause = "CMD_BoxingRingManager_BattleBehaviorUnpause";
    static constexpr const char* CMD_BattleBehaviorForceLeave = "CMD_BoxingRingManager_BattleBehaviorForceLeave";

    static constexpr const char* CMD_ParkingLot_SpawnCarBoss = "CMD_ParkingLot_SpawnCarBoss";
    static constexpr const char* CMD_ParkingLot_MakeVipCarTurnToDummy = "CMD_ParkingLot_MakeVipCarTurnToDummy";
    static constexpr const char* CMD_ParkingLot_FreeVipCar = "CMD_ParkingLot_FreeVipCar";
    static constexpr const char* CMD_ViewCoverUI_FadeIn = "CMD_ViewCoverUI_FadeIn";
    static constexpr const char* CMD_ViewCoverUI_FadeOut = "CMD_ViewCoverUI_FadeOut";
    static constexpr const char* CMD_ViewBoxingRing_ShowTopBar = "CMD_ViewBoxingRing_ShowTopBar";
    static constexpr const char* CMD_ViewBoxingRing_ShowEffectKO = "CMD_ViewBoxingRing_ShowEffectKO";
    static constexpr const char* CMD_ViewBoxingRing_ShowLose = "CMD_ViewBoxingRing_ShowLose";
    static constexpr const char* CMD_ViewBoxingRing_ShowDualInfo = "CMD_ViewBoxingRing_ShowDualInfo";
    static constexpr const char* CMD_ViewBoxingRing_ShowStayTune = "CMD_ViewBoxingRing_ShowStayTune";

    static constexpr const char* kPathChallenge = "PathChallenge";
    static constexpr int kMaxMobsInRing = 4;
    static constexpr float kFollowCameraSize = 11.0f;
    static constexpr float percentLoseStamina_Jab = 0.09f;
    static constexpr float percentLoseStamina_CrossLeft = 0.09f;
    static constexpr float percentLoseStamina_CrossRight = 0.09f;
    static constexpr float percentLoseStamina_Hook = 0.09f;
    static constexpr float percentMainActionJab = 0.2f;
    static constexpr float percentMainActionCross = 0.6f;
    static constexpr float percentMainActionHook = 0.2f;
    static constexpr float _percentRegenStamina = 0.019075f;
    static constexpr float kRegenDelay = 0.5f;

    // --- Authored ---
    float minTimeRandomBoss = 0.0f;
    float maxTimeRandomBoss = 1.0f;
    std::string bossId = "Boss_";
    std::string mainCharId = "Main_";
    engine::Ref<engine::VirtualCamera> virtualCameraDuel;
    engine::Ref<engine::VirtualCamera> virtualCameraMob;
    engine::Ref<engine::VirtualCamera> virtualCameraBattle;
    int layerMaskOriginal = -1;
    int layerMaskBoxingRing = -1;
    engine::Ref<engine::AnimatorController> charFightController;
    engine::Ref<ViewBoxingRingUIAsset> viewBoxingRingUIAsset;
    bool cancelHitAnim = false;
    float totalStaminaBarValue = 0.35f;
    /// The battle layout: "PrepareJoinBattle" and the four places. Unset, the map's element "Battle" is used.
    engine::Ref<PrefabModule> mapBattlePrefabModule;

    // --- Battle state ---
    std::vector<bool> _battleBehavior_lstMobLastState;
    std::vector<bool> _battleBehavior_mainLastBehavior;
    std::vector<bool> _battleBehavior_bossLastBehavior;
    engine::Ref<BossController> m_bossCurrent;
    engine::Ref<MainCharController> m_mainCharCurrent;
    std::vector<engine::Ref<MobController>> m_lstMob;
    float _timeDelayRegenStamina_boss = 0.0f;
    float _timeDelayRegenStamina_mainChar = 0.0f;
    engine::Ref<engine::Node> _transformVipCar;
    bool _startTakeEvent = false;
    bool _openBattle = false;
    int stage = 1;
    int round = 1;
    bool _firstBattle = true;
    /// God mode, switched by the developer tools: every landed punch of the main character knocks out.
    bool m_godMod = false;
    bool _allMobReadyFormation = false;
    int currentMobSpawn = 0;
    bool endPhaseMob = false;
    int currentIndexSpawn = -1;
    WalkDiagramSingle diagramMobWalkInPrepareBattle;
    engine::Ref<engine::Node> m_positionMainCenter;
    engine::Ref<engine::Node> m_positionMainVs;
    engine::Ref<engine::Node> m_positionBossVs;
    engine::Ref<engine::Node> m_positionBossWaitFight;
    bool _waitPrepareBattleScreen = true;
    std::vector<std::shared_ptr<MobInfo>> _lstMobInfo;

    /// A uniform float in [0, 1]; the engine's random source unless a test scripts it.
    std::function<float()> randomValue;

    // --- Phase queries ---
    bool firstBattle() const { return _firstBattle; }

    bool allMobReadyFormation() const { return _allMobReadyFormation; }

    bool waitPrepareBattleScreen() const { return _waitPrepareBattleScreen; }

    /// Battles ended (knock-outs that counted); a second knock-out of one battle adds nothing.
    int endings() const { return _endings; }

    /// Punches of the main character that landed in this battle, by hit event (hook, jab, cross left,
    /// cross right).
    const std::array<int, 4>& punchesLanded() const { return _punchesLanded; }

    void CountPunchLanded(int punch)
    {
        if (punch >= 0 && punch < static_cast<int>(_punchesLanded.size()))
        {
            ++_punchesLanded[static_cast<size_t>(punch)];
        }
    }

    /// Mobs knocked out in each round of this battle.
    const std::array<int, 4>& knockedOutPerRound() const { return _knockedOutPerRound; }

    /// The outcome of the last ended battle.
    bool lastBattleWon() const { return _lastBattleWon; }

    /// The phase as one word, for the state dump: idle, duelInfo, carArriving, walkOut, mobRound, bossPhase,
    /// duel, ended.
    std::string PhaseName() const;

    // --- Root ---
    void RegisterApi() override;
    void StartComponent() override;
    void UpdateControl() override;

    // --- Battle ---
    void BeginBattle();
    /// False while the game's staged start still runs or before the battle layout is loaded: a battle
    /// begun then would wait for a cover, a car or a formation that never come.
    bool IsRingReady() const;
    /// The car has parked: false (nothing done) while no battle is open.
    bool VipCarParked();
    /// The duel starts: the fighters enter battle and gestures punch. False without both fighters.
    bool StartDual();
    void ShowDualInfo();
    void ShowStayTune();
    void SpawnMainChar();
    void SpawnBoss();
    void SpawnMob();
    void GenerateLstMobInfo(int stage, int round);
    /// The cover is black: everyone into formation, the battle camera on, the cover away.
    void StopMoveAllMob();
    bool CheckMobLimitInRing(const MobInfo& info) const;
    void SubtractMobLimitInRing();
    void CheckAllMobFormation();
    void RemoveMob(MobController* mob);
    void RemoveTargetMob();
    void RemoveBoss(BossController* boss);

    void ForceAllMobFormationDone() { _allMobReadyFormation = true; }

    void CheckRoundStage();
    void CleanLastRoundStage();
    void EndBoxRing(bool isWin);
    void CleanBattle();

    // --- Cameras ---
    void TurnOnCameraCenter();
    void TurnOffCameraCenter();
    void TurnOnCameraBattle();
    void TurnOffCameraBattle();
    void TurnOnCameraMobBattle();
    void TurnOffCameraMobBattle();

    // --- Pause ---
    /// False while no battle is open.
    bool BattleBehavior_Pause();
    bool BattleBehavior_Unpause();
    bool BattleBehavior_ForceLeave();

    // --- Stats, gestures, damage ---
    /// Loads both fighters' stats; false (no battle can open) when the boss has no row.
    bool LoadConfig();
    void OnMessage(const engine::ui::UiMessage& message);
    /// A tap on the ring screen becomes a random punch; false without a main character.
    bool HandleActionTap(const engine::GestureRecord& touch);
    void SetMainCharGetHitFromJab(float damage);
    void SetMainCharGetHitFromCrossLeft(float damage);
    void SetMainCharGetHitFromCrossRight(float damage);
    void SetMainCharGetHitFromHook(float damage);
    void SetBossGetHitFromJab(float damage);
    void SetBossGetHitFromCrossLeft(float damage);
    void SetBossGetHitFromCrossRight(float damage);
    void SetBossGetHitFromHook(float damage);
    bool CoreMainCharDealWithHit(float damage);
    bool CoreBossDealWithHit(float damage);
    bool MainDealWithDamageTake(float damage);
    bool BossDealWithDamageTake(float damage);
    void MainDealWithStaminaTake(float percentLose);
    void BossDealWithStaminaTake(float percentLose);
    void MainRegenStamina();
    void BossRegenStamina();
    /// Slot `order` of group node `group` of the diagram's first path (its module's "group" elements).
    static engine::Node* FormationSlot(const WalkDiagramSingle& diagram, int group, int order);
    /// The map of the running game (null without the root or its map).
    static MapManager* Map();

    /// True while the unfinished tutorial is at its battle step.
    static bool InjectLogicTutorial();

    /// The shared battle record; null (logged once) without the asset.
    ViewBoxingRingUI* Record() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<BoxingRingManager>& type);

private:
    void LoadMobWalkGuideDiagram();
    void ShowBattleInGameUI();
    void CullingMaskCamera();
    void RevertCullingMaskCamera();
    void SetWorldCullingMask(int mask);
    void UpdateBoss();
    void UpdateMainChar();
    void UpdateMobs();
    engine::Vector3 BossSpawnPoint() const;
    float Random01();
    void Listen(bool listen);
    enum class Hit
    {
        Jab,
        CrossLeft,
        CrossRight,
        Hook,
    };
    void MainCharGetHit(Hit hit, float damage);
    void BossGetHit(Hit hit, float damage);

    engine::ui::ListenerId _messageListener = 0;
    bool _battleEnded = false;
    bool _lastBattleWon = false;
    int _endings = 0;
    bool _dualInfoShown = false;
    bool _reportedNoRecord = false;
    std::array<int, 4> _punchesLanded{};
    std::array<int, 4> _knockedOutPerRound{};
};

} // namespace game
