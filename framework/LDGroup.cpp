/*
 * Gathers download items and reports once when all are settled. Each item's callbacks lead to
 * OnItemUpdate, which queues a single CheckProgress for the loader's next step; that recounts the
 * whole list from scratch instead of adjusting running totals.
 */
#include "LDGroup.h"

#include "Loader.h"

namespace game
{

LDGroup& LDGroup::Add(const std::string& url, const std::type_info& dataType, int version, const std::string& localId)
{
    std::shared_ptr<LDInfo> item = Loader::Load(url, dataType, nullptr, nullptr, 0);
    if (item)
    {
        // Set after queuing, which works because the loader processes items in its once-a-frame
        // step.
        item->version = version;
        if (!localId.empty())
        {
            item->SetLocalCacheId(localId);
        }
    }
    return Add(std::move(item));
}

LDGroup& LDGroup::Add(std::shared_ptr<LDInfo> item)
{
    if (!item)
    {
        item = std::make_shared<LDInfo>();
        item->lcStatus = LDStatus::Failed;
        item->wbStatus = LDStatus::Failed;
    }
    // Weak: the group owns its items, so the items' callbacks must not own the group.
    std::weak_ptr<LDGroup> self = weak_from_this();
    LDCallback update = [self](LDInfo& changed) {
        if (std::shared_ptr<LDGroup> group = self.lock())
        {
            group->OnItemUpdate(changed);
        }
    };
    item->onProgress = update;
    item->onComplete = update;
    item->onError = update;
    list.push_back(std::move(item));
    // An item that has already failed sends no callback, so the group looks at itself once more.
    OnItemUpdate(*list.back());
    return *this;
}

void LDGroup::Retry()
{
    for (const auto& item : list)
    {
        if (item->wbStatus == LDStatus::Failed)
        {
            item->Retry();
        }
    }
}

void LDGroup::OnItemUpdate(LDInfo& /*item*/)
{
    if (_needRefresh)
    {
        return;
    }
    _needRefresh = true;
    // The queued action holds a strong reference, keeping the group alive until the check. The
    // group must therefore be owned by a shared_ptr.
    Loader::CallNextFrame(Action([self = shared_from_this()] { self->CheckProgress(); }));
}

void LDGroup::CheckProgress()
{
    // Cleared first, so an update raised by the completion callback can queue another check.
    _needRefresh = false;
    nLoading = 0;
    nSuccess = 0;
    nFailed = 0;
    float sum = 0.0f;
    for (const auto& item : list)
    {
        // Success on either side wins, so an item is counted once at most. One with neither a
        // success nor a web failure is still pending and holds completion back.
        if (item->lcStatus == LDStatus::Success || item->wbStatus == LDStatus::Success)
        {
            ++nSuccess;
        }
        else if (item->wbStatus == LDStatus::Failed)
        {
            ++nFailed;
        }
        if (item->isLoading())
        {
            ++nLoading;
        }
        sum += item->progress;
    }
    progress = list.empty() ? 1.0f : sum / static_cast<float>(list.size());
    if (static_cast<size_t>(nSuccess + nFailed) == list.size() && onComplete)
    {
        // Moved out and cleared before the call, so it fires once and the callback may install a
        // new `onComplete` for a later round.
        LDGroupCallback callback = std::move(onComplete);
        onComplete = nullptr;
        callback(*this);
    }
}

} // namespace game
