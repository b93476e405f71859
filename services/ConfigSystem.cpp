/*
 * Downloads listed configuration texts and feeds them to assets of the same name. Load copies the
 * list, checks each entry and adds one slot per entry to a loader group; when the group completes,
 * OnLoadComplete pairs slots with entries by index and finds the asset by id. SetDataConfig then
 * picks the parser by format. The status moves from Idle through Loading to Done, which limits
 * Load to one run.
 */
#include "ConfigSystem.h"

#include "engine/core/Log.h"
#include "framework/ISupportJson.h"
#include "framework/LDGroup.h"
#include "framework/Loader.h"

#include <algorithm>
#include <cctype>

namespace game
{

namespace
{

// Turns " JSON\n" into "json". The characters go through unsigned char because the ctype functions
// are undefined for negative values.
std::string LowerTrimmed(const std::string& text)
{
    const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    auto begin = std::find_if_not(text.begin(), text.end(), isSpace);
    // The backward search stops at begin, so text of white space alone gives an empty range
    // instead of running past the start.
    auto end = std::find_if_not(text.rbegin(), std::string::const_reverse_iterator(begin), isSpace).base();
    std::string result(begin, end);
    std::transform(result.begin(), result.end(), result.begin(), [](unsigned char c) { return std::tolower(c); });
    return result;
}

} // namespace

void ExternalConfig::Describe(engine::TypeBuilder<ExternalConfig>& type)
{
    type.Field("id", &ExternalConfig::id);
    type.Field("version", &ExternalConfig::version);
    type.Field("url", &ExternalConfig::url);
    type.Field("format", &ExternalConfig::format);
}

void ConfigSystem::Describe(engine::TypeBuilder<ConfigSystem>& type)
{
    type.Field("lstConfig", &ConfigSystem::lstConfig);
    type.Field("lstAssetConfig", &ConfigSystem::lstAssetConfig);
}

bool ConfigSystem::IsAllowedUrl(const std::string& url)
{
    static const std::string kHttps = "https://";
    static const std::string kLoopback = "http://127.0.0.1";
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It is case-sensitive, and the bare scheme with nothing after it is refused. For the loopback
    // prefix, a following ":8080" passes, while ".example" fails because a dot would continue the
    // host name.
    if (url.rfind(kHttps, 0) == 0)
    {
        return url.size() > kHttps.size();
    }
    // The loopback address only, so a test server can stand in; the next character ends the host.
    return url.rfind(kLoopback, 0) == 0 &&
           (url.size() == kLoopback.size() || url[kLoopback.size()] == ':' || url[kLoopback.size()] == '/');
}

void ConfigSystem::Load()
{
    if (status != LoadState::Idle)
    {
        engine::Log::Warning("Invalid status: expecting LoadState.Idle");
        return;
    }
    status = LoadState::Loading;
    // The group may complete after this component is gone; the callback tests the reference and
    // then does nothing.
    const engine::Ref<ConfigSystem> self(this);
    _ldGroup = Loader::CreateGroup([self](LDGroup& group) {
        if (self)
        {
            self->OnLoadComplete(group);
        }
    });
    engine::Log::Info("ConfigSystem - Load");
    _entries.clear();
    if (ListExternalConfigAsset* list = lstConfig.Get())
    {
        _entries = *list->GetList();
    }
    for (const ExternalConfig& entry : _entries)
    {
        engine::Log::Info("id: " + entry.id + ", version: " + std::to_string(entry.version) + ", url: " + entry.url);
        std::string why;
        if (!IsAllowedUrl(entry.url))
        {
            engine::Log::Warning("Refused address for config id = " + entry.id + ": only https is downloaded");
            // A refused entry still takes a slot, because results are read back by index. If the
            // second of three entries were left out, the third one's text would be found at index
            // 1 and go to the wrong asset.
            _ldGroup->Add(std::shared_ptr<LDInfo>());
            continue;
        }
        if (!Loader::IsValidCacheId(entry.id, &why))
        {
            engine::Log::Warning("Refused config id = " + entry.id + ": " + why);
            _ldGroup->Add(std::shared_ptr<LDInfo>());
            continue;
        }
        _ldGroup->Add<std::string>(entry.url, entry.version, entry.id);
    }
    engine::Log::Info("###END### ConfigSystem - Load");
}

std::map<std::string, VAsset*> ConfigSystem::DictAsset() const
{
    std::map<std::string, VAsset*> assets;
    for (const engine::Ref<VAsset>& ref : lstAssetConfig)
    {
        VAsset* asset = ref.Get();
        if (asset == nullptr)
        {
            continue;
        }
        // The first asset with a given name is kept; later ones are reported and ignored.
        if (!assets.emplace(asset->GetName(), asset).second)
        {
            engine::Log::Warning("[Editor] Duplicated asset with name " + asset->GetName());
        }
    }
    return assets;
}

void ConfigSystem::OnLoadComplete(LDGroup& group)
{
    if (lstAssetConfig.empty())
    {
        engine::Log::Warning("List asset config is null");
        status = LoadState::Done;
        return;
    }
    const std::map<std::string, VAsset*> assets = DictAsset();
    for (size_t i = 0; i < _entries.size(); ++i)
    {
        const ExternalConfig& entry = _entries[i];
        const auto found = assets.find(entry.id);
        if (found == assets.end())
        {
            engine::Log::Warning("Not found config asset for id = " + entry.id);
            continue;
        }
        const std::string* text = group.GetLoadedDataAt<std::string>(static_cast<int>(i));
        // No data and empty text are treated alike: the asset keeps its values and the loop goes
        // on to the next entry.
        if (text == nullptr || text->empty())
        {
            engine::Log::Warning(
                "Invalid Data for config id = " + entry.id + " \n url = " + entry.url +
                " \n data = " + (text ? *text : std::string()));
            continue;
        }
        SetDataConfig(entry.format, *text, found->second);
    }
    // Done means the group has been worked through, not that each asset was filled; entries may
    // have been skipped with a warning.
    status = LoadState::Done;
}

void ConfigSystem::SetDataConfig(const std::string& format, const std::string& data, VAsset* asset)
{
    const std::string kind = LowerTrimmed(format);
    if (kind == "tsv")
    {
        SetDataTSV(asset, data);
    }
    else if (kind == "json")
    {
        SetDataJson(asset, data);
    }
    else
    {
        engine::Log::Warning("Unsupported format " + format);
    }
}

void ConfigSystem::SetDataJson(VAsset* asset, const std::string& data)
{
    if (asset == nullptr)
    {
        return;
    }
    // The asset base type does not offer JSON loading, so the cast finds out at run time whether
    // this asset supports it and gives null if not.
    auto* json = dynamic_cast<ISupportJson*>(asset);
    if (json == nullptr)
    {
        engine::Log::Error("configAsset " + asset->GetName() + " must be ISupportJson");
        return;
    }
    if (!json->FromJson(data))
    {
        engine::Log::Warning("Invalid JSON data for config id = " + asset->GetName());
    }
}

} // namespace game
