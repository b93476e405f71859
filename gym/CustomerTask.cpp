/*
 * Gives the visit tasks their shared steps: reading the visit variables, reaching the stations
 * through the scene root, moving the customer, showing moods and taking payment. FindCustomer has
 * to run first, because it caches the customer; without one the helpers fall back to neutral
 * results such as -1, a zero vector or no action. The line helpers at the end take an Active value
 * worked out from the train, desk and locker variables and pass the question to the matching
 * station. Station pointers are fetched from the root on every call and may be null, so each use
 * tests them.
 */
#include "CustomerTask.h"

#include "CheckInManager.h"
#include "CusController.h"
#include "CusManager.h"
#include "DeptManager.h"
#include "Emoji.h"
#include "EmojiControl.h"
#include "LockerRoom.h"
#include "MapManager.h"
#include "NavMeshAgentMoveWithNoise.h"
#include "Vexa_Controller.h"
#include "VisitRecord.h"
#include "engine/bt/BehaviorManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "framework/ApiSystem.h"
#include "framework/BoolAsset.h"
#include "gamedata/DeptDetails.h"
#include "gamedata/DeptUIInfo.h"
#include "gamedata/DesignRows.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/InfoStudioAsset.h"
#include "gamedata/UserInfo.h"
#include "presentation/GameUtilities.h"

#include <string>

namespace game
{

engine::SharedInt& VisitVariables::Train(int dept)
{
    switch (dept)
    {
    case 1:
        return trainR01;
    case 2:
        return trainR02;
    case 3:
        return trainR03;
    case 4:
        return trainR04;
    case 5:
        return trainR05;
    default:
        return trainR06;
    }
}

CustomerVisit::Trains VisitVariables::Trains() const
{
    // The order matters: CustomerVisit reads department N at index N - 1. These are copied values,
    // so a later change to a variable does not show in an array already returned.
    return {trainR01.Get(), trainR02.Get(), trainR03.Get(), trainR04.Get(), trainR05.Get(), trainR06.Get()};
}

CustomerVisit::Active VisitVariables::Active(bool withPair) const
{
    return CustomerVisit::ActiveStation(Trains(), goToCheckIn.Get(), goToLockerRoom.Get(), withPair);
}

void CustomerTaskBase::FindCustomer(engine::Node& node)
{
    if (!_looked)
    {
        // Set before the lookup, so a node without a controller is searched once and not again
        // each time the task starts.
        _looked = true;
        _cus = engine::Ref<CusController>(node.GetComponent<CusController>());
    }
}

int CustomerTaskBase::CustomerId() const
{
    return _cus ? _cus->customerId : -1;
}

engine::Vector3 CustomerTaskBase::Position() const
{
    return _cus ? _cus->GetNode().GetPosition() : engine::Vector3(0.0f);
}

float CustomerTaskBase::DeltaTime() const
{
    return _cus ? _cus->GetEngine().GetTime().DeltaTime() : 0.0f;
}

namespace
{

// The member pointer selects which reference of the root to read, so the accessors below share one
// null test on the root.
template <class T>
T* FromRoot(engine::Ref<T> Vexa_Controller::*member)
{
    Vexa_Controller* root = Vexa_Controller::instance();
    return root ? (root->*member).Get() : nullptr;
}

/// A member the root may hold as a plain component.
template <class T, class M>
T* FromRootAs(M Vexa_Controller::*member)
{
    Vexa_Controller* root = Vexa_Controller::instance();
    // The cast gives null both for an empty reference and for a component of another type, so
    // callers need only one test.
    return root ? dynamic_cast<T*>((root->*member).Get()) : nullptr;
}

} // namespace

DeptManager* CustomerTaskBase::Depts()
{
    return FromRoot(&Vexa_Controller::deptManager);
}

CheckInManager* CustomerTaskBase::Desks()
{
    return FromRoot(&Vexa_Controller::checkInManager);
}

LockerRoom* CustomerTaskBase::Lockers()
{
    return FromRoot(&Vexa_Controller::lockerRoom);
}

MapManager* CustomerTaskBase::Map()
{
    return FromRoot(&Vexa_Controller::mapManager);
}

DirectionMap* CustomerTaskBase::Directions()
{
    return FromRoot(&Vexa_Controller::directionMap);
}

CusManager* CustomerTaskBase::Customers()
{
    return FromRootAs<CusManager>(&Vexa_Controller::cusManager);
}

VisitRecord* CustomerTaskBase::Record()
{
    return FromRoot(&Vexa_Controller::visitRecord);
}

VFXPayingCustomerControl* CustomerTaskBase::PayingFx()
{
    return FromRoot(&Vexa_Controller::payingCusControlFx);
}

VFXChangeClothingCustomerControl* CustomerTaskBase::ClothingFx()
{
    return FromRoot(&Vexa_Controller::changeClothingCusFx);
}

void CustomerTaskBase::Walk(engine::Vector3 target, bool withoutNoise) const
{
    if (_cus)
    {
        _cus->MoveTo(target, withoutNoise);
    }
}

bool CustomerTaskBase::Arrived() const
{
    NavMeshAgentMoveWithNoise* mover = _cus ? _cus->navMeshAgentMoveWithNoise.Get() : nullptr;
    return mover == nullptr || mover->CheckAgentStopMove();
}

void CustomerTaskBase::Idle() const
{
    if (_cus)
    {
        _cus->SetCusIdleAnim();
    }
}

void CustomerTaskBase::ChangeTicket(int ticket, engine::Vector3 position)
{
    if (_cus)
    {
        _cus->SetDebugTicket(ticket);
    }
    // The variable changes even when there is no customer; only the debug text and the walk depend
    // on one.
    ticketOrdinalNumber = ticket;
    Walk(position, true);
}

void CustomerTaskBase::PlayMood(Mood mood, float seconds, bool tied) const
{
    if (VisitRecord* record = Record())
    {
        // Counted before the bubble is attempted, so the record includes moods that could not be
        // shown. Tired adds to neither counter.
        record->happy += mood == Mood::Happy ? 1 : 0;
        record->angry += mood == Mood::Angry ? 1 : 0;
    }
    EmojiControl* bubbles = FromRootAs<EmojiControl>(&Vexa_Controller::emojiControl);
    if (bubbles == nullptr || !_cus)
    {
        return;
    }
    const EmojiType type = mood == Mood::Happy   ? EmojiType::EMOJI_HAPPY
                           : mood == Mood::Angry ? EmojiType::EMOJI_ANGRY
                                                 : EmojiType::EMOJI_TIRED;
    Emoji* bubble = bubbles->PlayEmoji(type, &_cus->GetNode(), seconds);
    if (tied && bubble != nullptr)
    {
        // Ties the bubble's end to the customer's release, so it does not stay on a customer that
        // has left before the seconds run out.
        _cus->RegisterActionToEventCusFreedom(Action(bubble, &Emoji::ReleaseEmoji));
    }
}

void CustomerTaskBase::FaceStation(bool withLocker) const
{
    DirectionMap* directions = Directions();
    if (directions == nullptr || !_cus)
    {
        return;
    }
    engine::Node* mark = nullptr;
    // A department wins over the desk, and the desk over the locker: with trainR02 and goToCheckIn
    // both 1 the customer copies the bottom mark. When no case applies or the mark is missing, the
    // present rotation stays.
    if (Active().station == CustomerVisit::Station::Dept)
    {
        mark = directions->bottom.Get();
    }
    else if (goToCheckIn.Get() == 1)
    {
        mark = directions->top.Get();
    }
    else if (withLocker && goToLockerRoom.Get() == 1)
    {
        mark = directions->left.Get();
    }
    if (mark != nullptr)
    {
        _cus->GetNode().SetRotation(mark->GetRotation());
    }
}

void CustomerTaskBase::ShowClothingBurst() const
{
    if (VFXChangeClothingCustomerControl* fx = ClothingFx())
    {
        fx->ShowEffectChangeClothing(Position());
    }
}

bool CustomerTaskBase::Ask(const char* command)
{
    return ApiSystem::Execute<bool>(command);
}

bool CustomerTaskBase::TutorialFinished()
{
    return Ask(UserInfo::CMD_CheckFinishTutorial);
}

bool CustomerTaskBase::TutorialAt(const char* id, const char* type)
{
    // The order saves work: once the tutorial is finished, neither string query runs. Otherwise
    // both id and type must match exactly.
    return !TutorialFinished() && ApiSystem::Execute<std::string>(UserInfo::CMD_GetCurrentTutorialId) == id &&
           ApiSystem::Execute<std::string>(UserInfo::CMD_GetCurrentTutorialType) == type;
}

std::optional<double> CustomerTaskBase::Pay(double amount, double shown) const
{
    // The balance has to be read before the change, since the gain is measured as a difference and
    // not taken from the amount.
    const double before = ApiSystem::Execute<double>(UserInfo::CMD_GetUserMoney);
    if (!ApiSystem::Execute<bool>(UserInfo::CMD_ChangeUserMoney, amount))
    {
        return std::nullopt;
    }
    // With 100 in the purse before and 130 after, this is 30, whatever amount was requested. The
    // shown value goes only into the floating text.
    const double credited = ApiSystem::Execute<double>(UserInfo::CMD_GetUserMoney) - before;
    if (VFXPayingCustomerControl* fx = PayingFx())
    {
        fx->ShowEffectPayingCustomer(Position(), SDK::GameUtilities::CurrenciesBaseOnNumber::Convert(shown));
    }
    return credited;
}

int CustomerTaskBase::EarningMultiplier()
{
    InfoStudioAsset* studio = GlobalVA::isInited() ? GlobalVA::infoStudioAsset() : nullptr;
    const StudioInformation* information = studio ? studio->m_currentStudioInformation() : nullptr;
    // The fallback of 1 leaves a product unchanged, so a missing studio does not turn the shown
    // pay into zero.
    return information ? information->earningMultiplier : 1;
}

std::string CustomerTaskBase::RoomPoseId(int dept)
{
    InfoStudioAsset* studio = GlobalVA::isInited() ? GlobalVA::infoStudioAsset() : nullptr;
    const DeptDetails* details = studio ? studio->GetDeptDetail(CustomerVisit::DeptId(dept)) : nullptr;
    return details && details->deptUIInfo ? details->deptUIInfo->poseId : std::string();
}

namespace
{

// Takes the getter and not the asset, so that nothing is fetched from GlobalVA before it is
// initialised. A missing asset reads as off.
bool FlagOn(BoolAsset* (*asset)())
{
    BoolAsset* flag = GlobalVA::isInited() ? asset() : nullptr;
    return flag != nullptr && flag->Value();
}

} // namespace

bool CustomerTaskBase::ExpressLane()
{
    return FlagOn(&GlobalVA::isActiveExpressLaneAsset);
}

bool CustomerTaskBase::ExpressLine()
{
    return FlagOn(&GlobalVA::isActiveExpressLineAsset);
}

float CustomerTaskBase::RoomSeconds(int dept) const
{
    // Department 3 reads "r03TimeProcess". The zero is part of the literal, so the name fits
    // single-digit departments only.
    return _cus ? _cus->GetEngine().GetService<engine::BehaviorManager>().GetGlobalFloat(
                      "r0" + std::to_string(dept) + "TimeProcess")
                : 0.0f;
}

engine::Node* CustomerTaskBase::SafePoint(int dept)
{
    const MapManager* map = Map();
    if (map == nullptr)
    {
        return nullptr;
    }
    const engine::Ref<engine::Node> points[] = {
        map->m_safeTransR01,
        map->m_safeTransR02,
        map->m_safeTransR03,
        map->m_safeTransR04,
        map->m_safeTransR05,
        map->m_safeTransR06};
    // The range test comes before the indexing, so 0 or 7 gives null and never reads outside the
    // array. A point that is not set on the map also gives null.
    return dept >= 1 && dept <= 6 ? points[dept - 1].Get() : nullptr;
}

void CustomerTaskBase::RewardMoneyAfterTraining(int dept) const
{
    DeptManager* depts = Depts();
    DeptDetails* details = depts ? depts->GetDeptFollowDeptId(CustomerVisit::DeptId(dept)) : nullptr;
    const DeptUIInfo* info = details ? details->deptUIInfo.get() : nullptr;
    // A missing manager, department, UI info or income ends the step here, with no payment made
    // and nothing recorded.
    if (info == nullptr || !info->incomePerCustomer)
    {
        return;
    }
    const CustomerVisit::Payment payment = CustomerVisit::TrainingPayment(
        info->incomePerCustomer->numberValue(),
        info->researchPercentIncreaseProfit,
        EarningMultiplier(),
        static_cast<double>(ApiSystem::Execute<float>(UserInfo::CMD_GetFactorRewardMoney)));
    const std::optional<double> credited = Pay(payment.amount, payment.shown);
    VisitRecord* record = Record();
    // A refused payment leaves both counters alone. An accepted one adds the measured gain to the
    // total, not the shown figure, which also carries the multiplier and the reward factor.
    if (credited && record != nullptr)
    {
        ++record->payments;
        record->paid += *credited;
    }
}

// The ticket and position are passed by reference for the station to fill in, so use them only
// after a true answer. A missing station manager and Station::None both answer false. The desk
// also needs deptIDChoose to answer.
bool CustomerTaskBase::MoveUp(const CustomerVisit::Active& station, int& ticket, engine::Vector3& position) const
{
    switch (station.station)
    {
    case CustomerVisit::Station::Dept:
        return Depts() && Depts()->ReCheckTicketServeDept(CustomerVisit::DeptId(station.dept), ticket, position);
    case CustomerVisit::Station::CheckIn:
        return Desks() && Desks()->ReCheckTicketServe(ticket, position, deptIDChoose.Get());
    case CustomerVisit::Station::Locker:
        return Lockers() && Lockers()->ReCheckTicketOrdinalNumber(ticket, position);
    case CustomerVisit::Station::None:
        break;
    }
    return false;
}

// The zero vector stands for "no station", and a caller cannot tell it from a real place at the
// origin, so check the station first where that matters.
engine::Vector3 CustomerTaskBase::PlaceOf(const CustomerVisit::Active& station, int ticket) const
{
    switch (station.station)
    {
    case CustomerVisit::Station::Dept:
        return Depts() ? Depts()->GetPositionStandFromTicketDept(CustomerVisit::DeptId(station.dept), ticket)
                       : engine::Vector3(0.0f);
    case CustomerVisit::Station::CheckIn:
        return Desks() ? Desks()->GetPositionStandFromTicketCounter(ticket, deptIDChoose.Get()) : engine::Vector3(0.0f);
    case CustomerVisit::Station::Locker:
        return Lockers() ? Lockers()->GetPositionStand(ticket) : engine::Vector3(0.0f);
    case CustomerVisit::Station::None:
        break;
    }
    return engine::Vector3(0.0f);
}

// Only the locker receives the tag; for a department or a desk it keeps the value the caller
// passed in.
bool CustomerTaskBase::ToService(
    const CustomerVisit::Active& station, int& ticket, int& tag, engine::Vector3& position) const
{
    switch (station.station)
    {
    case CustomerVisit::Station::Dept:
        return Depts() && Depts()->CheckCanMakingProduct(CustomerVisit::DeptId(station.dept), ticket, position);
    case CustomerVisit::Station::CheckIn:
        return Desks() && Desks()->CheckCanMakingProduct(ticket, position, deptIDChoose.Get());
    case CustomerVisit::Station::Locker:
        return Lockers() && Lockers()->CheckDeptCanMakingProductForThisCustomer(ticket, tag, position);
    case CustomerVisit::Station::None:
        break;
    }
    return false;
}

} // namespace game
