#pragma once

#include "LDInfo.h"

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace game
{

class LDGroup;
using LDGroupCallback = std::function<void(LDGroup&)>;

/// A batch of download items with one completion callback, fired once when every item has succeeded or
/// failed. A group that holds no pending item (none at all, or only failed ones) completes at the next
/// processing step. Made by Loader::CreateGroup; the loader keeps every group for the run.
///
///     auto group = Loader::CreateGroup([](LDGroup& done) { Apply(done.GetLoadedData<std::string>()); });
///     group->Add<std::string>(url, version, "remote_config");
class LDGroup : public std::enable_shared_from_this<LDGroup>
{
public:
    std::vector<std::shared_ptr<LDInfo>> list;
    /// Mean of the items' progress (1 for an empty group).
    float progress = 0.0f;
    int nLoading = 0;
    int nSuccess = 0;
    int nFailed = 0;
    LDGroupCallback onComplete;

    /// Queues an item of type T; `localId` (when not empty) is its cache id. A refused address adds a
    /// failed item.
    template <class T>
    LDGroup& Add(const std::string& url, int version, const std::string& localId)
    {
        return Add(url, typeid(T), version, localId);
    }

    template <class T>
    LDGroup& Add(const std::vector<std::string>& urls)
    {
        for (const std::string& url : urls)
        {
            Add(url, typeid(T), 0, "");
        }
        return *this;
    }

    /// Appends the item and points its callbacks at the group (earlier ones are replaced). A missing
    /// item is appended as a new item whose two sides have failed.
    LDGroup& Add(std::shared_ptr<LDInfo> item);

    template <class T>
    std::vector<const T*> GetLoadedData() const
    {
        std::vector<const T*> result;
        for (const auto& item : list)
        {
            result.push_back(item->GetLoadedData<T>());
        }
        return result;
    }

    /// Null for an index out of range.
    template <class T>
    const T* GetLoadedDataAt(int index) const
    {
        return index >= 0 && static_cast<size_t>(index) < list.size() ? list[index]->GetLoadedData<T>() : nullptr;
    }

    /// Retries every item whose web side failed.
    void Retry();

    /// Counts the items, updates `progress` and completes the group once nothing is pending.
    void CheckProgress();
    /// Every item callback comes here; it schedules one CheckProgress for the next processing step.
    void OnItemUpdate(LDInfo& item);

private:
    LDGroup& Add(const std::string& url, const std::type_info& dataType, int version, const std::string& localId);

    bool _needRefresh = false;
};

} // namespace game
