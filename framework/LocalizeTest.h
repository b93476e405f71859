#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

#include <string>

namespace game
{

/// Authoring sample of the localisation tools; does nothing in a run.
class LocalizeTest : public engine::Behaviour
{
public:
    std::string text;
    std::string locId;

    static void Describe(engine::TypeBuilder<LocalizeTest>& type)
    {
        type.Field("text", &LocalizeTest::text).Field("locId", &LocalizeTest::locId);
    }
};

} // namespace game
