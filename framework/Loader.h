#pragma once

#include "Delegate.h"
#include "LDGroup.h"
#include "LDInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace game
{

class LoaderStatics;

/// Downloads files over HTTP(S) and keeps a versioned copy of each under "data1" in the persistent
/// data folder, so that a file whose cached version is recent enough is read from disk instead. Items
/// are queued from anywhere; the one Loader component processes the queue once per frame, with at most
/// `maxWebRequest` requests in flight and `maxFileIOPerFrame` cache reads per frame. Requests run on
/// worker threads; every state change and callback happens in the processing step, on the main thread.
///
///     Loader::Load<std::string>(url, [](LDInfo& item) { Use(*item.GetLoadedData<std::string>()); }, {}, 3)
///         ->SetLocalCacheId("tuning");
class Loader : public engine::Behaviour
{
public:
    /// Authored: the loader survives scene loads.
    bool dontDestroyOnLoad = false;
    /// Requests in flight at once.
    int maxWebRequest = 4;
    /// Whole-file cache reads per frame.
    int maxFileIOPerFrame = 10;
    /// Requests in flight, counted by the last status check.
    int nRequesting = 0;

    static void Describe(engine::TypeBuilder<Loader>& type);

    /// Queues a new item of type T (LDBytes, std::string, or a registered type). Null, queuing nothing,
    /// when `url` does not begin with "http://" or "https://".
    template <class T>
    static std::shared_ptr<LDInfo> Load(const std::string& url, LDCallback onComplete, LDCallback onError, int version)
    {
        return Load(url, typeid(T), std::move(onComplete), std::move(onError), version);
    }

    static std::shared_ptr<LDInfo> Load(
        const std::string& url, const std::type_info& dataType, LDCallback onComplete, LDCallback onError, int version);
    /// Queues an existing item (retries).
    static void Load(std::shared_ptr<LDInfo> info);

    static std::shared_ptr<LDGroup> CreateGroup(LDGroupCallback onComplete);

    template <class T>
    static std::shared_ptr<LDGroup> CreateGroup(const std::vector<std::string>& urls, LDGroupCallback onComplete)
    {
        std::shared_ptr<LDGroup> group = CreateGroup(std::move(onComplete));
        group->Add<T>(urls);
        return group;
    }

    /// The address without its scheme, with "?", "=", blanks, "&" and "/" as "_", lower case, at most its
    /// last 128 bytes. None for an empty address. Different addresses can share an id.
    static std::optional<std::string> GetAutoId(const std::string& url);
    /// "<persistent data folder>/<path>/<fileName>"; creates the folder when `createDir` (a failure
    /// shows later, when the file is written). `version` is not used.
    static std::string GetLocalPath(const std::string& path, const std::string& fileName, int version, bool createDir);
    /// Runs `action` at the next processing step; an action already scheduled is scheduled once.
    static void CallNextFrame(Action action);

    /// True when `cacheId` can name a file in "data1": not empty, at most 255 bytes, no "/", "\", "..",
    /// or control characters. Otherwise `why` says what is wrong.
    static bool IsValidCacheId(std::string_view cacheId, std::string* why);

    /// Lets items load T: `convert` turns the downloaded (or cached) bytes into a T and throws when it
    /// cannot. Bytes and text are built in; textures and audio clips come from the modules that own them.
    template <class T>
    static void RegisterDataType(std::string name, std::function<T(const std::string& bytes)> convert)
    {
        RegisterDataType(typeid(T), std::move(name), [convert = std::move(convert)](const std::string& bytes) {
            return std::any(convert(bytes));
        });
    }

    static void RegisterDataType(
        const std::type_info& dataType, std::string name, std::function<std::any(const std::string& bytes)> convert);

    /// The run's loader state (queue, version index, groups).
    static LoaderStatics& Statics();

    void Awake() override;
    void Start() override;

private:
    engine::Routine Run();
    void ProcessStep();
    void CheckStatus(std::vector<std::shared_ptr<LDInfo>>& list);
    void StartItems(std::vector<std::shared_ptr<LDInfo>>& list);
    void CheckLocal(LDInfo& item);
    void LoadLocal(LDInfo& item);
    void StartWeb(LDInfo& item);
    void Poll(LDInfo& item, bool local);
    bool Convert(LDInfo& item, const std::string& bytes);
    void WriteCache(LDInfo& item, const std::string& bytes);
};

} // namespace game
