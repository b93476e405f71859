/*
 * Gives a test its own folder on disk to fill with text or JSON files, which the engine can then
 * use as its assets directory.
 */
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace engine::testing
{

/// A throw-away folder under the system temp folder, removed at the end of the test.
class TempFolder
{
public:
    TempFolder()
    {
        std::random_device device;
        // The random suffix keeps test processes running side by side out of each other's folders.
        _path = std::filesystem::temp_directory_path() / ("boxgym-test-" + std::to_string(device()));
        std::filesystem::create_directories(_path);
    }

    ~TempFolder() { std::filesystem::remove_all(_path); }

    const std::filesystem::path& Path() const { return _path; }

    void Write(const std::string& relative, const std::string& text) const
    {
        std::filesystem::path file = _path / relative;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the file can be read as
        // soon as Write returns.
        std::ofstream(file) << text;
    }

    void WriteJson(const std::string& relative, const nlohmann::json& json) const { Write(relative, json.dump(2)); }

private:
    std::filesystem::path _path;
};

} // namespace engine::testing
