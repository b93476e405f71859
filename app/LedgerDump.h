#pragma once

#include <nlohmann/json.hpp>

namespace app
{

/// The money's account in the state dump: `ledger`, the purse's changes this run beside what the gym's
/// visits paid, so that the end money can be checked against start + fees + payments - purchases.
class LedgerDump
{
public:
    static void Write(nlohmann::json& dump);
};

} // namespace app
