#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "framework/VAsset.h"
#include "framework/VListAssetT.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game
{

class LDGroup;

/// One downloaded configuration file: the variable asset it fills (also its cache id), its version, its
/// address and its format ("json" or "tsv", compared lower-cased and trimmed).
struct ExternalConfig
{
    std::string id;
    int version = 0;
    std::string url;
    std::string format;

    static void Describe(engine::TypeBuilder<ExternalConfig>& type);
};

class ListExternalConfigAsset : public VListAssetT<ExternalConfig>
{
public:
    static void Describe(engine::TypeBuilder<ListExternalConfigAsset>& type) { VListAssetT::Describe(type); }
};

/// Downloads the listed configuration files once and loads each JSON file into the variable asset of the
/// same name. Nothing in the game starts it. Downloaded data is outside input, so only https addresses
/// are accepted (http on the loopback address, for tests), a cache id must be one the loader accepts,
/// and a file only reaches an asset named in `lstAssetConfig`; a file that does not load leaves its
/// asset as it was. A second Load is refused, also once Done.
class ConfigSystem : public engine::Behaviour
{
public:
    enum class LoadState
    {
        Idle,
        Loading,
        Done,
    };

    engine::Ref<ListExternalConfigAsset> lstConfig;
    std::vector<engine::Ref<VAsset>> lstAssetConfig;

    static void Describe(engine::TypeBuilder<ConfigSystem>& type);

    LoadState status = LoadState::Idle;

    void Load();
    void OnLoadComplete(LDGroup& group);

    /// True for addresses a download may use: https, or http to the loopback address.
    static bool IsAllowedUrl(const std::string& url);

private:
    /// Empty when there are no assets (the caller reports it).
    std::map<std::string, VAsset*> DictAsset() const;
    void SetDataConfig(const std::string& format, const std::string& data, VAsset* asset);
    void SetDataJson(VAsset* asset, const std::string& data);

    void SetDataTSV(VAsset*, const std::string&) {}

    std::shared_ptr<LDGroup> _ldGroup;
    /// The entries as they were when Load ran, in the group's order.
    std::vector<ExternalConfig> _entries;
};

} // namespace game
