/*
 * Builds the lockers along the map's row markers and keeps track of who holds a locker and who
 * waits for one. StartComponent collects the markers and stands, so it must run before
 * LoadLockerRoomToMap, which empties the room and lays it out again; a refresh reuses the same
 * layout pass but keeps what is there. A tag is an index shared by lstLocker and arrTagLocker, and
 * a ticket is an index into arrIdServeCustomer, with 0 as the head. Customers move up the line one
 * place per call and swap their ticket for a tag, while UpdateControl publishes the resulting
 * counts.
 */
#include "LockerRoom.h"

#include "DeptBase.h"
#include "ICustomerLookup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNavigation.h"
#include "framework/ApiSystem.h"
#include "framework/EasyPool.h"
#include "framework/PrefabModule.h"
#include "framework/VEvent.h"
#include "framework/VRefT.h"
#include "gamedata/DesignParse.h"
#include "gamedata/GEMessageName.h"
#include "gamedata/GlobalApi.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/LockerRoomUIInfo.h"

#include <algorithm>

namespace game
{
namespace
{

bool Contains(const std::vector<int>& list, int value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

int CountOf(const std::vector<int>& list, int value)
{
    return static_cast<int>(std::count(list.begin(), list.end(), value));
}

} // namespace

// --- Start and update ---

LockerRoomUIInfo* LockerRoom::Info() const
{
    // The asset set on this component wins; the global one is only a fallback. The result is null
    // when neither exists, so callers have to check it.
    LockerRoomUIInfoAsset* asset = lockerRoomUIInfo.Get();
    if (asset == nullptr && GlobalVA::isInited())
    {
        asset = GlobalVA::lockerRoomUIInfoAsset();
    }
    return asset ? asset->Value().get() : nullptr;
}

void LockerRoom::StartComponent(PrefabModule* module)
{
    if (LockerRoomUIInfoAsset* asset = lockerRoomUIInfo.Get())
    {
        asset->RefreshData();
    }
    m_module = module;
    m_arrMarkerLockerSpawn = DeptBase::ElementNodes(module, arrMakerLockerSpawnId.c_str());
    m_lockerCounterTxt = module ? module->GetElementT<engine::ui::WorldText>(lockerCounterTxtId, false) : nullptr;
    m_arrWaitStand = DeptBase::ElementNodes(module, lockerWaitStandId.c_str());
    // The line gets exactly one place per stand, all free. Starting the component again therefore
    // drops everyone who was waiting.
    arrIdServeCustomer.assign(m_arrWaitStand.size(), kFree);
    if (m_arrMarkerLockerSpawn.empty())
    {
        engine::Log::Warning(
            "LockerRoom: the map has no locker rows (element \"" + arrMakerLockerSpawnId + "\"); no locker is shown");
    }
    // Off before on, so a second start does not leave the handler subscribed twice.
    ListenRefresh(false);
    ListenRefresh(true);
}

void LockerRoom::ListenRefresh(bool listen)
{
    const std::pair<VEvent*, Action> listeners[] = {
        {eventRefreshLockerRoom.Get(), Action(this, &LockerRoom::RefreshLockerRoom)},
    };
    VEvent::Listen(listeners, listen);
}

void LockerRoom::LoadLockerRoomToMap()
{
    // A full rebuild: every locker goes back to the pool and all tags are forgotten, including
    // those customers still hold. Use RefreshLockerRoom to add lockers while keeping the tags.
    for (const auto& entry : lstLocker)
    {
        if (Locker* locker = entry.Get())
        {
            EasyPool::ReturnOrDestroy(locker->GetNode());
        }
    }
    // Both lists are cleared together because a tag indexes the two of them.
    lstLocker.clear();
    arrTagLocker.clear();
    CoreRefreshListLocker();
}

void LockerRoom::RefreshLockerRoom()
{
    if (LockerRoomUIInfoAsset* asset = lockerRoomUIInfo.Get())
    {
        asset->RefreshData();
    }
    // Lockers already placed keep their customers; the layout pass only appends the ones that are
    // new.
    CoreRefreshListLocker();
}

int LockerRoom::MaxLockers()
{
    LockerRoomUIInfo* info = Info();
    if (info == nullptr)
    {
        return 0;
    }
    // Zero or more is a usable count. A negative value leads to the table lookup below, which only
    // answers for a level past the table's end.
    if (info->maxLockers >= 0)
    {
        return info->maxLockers;
    }
    const auto rows = GlobalVA::isInited() ? GlobalVA::dsLockerRoom() : nullptr;
    const int count = rows ? static_cast<int>(rows->size()) : 0;
    // The clamp needs a table with rows and a level beyond it. With 10 rows, level 12 goes on to
    // use row 9, while level 4 gives 0 here.
    if (count == 0 || info->level < count)
    {
        return 0;
    }
    // The count is asked for on every layout pass, so without this flag the same warning would be
    // logged each time.
    if (!_warnedClamp)
    {
        _warnedClamp = true;
        engine::Log::Warning(
            "LockerRoom: the saved level " + std::to_string(info->level) +
            " lies beyond the locker table; it shows level " + std::to_string(count - 1));
    }
    return std::max(DesignParse::LockerRoomGetAmount(count - 1), 0);
}

// Walks the rows with one running index until the level's count is reached, fills in what is
// missing and then places the padlock anew. It never removes a locker, so a smaller count leaves
// the extra ones standing. Without room info the count is 0: nothing is added and the padlock goes
// away.
void LockerRoom::CoreRefreshListLocker()
{
    const LockerRoomUIInfo* info = Info();
    const int n = MaxLockers();
    const int m = info ? info->onceRowMaxLockers : LockerRoomUIInfo::kOnceRowMaxLockers;
    const int markers = static_cast<int>(m_arrMarkerLockerSpawn.size());
    bool lockFound = false;
    engine::Vector3 lockPosition(0.0f);
    int index = 0;
    for (int r = 0; r < markers && index < n && m > 0; ++r)
    {
        engine::Node* marker = m_arrMarkerLockerSpawn[static_cast<size_t>(r)].Get();
        if (marker == nullptr)
        {
            index += m;
            continue;
        }
        const engine::Vector3 origin = marker->GetPosition();
        for (int i = 0; i < m && index < n; ++i, ++index)
        {
            // Places fill in pairs, lower then upper, before moving one column along z. With a
            // width of 0.3 and a height of 0.78, place 5 is column 2, tier 1, so it lies 0.6 along
            // z and 0.78 up from the marker.
            const int column = i / 2;
            const int tier = i % 2;
            const engine::Vector3 position = origin + engine::Vector3(0.0f, 0.0f, lockerWidth * column) +
                                             engine::Vector3(0.0f, lockerHeight * tier, 0.0f);
            if (index < static_cast<int>(lstLocker.size()))
            {
                // An existing locker keeps its position, door and tag; only the shadow is set
                // again.
                if (Locker* locker = lstLocker[static_cast<size_t>(index)].Get())
                {
                    locker->TurnOnOffShadow(tier == 0);
                }
            }
            else
            {
                std::string error;
                PrefabModule* model = EasyPool::GetModule(lockerPrefabId, marker, error);
                if (model == nullptr)
                {
                    engine::Log::Warning(
                        "LockerRoom: " + (error.empty() ? "no locker '" + lockerPrefabId + "'" : error));
                    // Ends the whole pass: the lockers made so far stay, and so does the old
                    // padlock, since RemoveLock is not reached. The next refresh tries again.
                    return;
                }
                engine::Node& node = model->GetNode();
                node.SetActive(true);
                node.SetPosition(position);
                Locker& locker = node.GetOrAddComponent<Locker>();
                locker.Init(*model);
                // Has to follow Init, which hides the shadow for every locker. Only the lower tier
                // stands on the floor and shows one.
                locker.TurnOnOffShadow(tier == 0);
                lstLocker.emplace_back(&locker);
                // Added in step with lstLocker, so the new locker's index is also its tag.
                arrTagLocker.push_back(kFree);
            }
            // True at the last locker owned, provided the markers offer more places than that.
            // With 8 per row, 3 markers and 10 lockers this is index 9, and the padlock goes to
            // place 2 of the same row: column 1, lower tier.
            if (index == n - 1 && n < m * markers)
            {
                lockFound = true;
                if (i < m - 1)
                {
                    const int next = i + 1;
                    lockPosition = origin + engine::Vector3(0.0f, 0.0f, lockerWidth * (next / 2)) +
                                   engine::Vector3(0.0f, lockerHeight * (next % 2), 0.0f);
                }
                else if (engine::Node* nextMarker = m_arrMarkerLockerSpawn[static_cast<size_t>(r) + 1].Get())
                {
                    lockPosition = nextMarker->GetPosition();
                }
                else
                {
                    lockFound = false;
                }
            }
        }
    }
    // The old padlock always goes first, so a room with every place owned ends up with none.
    RemoveLock();
    if (lockFound)
    {
        ShowLock(lockPosition);
    }
}

void LockerRoom::RemoveLock()
{
    if (SlotLock* lock = m_slotLock.Get())
    {
        // The renderer is switched off before the node returns to the pool, matching the
        // EnableRenderer call in ShowLock.
        lock->DisableRenderer();
        EasyPool::ReturnOrDestroy(lock->GetNode());
    }
    m_slotLock = nullptr;
}

void LockerRoom::ShowLock(const engine::Vector3& position)
{
    std::string error;
    PrefabModule* model = EasyPool::GetModule(kLockedPrefabId, &GetNode(), error);
    if (model == nullptr)
    {
        engine::Log::Warning("LockerRoom: " + error);
        return;
    }
    engine::Node& node = model->GetNode();
    // A model from the pool may already carry the component from earlier use, so it is only added
    // when absent.
    SlotLock& lock = node.GetOrAddComponent<SlotLock>();
    lock.LoadInfo(*model);
    node.SetActive(true);
    lock.EnableRenderer();
    node.SetPosition(position);
    node.SetLocalScale(engine::Vector3(0.5f));
    m_slotLock = &lock;
}

bool LockerRoom::LockShown(engine::Vector3& position) const
{
    const SlotLock* lock = m_slotLock.Get();
    // The position is filled in even when a padlock exists but is hidden, so judge by the return
    // value and not by the vector.
    position = lock ? lock->GetNode().GetPosition() : engine::Vector3(0.0f);
    return lock != nullptr && lock->IsShown();
}

void LockerRoom::UpdateControl()
{
    // Without a module the room has not been started on a map, and there is nothing to publish.
    if (!m_module)
    {
        return;
    }
    const int remain = GetNumberLockerFree();
    if (LockerRoomUIInfo* info = Info())
    {
        info->totalCustomerUsing = GetNumberLockerUsing();
        info->totalSlotRemain = remain;
        info->customerWaiting = GetNumberServeCurrent();
    }
    if (engine::ui::WorldText* counter = m_lockerCounterTxt.Get())
    {
        counter->text = std::to_string(remain);
    }
}

// --- Tags ---

int LockerRoom::TakeFreeTag(int customerId)
{
    // Finding and claiming the locker happen in one step. On -1 the table is unchanged. It does
    // not look for a tag the customer already holds, so the caller decides whether one is due.
    const int tag = GetTagLockerIsFree();
    if (tag >= 0)
    {
        arrTagLocker[static_cast<size_t>(tag)] = customerId;
    }
    return tag;
}

bool LockerRoom::CheckDeptCanMakingProductForThisCustomer_SkipTicket(
    int& ticket, int& tagNumber, int customerId, engine::Vector3& newSitPosition)
{
    tagNumber = -1;
    newSitPosition = engine::Vector3(0.0f);
    // Only the customer's own place: its check-in ticket is often 0 too, and another customer may hold
    // the locker line's head.
    if (ticket == 0 && !arrIdServeCustomer.empty() && arrIdServeCustomer.front() == customerId)
    {
        arrIdServeCustomer.front() = kFree;
    }
    const int tag = TakeFreeTag(customerId);
    // On failure the caller's ticket keeps its value, the tag is -1 and the position is the zero
    // vector.
    if (tag < 0)
    {
        return false;
    }
    newSitPosition = GetPositionLocker(tag);
    tagNumber = tag;
    ticket = -1;
    return true;
}

bool LockerRoom::CheckCustomerHasTagInLocker(int customerId) const
{
    return Contains(arrTagLocker, customerId);
}

void LockerRoom::CustomerSetFreeLockerTag(int customerId)
{
    // Clears every entry with this id, so a customer holding more than one tag gives them all
    // back. An unknown id changes nothing.
    std::replace(arrTagLocker.begin(), arrTagLocker.end(), customerId, kFree);
}

int LockerRoom::GetTagLockerIsFree() const
{
    // Free tags are gathered first, so one draw is enough however full the room is. With 2, 5 and
    // 7 free, a draw of 1 gives tag 5.
    std::vector<int> free;
    for (size_t i = 0; i < arrTagLocker.size(); ++i)
    {
        if (arrTagLocker[i] == kFree)
        {
            free.push_back(static_cast<int>(i));
        }
    }
    if (free.empty())
    {
        return -1;
    }
    return free[static_cast<size_t>(engine::Random::Get().Range(0, static_cast<int>(free.size())))];
}

engine::Vector3 LockerRoom::GetPositionLocker(int tagId) const
{
    // Covers a failed tag of -1 as well as a locker whose node is gone. The zero vector cannot be
    // told from a real place, so check the tag before using the position.
    if (tagId < 0 || tagId >= static_cast<int>(lstLocker.size()) || !lstLocker[static_cast<size_t>(tagId)])
    {
        return engine::Vector3(0.0f);
    }
    return lstLocker[static_cast<size_t>(tagId)]->GetNode().GetPosition() + engine::Vector3(0.5f, 0.0f, 0.0f);
}

bool LockerRoom::CheckTagLockerIsFull() const
{
    // A room with no lockers at all also counts as full, which keeps customers from being sent to
    // it.
    return !Contains(arrTagLocker, kFree);
}

void LockerRoom::PlayAnimLockerOpen(int tagId)
{
    if (tagId >= 0 && tagId < static_cast<int>(lstLocker.size()) && lstLocker[static_cast<size_t>(tagId)])
    {
        lstLocker[static_cast<size_t>(tagId)]->PlayOpenAnim();
    }
}

void LockerRoom::PlayAnimLockerClose(int tagId)
{
    if (tagId >= 0 && tagId < static_cast<int>(lstLocker.size()) && lstLocker[static_cast<size_t>(tagId)])
    {
        lstLocker[static_cast<size_t>(tagId)]->PlayCloseAnim();
    }
}

// --- The wait line ---

bool LockerRoom::CheckServeIsFull() const
{
    // With no stands the line is empty and counts as full.
    return !Contains(arrIdServeCustomer, kFree);
}

bool LockerRoom::CheckCanCommitServe() const
{
    // Searches from the back for the last place held; the line accepts a newcomer only if the very
    // last place is free. Gaps further forward do not count: with 7, -1, 4 the answer is no,
    // although place 1 is free. With no stands both iterators are equal and the answer is also no.
    const auto held =
        std::find_if(arrIdServeCustomer.rbegin(), arrIdServeCustomer.rend(), [](int id) { return id != kFree; });
    return held != arrIdServeCustomer.rbegin();
}

bool LockerRoom::CheckCustomerIdExist(int customerId) const
{
    return Contains(arrIdServeCustomer, customerId);
}

int LockerRoom::CommitServe(int customerId)
{
    if (!CheckCanCommitServe())
    {
        return -1;
    }
    const auto held =
        std::find_if(arrIdServeCustomer.rbegin(), arrIdServeCustomer.rend(), [](int id) { return id != kFree; });
    // The distance from the last held place to the reversed end is its index plus one. In 7, -1,
    // 4, -1 the last held index is 2, so the newcomer gets place 3; in a line with nobody in it
    // the distance is 0, the head.
    const int place = static_cast<int>(arrIdServeCustomer.rend() - held);
    arrIdServeCustomer[static_cast<size_t>(place)] = customerId;
    return place;
}

bool LockerRoom::GetServe(engine::Vector3& positionWait, int customerId, int& ticketOrdinalNumber, int& deptChoose)
{
    positionWait = engine::Vector3(0.0f);
    ticketOrdinalNumber = -1;
    deptChoose = -1;
    // The id -1 is refused because storing it would leave the place looking free, and a customer
    // already in line cannot take a second place. On refusal the ticket stays -1; deptChoose is -1
    // in every case.
    if (customerId == kFree || CheckServeIsFull() || !CheckCanCommitServe() || CheckCustomerIdExist(customerId))
    {
        return false;
    }
    ticketOrdinalNumber = CommitServe(customerId);
    positionWait = GetPositionStand(ticketOrdinalNumber);
    return ticketOrdinalNumber >= 0;
}

// Moves a customer at most one place forward per call, so repeated calls walk it to the head. No
// customer id is passed, so the ticket must be the caller's current place. False means nothing
// moved, with the ticket unchanged and a zero position that must not be used.
bool LockerRoom::ReCheckTicketOrdinalNumber(int& ticket, engine::Vector3& newSitPosition)
{
    newSitPosition = engine::Vector3(0.0f);
    // The head has nobody in front of it, and the check also keeps ticket - 1 inside the line.
    if (ticket <= 0 || ticket >= static_cast<int>(arrIdServeCustomer.size()))
    {
        return false;
    }
    int& mover = arrIdServeCustomer[static_cast<size_t>(ticket)];
    int& ahead = arrIdServeCustomer[static_cast<size_t>(ticket) - 1];
    if (mover == kFree)
    {
        return false;
    }
    if (ahead == kFree)
    {
        // Closes a gap: 7, -1, 4 with ticket 2 becomes 7, 4, -1, and the ticket drops to 1.
        std::swap(mover, ahead);
    }
    else if (Contains(arrIdCustomerEnterDept, mover) && !Contains(arrIdCustomerEnterDept, ahead))
    {
        // mover and ahead refer to places in the line, so their contents change with the swap; the
        // overtaken id has to be copied before it. Overtaking needs a registered customer behind
        // an unregistered one, so two registered customers keep their order.
        const int overtaken = ahead;
        std::swap(mover, ahead);
        if (auto* lookup = dynamic_cast<ICustomerLookup*>(customers.Get()))
        {
            // The overtaken customer now stands where the mover was, which is the ticket's value
            // before the decrement below. Without this call its own ticket would still name the
            // place it lost.
            lookup->SetNewTempTicket(overtaken, TempTicket{ticket});
        }
    }
    else
    {
        return false;
    }
    --ticket;
    newSitPosition = GetPositionStand(ticket);
    return true;
}

// The registered counterpart of the SkipTicket version: it serves only the head of the line, taken
// from the table itself, and only once that customer is in arrIdCustomerEnterDept.
bool LockerRoom::CheckDeptCanMakingProductForThisCustomer(int& ticket, int& tagNumber, engine::Vector3& newSitPosition)
{
    tagNumber = -1;
    newSitPosition = engine::Vector3(0.0f);
    if (ticket != 0 || arrIdServeCustomer.empty())
    {
        return false;
    }
    const int head = arrIdServeCustomer.front();
    // Every condition is tested before the head's place is freed, so a refusal leaves the customer
    // at the head. Since a free locker is known to exist, TakeFreeTag below finds one.
    if (head == kFree || !Contains(arrIdCustomerEnterDept, head) || CheckTagLockerIsFull())
    {
        return false;
    }
    arrIdServeCustomer.front() = kFree;
    tagNumber = TakeFreeTag(head);
    newSitPosition = GetPositionLocker(tagNumber);
    // The customer has left the line. Its entry in arrIdCustomerEnterDept remains until
    // SetRejectCusEnterDept removes it.
    ticket = -1;
    return true;
}

bool LockerRoom::SubmitCusToArrIdEnterDept(int customerId)
{
    // Keeps each id in the list once; false tells the caller it was already registered.
    if (CusAlreadyRegisterEnterDept(customerId))
    {
        return false;
    }
    arrIdCustomerEnterDept.push_back(customerId);
    return true;
}

bool LockerRoom::CusAlreadyRegisterEnterDept(int customerId) const
{
    return Contains(arrIdCustomerEnterDept, customerId);
}

void LockerRoom::SetRejectCusEnterDept(int customerId)
{
    std::erase(arrIdCustomerEnterDept, customerId);
}

engine::Vector3 LockerRoom::GetPositionStand(int index) const
{
    // The zero vector answers both an index outside the line and a stand that no longer exists.
    if (index < 0 || index >= static_cast<int>(m_arrWaitStand.size()) || !m_arrWaitStand[static_cast<size_t>(index)])
    {
        return engine::Vector3(0.0f);
    }
    return m_arrWaitStand[static_cast<size_t>(index)]->GetPosition();
}

int LockerRoom::GetNumberLockerUsing() const
{
    return static_cast<int>(arrTagLocker.size()) - GetNumberLockerFree();
}

int LockerRoom::GetNumberLockerFree() const
{
    return CountOf(arrTagLocker, kFree);
}

int LockerRoom::GetNumberServeCurrent() const
{
    return static_cast<int>(arrIdServeCustomer.size()) - GetNumberServeFreeCurrent();
}

int LockerRoom::GetNumberServeFreeCurrent() const
{
    return CountOf(arrIdServeCustomer, kFree);
}

// --- Tutorial and panel ---

engine::Node* LockerRoom::Collider() const
{
    // Looked up afresh on each call, and only the first node of the element is used.
    const auto nodes = DeptBase::ElementNodes(m_module.Get(), kCollider);
    return nodes.empty() ? nullptr : nodes.front().Get();
}

void LockerRoom::SetTutorialArrowTransform()
{
    if (engine::Node* target = Collider())
    {
        GlobalVA::refTutorialArrowTrans()->currentRef(target);
    }
}

void LockerRoom::CameraFollowLockerRoom()
{
    // The tutorial step advances only together with the camera target. On a map without the
    // collider neither happens.
    if (engine::Node* target = Collider())
    {
        GlobalVA::refTutorialCameraFollow()->currentRef(target);
        ApiSystem::Execute(GlobalApi::CMD_NextTutorialStep, ApiSystem::NO_PARAMS());
    }
}

void LockerRoom::HandleShowUI()
{
    engine::ui::UiNavigation::Get().SendGameEvent(GEMessageName::GE_LockerRoomUpgrade);
}

void LockerRoom::ListenTutorial(bool listen)
{
    // Both events belong to GlobalVA, so before it is set up there is nothing to join or leave.
    if (!GlobalVA::isInited())
    {
        return;
    }
    const std::pair<VEvent*, Action> listeners[] = {
        {GlobalVA::actionShowTutorialArrowLockerRoom(), Action(this, &LockerRoom::SetTutorialArrowTransform)},
        {GlobalVA::actionCameraFollowLockerRoom(), Action(this, &LockerRoom::CameraFollowLockerRoom)},
    };
    VEvent::Listen(listeners, listen);
}

void LockerRoom::OnEnable()
{
    ListenTutorial(true);
}

void LockerRoom::OnDisable()
{
    ListenTutorial(false);
}

void LockerRoom::OnDestroy()
{
    // Refresh events are heard from StartComponent until destruction, so a disabled room still
    // lays out new lockers. The tutorial events, in contrast, follow enabling and disabling.
    ListenRefresh(false);
}

// --- State dump ---

nlohmann::json LockerRoom::DumpState() const
{
    const LockerRoomUIInfo* info = Info();
    // A row size of zero or less would break the remainder below, so the default stands in for it.
    const int perRow =
        info && info->onceRowMaxLockers > 0 ? info->onceRowMaxLockers : LockerRoomUIInfo::kOnceRowMaxLockers;
    int upper = 0;
    for (int k = 0; k < static_cast<int>(lstLocker.size()); ++k)
    {
        // Repeats the layout's tier rule, counting within the row first. That matters for odd row
        // sizes: with 5 per row, locker 5 starts the second row and is lower, though 5 % 2 alone
        // would call it upper.
        upper += (k % perRow) % 2;
    }
    engine::Vector3 lock;
    const bool shown = LockShown(lock);
    return {
        {"total", static_cast<int>(arrTagLocker.size())},
        {"inUse", GetNumberLockerUsing()},
        {"free", GetNumberLockerFree()},
        {"lowerTier", static_cast<int>(lstLocker.size()) - upper},
        {"upperTier", upper},
        {"padlock", shown ? nlohmann::json{lock.x, lock.y, lock.z} : nlohmann::json()},
        {"waiting", GetNumberServeCurrent()},
        {"counterText", m_lockerCounterTxt ? m_lockerCounterTxt->text : ""},
    };
}

void LockerRoom::Describe(engine::TypeBuilder<LockerRoom>& type)
{
    // The element ids for markers, counter and stands are not described here, so they keep the
    // defaults from the class unless code changes them.
    type.Field("eventRefreshLockerRoom", &LockerRoom::eventRefreshLockerRoom)
        .Field("lockerRoomUIInfo", &LockerRoom::lockerRoomUIInfo)
        .Field("customers", &LockerRoom::customers)
        .Field("lockerWidth", &LockerRoom::lockerWidth)
        .Field("lockerHeight", &LockerRoom::lockerHeight)
        .Field("lockerPrefabId", &LockerRoom::lockerPrefabId);
}

} // namespace game
