#pragma once

#include "CustomerGroup.h"

namespace game
{

/// The gym's customers as the lines see them: the customer manager implements it, so a line that moves
/// a customer back can tell it its new place without knowing the customers' class.
class ICustomerLookup
{
public:
    virtual ~ICustomerLookup() = default;
    /// Tells customer `customerId` its new ticket; false when there is no such customer.
    virtual bool SetNewTempTicket(int customerId, TempTicket ticket) = 0;
};

} // namespace game
