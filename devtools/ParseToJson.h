#pragma once

#include "DevButtons.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "framework/StringCollector.h"

#include <filesystem>

namespace game
{

/// Editor tool: `ParseCollectStringToJson` logs each text of `stringCollector` ("Element [{0}]: {1}") and
/// writes the collector as JSON to "<data>/Library/Zeqo/GVPInfo.json", replacing the file whole.
class ParseToJson : public engine::Behaviour
{
public:
    static constexpr const char* kFile = "Library/Zeqo/GVPInfo.json";

    engine::Ref<StringCollector> stringCollector;

    static void Describe(engine::TypeBuilder<ParseToJson>& type);

    /// False (logged) without a collector or when the file cannot be written.
    bool ParseCollectStringToJson();

    std::filesystem::path OutputPath() const;

    void OnEnable() override;

    void OnDisable() override { _buttons.Remove(); }

private:
    DevButtons _buttons;
};

} // namespace game
