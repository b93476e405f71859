/*
 * Keeps an id-to-version index in two structures that must stay in step: `files`, the ordered list
 * that is stored, and `_versionMap`, which gives each id its position in that list. Load fills
 * both; until it has run, lookups give -1 and changes are refused. Write and Delete change memory
 * at once and leave the disk to a Save queued for the loader's next step.
 */
#include "FileVersionManager.h"

#include "Loader.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace game
{

FileVersionManager::FileVersionManager(std::filesystem::path dataDir) : _dataDir(std::move(dataDir)) {}

std::filesystem::path FileVersionManager::GetFilePath() const
{
    return _dataDir / "sys" / "version.json";
}

void FileVersionManager::Load()
{
    files.clear();
    // Set before the early returns, so a missing folder, file or list still counts as loaded and
    // Write works on an empty index.
    _versionMap.emplace();
    if (_dataDir.empty())
    {
        return;
    }
    const std::string file = GetFilePath().string();
    std::optional<std::string> text = engine::AtomicFile::Read(GetFilePath());
    if (!text)
    {
        return;
    }
    // The `false` turns parse exceptions off; malformed text gives a discarded value instead,
    // tested below.
    nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
    if (root.is_discarded() || !root.is_object())
    {
        engine::Log::Warning(file + ": not a JSON object; the download cache index starts empty");
        return;
    }
    auto list = root.find("files");
    if (list == root.end() || !list->is_array())
    {
        engine::Log::Warning(file + ": field 'files': not an array; the download cache index starts empty");
        return;
    }
    for (size_t i = 0; i < list->size(); ++i)
    {
        const nlohmann::json& entry = (*list)[i];
        // `contains` has to come before `[]`, because reading a missing key of a const JSON object
        // is undefined. A bad entry is skipped alone and the rest still load.
        if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string() || !entry.contains("version") ||
            !entry["version"].is_number_integer())
        {
            engine::Log::Warning(
                file + ": field 'files/" + std::to_string(i) + "': needs a text \"id\" and an integer \"version\"");
            continue;
        }
        files.push_back({entry["id"].get<std::string>(), entry["version"].get<int>()});
    }
    BuildMap();
}

void FileVersionManager::BuildMap()
{
    _versionMap.emplace();
    for (size_t i = 0; i < files.size(); ++i)
    {
        // An id listed twice keeps its first entry; the ids after it are still found.
        _versionMap->emplace(files[i].id, i);
    }
}

void FileVersionManager::Save()
{
    if (_dataDir.empty())
    {
        return;
    }
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const FileVersion& entry : files)
    {
        list.push_back({{"id", entry.id}, {"version", entry.version}});
    }
    nlohmann::ordered_json root;
    root["files"] = std::move(list);
    std::string error;
    // A failed write is only logged. The index in memory stays as it is, and the next change
    // queues another attempt.
    if (!engine::AtomicFile::Write(GetFilePath(), root.dump(), &error))
    {
        engine::Log::Warning(error);
    }
}

int FileVersionManager::GetVersion(const std::string& id) const
{
    if (!_versionMap)
    {
        return -1;
    }
    auto it = _versionMap->find(id);
    return it == _versionMap->end() ? -1 : files[it->second].version;
}

bool FileVersionManager::Write(const std::string& id, int version)
{
    if (!_versionMap)
    {
        return false;
    }
    auto it = _versionMap->find(id);
    if (it != _versionMap->end())
    {
        files[it->second].version = version;
    }
    else
    {
        // The position is taken before the append: with three entries the new id maps to 3, which
        // is where push_back puts it.
        _versionMap->emplace(id, files.size());
        files.push_back({id, version});
    }
    ScheduleSave();
    return true;
}

bool FileVersionManager::Delete(const std::string& id)
{
    if (!_versionMap || _versionMap->find(id) == _versionMap->end())
    {
        return false;
    }
    auto first = std::find_if(files.begin(), files.end(), [&](const FileVersion& entry) { return entry.id == id; });
    files.erase(first);
    // Erasing shifts every later entry down by one, so the stored positions are stale. Removing
    // position 0 of three moves 1 and 2 to 0 and 1.
    BuildMap();
    ScheduleSave();
    return true;
}

void FileVersionManager::ScheduleSave()
{
    // The same (object, member) delegate each time, so many changes in a frame make one save.
    Loader::CallNextFrame(Action(this, &FileVersionManager::Save));
}

} // namespace game
