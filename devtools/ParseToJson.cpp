/*
 * Dumps a collector's texts to the log and to a JSON file in the data folder, from a developer
 * button registered when the component is enabled.
 */
#include "ParseToJson.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace game
{

void ParseToJson::Describe(engine::TypeBuilder<ParseToJson>& type)
{
    type.Field("stringCollector", &ParseToJson::stringCollector);
}

void ParseToJson::OnEnable()
{
    _buttons.Add(*this, "ParseToJson", {{"ParseCollectStringToJson", [this] { ParseCollectStringToJson(); }}});
}

std::filesystem::path ParseToJson::OutputPath() const
{
    return GetEngine().GetDataDir() / kFile;
}

bool ParseToJson::ParseCollectStringToJson()
{
    const StringCollector* collector = stringCollector.Get();
    if (collector == nullptr)
    {
        engine::Log::Warning("ParseToJson: no string collector set");
        return false;
    }
    for (size_t i = 0; i < collector->list.size(); ++i)
    {
        engine::Log::Info("Element [" + std::to_string(i) + "]: " + collector->list[i]);
    }
    const std::filesystem::path path = OutputPath();
    // Without a data folder the path would be relative and resolve against the working directory.
    if (GetEngine().GetDataDir().empty())
    {
        engine::Log::Warning("ParseToJson: no data folder to write to");
        return false;
    }
    // The error_code overload reports a failure without throwing; the method's result rests on the
    // write below.
    std::error_code code;
    std::filesystem::create_directories(path.parent_path(), code);
    std::string error;
    // The single key-value pair becomes a JSON object, so texts a and b give {"list": ["a", "b"]},
    // indented by two spaces.
    if (!engine::AtomicFile::Write(path, nlohmann::json{{"list", collector->list}}.dump(2) + "\n", &error))
    {
        engine::Log::Warning("ParseToJson: " + path.string() + ": " + error);
        return false;
    }
    return true;
}

} // namespace game
