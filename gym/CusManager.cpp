/*
 * Puts customers into the scene from pooled models and keeps a register of those on a visit. Car
 * arrivals come in through the spawn event and bus arrivals through a routine that lets people out
 * in small groups; both end in CoreSpawnCus, which fetches or completes a model, resets it and
 * adds it to arrCus. The callers then give it what differs, a car or a pair of walking paths.
 * Lookups by id search arrCus until FreeCus takes the customer out. Speeds are written into the
 * shared agent configs at start, and spawning hands those configs to the models.
 */
#include "CusManager.h"

#include "CusController.h"
#include "DeptManager.h"
#include "MapManager.h"
#include "NavMeshAgentConfigAsset.h"
#include "NavMeshPathNoiseConfigAsset.h"
#include "Vexa_Controller.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "framework/ApiSystem.h"
#include "framework/BoolAsset.h"
#include "framework/EasyPool.h"
#include "framework/PrefabModule.h"
#include "framework/VUtils.h"
#include "gamedata/DesignTables.h"
#include "gamedata/DsMiscKey.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/ManagementUIInfo.h"
#include "gamedata/UserInfo.h"

#include <algorithm>
#include <cstdio>

namespace game
{

namespace
{

// Asked afresh on each call, so a tutorial that ends in mid-scene changes the very next spawn.
bool TutorialFinished()
{
    return ApiSystem::Execute<bool>(UserInfo::CMD_CheckFinishTutorial);
}

// Zero when the globals are not ready or there is no record, which makes the bus routine finish
// without spawning anyone.
int BusCustomerBonus()
{
    ManagementUIInfoAsset* info = GlobalVA::isInited() ? GlobalVA::managementUIInfoAsset() : nullptr;
    const ManagementUIInfo* record = info ? info->Value().get() : nullptr;
    return record ? record->busCustomerBonus : 0;
}

/// A copy of the first path's nodes of one side of `diagram`.
std::vector<engine::Ref<engine::Node>> CopyPath(const WalkDiagram& diagram, bool right)
{
    // The list is copied but its nodes are shared: a customer may change its own list, while
    // moving a node moves it for everyone on that path.
    const std::vector<WalkPath>& side = right ? diagram.arrPathRight : diagram.arrPathLeft;
    return side.empty() ? std::vector<engine::Ref<engine::Node>>{} : side.front().path;
}

} // namespace

void CusManager::StartComponent()
{
    // The default stands when the globals or the misc table are missing, so both configs still get
    // a speed.
    float speed = kDefaultSpeed;
    if (GlobalVA::isInited())
    {
        if (DsMiscAsset* misc = GlobalVA::dsMiscAsset())
        {
            speed = misc->GetValueFloat(DsMiscKey::CustomerSpeedMove, kDefaultSpeed);
        }
    }
    if (NavMeshAgentConfigAsset* store = agentMoveStoreConfig.Get())
    {
        store->Value()->speed = speed;
    }
    if (NavMeshAgentConfigAsset* wander = agentMoveRandomConfig.Get())
    {
        wander->Value()->speed = speed * kWanderSpeedFactor;
    }
    if (VEvent* spawn = actionSpawnCus.Get())
    {
        spawn->AddListener(Action(this, &CusManager::SpawnCus));
        // SpawnCus is added before SpawnTutorialCus on purpose-relevant grounds: with listeners
        // run in the order added, the first tutorial car finds no tutorial customer in SpawnCus,
        // which returns, and SpawnTutorialCus then makes the single customer. The other way round,
        // that car would bring two.
        if (!TutorialFinished())
        {
            spawn->AddListener(Action(this, &CusManager::SpawnTutorialCus));
            _totalCusShopping = 0;
        }
    }
}

void CusManager::OnEnable()
{
    if (VEvent* bus = evtSpawnCusFromBus.Get())
    {
        bus->AddListener(Action(this, &CusManager::BusDropCustomer));
    }
}

void CusManager::OnDisable()
{
    if (VEvent* spawn = actionSpawnCus.Get())
    {
        spawn->RemoveListener(Action(this, &CusManager::SpawnCus));
        spawn->RemoveListener(Action(this, &CusManager::SpawnTutorialCus));
    }
    if (VEvent* bus = evtSpawnCusFromBus.Get())
    {
        bus->RemoveListener(Action(this, &CusManager::BusDropCustomer));
    }
    // The request outlives the scene (the opening's reload): a listener left on it would fail there and
    // stop the next scene's customer from hearing it.
    if (VEvent* start = GlobalVA::isInited() ? GlobalVA::actionStartCustomerMoveDept() : nullptr)
    {
        start->RemoveListener(Action(this, &CusManager::AddListenerStartMoveCustomer));
    }
}

// --- Spawning ---

void CusManager::SpawnCus()
{
    // During the tutorial this stays shut until SpawnTutorialCus has set _tutorialCustomer; later
    // cars then spawn normally.
    if (!TutorialFinished() && !_tutorialCustomer)
    {
        return;
    }
    if (CusController* cus = CoreSpawnCus())
    {
        // The car is read from the shared reference at this moment, so whoever raises the spawn
        // event must have stored the car there first.
        cus->SetCustomerCarInfo(refTransCar ? refTransCar->currentRef() : nullptr);
    }
}

void CusManager::SpawnTutorialCus()
{
    // The tutorial may end before its first car parks: that car brings one ordinary customer (SpawnCus).
    if (TutorialFinished())
    {
        if (VEvent* spawn = actionSpawnCus.Get())
        {
            spawn->RemoveListener(Action(this, &CusManager::SpawnTutorialCus));
        }
        return;
    }
    if (VEvent* start = GlobalVA::isInited() ? GlobalVA::actionStartCustomerMoveDept() : nullptr)
    {
        start->AddListener(Action(this, &CusManager::AddListenerStartMoveCustomer));
    }
    CusController* cus = CoreSpawnCus();
    if (cus != nullptr)
    {
        cus->SetCustomerCarInfo(refTransCar ? refTransCar->currentRef() : nullptr);
        // Remembered for two uses: it opens the gate in SpawnCus, and it is the target the
        // tutorial camera gets in AddListenerStartMoveCustomer.
        _tutorialCustomer = cus;
        cus->isCustomerTutorial = true;
    }
    if (VEvent* spawn = actionSpawnCus.Get())
    {
        // The tutorial spawn happens once, so the listener takes itself off after its first run.
        spawn->RemoveListener(Action(this, &CusManager::SpawnTutorialCus));
    }
}

void CusManager::AddListenerStartMoveCustomer()
{
    if (!GlobalVA::isInited())
    {
        return;
    }
    // The camera gets its target before the pause is lifted, so it already points at the customer
    // when behaviour updates resume.
    if (VRef_Transform* follow = GlobalVA::refTutorialCameraFollow(); follow && _tutorialCustomer)
    {
        follow->currentRef(_tutorialCustomer->thisTransform());
    }
    if (BoolAsset* pause = GlobalVA::togglePauseBehaviorManagerUpdate())
    {
        pause->SetValue(false);
    }
}

// Builds the pool key from the customerId prefix, sex, studio and a two-digit number: male, 3,
// second studio gives the prefix plus "male_A_03"; female, 5, first studio gives the prefix plus
// "female_05". The pools must be registered under exactly these keys.
std::string CusManager::PoolId(bool isMale, int n, bool secondStudio) const
{
    char number[8];
    std::snprintf(number, sizeof number, "%02d", n);
    return customerId + (isMale ? "male" : "female") + (secondStudio ? "_A_" : "_") + number;
}

CusController* CusManager::CoreSpawnCus()
{
    engine::Random& random = engine::Random::Get();
    const bool isMale = random.Range(0, 2) == 1;
    // The range depends on the sex, so adding or removing a model means changing the matching
    // range along with the pools.
    const int n = isMale ? random.Range(1, 5) : random.Range(1, 6);
    const bool secondStudio = ApiSystem::Execute<bool>(UserInfo::CMD_CheckPlayingStudio2);
    const std::string poolId = PoolId(isMale, n, secondStudio);
    engine::Node* copy = EasyPool::Get(poolId);
    if (copy == nullptr)
    {
        engine::Log::Warning("CusManager: no customer from pool \"" + poolId + "\"");
        return nullptr;
    }
    auto* module = copy->GetComponent<PrefabModule>();
    CusController* cus = copy->GetComponent<CusController>();
    // A model without a controller is on its first visit. It is wired up once and takes the next
    // number from the global counter, which it keeps through later visits: with the counter at 7
    // it becomes "Cus_7" and the counter moves to 8.
    if (cus == nullptr)
    {
        cus = &copy->AddComponent<CusController>();
        cus->MatchingRef(
            module, this, agentMoveStoreConfig.Get(), agentMoveRandomConfig.Get(), customerPathWithNoiseConfig.Get());
        cus->customerId = GlobalVA::generatorCounterCustomerIndex();
        GlobalVA::generatorCounterCustomerIndex(cus->customerId + 1);
        copy->SetName("Cus_" + std::to_string(cus->customerId));
        ++stats.modelsMade;
    }
    else
    {
        // A reused model skips MatchingRef, so it is given the current configs here and LoadConfig
        // applies them again.
        cus->agentMoveStoreConfig = agentMoveStoreConfig;
        cus->agentMoveRandomConfig = agentMoveRandomConfig;
        cus->LoadConfig();
    }
    // The reset clears the car, the paths and the tutorial mark, so callers may set these only
    // after this method returns. CleanHashId has to come before the idle animation below, or a
    // model that last played the same pose could skip it.
    cus->ResetVisit();
    cus->SetAgentTypeCustomer();
    cus->SetSkinNormal(true);
    cus->CleanHashId();
    cus->SetGender(isMale);
    cus->ShowCus();
    arrCus.emplace_back(cus);
    copy->SetActive(true);
    cus->SetCusIdleAnim();
    ++stats.spawned;
    return cus;
}

void CusManager::BusDropCustomer()
{
    // A new bus replaces a drop still in progress: counting restarts at zero, and the stopped run
    // never raises its end event.
    if (_routineEmitCustomerFromBus)
    {
        StopRoutine(_routineEmitCustomerFromBus);
    }
    ++stats.busDrops;
    _routineEmitCustomerFromBus = StartRoutine(EmitCustomerFromBus());
}

MapManager* CusManager::Map() const
{
    // The assigned map wins; the root controller's map is the fallback, and the result is null if
    // neither exists.
    if (MapManager* map = mapManager.Get())
    {
        return map;
    }
    Vexa_Controller* root = Vexa_Controller::instance();
    return root ? root->mapManager.Get() : nullptr;
}

engine::Routine CusManager::EmitCustomerFromBus()
{
    int count = 0;
    while (true)
    {
        // The bonus is read again for every group, so a change during the drop moves the total.
        // The end is noticed only after the wait that follows the last group, so the bus stays
        // that much longer.
        const int bonus = BusCustomerBonus();
        if (count >= bonus)
        {
            // Cleared before the event is raised, so a listener that starts another drop does not
            // have its new handle wiped.
            _routineEmitCustomerFromBus = {};
            VUtils::SafeTrigger(evtOutOfTimeBusParked.Get());
            co_return;
        }
        engine::Random& random = engine::Random::Get();
        int group = random.Range(1, 4);
        // Trims the last group to what is left. With a bonus of 5, a first group of 3 and a second
        // draw of 3, 3 + 3 exceeds 5, so the second group becomes 2.
        if (count + group > bonus)
        {
            group = bonus - count;
        }
        count += group;
        for (int i = 0; i < group; ++i)
        {
            CusController* cus = CoreSpawnCus();
            if (cus == nullptr)
            {
                // The place was already counted above, so a failed spawn is not retried and an
                // empty pool cannot keep the loop running forever.
                continue;
            }
            ++stats.busCustomers;
            cus->SetCustomerCarInfo(nullptr);
            // The two sides are drawn separately, so a customer may come in on one side and leave
            // on the other.
            const bool walkInRight = random.Value() >= 0.5f;
            const bool walkOutRight = random.Value() >= 0.5f;
            if (const MapManager* map = Map())
            {
                cus->m_goToMarketPath = CopyPath(map->diagramCusWalkInMall, walkInRight);
                cus->m_goOutMarketPath = CopyPath(map->diagramCusWalkOutMap, walkOutRight);
            }
            // Starts the customer at the first node of its path; with no path or a lost node it
            // stays where the pool left it.
            if (!cus->m_goToMarketPath.empty() && cus->m_goToMarketPath.front())
            {
                cus->GetNode().SetPosition(cus->m_goToMarketPath.front()->GetPosition());
            }
        }
        co_await engine::WaitSeconds{kBusGroupSeconds};
    }
}

// --- Register ---

void CusManager::FreeCus(CusController* cus)
{
    // Also sweeps out entries whose customer no longer exists. A customer that is not listed
    // changes nothing else.
    std::erase_if(arrCus, [cus](const engine::Ref<CusController>& entry) { return !entry || entry.Get() == cus; });
}

void CusManager::AnnounceCusGoToCar(engine::Node* transCar)
{
    // The car is stored before the event so that listeners can read which one is leaving. With a
    // null car the old reference stays, yet the event is still raised.
    if (transCar != nullptr && refTransCar)
    {
        refTransCar->currentRef(transCar);
    }
    VUtils::SafeTrigger(eventLeaveParking.Get());
}

void CusManager::DecreaseNumberCusShopping()
{
    // Held at zero, so surplus calls cannot make the count negative.
    _totalCusShopping = std::max(0, _totalCusShopping - 1);
}

engine::Vector3 CusManager::GetDoorMarket() const
{
    const DeptManager* depts = deptManager.Get();
    return depts ? depts->GetDoorMarket() : engine::Vector3(0.0f);
}

float CusManager::GetCurrentTimeShoppingAllow() const
{
    const DeptManager* depts = deptManager.Get();
    return depts ? depts->GetCurrentTimeShoppingAllow() : 0.0f;
}

DeptBase* CusManager::GetDept(int exceptIndex) const
{
    const DeptManager* depts = deptManager.Get();
    return depts ? depts->GetDept(exceptIndex) : nullptr;
}

// Null for a number outside 1 to 6 and also for a room with no controller assigned, so callers
// must check the result.
engine::AnimatorController* CusManager::RoomController(int room) const
{
    switch (room)
    {
    case 1:
        return r01AnimatorController.Get();
    case 2:
        return r02AnimatorController.Get();
    case 3:
        return r03AnimatorController.Get();
    case 4:
        return r04AnimatorController.Get();
    case 5:
        return r05AnimatorController.Get();
    case 6:
        return r06AnimatorController.Get();
    default:
        return nullptr;
    }
}

// Finds only customers still in the register; dead entries are passed over.
CusController* CusManager::FindCus(int id) const
{
    for (const engine::Ref<CusController>& entry : arrCus)
    {
        if (entry && entry->customerId == id)
        {
            return entry.Get();
        }
    }
    return nullptr;
}

bool CusManager::SetNewTempTicket(int id, TempTicket ticket)
{
    CusController* cus = FindCus(id);
    if (cus == nullptr)
    {
        return false;
    }
    // Only the ticket number is handed on; the customer builds its own record from it.
    cus->SetNewTempTicket(ticket.ticket);
    return true;
}

nlohmann::json CusManager::DumpCustomers() const
{
    int active = 0;
    for (const engine::Ref<CusController>& entry : arrCus)
    {
        if (entry && entry->GetNode().IsActiveInHierarchy())
        {
            ++active;
        }
    }
    // "spawned" counts visits, including those by reused models, while "pooledCopies" counts
    // models given their controller here, so the first is never below the second.
    return {
        {"spawned", stats.spawned},
        {"active", active},
        {"pooledCopies", stats.modelsMade},
        {"shopping", _totalCusShopping},
    };
}

void CusManager::Describe(engine::TypeBuilder<CusManager>& type)
{
    // Registers the assigned references and the pool prefix; running state such as arrCus, the
    // counters and the tutorial customer is left out.
    type.Field("deptManager", &CusManager::deptManager)
        .Field("customerId", &CusManager::customerId)
        .Field("refTransCar", &CusManager::refTransCar)
        .Field("actionSpawnCus", &CusManager::actionSpawnCus)
        .Field("eventLeaveParking", &CusManager::eventLeaveParking)
        .Field("agentMoveStoreConfig", &CusManager::agentMoveStoreConfig)
        .Field("agentMoveRandomConfig", &CusManager::agentMoveRandomConfig)
        .Field("customerPathWithNoiseConfig", &CusManager::customerPathWithNoiseConfig)
        .Field("evtSpawnCusFromBus", &CusManager::evtSpawnCusFromBus)
        .Field("evtOutOfTimeBusParked", &CusManager::evtOutOfTimeBusParked)
        .Field("r01AnimatorController", &CusManager::r01AnimatorController)
        .Field("r02AnimatorController", &CusManager::r02AnimatorController)
        .Field("r03AnimatorController", &CusManager::r03AnimatorController)
        .Field("r04AnimatorController", &CusManager::r04AnimatorController)
        .Field("r05AnimatorController", &CusManager::r05AnimatorController)
        .Field("r06AnimatorController", &CusManager::r06AnimatorController)
        .Field("defaultAnimatorController", &CusManager::defaultAnimatorController)
        .Field("mapManager", &CusManager::mapManager);
}

} // namespace game
