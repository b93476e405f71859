#pragma once

#include "FileVersion.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game
{

/// The version index of the download cache: which version of each cache id is on disk. Stored as
/// "sys/version.json" in the persistent data folder, {"files":[{"id":...,"version":N},...]} in the order
/// the entries were added. Changes are saved at the next processing step of the loader, once however
/// many there were.
class FileVersionManager
{
public:
    /// `dataDir` empty: nothing is read or written.
    explicit FileVersionManager(std::filesystem::path dataDir);

    /// The stored form, in order.
    std::vector<FileVersion> files;

    /// Reads the index; a missing file or a text that does not parse gives an empty index.
    void Load();
    /// Writes the whole index (creating "sys").
    void Save();
    /// -1 for an id not in the index.
    int GetVersion(const std::string& id) const;
    /// Updates or appends the entry and schedules a save; false before Load.
    bool Write(const std::string& id, int version);
    /// Removes the id's entry and schedules a save; false before Load or for an id not in the index.
    bool Delete(const std::string& id);

    std::filesystem::path GetFilePath() const;

private:
    void BuildMap();
    void ScheduleSave();

    std::filesystem::path _dataDir;
    // Id to its position in `files`; missing until Load.
    std::optional<std::map<std::string, size_t>> _versionMap;
};

} // namespace game
