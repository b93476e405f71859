/*
 * Collects texts that serve as their own ids, so GetId gives a value for any item, an empty text
 * included.
 */
#pragma once

#include "CollectorT.h"
#include "engine/core/TypeRegistry.h"

namespace game
{

/// Texts, each its own id.
class StringCollector : public CollectorT<std::string>
{
public:
    std::optional<std::string> GetId(const std::string& item) const override { return item; }

    static void Describe(engine::TypeBuilder<StringCollector>& type)
    {
        type.Field<std::vector<std::string>>("list", &StringCollector::list);
    }
};

} // namespace game
