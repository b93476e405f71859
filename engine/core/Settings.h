#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

namespace engine
{

/// The stored-settings store: typed values by key, kept in "settings.json" in the data folder.
/// Changes are in memory until Save (the game saves on pause and quit, and the engine at shutdown).
class Settings
{
public:
    Settings() = default;
    explicit Settings(std::filesystem::path file);

    bool HasKey(const std::string& key) const;
    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    /// Writes with an atomic replace; false (and a logged error) when the folder is not writable.
    bool Save();

    /// The current engine's settings.
    static Settings& Get();

private:
    std::filesystem::path _file;
    nlohmann::json _values = nlohmann::json::object();
    bool _dirty = false;
};

} // namespace engine
