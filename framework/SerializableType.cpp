/*
 * Resolves stored class names to the running engine's type entries through a name map kept as an
 * engine service. RegisterCacheTypes can seed the map; GetTypeByName answers from it and fills it
 * from the whole registry on the first miss. The instance methods keep fullTypeName and cacheType
 * in step around saving and loading. Without a current engine, lookups give null or an empty list.
 */
#include "SerializableType.h"

#include "engine/core/Engine.h"

#include <map>

namespace game
{
namespace
{

/// The name cache of one engine run.
class TypeMapCache : public engine::EngineService
{
public:
    explicit TypeMapCache(engine::Engine& /*engine*/) {}

    // The transparent comparator lets find take a string_view without building a std::string.
    std::map<std::string, const engine::TypeInfo*, std::less<>> types;
    bool typeMapInited = false;
};

TypeMapCache* CurrentCache()
{
    return engine::Engine::HasCurrent() ? &engine::Engine::Current().GetService<TypeMapCache>() : nullptr;
}

std::string_view Trim(std::string_view text)
{
    const char* blanks = " \t\r\n\v\f";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
    {
        return {};
    }
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

} // namespace

const engine::TypeRegistry* SerializableType::Registry()
{
    return engine::Engine::HasCurrent() ? &engine::Engine::Current().GetTypes() : nullptr;
}

const engine::TypeInfo* SerializableType::GetTypeByName(std::string_view fullTypeName)
{
    std::string_view name = Trim(fullTypeName);
    TypeMapCache* cache = CurrentCache();
    if (name.empty() || cache == nullptr)
    {
        return nullptr;
    }
    auto found = cache->types.find(name);
    if (found != cache->types.end())
    {
        return found->second;
    }
    // After the full scan a miss is final, so a class must be registered before the first unknown
    // name is looked up.
    if (cache->typeMapInited)
    {
        return nullptr;
    }
    // Registry() cannot be null here, since a cache exists only while an engine is current.
    for (const engine::TypeInfo* info : Registry()->All())
    {
        cache->types.emplace(info->name, info);
    }
    cache->typeMapInited = true;
    found = cache->types.find(name);
    return found == cache->types.end() ? nullptr : found->second;
}

void SerializableType::RegisterCacheTypes(std::span<const engine::TypeInfo* const> types)
{
    TypeMapCache* cache = CurrentCache();
    if (cache == nullptr || cache->typeMapInited)
    {
        return;
    }
    for (const engine::TypeInfo* info : types)
    {
        if (info != nullptr)
        {
            cache->types.emplace(info->name, info);
        }
    }
}

std::vector<const engine::TypeInfo*> SerializableType::GetDerrivedType(const engine::TypeInfo& parentType)
{
    std::vector<const engine::TypeInfo*> derived;
    if (const engine::TypeRegistry* registry = Registry())
    {
        for (const engine::TypeInfo* info : registry->All())
        {
            if (info->IsA(parentType))
            {
                derived.push_back(info);
            }
        }
    }
    return derived;
}

void SerializableType::RefreshCacheType()
{
    // Unlike in OnAfterDeserialize, an empty name clears the resolved class.
    cacheType = fullTypeName.empty() ? nullptr : GetTypeByName(fullTypeName);
}

void SerializableType::OnBeforeSerialize()
{
    // An unresolved name is left as it stands, so saving does not lose it.
    if (cacheType != nullptr)
    {
        fullTypeName = cacheType->name;
    }
}

void SerializableType::OnAfterDeserialize()
{
    if (!fullTypeName.empty())
    {
        cacheType = GetTypeByName(fullTypeName);
    }
}

const engine::TypeInfo* SerializableType::Type()
{
    // A resolved class is returned without looking at the name again; after changing fullTypeName,
    // call RefreshCacheType.
    if (cacheType == nullptr && !fullTypeName.empty())
    {
        OnAfterDeserialize();
    }
    return cacheType;
}

void SerializableType::Describe(engine::TypeBuilder<SerializableType>& type)
{
    type.Field("fullTypeName", &SerializableType::fullTypeName);
}

} // namespace game
