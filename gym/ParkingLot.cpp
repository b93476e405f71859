/*
 * Runs the traffic of the lot: it loads a path map, puts a slot control on it and sends cars from
 * pools. Normal cars come at a rate set by the advertising level, VIP cars one by one after a
 * delay, and buses on an event. StartComponent() gives up before it adds a listener or starts a
 * routine when the path map cannot be had, so later methods allow for a missing control. A pooled
 * car gets its body and callbacks on its first use and keeps them. The counter, signs and UI
 * values are all derived from the slot control, and the counters in `stats` feed the dumps.
 */
#include "ParkingLot.h"

#include "BusCar.h"
#include "NormalCar.h"
#include "ParkingLotModule.h"
#include "ParkingSign.h"
#include "Slot.h"
#include "SlotControl.h"
#include "Vexa_Controller.h"
#include "VipCar.h"
#include "engine/core/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/spline/Spline.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNavigation.h"
#include "framework/ApiSystem.h"
#include "framework/EasyPool.h"
#include "framework/PrefabModule.h"
#include "gamedata/DesignParse.h"
#include "gamedata/DsMiscKey.h"
#include "gamedata/GEMessageName.h"
#include "gamedata/GlobalApi.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/InfoStudioAsset.h"
#include "gamedata/ManagementUIInfo.h"
#include "gamedata/ParkingLotUIInfo.h"
#include "gamedata/StudioConfigAsset.h"
#include "gamedata/UserInfo.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>

namespace game
{

namespace
{

/// Loads body `id` under `car` at local zero; null (logged) for an unsafe or broken id.
PrefabModule* LoadBody(const std::string& id, engine::Node& car)
{
    // Checked before the id reaches the loader. Callers pass the null on, so a refused body does
    // not stop the car itself.
    if (id.empty() || !engine::AssetStore::IsSafeId(id))
    {
        engine::Log::Error("ParkingLot: refused car body '" + id + "'");
        return nullptr;
    }
    PrefabModule* body = PrefabModule::Load(id, &car);
    if (body != nullptr)
    {
        body->GetNode().SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
    return body;
}

int RandomIndex(size_t count)
{
    // An empty list gives -1, which callers test before they index, so no draw is made from an
    // empty range.
    return count == 0 ? -1 : engine::Random::Get().Range(0, static_cast<int>(count));
}

bool TutorialFinished()
{
    return ApiSystem::Execute<bool>(UserInfo::CMD_CheckFinishTutorial);
}

/// True while `bus` is on its way in or waits at the stop.
bool BusCarUnloading(const BusCar* bus)
{
    // An inactive bus counts as gone, whatever status it last held.
    if (bus == nullptr || !bus->GetNode().IsActiveInHierarchy())
    {
        return false;
    }
    return bus->carStatus == BusCarStatus::MoveIn || bus->carStatus == BusCarStatus::Parked;
}

void StopIfRunning(engine::Behaviour& owner, engine::RoutineHandle& handle)
{
    // Callers use this before they store a new handle over the old one; otherwise the old routine
    // would run on with no handle left to stop it.
    if (handle)
    {
        owner.StopRoutine(handle);
    }
}

} // namespace

// --- Commands ---

void ParkingLot::RegisterApi()
{
    // The handlers may be called after the lot is gone, so they hold a reference, look the lot up
    // on each call and answer with an empty or false result when there is none.
    engine::Ref<ParkingLot> self = this;
    ApiSystem::AddCommand(
        CMD_ParkingLot_SpawnCarBoss,
        CommandHandler([self](ArgList) -> Dynamic {
            ParkingLot* lot = self.Get();
            if (lot == nullptr)
            {
                return Dynamic();
            }
            // Takes the last VIP car even when it is hidden, unlike the other commands, which act
            // only on a car that CurrentVipCar() returns.
            if (VipCar* old = lot->_lastVipCar.Get())
            {
                old->DestroyNow();
            }
            // Without this, the running countdown could send another VIP car beside the one
            // spawned next.
            lot->StopVipSpawnRoutine();
            VipCar* car = lot->CoreSpawnVipCar();
            // The spawn gives null when the pool has no car, so only a car that really came is
            // counted.
            lot->stats.bossCars += car ? 1 : 0;
            return car ? Dynamic(&car->GetNode()) : Dynamic();
        }),
        true);
    ApiSystem::AddCommand(
        CMD_ParkingLot_StartRespawnVipCar,
        CommandHandler([self](ArgList) -> Dynamic {
            ParkingLot* lot = self.Get();
            VipCar* car = lot ? lot->CurrentVipCar() : nullptr;
            if (car == nullptr)
            {
                return false;
            }
            lot->StopVipSpawnRoutine();
            car->DestroyNow();
            // The countdown begins anew, so the next VIP car again needs the whole spawn time.
            lot->RestartVipSpawnRoutine();
            return true;
        }),
        true);
    ApiSystem::AddCommand(
        CMD_ParkingLot_MakeVipCarTurnToDummy,
        CommandHandler([self](ArgList) -> Dynamic {
            VipCar* car = self ? self->CurrentVipCar() : nullptr;
            if (car == nullptr)
            {
                return false;
            }
            car->DummyThisCar();
            return true;
        }),
        true);
    ApiSystem::AddCommand(
        CMD_ParkingLot_FreeVipCar,
        CommandHandler([self](ArgList) -> Dynamic {
            VipCar* car = self ? self->CurrentVipCar() : nullptr;
            if (car == nullptr)
            {
                return false;
            }
            car->ForceFreeVipCar();
            return true;
        }),
        true);
}

// --- Start ---

void ParkingLot::StartComponent(PrefabModule* mapPrefabModule)
{
    m_mapModule = mapPrefabModule;
    // A path map that is already held is kept and not loaded again.
    if (!m_splineMapModule)
    {
        InfoStudioAsset* studio = GlobalVA::isInited() ? GlobalVA::infoStudioAsset() : nullptr;
        StudioConfigAsset* config = studio ? studio->currentStudioConfig.Get() : nullptr;
        // With no initialised globals, studio or configuration the id stays empty, and the check
        // below ends the start.
        m_splineMapId = config ? config->parkingLot_splineMapId : std::string();
        // The configuration may come from remote values: an id that could leave the templates folder is refused.
        if (m_splineMapId.empty() || !engine::AssetStore::IsSafeId(m_splineMapId))
        {
            engine::Log::Error("ParkingLot: refused path map id '" + m_splineMapId + "'; no car comes");
            return;
        }
        m_splineMapModule = PrefabModule::Load(m_splineMapId, &GetNode());
        if (!m_splineMapModule)
        {
            engine::Log::Error("ParkingLot: the path map '" + m_splineMapId + "' did not load; no car comes");
            return;
        }
    }
    // A control that the map already carries is used, otherwise one is added. It is initialised
    // before the routines and the place update, which work through it.
    m_slotControl = &m_splineMapModule->GetNode().GetOrAddComponent<SlotControl>();
    m_slotControl->Init(this);

    if (VEvent* leave = eventLeaveParking.Get())
    {
        // Bound as object and method, so that OnDestroy() can build an equal Action to remove it.
        leave->AddListener(Action(this, &ParkingLot::LeaveCar));
    }
    RestartVipSpawnRoutine();
    StopIfRunning(*this, _routineSpawnCar);
    // The routine first waits a frame, so the signs and the counter below are in place before the
    // first car is sent.
    _routineSpawnCar = StartRoutine(ProcessSpawnCar());

    // What hangs on this node is optional: without it signs, counter and tap areas are skipped,
    // and cars still come.
    m_placePark = mapPrefabModule ? mapPrefabModule->GetElementT<PrefabModule>("parkingLotSpawn") : nullptr;
    // Must come before UpdateParkSlot(), which opens or locks the signs in the list filled here.
    LoadSigns();
    UpdateParkSlot();
    if (VEvent* level = eventUpdateParkingLot.Get())
    {
        level->AddListener(Action(this, &ParkingLot::UpdateParkSlot));
    }
    m_counterTxt = m_placePark ? m_placePark->GetElementT<engine::ui::WorldText>("counter") : nullptr;
    TakeTapColliders();

    m_busLines = m_splineMapModule->GetElementT<PrefabModule>("busLines");
    // Either line may be null; both are handed to a bus only on its first use.
    m_inLine = m_busLines ? m_busLines->GetElementT<engine::Spline>("InPath") : nullptr;
    m_outLine = m_busLines ? m_busLines->GetElementT<engine::Spline>("OutPath") : nullptr;
    if (VEvent* bus = evtSpawnBusCar.Get())
    {
        bus->AddListener(Action(this, &ParkingLot::SpawnBusCar));
    }
}

void ParkingLot::LoadSigns()
{
    // Both lists are emptied first, so loading again does not add the same signs twice.
    m_arrParkingSign.clear();
    arrParkSignControl.clear();
    PrefabModule* place = m_placePark.Get();
    if (place == nullptr)
    {
        engine::Log::Warning("ParkingLot: the map has no \"parkingLotSpawn\"; no sign or counter is shown");
        return;
    }
    if (auto signs = place->GetElementsT<PrefabModule>("arrParkSign"))
    {
        for (PrefabModule* module : *signs)
        {
            // A missing module leaves no gap in the lists. If the second of three is missing, the
            // third sign gets index 1, and that index decides whether it opens.
            if (module == nullptr)
            {
                continue;
            }
            ParkingSign& sign = module->GetNode().GetOrAddComponent<ParkingSign>();
            sign.MatchingRef(module, this);
            m_arrParkingSign.emplace_back(module);
            arrParkSignControl.emplace_back(&sign);
        }
    }
}

void ParkingLot::TakeTapColliders()
{
    PrefabModule* place = m_placePark.Get();
    if (place == nullptr)
    {
        return;
    }
    for (const char* id : {"colliderTriggerUI", "colliderTriggerUITutorial"})
    {
        // Either collider may be missing; each one found opens the same UI.
        if (auto* collider = place->GetElementT<engine::BoxCollider>(id))
        {
            auto& tap = collider->GetNode().GetOrAddComponent<ParkingLotModule>();
            engine::Ref<ParkingLot> self = this;
            tap.RegisteredTouchModelCallback([self] {
                if (ParkingLot* lot = self.Get())
                {
                    lot->HandleShowUI();
                }
            });
        }
    }
}

// --- Places and signs ---

int ParkingLot::CurrentSpaces()
{
    // Looked up from the current level on each call and not cached, so a newly bought level counts
    // at once.
    return DesignParse::GetParkingLotSpaces(ApiSystem::Execute<int>(UserInfo::CMD_ParkingLotGetLevel));
}

void ParkingLot::UpdateParkSlot()
{
    if (SlotControl* control = m_slotControl.Get())
    {
        // The control takes the new count first, because the signs are set from its number of
        // unlocked places.
        control->UpdateSlotUsing(CurrentSpaces());
        UpdateSlotParkSign();
    }
}

void ParkingLot::UpdateSlotParkSign()
{
    // Signs open from the front of the list: with 3 places unlocked, signs 0, 1 and 2 open and the
    // rest lock. Without a control the number is 0 and all signs lock.
    const int unlocked = m_slotControl ? m_slotControl->nSlotUnlocked() : 0;
    for (size_t i = 0; i < arrParkSignControl.size(); ++i)
    {
        if (ParkingSign* sign = arrParkSignControl[i].Get())
        {
            if (static_cast<int>(i) < unlocked)
            {
                sign->SetSignOpen();
            }
            else
            {
                sign->SetSignLock();
            }
        }
    }
}

// Share of places in use, in percent from 0 to 100. With 5 free of 20 it is 100 * (1 - 0.25) = 75.
float ParkingLot::OccupancyRate(int free, int spaces)
{
    // Tested first, so that 0 free of 0 spaces gives 100 and never reaches the division 0 / 0,
    // which has no usable result.
    if (free == 0)
    {
        return 100.0f;
    }
    // In float on purpose: a table without spaces gives an infinite share, clamped below.
    const float rate = 100.0f * (1.0f - static_cast<float>(free) / static_cast<float>(spaces));
    // More free places than spaces give a negative share: 25 free of 20 would be -25 and becomes
    // 0.
    if (!(rate > 0.0f))
    {
        return 0.0f;
    }
    // A free count below zero would go past the top: -2 free of 20 gives 110 and is capped at 100.
    return std::min(rate, 100.0f);
}

void ParkingLot::UpdateControl()
{
    SlotControl* control = m_slotControl.Get();
    if (control == nullptr)
    {
        return;
    }
    // Read once and used for the counter, the parking UI and the management UI, so that all three
    // show the same moment. Each of them may be missing without stopping the others.
    const int free = control->GetSlotDrawUIAvailable();
    if (engine::ui::WorldText* counter = m_counterTxt.Get())
    {
        counter->text = std::to_string(free);
    }
    _occupancyRate = OccupancyRate(free, CurrentSpaces());
    if (ParkingLotUIInfoAsset* info = Info())
    {
        info->Value()->occupancyRate = _occupancyRate;
    }
    if (ManagementUIInfoAsset* income = GlobalVA::isInited() ? GlobalVA::managementUIInfoAsset() : nullptr)
    {
        income->Value()->perParkingUsage = _occupancyRate;
        // This field receives the number of free places, not the total.
        income->Value()->customerCapacity = static_cast<float>(free);
    }
}

// --- Cars ---

ParkingLotUIInfoAsset* ParkingLot::Info() const
{
    // An asset set on the component goes before the global one, and null means that neither
    // exists. PauseSpawnCar() follows the same rule.
    if (parkingLotUiInfoAsset)
    {
        return parkingLotUiInfoAsset.Get();
    }
    return GlobalVA::isInited() ? GlobalVA::parkingLotUIInfoAsset() : nullptr;
}

BoolAsset* ParkingLot::PauseSpawnCar() const
{
    if (togglePauseSpawnCar)
    {
        return togglePauseSpawnCar.Get();
    }
    return GlobalVA::isInited() ? GlobalVA::togglePauseSpawnCar() : nullptr;
}

bool ParkingLot::IsSpawnPaused() const
{
    const BoolAsset* pause = PauseSpawnCar();
    // A set debugSpawnCar holds the cars back, just as the pause asset does. Only the spawn
    // routine asks this; a direct call to SpawnNormalCar() is not held.
    return debugSpawnCar || (pause != nullptr && pause->Value());
}

NormalCar* ParkingLot::SpawnNormalCar()
{
    SlotControl* control = m_slotControl.Get();
    engine::Node* carPos = control ? control->carPos.Get() : nullptr;
    NormalCar* car = EasyPool::Get<NormalCar>(kCarPool, carPos ? carPos->GetParent() : &GetNode());
    if (car == nullptr)
    {
        // The spawn routine comes back here for each car that is due, so the flag keeps the
        // warning to one.
        if (!_warnedCarPool)
        {
            _warnedCarPool = true;
            engine::Log::Warning("ParkingLot: no pool \"Car\" with a NormalCar; no car is sent");
        }
        return nullptr;
    }
    engine::Node& node = car->GetNode();
    if (carPos != nullptr)
    {
        // The pose is set before the node is activated, so a reused car does not show up where its
        // last trip ended.
        node.SetPosition(carPos->GetPosition());
        node.SetRotation(carPos->GetRotation());
    }
    node.SetActive(true);
    // A car that returns from the pool with `init` set keeps its body, callbacks and name, so a
    // skin is drawn only on its first use.
    if (!car->init)
    {
        const int index = RandomIndex(lstSkinCar.size());
        PrefabModule* body = index < 0 ? nullptr : LoadBody(lstSkinCar[static_cast<size_t>(index)], node);
        // The callbacks hold a reference to the control, so a car that leaves after the control is
        // gone gives nothing back instead of using a dead pointer.
        engine::Ref<SlotControl> slots = control;
        car->Init(
            control,
            body,
            nullptr,
            nullptr,
            [slots](Slot* slot) {
                if (SlotControl* lot = slots.Get())
                {
                    lot->ReturnSlot(slot);
                }
            },
            [slots] {
                if (SlotControl* lot = slots.Get())
                {
                    lot->ReturnBasementSlot();
                }
            },
            this);
        char name[16];
        // Named after the skin and not the car, so cars with the same skin share a name. Index 3
        // gives "Car_03", and a car without a skin gets "Car_00".
        std::snprintf(name, sizeof name, "Car_%02d", std::max(index, 0));
        node.SetName(name);
    }
    // Done on each use, because a reused car may have had its body hidden in the basement.
    car->ShowSkinCar();
    ++stats.carsSent;
    return car;
}

engine::Routine ParkingLot::ProcessSpawnCar()
{
    co_await engine::NextFrame{};
    auto carsPerMinute = [] {
        return DesignParse::GetParkingLotCarsEntryPerMin(
            ApiSystem::Execute<int>(UserInfo::CMD_ParkingLotGetLevelAdvertising));
    };
    for (;;)
    {
        // Looked at only between cars: a pause set during the wait below does not stop that wait,
        // but it holds the car that would follow.
        while (IsSpawnPaused())
        {
            co_await engine::NextFrame{};
        }
        // No rate (0, or past the table) sends nothing; the level is read again each second, so a level
        // bought later starts the cars.
        if (!(carsPerMinute() > 0.0f))
        {
            co_await engine::WaitSeconds{1.0f};
            continue;
        }
        SpawnNormalCar();
        // Read again after the spawn, and tested again because it is divided by next. A rate that
        // has dropped to zero goes back to the one-second check above.
        const float rate = carsPerMinute();
        if (!(rate > 0.0f))
        {
            continue;
        }
        // Cars per minute become seconds between cars: a rate of 4 waits 15 s. The length is fixed
        // once the wait begins, so a new level counts from the next car on.
        co_await engine::WaitSeconds{60.0f / rate};
    }
}

void ParkingLot::LeaveCar()
{
    // The event carries no car, so whoever raises it must first publish the leaving car in this
    // reference. A node without a NormalCar is refused like an empty reference.
    engine::Node* node = refTransformCar ? refTransformCar->currentRef() : nullptr;
    NormalCar* car = node ? node->GetComponent<NormalCar>() : nullptr;
    if (car == nullptr)
    {
        engine::Log::Warning("Car can't null");
        return;
    }
    car->UpdateStatus(CarStatus::MoveOut);
}

void ParkingLot::HandleShowUI()
{
    engine::ui::UiNavigation::Get().SendGameEvent(GEMessageName::GE_ParkingUpgrade, this);
}

// --- VIP car ---

VipCar* ParkingLot::CurrentVipCar() const
{
    VipCar* car = _lastVipCar.Get();
    // The reference stays set after a car has left, so presence is judged by the active node and
    // the status, not by the reference alone.
    if (car == nullptr || !car->GetNode().IsActiveInHierarchy() || car->carStatus == CarStatus::Hide)
    {
        return nullptr;
    }
    return car;
}

void ParkingLot::StopVipSpawnRoutine()
{
    StopIfRunning(*this, _routineSpawnVipCar);
}

void ParkingLot::RestartVipSpawnRoutine()
{
    // The old countdown ends even when the lot is inactive; a new one starts only on an active
    // lot.
    StopVipSpawnRoutine();
    if (GetNode().IsActiveInHierarchy())
    {
        _routineSpawnVipCar = StartRoutine(ProcessSpawnVipCar());
    }
}

engine::Routine ParkingLot::ProcessSpawnVipCar()
{
    co_await engine::NextFrame{};
    const ParkingLotUIInfoAsset* info = Info();
    // The delay is read once, as the wait begins. Without UI info it is 0, and the car waits only
    // for the tutorial to be finished.
    co_await engine::WaitSeconds{info ? info->Value()->vipCarSpawnTime : 0.0f};
    while (!TutorialFinished())
    {
        co_await engine::NextFrame{};
    }
    CoreSpawnVipCar();
}

VipCar* ParkingLot::CoreSpawnVipCar()
{
    SlotControl* control = m_slotControl.Get();
    engine::Node* carPos = control ? control->carPos.Get() : nullptr;
    VipCar* car = EasyPool::Get<VipCar>(kVipCarPool, carPos ? carPos->GetParent() : &GetNode());
    if (car == nullptr)
    {
        if (!_warnedVipPool)
        {
            _warnedVipPool = true;
            engine::Log::Warning("ParkingLot: no pool \"VipCar\" with a VipCar; no VIP car is sent");
        }
        return nullptr;
    }
    engine::Node& node = car->GetNode();
    if (carPos != nullptr)
    {
        node.SetPosition(carPos->GetPosition());
    }
    node.SetActive(true);
    car->RegistryEventCarLeave(eventVipCarLetMoveOut.Get());
    // A reused car still holds the status of its last visit. Left at Hide, it would count as
    // absent in CurrentVipCar().
    car->UpdateStatus(CarStatus::None);
    if (!car->init)
    {
        // Read on the car's first use only; a reused car keeps the time it was given then.
        car->timeCarLeave =
            GlobalVA::isInited() ? GlobalVA::dsMiscAsset()->GetValueFloat(DsMiscKey::VipCarTimeDisappear, 0.0f) : 0.0f;
        const int index = RandomIndex(lstSkinCarVip.size());
        PrefabModule* body = index < 0 ? nullptr : LoadBody(lstSkinCarVip[static_cast<size_t>(index)], node);
        engine::Ref<ParkingLot> self = this;
        car->Init(
            control,
            body,
            nullptr,
            [self](Car&) {
                if (ParkingLot* lot = self.Get())
                {
                    // Keeps VIP cars coming, because ProcessSpawnVipCar() sends one car and then
                    // ends.
                    lot->RestartVipSpawnRoutine();
                }
            },
            nullptr,
            nullptr,
            this);
    }
    car->HideSkinCar();
    _lastVipCar = car;
    ++stats.vipSpawned;
    return car;
}

// --- Bus ---

void ParkingLot::SpawnBusCar()
{
    // A new request replaces one that is still waiting, so two events raised during the wait bring
    // one bus.
    StopIfRunning(*this, _routineSpawnBusCar);
    _routineSpawnBusCar = StartRoutine(ProcessSpawnBusCar());
}

engine::Routine ParkingLot::ProcessSpawnBusCar()
{
    _busPending = true;
    // The waits run one after the other, and a condition that has been passed is not tested again.
    while (Vexa_Controller::instance() == nullptr || !Vexa_Controller::instance()->isReady())
    {
        co_await engine::NextFrame{};
    }
    while (!TutorialFinished())
    {
        co_await engine::NextFrame{};
    }
    // Parked buses share the spawner's one drop and its out-of-time event: the next bus drives in only
    // once the last has let all its passengers out, so each brings its own count.
    while (BusCarUnloading(_lastBus.Get()))
    {
        co_await engine::NextFrame{};
    }
    // No wait follows, so the flag and the handle are cleared here. The early exit below then
    // leaves no request marked as pending, and a later SpawnBusCar() does not stop a finished
    // routine.
    _busPending = false;
    _routineSpawnBusCar = {};
    BusCar* bus = EasyPool::Get<BusCar>(kBusPool, &GetNode());
    if (bus == nullptr)
    {
        if (!_warnedBus)
        {
            _warnedBus = true;
            engine::Log::Warning("ParkingLot: no bus from pool \"Bus\"; the extra bus is not sent");
        }
        co_return;
    }
    bus->GetNode().SetActive(true);
    bus->UpdateStatus(BusCarStatus::None);
    if (!bus->m_isInit)
    {
        // The studio is asked on the bus's first use only, so a pooled bus keeps its skin when the
        // player changes studio later.
        const bool secondStudio = ApiSystem::Execute<bool>(UserInfo::CMD_CheckPlayingStudio2);
        PrefabModule* body = LoadBody(secondStudio ? busSkinTokyo : busSkin, bus->GetNode());
        engine::Ref<ParkingLot> self = this;
        // Counts the buses that drove all the way out, for the state dump.
        bus->Init(
            body,
            [self](BusCar&) {
                if (ParkingLot* lot = self.Get())
                {
                    ++lot->stats.busLeft;
                }
            },
            m_inLine.Get(),
            m_outLine.Get(),
            evtSpawnCusFromBus.Get());
    }
    bus->StartBehavior();
    bus->ShowSkinCar();
    bus->SetupEvent(evtOutOfTimeBusParked.Get());
    // Placed far off before the status changes to MoveIn, so that the drive in has the last word
    // on the position.
    bus->GetNode().SetPosition({1000.0f, 1000.0f, 1000.0f});
    bus->UpdateStatus(BusCarStatus::MoveIn);
    // The next request waits on this bus through BusCarUnloading().
    _lastBus = bus;
    ++stats.busSent;
}

// --- Tutorial ---

void ParkingLot::SpawnCarTutorial()
{
    // Called directly and not through the spawn routine, so neither a pause nor a zero rate holds
    // the tutorial car back.
    NormalCar* car = SpawnNormalCar();
    if (car == nullptr)
    {
        return;
    }
    _tutorialCar = car;
    if (GlobalVA::isInited())
    {
        GlobalVA::refTutorialCameraFollow()->currentRef(&car->GetNode());
    }
    if (VEvent* parked = car->eventParked.Get())
    {
        parked->AddListener(Action(this, &ParkingLot::PauseBehaviorManagerUpdate));
    }
}

void ParkingLot::PauseBehaviorManagerUpdate()
{
    if (TutorialFinished())
    {
        return;
    }
    // Every car raises the shared parked event: only the tutorial car's parking is the tutorial's step.
    NormalCar* tutorialCar = _tutorialCar.Get();
    engine::Node* parked = refTransformCar ? refTransformCar->currentRef() : nullptr;
    // Without a leave reference there is nothing to compare, and any parking counts as long as the
    // tutorial car exists.
    if (tutorialCar == nullptr || (refTransformCar && parked != &tutorialCar->GetNode()))
    {
        return;
    }
    StopIfRunning(*this, _routinePauseBehaviorManagerUpdate);
    _routinePauseBehaviorManagerUpdate = StartRoutine(ProcessPauseBehaviorManagerUpdate());
}

engine::Routine ParkingLot::ProcessPauseBehaviorManagerUpdate()
{
    // The pause is set before the tutorial moves on, so the next step already finds it in force.
    GlobalVA::togglePauseBehaviorManagerUpdate()->SetValue(true);
    ApiSystem::Execute<bool>(GlobalApi::CMD_NextTutorialStep);
    if (NormalCar* car = _tutorialCar.Get())
    {
        if (VEvent* parked = car->eventParked.Get())
        {
            // The step is done, so later parkings no longer need to be heard.
            parked->RemoveListener(Action(this, &ParkingLot::PauseBehaviorManagerUpdate));
        }
    }
    // This is the only co_await in the body, and a function needs one such keyword to be a
    // coroutine.
    co_await engine::NextFrame{};
}

void ParkingLot::ShowTutorialArrow()
{
    auto* point = m_placePark ? m_placePark->GetElementT<engine::Node>("tutorialClickTrans") : nullptr;
    if (point != nullptr)
    {
        GlobalVA::refTutorialArrowTrans()->currentRef(point);
    }
}

void ParkingLot::CameraFollowParkingLot()
{
    auto* point = m_placePark ? m_placePark->GetElementT<engine::Node>("tutorialClickTrans") : nullptr;
    // Returning here also leaves the tutorial step where it is, since the command that advances it
    // comes after the camera target.
    if (point == nullptr)
    {
        return;
    }
    GlobalVA::refTutorialCameraFollow()->currentRef(point);
    ApiSystem::Execute<bool>(GlobalApi::CMD_NextTutorialStep);
}

void ParkingLot::ListenTutorial(bool listen)
{
    if (!GlobalVA::isInited())
    {
        return;
    }
    // One table serves both adding and removing, so the two cannot drift apart.
    const std::array<std::pair<VEvent*, Action>, 3> listeners{{
        {GlobalVA::actionSpawnCarTutorial(), Action(this, &ParkingLot::SpawnCarTutorial)},
        {GlobalVA::actionShowTutorialArrowParkingLot(), Action(this, &ParkingLot::ShowTutorialArrow)},
        {GlobalVA::actionCameraFollowParkingLot(), Action(this, &ParkingLot::CameraFollowParkingLot)},
    }};
    VEvent::Listen(listeners, listen);
}

// --- Lifecycle ---

void ParkingLot::OnEnable()
{
    ListenTutorial(true);
}

void ParkingLot::OnDisable()
{
    ListenTutorial(false);
    if (VEvent* bus = evtSpawnBusCar.Get())
    {
        bus->RemoveListener(Action(this, &ParkingLot::SpawnBusCar));
    }
}

void ParkingLot::OnDestroy()
{
    // These events can live on after the lot, and a listener left behind would call a method on a
    // destroyed object.
    if (VEvent* level = eventUpdateParkingLot.Get())
    {
        level->RemoveListener(Action(this, &ParkingLot::UpdateParkSlot));
    }
    if (VEvent* leave = eventLeaveParking.Get())
    {
        leave->RemoveListener(Action(this, &ParkingLot::LeaveCar));
    }
    // The tutorial car may not have parked yet, in which case its listener is still in place.
    if (NormalCar* car = _tutorialCar.Get())
    {
        if (VEvent* parked = car->eventParked.Get())
        {
            parked->RemoveListener(Action(this, &ParkingLot::PauseBehaviorManagerUpdate));
        }
    }
}

// --- State dump ---

nlohmann::json ParkingLot::DumpParking() const
{
    const SlotControl* control = m_slotControl.Get();
    int parkedNow = 0;
    // Taken places that a car on the lot still names; a car driving off may name the place it gave back.
    std::set<const Slot*> held;
    if (m_splineMapModule)
    {
        for (const NormalCar* car : m_splineMapModule->GetNode().GetComponentsInChildren<NormalCar>(false))
        {
            parkedNow += car->carStatus == CarStatus::Parked ? 1 : 0;
            // When a place has passed to a new car, the old one may still name it; the set then
            // counts it once.
            if (const Slot* slot = car->m_slot.Get(); slot && slot->isUsing)
            {
                held.insert(slot);
            }
        }
    }
    const int heldByCars = static_cast<int>(held.size());
    // Without a control the turnover and the place counts are zero, so the dump keeps its shape
    // before the start or after a failed one.
    const SlotControl::Turnover turnover = control ? control->GetTurnover() : SlotControl::Turnover{};
    int lit = 0;
    for (const auto& sign : arrParkSignControl)
    {
        lit += sign && sign->IsOpen() ? 1 : 0;
    }
    return {
        {"pathMap", m_splineMapId},
        {"places", control ? control->lstSlot.size() : 0},
        {"spaces", CurrentSpaces()},
        {"usable", control ? control->nSlotUnlocked() : 0},
        {"basement", control ? control->nSlotBonus() : 0},
        {"basementTaken", control ? control->nSlotBonusTaken() : 0},
        {"occupied", control ? control->nSlotOccupied() : 0},
        {"drawn", control ? control->nSlotsUIDraw() : 0},
        {"free", control ? control->GetSlotDrawUIAvailable() : 0},
        {"counterText", m_counterTxt ? m_counterTxt->text : std::string()},
        {"signsLit", lit},
        {"signs", arrParkSignControl.size()},
        {"carsSent", stats.carsSent},
        {"parked", stats.parked},
        {"parkedNow", parkedNow},
        {"droveAround", stats.droveAround},
        {"occupancyRate", _occupancyRate},
        {"turnover",
         {{"placesTaken", turnover.placesTaken},
          {"placesGivenBack", turnover.placesGivenBack},
          {"placesHeldByCars", heldByCars},
          {"basementTaken", turnover.basementTaken},
          {"basementGivenBack", turnover.basementGivenBack}}},
    };
}

nlohmann::json ParkingLot::DumpVip() const
{
    int copies = 0;
    if (m_splineMapModule)
    {
        copies = static_cast<int>(m_splineMapModule->GetNode().GetComponentsInChildren<VipCar>(true).size());
    }
    // With no VIP car present the status is reported as Hide, so readers should use "present" to
    // tell whether there is one.
    const VipCar* current = CurrentVipCar();
    return {
        {"spawned", stats.vipSpawned},
        {"bossCars", stats.bossCars},
        {"parked", stats.vipParked},
        {"left", stats.vipLeft},
        {"present", current != nullptr},
        {"status", current ? static_cast<int>(current->carStatus) : static_cast<int>(CarStatus::Hide)},
        {"pooledCopies", copies},
    };
}

void ParkingLot::Describe(engine::TypeBuilder<ParkingLot>& type)
{
    // Lists the authored settings only; what StartComponent() and the routines fill in at run time
    // is left out.
    type.Field("busSkin", &ParkingLot::busSkin)
        .Field("busSkinTokyo", &ParkingLot::busSkinTokyo)
        .Field("evtSpawnBusCar", &ParkingLot::evtSpawnBusCar)
        .Field("evtSpawnCusFromBus", &ParkingLot::evtSpawnCusFromBus)
        .Field("evtOutOfTimeBusParked", &ParkingLot::evtOutOfTimeBusParked)
        .Field("refTransformCar", &ParkingLot::refTransformCar)
        .Field("eventLeaveParking", &ParkingLot::eventLeaveParking)
        .Field("lstSkinCar", &ParkingLot::lstSkinCar)
        .Field("lstSkinCarVip", &ParkingLot::lstSkinCarVip)
        .Field("eventUpdateParkingLot", &ParkingLot::eventUpdateParkingLot)
        .Field("eventVipCarLetMoveOut", &ParkingLot::eventVipCarLetMoveOut)
        .Field("parkingLotUiInfoAsset", &ParkingLot::parkingLotUiInfoAsset)
        .Field("togglePauseSpawnCar", &ParkingLot::togglePauseSpawnCar)
        .Field("debugSpawnCar", &ParkingLot::debugSpawnCar);
}

} // namespace game
