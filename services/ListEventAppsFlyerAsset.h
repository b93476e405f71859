#pragma once

#include "framework/VListAssetT.h"

#include <mutex>
#include <optional>
#include <string>
#include <unordered_set>

namespace game
{

/// The attribution service's allowed-event list: the list holds the names (authored), and
/// GenerateData builds the set that IsAllowEvent reads. Until then no event is allowed.
class ListEventAppsFlyerAsset : public VListAssetT<std::string>
{
public:
    static void Describe(engine::TypeBuilder<ListEventAppsFlyerAsset>& type) { VListAssetT::Describe(type); }

    /// Replaces the set with the list's entries; events sent from worker threads meanwhile read the old
    /// set or the new one, never half of one.
    void GenerateData();

    /// Exact, case-sensitive; false before GenerateData. Any thread.
    bool IsAllowEvent(const std::string& eventName) const;

private:
    mutable std::mutex _lock;
    std::optional<std::unordered_set<std::string>> _arrHashKey;
};

} // namespace game
