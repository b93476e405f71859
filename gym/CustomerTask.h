#pragma once

#include "CustomerVisit.h"
#include "engine/bt/TaskType.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <optional>
#include <string>

namespace game
{

class CheckInManager;
class CusController;
class CusManager;
class DeptManager;
class DirectionMap;
class LockerRoom;
class MapManager;
class VFXChangeClothingCustomerControl;
class VFXPayingCustomerControl;
class VisitRecord;

/// The customer tree's variables, as every visit task sees them. Each field binds to the tree variable
/// of its name (two tasks spell one differently, see `DescribeVisit`).
struct VisitVariables
{
    engine::SharedFloat timeShopping;
    engine::SharedFloat ticker;
    engine::SharedInt trainR01;
    engine::SharedInt trainR02;
    engine::SharedInt trainR03;
    engine::SharedInt trainR04;
    engine::SharedInt trainR05;
    engine::SharedInt trainR06;
    engine::SharedInt goToCheckIn;
    engine::SharedInt goToLockerRoom;
    engine::SharedInt ticketOrdinalNumber;
    engine::SharedInt deptIDChoose;
    engine::SharedInt tagLockerNumber;
    engine::SharedBool outOfTimeShopping;
    engine::SharedBool flagFinishLineUp;
    engine::SharedBool flagFinishExitBuilding;
    engine::SharedBool flagFinishReturnTagLocker;
    engine::SharedBool beginEnterMarket;
    engine::SharedInt currentNodeInGoToMarketPath;
    engine::SharedBool beginOutMarket;
    engine::SharedInt currentNodeInGoOutMarketPath;
    engine::SharedBool getOutLockerRoom;
    engine::SharedVector3 safePosition;
    engine::SharedFloat timeIdle;
    engine::SharedFloat timeCounter;
    engine::SharedFloat percent;

    /// `trainR01` .. `trainR06` for 1..6.
    engine::SharedInt& Train(int dept);
    CustomerVisit::Trains Trains() const;
    CustomerVisit::Active Active(bool withPair = true) const;

    template <class T>
    static void DescribeVisit(
        engine::TaskBuilder<T>& type,
        const char* checkInName = "goToCheckIn",
        const char* lockerName = "goToLockerRoom")
    {
        type.SharedField("timeShopping", &VisitVariables::timeShopping)
            .SharedField("ticker", &VisitVariables::ticker)
            .SharedField("trainR01", &VisitVariables::trainR01)
            .SharedField("trainR02", &VisitVariables::trainR02)
            .SharedField("trainR03", &VisitVariables::trainR03)
            .SharedField("trainR04", &VisitVariables::trainR04)
            .SharedField("trainR05", &VisitVariables::trainR05)
            .SharedField("trainR06", &VisitVariables::trainR06)
            .SharedField(checkInName, &VisitVariables::goToCheckIn)
            .SharedField(lockerName, &VisitVariables::goToLockerRoom)
            .SharedField("ticketOrdinalNumber", &VisitVariables::ticketOrdinalNumber)
            .SharedField("deptIDChoose", &VisitVariables::deptIDChoose)
            .SharedField("tagLockerNumber", &VisitVariables::tagLockerNumber)
            .SharedField("outOfTimeShopping", &VisitVariables::outOfTimeShopping)
            .SharedField("flagFinishLineUp", &VisitVariables::flagFinishLineUp)
            .SharedField("flagFinishExitBuilding", &VisitVariables::flagFinishExitBuilding)
            .SharedField("flagFinishReturnTagLocker", &VisitVariables::flagFinishReturnTagLocker)
            .SharedField("beginEnterMarket", &VisitVariables::beginEnterMarket)
            .SharedField("currentNodeInGoToMarketPath", &VisitVariables::currentNodeInGoToMarketPath)
            .SharedField("beginOutMarket", &VisitVariables::beginOutMarket)
            .SharedField("currentNodeInGoOutMarketPath", &VisitVariables::currentNodeInGoOutMarketPath)
            .SharedField("getOutLockerRoom", &VisitVariables::getOutLockerRoom)
            .SharedField("safePosition", &VisitVariables::safePosition)
            .SharedField("timeIdle", &VisitVariables::timeIdle)
            .SharedField("timeCounter", &VisitVariables::timeCounter)
            .SharedField("percent", &VisitVariables::percent);
    }
};

/// What a visit task reaches besides its variables: its customer (looked up once, when the task first
/// starts), the gym's stations and effects (from the live game-scene root, none without one) and the
/// shared steps several tasks take.
class CustomerTaskBase : public VisitVariables
{
public:
    /// Bubble kinds, as the bubble control names them.
    enum class Mood
    {
        Happy,
        Angry,
        Tired,
    };

protected:
    void FindCustomer(engine::Node& node);

    CusController* Cus() const { return _cus.Get(); }

    int CustomerId() const;
    engine::Vector3 Position() const;
    float DeltaTime() const;

    static DeptManager* Depts();
    static CheckInManager* Desks();
    static LockerRoom* Lockers();
    static MapManager* Map();
    static DirectionMap* Directions();
    static CusManager* Customers();
    static VisitRecord* Record();
    static VFXPayingCustomerControl* PayingFx();
    static VFXChangeClothingCustomerControl* ClothingFx();

    /// Walks to `target`; nothing without a customer.
    void Walk(engine::Vector3 target, bool withoutNoise) const;
    /// True once the customer stands at its target (also without a mover or customer, so no wait hangs).
    bool Arrived() const;
    void Idle() const;
    /// The line tasks' change of place: the ticket, its diagnostic text and a straight walk there.
    void ChangeTicket(int ticket, engine::Vector3 position);
    /// A bubble over the customer for `seconds`; `tied` ends it with the customer's release.
    void PlayMood(Mood mood, float seconds, bool tied) const;
    void ShowClothingBurst() const;
    /// Copies the rotation of the map's mark for the active station: bottom for a department, top for a
    /// desk, left for the locker (when `withLocker`).
    void FaceStation(bool withLocker) const;
    /// Runs a player-state command that answers a bool; false when nobody answers.
    static bool Ask(const char* command);
    /// The tutorial is unfinished and at step (`id`, `type`).
    static bool TutorialAt(const char* id, const char* type);
    static bool TutorialFinished();
    /// The current studio's earning multiplier; 1 without a studio.
    static int EarningMultiplier();
    /// The pose id of department `dept` (1..6) at its current level; empty without one.
    static std::string RoomPoseId(int dept);
    /// The express-lane offer is running: every training in progress ends on its next update.
    static bool ExpressLane();
    /// The express-line offer is running: every check-in in progress ends on its next update.
    static bool ExpressLine();
    /// Department `dept`'s training seconds (its tree global "rNNTimeProcess"); 0 without a customer.
    float RoomSeconds(int dept) const;
    /// The map's safe point beside department `dept` (1..6), where a customer steps aside after training.
    static engine::Node* SafePoint(int dept);

    /// Pays `amount` through "changeUserMoney"; on success the text shows `shown` over the customer and
    /// the answer is what the purse gained. None when the payment is refused.
    std::optional<double> Pay(double amount, double shown) const;
    /// A training's pay for department `dept` (1..6), counted in the record.
    void RewardMoneyAfterTraining(int dept) const;

    // --- The active station's line, by the station's own calls ---
    /// One place forward: true with the new ticket and its place.
    bool MoveUp(const CustomerVisit::Active& station, int& ticket, engine::Vector3& position) const;
    /// Where ticket `ticket` of the station stands.
    engine::Vector3 PlaceOf(const CustomerVisit::Active& station, int ticket) const;
    /// From the line's head to a free service place: true with its ticket, place (and the locker's tag).
    bool ToService(const CustomerVisit::Active& station, int& ticket, int& tag, engine::Vector3& position) const;

private:
    engine::Ref<CusController> _cus;
    bool _looked = false;
};

/// A visit task of kind `Base` (an action or a conditional) with the shared steps of `Steps`.
template <class Base, class Steps = CustomerTaskBase>
class CustomerTaskT : public Base, public Steps
{
public:
    void OnStart() override { this->FindCustomer(this->GetNode()); }
};

using CustomerAction = CustomerTaskT<engine::Action>;
using CustomerConditional = CustomerTaskT<engine::Conditional>;

} // namespace game
