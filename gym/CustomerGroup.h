#pragma once

namespace game
{

/// One place of a line: free, locked (a service place whose slot is not hired) or held by a customer,
/// with the partner trained beside the holder in the pair room.
struct CustomerGroup
{
    static constexpr int kFree = -1;
    static constexpr int kLocked = 1000000;

    int idMaster = kFree;
    int idSlave = -1;
    bool masterReady = false;
    bool slaveReady = false;

    CustomerGroup() = default;

    explicit CustomerGroup(int master) : idMaster(master) {}

    bool IsFree() const { return idMaster == kFree; }

    bool IsLocked() const { return idMaster == kLocked; }

    /// Held by a customer: neither free nor locked.
    bool IsHeld() const { return !IsFree() && !IsLocked(); }

    bool CheckPairReady() const { return masterReady && slaveReady; }
};

/// The new ticket of a customer that was moved back in a line.
struct TempTicket
{
    int ticket = -1;
};

} // namespace game
