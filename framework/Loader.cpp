/*
 * Takes download items through a cache check, a cache read and, failing that, a web request. The
 * static calls only add to the shared state in LoaderStatics; the Run loop of the one registered
 * component works it off through ProcessStep. There CheckStatus checks new items against the
 * cache, polls running requests and fires the callbacks of finished items, and StartItems then
 * fills the free slots. Each item carries two statuses, `lcStatus` for the cache side and
 * `wbStatus` for the web side. A web download that converts is written back to the cache.
 */
#include "Loader.h"

#include "LoaderStatics.h"
#include "VUtils.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace game
{

// --- Index ---
// Static interface: queueing, groups, ids and paths.
// Component: start, the processing step, the status check, the starts, polling.

namespace
{

// `from` must not be empty: an empty pattern is found at `start` without moving it on, so the loop
// would not end.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to)
{
    // One left-to-right pass: replaced text is not looked at again.
    std::string result;
    size_t start = 0;
    for (size_t found = text.find(from); found != std::string::npos; found = text.find(from, start))
    {
        result.append(text, start, found - start);
        result.append(to);
        start = found + from.size();
    }
    result.append(text, start);
    text = std::move(result);
}

void Invoke(const LDCallback& callback, LDInfo& item, const char* which)
{
    if (!callback)
    {
        return;
    }
    // An exception ends here, so one failing callback does not cost the other items their step.
    try
    {
        callback(item);
    }
    catch (...)
    {
        engine::Log::Exception(
            std::string(which) + " of the download " + item.url + " threw: " + VUtils::DescribeCurrentException());
    }
}

std::string Format(std::string text, const std::vector<std::string>& values)
{
    for (size_t i = 0; i < values.size(); ++i)
    {
        ReplaceAll(text, "{" + std::to_string(i) + "}", values[i]);
    }
    return text;
}

} // namespace

// --- Static interface ---

void Loader::Describe(engine::TypeBuilder<Loader>& type)
{
    type.Field("dontDestroyOnLoad", &Loader::dontDestroyOnLoad);
    type.Field("maxWebRequest", &Loader::maxWebRequest);
    type.Field("maxFileIOPerFrame", &Loader::maxFileIOPerFrame);
}

LoaderStatics& Loader::Statics()
{
    return engine::Engine::Current().GetService<LoaderStatics>();
}

std::shared_ptr<LDInfo> Loader::Load(
    const std::string& url, const std::type_info& dataType, LDCallback onComplete, LDCallback onError, int version)
{
    if (url.empty() || !(url.starts_with("http://") || url.starts_with("https://")))
    {
        return nullptr;
    }
    auto item = std::make_shared<LDInfo>();
    item->url = url;
    std::replace(item->url.begin(), item->url.end(), '\\', '/');
    item->id = GetAutoId(item->url).value_or("");
    item->dataType = &dataType;
    item->onComplete = std::move(onComplete);
    item->onError = std::move(onError);
    item->version = version;
    // Nothing starts here: the item is first looked at in the processing step, so the caller can
    // still set its cache id.
    Statics().queue.push_back(item);
    return item;
}

void Loader::Load(std::shared_ptr<LDInfo> info)
{
    // The statuses are not reset here, so a retried item goes on from the state the caller leaves
    // in it.
    if (info)
    {
        Statics().queue.push_back(std::move(info));
    }
}

std::shared_ptr<LDGroup> Loader::CreateGroup(LDGroupCallback onComplete)
{
    auto group = std::make_shared<LDGroup>();
    group->onComplete = std::move(onComplete);
    Statics().allGroups.push_back(group);
    // A group that never gets a pending item still completes, at the next step.
    group->OnItemUpdate(*std::make_shared<LDInfo>());
    return group;
}

std::optional<std::string> Loader::GetAutoId(const std::string& url)
{
    if (url.empty())
    {
        return std::nullopt;
    }
    std::string id = url;
    ReplaceAll(id, "http://", "");
    ReplaceAll(id, "https://", "");
    // "Host/a?b=1" becomes "Host_a_b_1" here and "host_a_b_1" below.
    for (char separator : {'?', '=', ' ', '&', '/'})
    {
        std::replace(id.begin(), id.end(), separator, '_');
    }
    // One pass only: "a___b" becomes "a__b", not "a_b".
    ReplaceAll(id, "__", "_");
    std::transform(
        id.begin(), id.end(), id.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr size_t kMaxLength = 128;
    if (id.size() > kMaxLength)
    {
        // The tail is kept: an id of 130 bytes loses its first 2, so addresses that differ only
        // there share an id.
        id = id.substr(id.size() - kMaxLength);
    }
    return id;
}

std::string Loader::GetLocalPath(const std::string& path, const std::string& fileName, int /*version*/, bool createDir)
{
    std::filesystem::path folder = engine::Engine::Current().GetDataDir() / path;
    if (createDir)
    {
        std::error_code ignored;
        std::filesystem::create_directories(folder, ignored);
    }
    return (folder / fileName).string();
}

void Loader::CallNextFrame(Action action)
{
    std::vector<Action>& calls = Statics().delayCalls;
    if (std::find(calls.begin(), calls.end(), action) == calls.end())
    {
        calls.push_back(std::move(action));
    }
}

bool Loader::IsValidCacheId(std::string_view cacheId, std::string* why)
{
    auto refuse = [why](const char* reason) {
        if (why)
        {
            *why = reason;
        }
        return false;
    };
    if (cacheId.empty())
    {
        return refuse("it is empty");
    }
    if (cacheId.size() > 255)
    {
        return refuse("it is longer than 255 bytes");
    }
    if (cacheId.find("..") != std::string_view::npos)
    {
        return refuse("it contains \"..\"");
    }
    for (char c : cacheId)
    {
        if (c == '/' || c == '\\')
        {
            return refuse("it contains a path separator");
        }
        // Without the cast, bytes from 0x80 up would be negative where char is signed and count as
        // control characters; with it, UTF-8 names pass.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
        {
            return refuse("it contains a control character");
        }
    }
    return true;
}

void Loader::RegisterDataType(
    const std::type_info& dataType, std::string name, std::function<std::any(const std::string& bytes)> convert)
{
    Statics().dataTypes[std::type_index(dataType)] = LDDataType{std::move(name), std::move(convert)};
}

// --- Component ---

void Loader::Awake()
{
    LoaderStatics& statics = GetEngine().GetService<LoaderStatics>();
    if (statics._api && statics._api.Get() != this)
    {
        GetEngine().Destroy(this);
        return;
    }
    statics._api = engine::Ref<Loader>(this);
    if (dontDestroyOnLoad)
    {
        engine::Node* root = &GetNode();
        while (root->GetParent() != nullptr)
        {
            root = root->GetParent();
        }
        GetEngine().GetScenes().KeepAlive(*root);
    }
}

void Loader::Start()
{
    // A second loop on the same queue would step the items twice per frame and double the cache
    // reads allowed.
    if (GetEngine().GetService<LoaderStatics>()._api.Get() == this)
    {
        StartRoutine(Run());
    }
}

engine::Routine Loader::Run()
{
    LoaderStatics& statics = GetEngine().GetService<LoaderStatics>();
    // A later loader of the run keeps the index the first one read, with its unsaved changes.
    if (!statics.fvManager)
    {
        statics.fvManager = std::make_unique<FileVersionManager>(GetEngine().GetDataDir());
        statics.fvManager->Load();
    }
    while (true)
    {
        co_await engine::NextFrame{};
        ProcessStep();
    }
}

void Loader::ProcessStep()
{
    LoaderStatics& statics = GetEngine().GetService<LoaderStatics>();
    if (!statics.delayCalls.empty())
    {
        // Moved out before they run, because a call may schedule another, which would otherwise
        // grow the vector under the loop. The new one waits for the next step.
        std::vector<Action> calls = std::move(statics.delayCalls);
        statics.delayCalls.clear();
        for (const Action& call : calls)
        {
            try
            {
                call();
            }
            catch (...)
            {
                engine::Log::Exception("A loader call threw: " + VUtils::DescribeCurrentException());
            }
        }
    }
    if (statics.queue.empty())
    {
        return;
    }
    // Items queued by callbacks during the step collect in a fresh queue and join after it.
    std::vector<std::shared_ptr<LDInfo>> list = std::move(statics.queue);
    statics.queue.clear();
    // CheckStatus has to come first: it recounts `nRequesting`, freeing the slots of finished
    // requests, and gives new items the status by which StartItems picks them.
    CheckStatus(list);
    StartItems(list);
    // Older items stay in front of the new ones, so they are offered free slots first.
    for (auto& item : statics.queue)
    {
        list.push_back(std::move(item));
    }
    statics.queue = std::move(list);
}

void Loader::CheckStatus(std::vector<std::shared_ptr<LDInfo>>& list)
{
    nRequesting = 0;
    // Backwards, so that erasing at `i` moves only items already visited. Items that finish in the
    // same step therefore get their callbacks last queued first.
    for (size_t i = list.size(); i-- > 0;)
    {
        // A copy of the pointer, not a reference: it keeps the item alive for its callback after
        // the list entry is erased.
        std::shared_ptr<LDInfo> item = list[i];
        // Also an item whose cache id was cleared by hand: the check fails its cache side, so it goes
        // to the web instead of waiting forever.
        if (item->lcStatus == LDStatus::Idle)
        {
            // StartItems may start the item in this same step, but its callback comes in a later
            // one.
            CheckLocal(*item);
            continue;
        }
        if (item->isLoading())
        {
            if (item->lcStatus == LDStatus::Start)
            {
                Poll(*item, true);
            }
            if (item->wbStatus == LDStatus::Start)
            {
                Poll(*item, false);
            }
            if (item->isLoading())
            {
                ++nRequesting;
            }
        }
        if (item->isDone())
        {
            // Erased before the callback, so a callback that queues the item again leaves it in
            // the queue once, not twice.
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            if (item->isSuccess())
            {
                item->progress = 1.0f;
                Invoke(item->onComplete, *item, "onComplete");
            }
            else
            {
                item->progress = 0.0f;
                Invoke(item->onError, *item, "onError");
            }
        }
    }
}

void Loader::CheckLocal(LDInfo& item)
{
    // Failed is the starting point: an early return below leaves the item to the web, except for a
    // refused id, which fails the web side as well. Only a usable copy changes the status to
    // LCExist.
    item.lcStatus = LDStatus::Failed;
    if (!item.HasCacheId())
    {
        return;
    }
    // The marker is replaced by a real id before the validity check, so it does not name a file
    // itself.
    if (*item.localId == LDInfo::LOCAL_AUTOID)
    {
        item.SetLocalCacheId(GetAutoId(item.url).value_or(""));
        if (!item.HasCacheId())
        {
            return;
        }
    }
    std::string why;
    if (!IsValidCacheId(*item.localId, &why))
    {
        // The id would name a file outside the cache: the item is refused, nothing is read or written.
        item.errorMessage =
            "The cache id <" + *item.localId + "> of " + item.url + " is refused: " + why + ". Use a plain file name.";
        engine::Log::Error(item.errorMessage);
        item.wbStatus = LDStatus::Failed;
        return;
    }
    LoaderStatics& statics = GetEngine().GetService<LoaderStatics>();
    if (GetEngine().GetDataDir().empty() || !statics.fvManager)
    {
        return;
    }
    const int cachedVersion = statics.fvManager->GetVersion(*item.localId);
    if (cachedVersion < 0)
    {
        return;
    }
    const std::string version = std::to_string(cachedVersion);
    const std::string& path = item.localPath();
    std::error_code code;
    if (!std::filesystem::exists(path, code))
    {
        // exists() also returns false when the lookup itself fails, with `code` set. The warning
        // is only for a file that the index lists but the disk lacks.
        if (!code)
        {
            engine::Log::Warning(Format("FileIO error v[{0}] with localId <{1}> ", {version, *item.localId}) + path);
        }
        return;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, code);
    if (code)
    {
        return;
    }
    // An empty file counts as no copy, so an item without content is downloaded each time.
    if (size == 0)
    {
        engine::Log::Warning(Format("Invalid cached v[{0}] with localId <{1}> (length = 0)", {version, *item.localId}));
        return;
    }
    // The item's version is a minimum: a cached 3 serves a request for 2 or 3, while a request for
    // 4 stays Failed and goes to the web.
    if (cachedVersion >= item.version)
    {
        item.lcStatus = LDStatus::LCExist;
        engine::Log::Info(
            Format("A cached v[{0}] with localId <{1}> found!\n{2}\n{3}", {version, *item.localId, path, item.url}));
    }
    else
    {
        engine::Log::Info(Format("A cached localId <{0}> with older version v[{1}] found!", {*item.localId, version}));
    }
}

void Loader::StartItems(std::vector<std::shared_ptr<LDInfo>>& list)
{
    // With a limit of 4 and 3 requests running, one slot is left. Lowering the limit during a run
    // can make this negative, hence the `<= 0` tests.
    int slots = maxWebRequest - nRequesting;
    int reads = maxFileIOPerFrame;
    for (const auto& item : list)
    {
        if (item->lcStatus != LDStatus::LCExist)
        {
            continue;
        }
        if (item->local_willLoadUsingFileIO())
        {
            if (reads <= 0)
            {
                // Not a break: a later item may draw on the slots instead of the reads.
                continue;
            }
            --reads;
        }
        else
        {
            if (slots <= 0)
            {
                continue;
            }
            --slots;
            ++nRequesting;
        }
        LoadLocal(*item);
    }
    // Runs second, so cache reads made by request take the free slots before web requests do.
    for (const auto& item : list)
    {
        if (slots <= 0)
        {
            break;
        }
        if (item->willCheckWeb())
        {
            --slots;
            ++nRequesting;
            StartWeb(*item);
        }
    }
}

void Loader::LoadLocal(LDInfo& item)
{
    item.lcStatus = LDStatus::Start;
    if (item.local_willLoadUsingFileIO())
    {
        // The whole file is read and converted right here in the step, which is why
        // `maxFileIOPerFrame` limits it. The callback follows at the next CheckStatus.
        std::optional<std::string> bytes = engine::AtomicFile::Read(item.localPath());
        item.lcStatus = bytes && Convert(item, *bytes) ? LDStatus::Success : LDStatus::Failed;
        return;
    }
    if (GetEngine().GetService<LoaderStatics>().dataTypes.count(std::type_index(*item.dataType)) != 0)
    {
        item.lcRequest = LDRequest::ReadFile(item.localPath());
    }
    // Without a request the side fails at the next poll and the item goes to the web.
}

void Loader::StartWeb(LDInfo& item)
{
    item.wbStatus = LDStatus::Start;
    // Drops a request left from an earlier attempt; with an empty address, Poll then finds none
    // and fails the side.
    item.webRequest.reset();
    if (!item.url.empty())
    {
        item.webRequest = LDRequest::Get(item.url, item.timeout);
    }
}

void Loader::Poll(LDInfo& item, bool local)
{
    std::unique_ptr<LDRequest>& request = local ? item.lcRequest : item.webRequest;
    LDStatus& status = local ? item.lcStatus : item.wbStatus;
    if (!request)
    {
        status = LDStatus::Failed;
        return;
    }
    if (!request->IsDone())
    {
        const float done = request->GetProgress();
        // The web side goes on where the cache side ends: half a web download gives LOCAL_WEIGHT +
        // WEB_WEIGHT / 2.
        item.progress = local ? LDInfo::LOCAL_WEIGHT * done : LDInfo::LOCAL_WEIGHT + LDInfo::WEB_WEIGHT * done;
        Invoke(item.onProgress, item, "onProgress");
        return;
    }
    std::unique_ptr<LDRequest> finished = std::move(request);
    if (finished->HasError())
    {
        status = LDStatus::Failed;
        item.errorMessage = finished->GetError();
        return;
    }
    // Data that cannot be converted is a failure, never a success with nothing in it.
    if (!Convert(item, finished->GetBytes()))
    {
        status = LDStatus::Failed;
        return;
    }
    status = LDStatus::Success;
    // Local data came from the cache, so only web data is stored. This follows the conversion, so
    // bytes that cannot be read do not replace a good copy.
    if (!local && item.HasCacheId())
    {
        WriteCache(item, finished->GetBytes());
    }
}

bool Loader::Convert(LDInfo& item, const std::string& bytes)
{
    const auto& dataTypes = GetEngine().GetService<LoaderStatics>().dataTypes;
    auto it = dataTypes.find(std::type_index(*item.dataType));
    if (it == dataTypes.end())
    {
        item.errorMessage = "Unsupported dataType: " + TypeNameOf(*item.dataType);
        engine::Log::Warning(item.errorMessage);
        return false;
    }
    try
    {
        item.loadedData = it->second.convert(bytes);
        return true;
    }
    catch (...)
    {
        item.errorMessage =
            "Could not read " + item.url + " as " + it->second.name + ": " + VUtils::DescribeCurrentException();
        engine::Log::Warning(item.errorMessage);
        return false;
    }
}

void Loader::WriteCache(LDInfo& item, const std::string& bytes)
{
    LoaderStatics& statics = GetEngine().GetService<LoaderStatics>();
    // Needs a set `localId`, which Poll has checked. The id is validated again because the caller
    // holds the item and may have changed it since CheckLocal.
    if (GetEngine().GetDataDir().empty() || !statics.fvManager || !IsValidCacheId(*item.localId, nullptr))
    {
        return;
    }
    // Atomic, and the index learns the version only once the file is whole on disk.
    std::string error;
    if (engine::AtomicFile::Write(item.localPath(), bytes, &error))
    {
        statics.fvManager->Write(*item.localId, item.version);
    }
    else
    {
        // A failed write costs only the cached copy: the item keeps its success.
        engine::Log::Warning(error);
    }
}

} // namespace game
