/*
 * Holds the setters and state changes of a download item; the loader does the actual work. The
 * setters return the item so calls can be chained. The local path is derived from the cache id and
 * version on first use, then kept.
 */
#include "LDInfo.h"

#include "Loader.h"
#include "engine/core/Log.h"

namespace game
{

LDInfo& LDInfo::SetLocalCacheId(std::string cacheId)
{
    localId = std::move(cacheId);
    // The kept path belongs to the old id; clearing it makes localPath build a new one.
    _localPath.clear();
    return *this;
}

LDInfo& LDInfo::SetTimeoutSecs(int secs)
{
    timeout = secs;
    return *this;
}

LDInfo& LDInfo::SetOnComplete(LDCallback callback)
{
    onComplete = std::move(callback);
    return *this;
}

LDInfo& LDInfo::SetOnError(LDCallback callback)
{
    onError = std::move(callback);
    return *this;
}

LDInfo& LDInfo::SetOnProgress(LDCallback callback)
{
    onProgress = std::move(callback);
    return *this;
}

LDInfo& LDInfo::DisableLocalCache()
{
    if (lcStatus != LDStatus::Idle)
    {
        engine::Log::Warning(std::string("Something wrong! invalid lcStatus: ") + ToString(lcStatus));
    }
    localId.reset();
    _localPath.clear();
    // Failed here with the web side Idle is what makes willCheckWeb true.
    lcStatus = LDStatus::Failed;
    return *this;
}

void LDInfo::Retry()
{
    if (wbStatus != LDStatus::Failed)
    {
        engine::Log::Warning(
            std::string("Retry() failed - Invalid status: must be LDStatus.Failed! status=") + ToString(wbStatus));
        return;
    }
    lcStatus = LDStatus::Idle;
    wbStatus = LDStatus::Idle;
    // A retry asks again: the requests of the failed attempt are not reused.
    lcRequest.reset();
    webRequest.reset();
    Loader::Load(shared_from_this());
}

const std::string& LDInfo::localPath()
{
    if (_localPath.empty() && HasCacheId())
    {
        // The version is read only now, so it must be set before the first call; changing it later
        // does not rebuild the path.
        _localPath = Loader::GetLocalPath("data1", *localId, version, false);
    }
    return _localPath;
}

} // namespace game
