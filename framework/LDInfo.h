#pragma once

#include "LDRequest.h"
#include "LDStatus.h"

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace game
{

/// What a bytes item loads.
using LDBytes = std::vector<std::uint8_t>;

class LDInfo;
using LDCallback = std::function<void(LDInfo&)>;

/// One download item: an address, the version the caller needs, a cache id, and the state of its two
/// sides (the cached copy and the web). Made by Loader::Load and processed by the loader once a frame;
/// the queue, groups and callers share it.
class LDInfo : public std::enable_shared_from_this<LDInfo>
{
public:
    static constexpr float LOCAL_WEIGHT = 0.2f;
    static constexpr float WEB_WEIGHT = 0.8f;
    static constexpr const char* LOCAL_AUTOID = "$auto_id";

    /// Cache id and file name of the cached copy under "data1"; "$auto_id" becomes the address's
    /// automatic id at the cache check; none when the cache is disabled.
    std::optional<std::string> localId = std::string(LOCAL_AUTOID);
    /// Seconds; 0 means no time-out.
    int timeout = 0;
    LDCallback onComplete;
    LDCallback onError;
    LDCallback onProgress;
    /// The automatic id of the address.
    std::string id;
    std::string url;
    /// LDBytes, std::string (text), or a type registered with Loader::RegisterDataType.
    const std::type_info* dataType = &typeid(void);
    int version = 0;
    std::any loadedData;
    std::string errorMessage;
    LDStatus lcStatus = LDStatus::Idle;
    LDStatus wbStatus = LDStatus::Idle;
    /// 0 to 1.
    float progress = 0.0f;
    std::unique_ptr<LDRequest> lcRequest;
    std::unique_ptr<LDRequest> webRequest;

    /// The result when the item loads exactly T; null otherwise (or before it is loaded).
    template <class T>
    const T* GetLoadedData() const
    {
        return *dataType == typeid(T) ? std::any_cast<T>(&loadedData) : nullptr;
    }

    LDInfo& SetLocalCacheId(std::string cacheId);
    LDInfo& SetTimeoutSecs(int secs);
    LDInfo& SetOnComplete(LDCallback callback);
    LDInfo& SetOnError(LDCallback callback);
    LDInfo& SetOnProgress(LDCallback callback);
    /// The item goes straight to the web and is not cached.
    LDInfo& DisableLocalCache();
    /// Queues a web-failed item again with both sides Idle; anything else only logs a warning.
    void Retry();

    bool isLoading() const { return lcStatus == LDStatus::Start || wbStatus == LDStatus::Start; }

    bool isDone() const
    {
        return lcStatus == LDStatus::Success || wbStatus == LDStatus::Failed || wbStatus == LDStatus::Success;
    }

    bool isSuccess() const { return lcStatus == LDStatus::Success || wbStatus == LDStatus::Success; }

    bool isFailed() const { return wbStatus == LDStatus::Failed; }

    bool isFromCache() const { return lcStatus == LDStatus::Success; }

    bool isFromWeb() const { return wbStatus == LDStatus::Success; }

    bool willCheckWeb() const { return lcStatus == LDStatus::Failed && wbStatus == LDStatus::Idle; }

    bool local_needCheck() const { return lcStatus == LDStatus::Idle && HasCacheId(); }

    bool WillLoadLocal() const { return lcStatus == LDStatus::LCExist; }

    /// Bytes and text are read from the cache directly; other types go through a request.
    bool local_willLoadUsingFileIO() const { return *dataType == typeid(LDBytes) || *dataType == typeid(std::string); }

    bool HasCacheId() const { return localId.has_value() && !localId->empty(); }

    /// The cached file's path under the persistent data folder, made on first use.
    const std::string& localPath();

private:
    std::string _localPath;
};

} // namespace game
