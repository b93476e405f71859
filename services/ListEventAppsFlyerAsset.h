#pragma once

#include "framework/VListAssetT.h"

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

    /// Replaces the set with the list's entries (main thread, before events are sent).
    void GenerateData();

    /// Exact, case-sensitive; false before GenerateData.
    bool IsAllowEvent(const std::string& eventName) const;

private:
    std::optional<std::unordered_set<std::string>> _arrHashKey;
};

} // namespace game
