/*
 * Runs a boxing-ring battle from the commands that open it, through four waves of mobs and the
 * boss, to the clean-up. BeginBattle places the main character and asks for the boss's car; when
 * VipCarParked is called, the first wave and the boss are spawned, and StopMoveAllMob puts the
 * fighters on their battle places. When the last mob of a wave is removed, RemoveMob calls
 * CheckRoundStage, which spawns the next wave or, after the fourth, leaves the boss as the
 * opponent. StartDual opens the duel and EndBoxRing settles the result once per battle. The flags
 * _openBattle, _battleEnded and _startTakeEvent and the counter round hold the progress that the
 * commands and PhaseName read.
 */
#include "BoxingRingManager.h"

#include "BossController.h"
#include "IRingProgressBar.h"
#include "MainCharController.h"
#include "MobController.h"
#include "MobWaveTable.h"
#include "engine/anim/Animator.h"
#include "engine/bt/BehaviorTree.h"
#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiNavigation.h"
#include "framework/ApiSystem.h"
#include "framework/PrefabModule.h"
#include "framework/VisualState.h"
#include "gamedata/GEMessageName.h"
#include "gamedata/GlobalApi.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/UserInfo.h"
#include "gamedata/ViewBoxingRingUI.h"
#include "gym/MapManager.h"
#include "gym/NavMeshAgentMoveSimple.h"
#include "gym/Vexa_Controller.h"
#include "presentation/FocusVirtualCamera.h"
#include "presentation/ParabolicTrajectory.h"
#include "presentation/Raycaster.h"
#include "presentation/TutorialVirtualCamera.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <limits>

namespace game
{

namespace
{

/// Runs a command for its effect; a missing or failing command is the bus's to report.
void Run(const char* command)
{
    ApiSystem::Execute(command, ApiSystem::NO_PARAMS());
}

// Pads with a zero to at least two digits: 3 gives "03" and 12 gives "12". Longer numbers are not
// cut, and 16 characters hold any 32-bit int with its sign and terminator.
std::string TwoDigits(int number)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", number);
    return text;
}

void SendGameEvent(std::string_view name)
{
    engine::ui::UiNavigation::Get().SendGameEvent(name);
}

void SetEnabledIf(engine::Behaviour* component, bool enabled)
{
    if (component != nullptr)
    {
        component->SetEnabled(enabled);
    }
}

// A missing component counts as disabled, so it still fills its place in a pause record.
bool EnabledOf(const engine::Behaviour* component)
{
    return component != nullptr && component->IsEnabled();
}

/// The components a pause freezes, in recording order; the jump arc only where the fighter has one.
std::vector<engine::Behaviour*> PausedParts(FighterController& fighter, bool withTrajectory)
{
    // Pause and unpause both walk this list and match states by position alone. Null components
    // therefore stay in it, and a change of order or length has to hold for both sides.
    std::vector<engine::Behaviour*> parts{fighter.m_animator.Get(), fighter.m_behavior.Get(), fighter.m_agent.Get()};
    if (withTrajectory)
    {
        parts.push_back(fighter.m_parabolicTrajectory.Get());
    }
    return parts;
}

void FaceTowards(engine::Node& node, const engine::Node* target)
{
    if (target == nullptr)
    {
        return;
    }
    engine::Vector3 look = target->GetPosition();
    // The target is taken at the node's own height, so a fighter turns sideways but does not tilt
    // up or down.
    look.y = node.GetPosition().y;
    // Two nodes on the same spot give no direction to look in; the node then keeps its rotation.
    if (glm::length(look - node.GetPosition()) > 1e-5f)
    {
        node.LookAt(look);
    }
}

engine::Node* NodeElement(PrefabModule& module, std::string_view id)
{
    return module.GetElementT<engine::Node>(id);
}

// Destroys the fighter's whole node, not just the component, and empties the reference even when
// the fighter was already gone, so a second call does nothing.
template <class T>
void DestroyFighter(engine::Ref<T>& fighter)
{
    if (T* alive = fighter.Get())
    {
        engine::Engine::Current().Destroy(&alive->GetNode());
    }
    fighter.Reset();
}

} // namespace

// --- Commands ---

void BoxingRingManager::RegisterApi()
{
    // The handlers hold a reference that can expire instead of a raw pointer, because a registered
    // command may be called after this manager has been destroyed; it then answers false.
    engine::Ref<BoxingRingManager> self(this);
    auto add = [&self](const char* id, std::function<bool(BoxingRingManager&, ArgList)> body) {
        ApiSystem::AddCommand(
            id,
            CommandHandler([self, body](ArgList args) -> Dynamic {
                BoxingRingManager* manager = self.Get();
                return manager != nullptr && body(*manager, args);
            }),
            true);
    };
    add(CMD_BeginBattle, [](BoxingRingManager& manager, ArgList) {
        if (!manager.IsRingReady())
        {
            return false;
        }
        manager._startTakeEvent = false;
        // Set before BeginBattle, which takes it back when there is no boss to fight. The
        // command's true therefore means that the ring was ready, not that a battle is open.
        manager._openBattle = true;
        manager.BeginBattle();
        return true;
    });
    add(CMD_ForceBattle, [](BoxingRingManager& manager, ArgList) {
        if (!manager.IsRingReady())
        {
            return false;
        }
        manager._startTakeEvent = false;
        manager._openBattle = true;
        // Unlike CMD_BeginBattle, which relies on a configuration loaded earlier, this command
        // loads it itself. The result is not checked here because BeginBattle tests the record for
        // a boss.
        manager.LoadConfig();
        SendGameEvent(GEMessageName::GE_BoxingRing);
        manager.BeginBattle();
        return true;
    });
    add(CMD_VipCarParked, [](BoxingRingManager& manager, ArgList) { return manager.VipCarParked(); });
    add(CMD_StartDual, [](BoxingRingManager& manager, ArgList) { return manager.StartDual(); });
    add(CMD_ShowDualInfo, [](BoxingRingManager& manager, ArgList) {
        manager.ShowDualInfo();
        return true;
    });
    add(CMD_ShowStayTune, [](BoxingRingManager& manager, ArgList) {
        manager.ShowStayTune();
        return true;
    });
    add(CMD_HandleActionTap, [](BoxingRingManager& manager, ArgList args) {
        // The argument's presence and type are checked before the cast further down, so a wrong
        // call ends in a warning and false.
        if (args.Size() < 1 || !args[0].Is<engine::GestureRecord>())
        {
            engine::Log::Warning(std::string(CMD_HandleActionTap) + ": the argument is not a touch record");
            return false;
        }
        return manager.HandleActionTap(args[0].Cast<engine::GestureRecord>());
    });
    add(CMD_BattleBehaviorPause, [](BoxingRingManager& manager, ArgList) { return manager.BattleBehavior_Pause(); });
    add(CMD_BattleBehaviorUnpause,
        [](BoxingRingManager& manager, ArgList) { return manager.BattleBehavior_Unpause(); });
    add(CMD_BattleBehaviorForceLeave,
        [](BoxingRingManager& manager, ArgList) { return manager.BattleBehavior_ForceLeave(); });
}

// --- Start and frame ---

void BoxingRingManager::StartComponent()
{
    _startTakeEvent = false;
    _openBattle = false;
    LoadMobWalkGuideDiagram();
}

void BoxingRingManager::LoadMobWalkGuideDiagram()
{
    PrefabModule* battle = mapBattlePrefabModule.Get();
    if (battle == nullptr)
    {
        // The battle layout travels with each studio's map, so the formation matches the map's own slots.
        MapManager* map = Map();
        PrefabModule* mapModule = map ? map->m_mapModule.Get() : nullptr;
        battle = mapModule ? mapModule->GetElementT<PrefabModule>("Battle") : nullptr;
        // The layout found through the map is kept in the field, so a later load takes it from
        // there.
        mapBattlePrefabModule = battle;
    }
    if (battle == nullptr)
    {
        engine::Log::Error("BoxingRingManager: no battle layout (mapBattlePrefabModule, or the map's element "
                           "\"Battle\"); battles cannot be placed");
        return;
    }
    MapManager::LoadArrNut_Single(
        diagramMobWalkInPrepareBattle, battle->GetElementT<PrefabModule>("PrepareJoinBattle"));
    // IsRingReady takes this reference as the sign that the layout is loaded, so without a
    // "positionMainCenter" element no battle can begin.
    m_positionMainCenter = NodeElement(*battle, "positionMainCenter");
    m_positionMainVs = NodeElement(*battle, "positionMainVs");
    m_positionBossVs = NodeElement(*battle, "positionBossVs");
    m_positionBossWaitFight = NodeElement(*battle, "positionBossWaitFight");
}

void BoxingRingManager::OnEnable()
{
    Listen(true);
}

void BoxingRingManager::OnDisable()
{
    Listen(false);
}

void BoxingRingManager::Listen(bool listen)
{
    if (!engine::Engine::HasCurrent())
    {
        return;
    }
    auto& messages = engine::ui::UiNavigation::Get().onMessage;
    // The old listener goes first whether listening is switched on or off, so enabling twice does
    // not deliver a message twice. Zero stands for no listener.
    if (_messageListener != 0)
    {
        messages.RemoveListener(_messageListener);
        _messageListener = 0;
    }
    if (listen)
    {
        _messageListener =
            messages.AddListener(*this, [this](const engine::ui::UiMessage& message) { OnMessage(message); });
    }
}

void BoxingRingManager::UpdateControl()
{
    UpdateBoss();
    UpdateMainChar();
    UpdateMobs();
}

void BoxingRingManager::UpdateBoss()
{
    BossController* boss = m_bossCurrent.Get();
    if (boss == nullptr)
    {
        return;
    }
    // A trigger of -1 means that no animation is chosen yet; the dirty flag then stays set and the
    // change is made in a later frame. The flag is cleared before the call, so a request made
    // during the call is not lost.
    if (boss->_isDirtyChangeAnimation && boss->_animTrigger != -1)
    {
        boss->_isDirtyChangeAnimation = false;
        boss->CoreChangeAnimFightWithBlend(0, boss->_animTrigger);
    }
    BossRegenStamina();
}

void BoxingRingManager::UpdateMainChar()
{
    if (MainCharController* main = m_mainCharCurrent.Get())
    {
        main->UpdateControl();
        MainRegenStamina();
    }
}

void BoxingRingManager::UpdateMobs()
{
    // A copy: a frame step may not change the list, but a destroyed mob reads as none.
    const std::vector<engine::Ref<MobController>> mobs = m_lstMob;
    for (const engine::Ref<MobController>& mob : mobs)
    {
        if (MobController* alive = mob.Get())
        {
            alive->UpdateControl();
        }
    }
}

// Derives the phase from the flags, and the order of the tests matters: an ended battle wins over
// a running duel, and the duel over the round number.
std::string BoxingRingManager::PhaseName() const
{
    if (!_openBattle)
    {
        // The tutorial ending in EndBoxRing closes the battle but leaves the fighters and
        // _battleEnded in place. The phase stays "ended" until CleanBattle removes them and clears
        // the flag.
        if (_battleEnded && (m_mainCharCurrent || m_bossCurrent || !m_lstMob.empty()))
        {
            return "ended";
        }
        return _dualInfoShown ? "duelInfo" : "idle";
    }
    if (_battleEnded)
    {
        return "ended";
    }
    if (_startTakeEvent)
    {
        return "duel";
    }
    // BeginBattle spawns only the main character. The mobs and the boss come with VipCarParked, so
    // having neither means that the car is still on its way.
    if (!m_bossCurrent && m_lstMob.empty())
    {
        return "carArriving";
    }
    // CheckRoundStage raises round from 4 to 5 when the fourth wave is beaten, and no mobs are
    // spawned from then on.
    if (round >= 5)
    {
        return "bossPhase";
    }
    return _waitPrepareBattleScreen && _firstBattle ? "walkOut" : "mobRound";
}

// --- Battle flow ---

void BoxingRingManager::ShowDualInfo()
{
    // Without a loadable configuration there is no duel to announce, so the screen shows the
    // stay-tuned view instead and _dualInfoShown is left as it was.
    if (!LoadConfig())
    {
        ShowStayTune();
        return;
    }
    _dualInfoShown = true;
    SendGameEvent(GEMessageName::GE_BoxingRing);
    Run(CMD_ViewBoxingRing_ShowDualInfo);
}

void BoxingRingManager::ShowStayTune()
{
    SendGameEvent(GEMessageName::GE_BoxingRing);
    Run(CMD_ViewBoxingRing_ShowStayTune);
}

bool BoxingRingManager::IsRingReady() const
{
    const Vexa_Controller* root = Vexa_Controller::instance();
    // Starting means that a root exists, its stage is zero or more and it is not ready yet. With
    // no root at all, only the loaded layout decides.
    const bool starting = root != nullptr && root->stage() >= 0 && !root->isReady();
    if (!starting && m_positionMainCenter)
    {
        return true;
    }
    engine::Log::Warning(
        starting ? "BoxingRingManager: a battle cannot begin while the gym is still starting"
                 : "BoxingRingManager: a battle cannot begin before the battle layout is loaded");
    return false;
}

void BoxingRingManager::BeginBattle()
{
    ViewBoxingRingUI* record = Record();
    // Boss ids start at 1, so a lower id is treated like a missing record.
    if (record == nullptr || record->idBoss < 1)
    {
        // No stats were loaded (or the boss has no row): nothing to fight.
        _openBattle = false;
        return;
    }
    _battleEnded = false;
    _dualInfoShown = false;
    _punchesLanded = {};
    _knockedOutPerRound = {};
    if (MapManager* map = Map())
    {
        map->SetGroupDummyShow(false);
    }
    SpawnMainChar();
    // Emptied before the command runs, so that a failed answer leaves no car from an earlier
    // battle behind. The battle goes on without a car node in that case.
    _transformVipCar.Reset();
    try
    {
        _transformVipCar =
            ApiSystem::Execute(CMD_ParkingLot_SpawnCarBoss, ApiSystem::NO_PARAMS()).Cast<engine::Node*>();
    }
    catch (const std::exception&)
    {
        engine::Log::Warning(
            std::string("BoxingRingManager: ") + CMD_ParkingLot_SpawnCarBoss + " did not answer with the car's node");
    }
    GlobalVA::toggleEnableTutorialCamera()->SetValue(true);
    GlobalVA::refTutorialCameraFollow()->SetValue(_transformVipCar);
    // Raycasting stays off for the length of the battle; CleanBattle switches it on again.
    ApiSystem::Execute<bool>(Raycaster::CMD_Raycaster_Enable, false);
    round = 1;
    _allMobReadyFormation = false;
    _firstBattle = true;
    _waitPrepareBattleScreen = true;
    // The stage is the boss's id, and SpawnMob uses it together with round to choose the wave.
    stage = record->idBoss;
    endPhaseMob = false;
}

bool BoxingRingManager::VipCarParked()
{
    if (!_openBattle)
    {
        return false;
    }
    // Both spawns hand _transformVipCar to the fighters, so BeginBattle must have stored the car
    // before this runs. The _openBattle test above also rejects a car that parks after the battle
    // was closed.
    SpawnMob();
    SpawnBoss();
    Run(FocusVirtualCamera::CMD_ForcusVCameraBoxingRingOverview);
    Run(CMD_ParkingLot_MakeVipCarTurnToDummy);
    Run(CMD_ViewCoverUI_FadeIn);
    return true;
}

bool BoxingRingManager::StartDual()
{
    MainCharController* main = m_mainCharCurrent.Get();
    BossController* boss = m_bossCurrent.Get();
    // Both fighters must exist before either one enters, so a refused call leaves nobody half in
    // the duel.
    if (!_openBattle || main == nullptr || boss == nullptr)
    {
        return false;
    }
    main->EnterBattle();
    boss->EnterBattle();
    _startTakeEvent = true;
    return true;
}

void BoxingRingManager::SpawnMainChar()
{
    MapManager* map = Map();
    engine::Node* place = map ? map->positionMain.Get() : nullptr;
    const std::string id = mainCharId + TwoDigits(1);
    PrefabModule* copy = PrefabModule::Load(id, nullptr);
    if (copy == nullptr)
    {
        return;
    }
    engine::Node& node = copy->GetNode();
    auto& main = node.AddComponent<MainCharController>();
    main.MatchingRef(copy, this);
    main.id = 1;
    node.SetName(id);
    m_mainCharCurrent = &main;
    node.SetActive(true);
    main.SetIdleFightAnim();
    // Without a map or its positionMain node the character stays where the prefab was loaded.
    if (place != nullptr)
    {
        main.SetPosition(place->GetPosition());
        node.SetRotation(place->GetRotation());
    }
}

// The walk-in begins at the first node of the boss's first path in the mall, and SpawnMob starts
// the mobs from the same point. A missing map, path or node gives the world origin.
engine::Vector3 BoxingRingManager::BossSpawnPoint() const
{
    MapManager* map = Map();
    if (map == nullptr || map->diagramBossWalkInMall.arrPath.empty() ||
        map->diagramBossWalkInMall.arrPath.front().path.empty())
    {
        return engine::Vector3(0.0f);
    }
    engine::Node* first = map->diagramBossWalkInMall.arrPath.front().path.front().Get();
    return first ? first->GetPosition() : engine::Vector3(0.0f);
}

void BoxingRingManager::SpawnBoss()
{
    ViewBoxingRingUI* record = Record();
    if (record == nullptr)
    {
        return;
    }
    const int id = record->idBoss;
    const bool studio2 = ApiSystem::Execute<bool>(UserInfo::CMD_CheckPlayingStudio2);
    // The id is built from the prefix, a studio mark and the two-digit boss number: boss 3 adds
    // "03" to bossId, or "02_03" when studio 2 is being played.
    const std::string templateId = bossId + (studio2 ? "02_" : "") + TwoDigits(id);
    PrefabModule* copy = PrefabModule::Load(templateId, nullptr);
    if (copy == nullptr)
    {
        return;
    }
    engine::Node& node = copy->GetNode();
    auto& boss = node.AddComponent<BossController>();
    boss.MatchingRef(copy, this);
    boss.bossId = id;
    node.SetName(templateId);
    m_bossCurrent = &boss;
    node.SetActive(true);
    boss.SetIdleFightAnim();
    // The boss needs the car and the start of its walk-in; the car may be null if its command gave
    // no node.
    boss.SetBossCarInfo(_transformVipCar.Get(), BossSpawnPoint());
}

void BoxingRingManager::GenerateLstMobInfo(int stageId, int roundId)
{
    MobWaveTable::Generate(stageId, roundId, _lstMobInfo);
}

// Spawns the wave for the current stage and round and resets the state that belongs to one wave.
// New mobs are appended to m_lstMob, so the list must already be empty, which CheckRoundStage
// ensures by cleaning up first.
void BoxingRingManager::SpawnMob()
{
    GenerateLstMobInfo(stage, round);
    _allMobReadyFormation = false;
    endPhaseMob = false;
    _waitPrepareBattleScreen = true;
    // CheckMobLimitInRing admits the mob whose number is one above this index, so -1 makes mob 0
    // the first to enter.
    currentIndexSpawn = -1;
    GlobalVA::toggleEnableTutorialCamera()->SetValue(false);
    GlobalVA::refTutorialCameraFollow()->SetValue(engine::Ref<engine::Node>());
    // Counts the mobs given to each of the four groups, which yields the next free order in a
    // group.
    std::array<int, 4> perGroup{};
    for (size_t i = 0; i < _lstMobInfo.size(); ++i)
    {
        const std::shared_ptr<MobInfo>& info = _lstMobInfo[i];
        const engine::Vector3 spawn = BossSpawnPoint();
        PrefabModule* copy = PrefabModule::Load(info->idMob, nullptr);
        if (copy == nullptr)
        {
            continue;
        }
        engine::Node& node = copy->GetNode();
        auto& mob = node.AddComponent<MobController>();
        mob.mobInfo = info;
        info->number = static_cast<int>(i);
        mob.MatchingRef(copy, this);
        mob.mobId = 1;
        node.SetName(info->idMob);
        node.SetActive(true);
        mob.SetIdleFightAnim();
        mob.SetCarInfo(_transformVipCar.Get(), spawn);
        mob.m_timeWaitStartEnterBoxing = Random01();
        if (engine::NavMeshAgent* agent = mob.m_agent.Get())
        {
            // A longer timeToReach makes a slower mob: 3 gives a speed of 3.8 and 4 gives 2.8. A
            // value of 6.8 would already bring the speed down to zero.
            agent->speed = 3.8f - (info->timeToReach - 3.0f);
            agent->avoidancePriority = static_cast<int>(i);
        }
        mob.readyForGoToRing = false;
        mob.enterBoxingRing = false;
        // Mobs are dealt out to the groups in turn: mob 1 gets group 1 with order 0, and mob 5
        // gets group 1 with order 1, provided the mobs before it have loaded. FormationSlot later
        // turns the pair into a place.
        const int group = static_cast<int>(i % 4);
        mob.SetGroupAndOrder(group, perGroup[static_cast<size_t>(group)]++);
        // The list holds references, not ownership; the node owns the component, so an entry can
        // expire and is tested before use.
        m_lstMob.emplace_back(&mob);
    }
    currentMobSpawn = 0;
}

MapManager* BoxingRingManager::Map()
{
    Vexa_Controller* root = Vexa_Controller::instance();
    return root ? root->mapManager.Get() : nullptr;
}

// Looks up a place in two steps: the group picks a node on the diagram's first path, and the order
// picks an entry from the "group" elements of that node's module. An index out of range or a
// missing module gives null, and the caller then leaves the mob where it stands.
engine::Node* BoxingRingManager::FormationSlot(const WalkDiagramSingle& diagram, int group, int order)
{
    if (diagram.arrPath.empty() || group < 0 || static_cast<size_t>(group) >= diagram.arrPath.front().path.size())
    {
        return nullptr;
    }
    engine::Node* node = diagram.arrPath.front().path[static_cast<size_t>(group)].Get();
    PrefabModule* module = node ? node->GetComponent<PrefabModule>() : nullptr;
    auto slots = module ? module->GetElementsT<engine::Node>("group") : std::nullopt;
    if (!slots || order < 0 || static_cast<size_t>(order) >= slots->size())
    {
        return nullptr;
    }
    return (*slots)[static_cast<size_t>(order)];
}

void BoxingRingManager::StopMoveAllMob()
{
    // With no mobs the whole step is skipped, including the camera, cover and top bar changes at
    // its end.
    if (m_lstMob.empty())
    {
        return;
    }
    const int area = engine::NavMesh::GetAreaFromName(kPathChallenge);
    // The mask has one bit per area, so area index 3 becomes 8. An area name that is not found
    // gives a negative index, and the agent may then use all areas.
    const int mask = area >= 0 ? 1 << area : engine::kAllAreas;
    const int agentType = engine::NavMesh::GetAgentTypeIDByName(kPathChallenge);
    auto place = [&](FighterController& fighter, engine::Node* at, bool enableNow) {
        engine::NavMeshAgent* agent = fighter.m_agent.Get();
        if (agent != nullptr)
        {
            agent->areaMask = mask;
            // The agent is switched off before the node is moved, so it is not steering while its
            // position is being set.
            agent->SetEnabled(false);
        }
        if (at != nullptr)
        {
            fighter.GetNode().SetPosition(at->GetPosition());
        }
        if (NavMeshAgentMoveSimple* mover = fighter.navMeshAgentMoveSimple.Get())
        {
            mover->MakeAgentOnNavMesh(enableNow, !enableNow);
        }
        // An unknown type would leave the agent on no surface at all.
        if (agent != nullptr && agentType >= 0)
        {
            agent->agentTypeID = agentType;
        }
    };
    MainCharController* main = m_mainCharCurrent.Get();
    // The main character is placed before the others because the boss and the mobs are turned
    // towards its new position.
    if (main != nullptr)
    {
        place(*main, m_positionMainCenter.Get(), false);
        if (engine::Node* center = m_positionMainCenter.Get())
        {
            main->GetNode().SetRotation(center->GetRotation());
        }
    }
    engine::Node* mainNode = main ? &main->GetNode() : nullptr;
    if (BossController* boss = m_bossCurrent.Get())
    {
        place(*boss, m_positionBossWaitFight.Get(), false);
        FaceTowards(boss->GetNode(), mainNode);
        boss->SetIdleFightAnim();
        // It waits here now: the rest of its walk-in would lead it away again.
        boss->m_goToBoxingRingPath.clear();
    }
    for (const engine::Ref<MobController>& ref : m_lstMob)
    {
        MobController* mob = ref.Get();
        if (mob == nullptr)
        {
            continue;
        }
        engine::NavMeshAgent* agent = mob->m_agent.Get();
        SetEnabledIf(agent, false);
        if (engine::Node* slot = FormationSlot(diagramMobWalkInPrepareBattle, mob->groupIndex, mob->orderIndex))
        {
            mob->GetNode().SetPosition(slot->GetPosition());
        }
        if (NavMeshAgentMoveSimple* mover = mob->navMeshAgentMoveSimple.Get())
        {
            mover->MakeAgentOnNavMesh(true, false);
        }
        FaceTowards(mob->GetNode(), mainNode);
        mob->SetIdleFightAnim();
        // From here on the mob counts as being in formation, the state that CheckAllMobFormation
        // asks for.
        mob->readyForGoToRing = true;
        if (agent != nullptr)
        {
            // Avoidance is off and the radius is tiny, so mobs standing close together in
            // formation do not push each other out of their slots.
            agent->obstacleAvoidanceType = engine::ObstacleAvoidanceType::NoObstacleAvoidance;
            agent->radius = 0.05f;
        }
    }
    _allMobReadyFormation = true;
    Run(FocusVirtualCamera::CMD_FocusVCameraFree);
    TurnOnCameraBattle();
    Run(CMD_ViewCoverUI_FadeOut);
    // Ends the "walkOut" phase: PhaseName reports "mobRound" for the first wave from here on.
    _waitPrepareBattleScreen = false;
    ShowBattleInGameUI();
}

void BoxingRingManager::ShowBattleInGameUI()
{
    Run(CMD_ViewBoxingRing_ShowTopBar);
}

// Mobs enter strictly by number and only while there is room. With currentIndexSpawn at 1, mob 2
// alone may go, and it has to wait if kMaxMobsInRing mobs are already inside.
bool BoxingRingManager::CheckMobLimitInRing(const MobInfo& info) const
{
    return info.number == currentIndexSpawn + 1 && currentMobSpawn < kMaxMobsInRing;
}

void BoxingRingManager::SubtractMobLimitInRing()
{
    // The count stops at zero, so a surplus call cannot make room for more mobs than the limit.
    currentMobSpawn = std::max(currentMobSpawn - 1, 0);
    // Rounds 1 to 4 map to entries 0 to 3 of the tally; the boss phase, where round is 5, has no
    // entry and must not index it.
    if (round >= 1 && round <= 4)
    {
        ++_knockedOutPerRound[static_cast<size_t>(round - 1)];
    }
}

void BoxingRingManager::CheckAllMobFormation()
{
    // Once true, the flag holds until SpawnMob clears it for a new wave, so the list is not
    // searched again.
    if (_allMobReadyFormation)
    {
        return;
    }
    _allMobReadyFormation = std::all_of(m_lstMob.begin(), m_lstMob.end(), [](const engine::Ref<MobController>& mob) {
        // A mob that no longer exists counts as ready; otherwise the formation would wait for it
        // for ever. An empty list is ready too.
        return !mob || mob->readyForGoToRing;
    });
}

void BoxingRingManager::RemoveTargetMob()
{
    if (MainCharController* main = m_mainCharCurrent.Get())
    {
        main->SetMobTarget(nullptr);
    }
}

void BoxingRingManager::RemoveMob(MobController* mob)
{
    if (mob == nullptr)
    {
        return;
    }
    // Expired entries are dropped along with this mob, because the wave ends only when the list is
    // empty. Taking the mob out first also keeps CleanLastRoundStage from destroying it a second
    // time.
    std::erase_if(m_lstMob, [mob](const engine::Ref<MobController>& entry) { return entry.Get() == mob || !entry; });
    if (m_lstMob.empty())
    {
        // Set before CheckRoundStage, since SpawnMob sets it back to false for the next wave. It
        // therefore stays true only after the last wave.
        endPhaseMob = true;
        CheckRoundStage();
    }
    // Deferred: this runs inside the mob's own tree tick.
    engine::Engine::Current().Destroy(&mob->GetNode());
}

void BoxingRingManager::RemoveBoss(BossController* boss)
{
    if (boss == nullptr)
    {
        return;
    }
    engine::Engine::Current().Destroy(&boss->GetNode());
    m_bossCurrent.Reset();
}

// Closes a finished round: refills the main character's stamina, clears what is left of the round,
// makes sure there is a boss, then moves on to the next wave or to the boss phase.
void BoxingRingManager::CheckRoundStage()
{
    if (ViewBoxingRingUI* record = Record())
    {
        record->normalizeStaminaMain = 1.0f;
    }
    _firstBattle = false;
    CleanLastRoundStage();
    // The clean-up has just removed a dead boss and emptied its reference, so this test brings a
    // fresh one; a living boss is kept.
    if (!m_bossCurrent)
    {
        SpawnBoss();
    }
    const int finished = round;
    // Must be raised before SpawnMob, which reads it to choose the wave. Finishing round 1 spawns
    // wave 2 and finishing round 3 spawns wave 4; finishing round 4 spawns nothing and sets the
    // progress bar to state 4.
    round = finished + 1;
    if (finished <= 3)
    {
        TurnOnCameraBattle();
        ShowBattleInGameUI();
        SpawnMob();
        // SpawnMob has just set this flag to true, so it has to be cleared afterwards. Only the
        // first wave goes through the walk-out screen.
        _waitPrepareBattleScreen = false;
        return;
    }
    Vexa_Controller* root = Vexa_Controller::instance();
    // The view is used only if it implements the progress bar interface; without a root, view or
    // bar the round still advances.
    auto* screen = root ? dynamic_cast<IRingProgressBar*>(root->viewBoxingRing.Get()) : nullptr;
    if (VisualState* bar = screen ? screen->progressInGameBar() : nullptr)
    {
        bar->SetState(std::min(finished, 5), true);
    }
}

void BoxingRingManager::CleanLastRoundStage()
{
    for (auto it = m_lstMob.rbegin(); it != m_lstMob.rend(); ++it)
    {
        if (MobController* mob = it->Get())
        {
            engine::Engine::Current().Destroy(&mob->GetNode());
        }
    }
    m_lstMob.clear();
    BossController* boss = m_bossCurrent.Get();
    // Only a dead boss is removed here; a living one waits beside the ring through the mob rounds.
    if (boss != nullptr && boss->isDeath)
    {
        DestroyFighter(m_bossCurrent);
    }
}

void BoxingRingManager::EndBoxRing(bool isWin)
{
    // Once per battle: a punch already swinging at the knock-out must not show a second result.
    if (!_openBattle || _battleEnded)
    {
        return;
    }
    _battleEnded = true;
    _lastBattleWon = isWin;
    ++_endings;
    if (MainCharController* main = m_mainCharCurrent.Get())
    {
        // Switching off the behaviours stops the fighters from acting on, while their nodes stay
        // in the scene for the result until CleanBattle.
        SetEnabledIf(main->m_behavior.Get(), false);
    }
    if (BossController* boss = m_bossCurrent.Get())
    {
        SetEnabledIf(boss->m_behavior.Get(), false);
    }
    for (const engine::Ref<MobController>& mob : m_lstMob)
    {
        if (mob)
        {
            SetEnabledIf(mob->m_behavior.Get(), false);
        }
    }
    // Outside the tutorial only the result view is shown and _openBattle stays true, so the
    // fighters remain until CleanBattle. In the tutorial the battle is closed right here: the car
    // is released and the next step is started.
    if (!InjectLogicTutorial())
    {
        Run(isWin ? CMD_ViewBoxingRing_ShowEffectKO : CMD_ViewBoxingRing_ShowLose);
        return;
    }
    _transformVipCar.Reset();
    GlobalVA::refTutorialCameraFollow()->SetValue(engine::Ref<engine::Node>());
    SendGameEvent(GEMessageName::GE_Portal_Tutorial);
    Run(GlobalApi::CMD_NextTutorialStep);
    Run(CMD_ParkingLot_FreeVipCar);
    _startTakeEvent = false;
    _openBattle = false;
}

// Undoes what the battle set up, in any phase: fighters, cameras, car, raycasting and the hidden
// dummies. Missing fighters are tolerated, so it can also run after the tutorial ending or twice
// in a row.
void BoxingRingManager::CleanBattle()
{
    DestroyFighter(m_mainCharCurrent);
    DestroyFighter(m_bossCurrent);
    for (engine::Ref<MobController>& mob : m_lstMob)
    {
        DestroyFighter(mob);
    }
    m_lstMob.clear();
    GlobalVA::toggleEnableTutorialCamera()->SetValue(false);
    ApiSystem::Execute<bool>(TutorialVirtualCamera::CMD_TutorialVirtualCamera_SetSizeCameraFollow, kFollowCameraSize);
    TurnOffCameraCenter();
    TurnOffCameraBattle();
    TurnOffCameraMobBattle();
    _transformVipCar.Reset();
    GlobalVA::refTutorialCameraFollow()->SetValue(engine::Ref<engine::Node>());
    Run(CMD_ParkingLot_FreeVipCar);
    ApiSystem::Execute<bool>(Raycaster::CMD_Raycaster_Enable, true);
    _startTakeEvent = false;
    _openBattle = false;
    _battleEnded = false;
    if (MapManager* map = Map())
    {
        map->SetGroupDummyShow(true);
    }
}

// --- Cameras ---

void BoxingRingManager::TurnOnCameraCenter()
{
    SetEnabledIf(virtualCameraDuel.Get(), true);
    CullingMaskCamera();
}

void BoxingRingManager::TurnOffCameraCenter()
{
    SetEnabledIf(virtualCameraDuel.Get(), false);
    // Switching the duel camera off also brings the normal culling mask back, even if the duel
    // camera was not on.
    RevertCullingMaskCamera();
}

void BoxingRingManager::TurnOnCameraBattle()
{
    SetEnabledIf(virtualCameraBattle.Get(), true);
}

void BoxingRingManager::TurnOffCameraBattle()
{
    SetEnabledIf(virtualCameraBattle.Get(), false);
}

void BoxingRingManager::TurnOnCameraMobBattle()
{
    SetEnabledIf(virtualCameraMob.Get(), true);
}

void BoxingRingManager::TurnOffCameraMobBattle()
{
    SetEnabledIf(virtualCameraMob.Get(), false);
}

void BoxingRingManager::SetWorldCullingMask(int mask)
{
    engine::Object* world = GlobalVA::cameraGame();
    // The game camera may be stored as the camera itself or as the node that carries it, so both
    // are tried. If neither fits, the mask is left alone.
    engine::Camera* camera = dynamic_cast<engine::Camera*>(world);
    if (camera == nullptr)
    {
        if (auto* node = dynamic_cast<engine::Node*>(world))
        {
            camera = node->GetComponent<engine::Camera>();
        }
    }
    if (camera != nullptr)
    {
        camera->cullingMask = mask;
    }
}

void BoxingRingManager::CullingMaskCamera()
{
    auto& tweens = engine::TweenManager::Get();
    // Removes a pending mask change, so that a revert started shortly before cannot overwrite the
    // ring's mask. Both directions use this node as the tween target, so a tween of another
    // purpose on the same node would be stopped too.
    tweens.Kill(GetNode());
    engine::Ref<BoxingRingManager> self(this);
    // The tween animates nothing and serves as a timer: the mask changes in OnStart, behind a
    // delay of 0.25 s.
    tweens.Virtual(0.0f, 1.0f, 0.25f, [](float) {})
        .SetEase(engine::Ease::Linear)
        .SetTarget(GetNode())
        .SetDelay(0.25f)
        .OnStart([self] {
            if (BoxingRingManager* manager = self.Get())
            {
                manager->SetWorldCullingMask(manager->layerMaskBoxingRing);
            }
        });
}

void BoxingRingManager::RevertCullingMaskCamera()
{
    auto& tweens = engine::TweenManager::Get();
    tweens.Kill(GetNode());
    engine::Ref<BoxingRingManager> self(this);
    // Here the mask is restored on completion, after 0.15 s. If CullingMaskCamera is called before
    // that, it kills this tween and the restore does not happen.
    tweens.Virtual(1.0f, 0.0f, 0.15f, [](float) {})
        .SetEase(engine::Ease::Linear)
        .SetTarget(GetNode())
        .OnComplete([self] {
            if (BoxingRingManager* manager = self.Get())
            {
                manager->SetWorldCullingMask(manager->layerMaskOriginal);
            }
        });
}

// --- Pause ---

bool BoxingRingManager::BattleBehavior_Pause()
{
    if (!_openBattle)
    {
        return false;
    }
    // Each pause replaces the records with the present states, so a pause must be followed by an
    // unpause before the next one; otherwise the frozen states would be recorded as the ones to
    // restore.
    _battleBehavior_lstMobLastState.clear();
    _battleBehavior_mainLastBehavior.clear();
    _battleBehavior_bossLastBehavior.clear();
    std::vector<engine::Behaviour*> frozen;
    for (const engine::Ref<MobController>& mob : m_lstMob)
    {
        if (MobController* alive = mob.Get())
        {
            for (engine::Behaviour* part : PausedParts(*alive, true))
            {
                // Each living mob adds four entries to one flat list, so two mobs fill entries 0
                // to 3 and 4 to 7. The main character has three entries and the boss four, each in
                // a list of its own.
                _battleBehavior_lstMobLastState.push_back(EnabledOf(part));
                frozen.push_back(part);
            }
        }
    }
    if (MainCharController* main = m_mainCharCurrent.Get())
    {
        for (engine::Behaviour* part : PausedParts(*main, false))
        {
            _battleBehavior_mainLastBehavior.push_back(EnabledOf(part));
            frozen.push_back(part);
        }
    }
    if (BossController* boss = m_bossCurrent.Get())
    {
        for (engine::Behaviour* part : PausedParts(*boss, true))
        {
            _battleBehavior_bossLastBehavior.push_back(EnabledOf(part));
            frozen.push_back(part);
        }
    }
    // Nothing is disabled until everything is recorded, so switching off one part cannot alter the
    // recorded state of another.
    for (engine::Behaviour* part : frozen)
    {
        SetEnabledIf(part, false);
    }
    return true;
}

bool BoxingRingManager::BattleBehavior_Unpause()
{
    if (!_openBattle)
    {
        return false;
    }
    // Each record restores what it covers; the first entry it lacks ends the restore.
    size_t entry = 0;
    // Entries carry no mob id, so they fit only while the same mobs stand in the same order as at
    // the pause.
    for (const engine::Ref<MobController>& mob : m_lstMob)
    {
        MobController* alive = mob.Get();
        if (alive == nullptr)
        {
            continue;
        }
        for (engine::Behaviour* part : PausedParts(*alive, true))
        {
            if (entry >= _battleBehavior_lstMobLastState.size())
            {
                return true;
            }
            // Restores the recorded state rather than simply enabling, so an agent that was off
            // before the pause stays off.
            SetEnabledIf(part, _battleBehavior_lstMobLastState[entry++]);
        }
    }
    if (MainCharController* main = m_mainCharCurrent.Get())
    {
        size_t index = 0;
        for (engine::Behaviour* part : PausedParts(*main, false))
        {
            if (index >= _battleBehavior_mainLastBehavior.size())
            {
                return true;
            }
            SetEnabledIf(part, _battleBehavior_mainLastBehavior[index++]);
        }
    }
    if (BossController* boss = m_bossCurrent.Get())
    {
        size_t index = 0;
        for (engine::Behaviour* part : PausedParts(*boss, true))
        {
            if (index >= _battleBehavior_bossLastBehavior.size())
            {
                return true;
            }
            SetEnabledIf(part, _battleBehavior_bossLastBehavior[index++]);
        }
    }
    return true;
}

bool BoxingRingManager::BattleBehavior_ForceLeave()
{
    if (!_openBattle || !m_mainCharCurrent)
    {
        return false;
    }
    // Leaving is treated as a hit with the largest float as damage, so it goes through the
    // ordinary damage handling instead of an ending of its own.
    MainDealWithDamageTake(std::numeric_limits<float>::max());
    return true;
}

float BoxingRingManager::Random01()
{
    // A function set in randomValue replaces the engine's generator, which makes the mobs' random
    // waits predictable.
    return randomValue ? randomValue() : engine::Random::Get().Value();
}

void BoxingRingManager::Describe(engine::TypeBuilder<BoxingRingManager>& type)
{
    // The strings are the names the fields are registered under and are independent of the C++
    // names, so renaming a member does not require changing its string.
    type.Field("minTimeRandomBoss", &BoxingRingManager::minTimeRandomBoss)
        .Field("maxTimeRandomBoss", &BoxingRingManager::maxTimeRandomBoss)
        .Field("bossId", &BoxingRingManager::bossId)
        .Field("mainCharId", &BoxingRingManager::mainCharId)
        .Field("virtualCameraDuel", &BoxingRingManager::virtualCameraDuel)
        .Field("virtualCameraMob", &BoxingRingManager::virtualCameraMob)
        .Field("virtualCameraBattle", &BoxingRingManager::virtualCameraBattle)
        .Field("layerMaskOriginal", &BoxingRingManager::layerMaskOriginal)
        .Field("layerMaskBoxingRing", &BoxingRingManager::layerMaskBoxingRing)
        .Field("charFightController", &BoxingRingManager::charFightController)
        .Field("viewBoxingRingUIAsset", &BoxingRingManager::viewBoxingRingUIAsset)
        .Field("cancelHitAnim", &BoxingRingManager::cancelHitAnim)
        .Field("totalStaminaBarValue", &BoxingRingManager::totalStaminaBarValue)
        .Field("mapBattlePrefabModule", &BoxingRingManager::mapBattlePrefabModule)
        .Field("m_godMod", &BoxingRingManager::m_godMod);
}

} // namespace game
