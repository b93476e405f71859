#pragma once

#include "engine/core/TypeRegistry.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game
{

/// A class named by its full name, as authored data stores it (a template module's logic class). Names
/// resolve against the running engine's type registry: the cache holds what start-up registered, and the
/// first name it lacks makes it take every registered class (the full scan) once. The cache belongs to
/// the running engine, since the entries do.
class SerializableType
{
public:
    /// Stored: the class's full (registered) name.
    std::string fullTypeName;
    /// Resolved class, not stored.
    const engine::TypeInfo* cacheType = nullptr;

    /// The class of `fullTypeName`, trimmed; null for an empty or blank name or one that no class has.
    static const engine::TypeInfo* GetTypeByName(std::string_view fullTypeName);
    /// Adds the classes under their names (a name already present keeps its class). Has no effect once
    /// the full scan has run.
    static void RegisterCacheTypes(std::span<const engine::TypeInfo* const> types);
    /// Every registered class usable where `parentType` is expected, the parent included.
    static std::vector<const engine::TypeInfo*> GetDerrivedType(const engine::TypeInfo& parentType);

    template <class T>
    static std::vector<const engine::TypeInfo*> GetDerrivedType()
    {
        const engine::TypeInfo* parent = Registry() ? Registry()->Find<T>() : nullptr;
        return parent ? GetDerrivedType(*parent) : std::vector<const engine::TypeInfo*>{};
    }

    /// Resolves `fullTypeName` again (none when empty).
    void RefreshCacheType();
    /// Before saving: the name follows the resolved class.
    void OnBeforeSerialize();
    /// After loading: the class is resolved from a non-empty name.
    void OnAfterDeserialize();

    /// The resolved class, resolving a loaded name on first use.
    const engine::TypeInfo* Type();

    static void Describe(engine::TypeBuilder<SerializableType>& type);

private:
    static const engine::TypeRegistry* Registry();
};

} // namespace game
