#pragma once

#include "Dynamic.h"
#include "VUtils.h"
#include "engine/core/TypeRegistry.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace game
{

/// The fields of a record type that child assets can mirror: those whose type has an asset type in
/// VUtils::TypeAssetTMap, in declaration order. Built from the record's reflection table.
template <class TClass>
class VClass
{
public:
    VClass() { Scan(); }

    /// Names of the listed fields in declaration order.
    std::vector<std::string> fieldIds;

    const engine::TypeInfo& Table() const { return _table; }

    /// Sets listed field `id` of `classValue`; an unlisted id does nothing. Throws
    /// InvalidCastException when `fieldValue` holds another type than the field.
    void SetFieldValue(const std::string& id, TClass& classValue, const Dynamic& fieldValue) const
    {
        auto found = fieldMap.find(id);
        if (found != fieldMap.end())
        {
            VUtils::WriteField(*found->second, &classValue, fieldValue);
        }
    }

    /// The field's value, or null for an unlisted id.
    Dynamic GetFieldValue(const std::string& id, const TClass& classValue) const
    {
        auto found = fieldMap.find(id);
        return found == fieldMap.end() ? Dynamic() : VUtils::ReadField(*found->second, &classValue);
    }

    std::unordered_map<std::string, const engine::FieldInfo*> fieldMap;

private:
    void Scan()
    {
        engine::TypeRegistry scratch;
        engine::TypeBuilder<TClass> builder(_table, scratch);
        TClass::Describe(builder);
        for (const engine::FieldInfo& field : _table.fields)
        {
            if (field.address && VUtils::TypeAssetTMap().contains(field.type))
            {
                fieldMap.emplace(field.name, &field);
                fieldIds.push_back(field.name);
            }
        }
    }

    engine::TypeInfo _table;
};

} // namespace game
