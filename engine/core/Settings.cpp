#include "Settings.h"

#include "AtomicFile.h"
#include "Engine.h"
#include "Log.h"

namespace engine
{

Settings::Settings(std::filesystem::path file) : _file(std::move(file))
{
    if (auto text = AtomicFile::Read(_file))
    {
        nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
        if (parsed.is_object())
        {
            _values = std::move(parsed);
        }
        else
        {
            Log::Warning("Stored settings in " + _file.string() + " are unreadable; starting with defaults");
        }
    }
}

bool Settings::HasKey(const std::string& key) const
{
    return _values.contains(key);
}

int Settings::GetInt(const std::string& key, int fallback) const
{
    auto it = _values.find(key);
    return it != _values.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

float Settings::GetFloat(const std::string& key, float fallback) const
{
    auto it = _values.find(key);
    return it != _values.end() && it->is_number() ? it->get<float>() : fallback;
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) const
{
    auto it = _values.find(key);
    return it != _values.end() && it->is_string() ? it->get<std::string>() : fallback;
}

void Settings::SetInt(const std::string& key, int value)
{
    _values[key] = value;
    _dirty = true;
}

void Settings::SetFloat(const std::string& key, float value)
{
    _values[key] = value;
    _dirty = true;
}

void Settings::SetString(const std::string& key, const std::string& value)
{
    _values[key] = value;
    _dirty = true;
}

void Settings::DeleteKey(const std::string& key)
{
    _dirty = _values.erase(key) > 0 || _dirty;
}

void Settings::DeleteAll()
{
    _values = nlohmann::json::object();
    _dirty = true;
}

bool Settings::Save()
{
    if (_file.empty() || !_dirty)
    {
        return true;
    }
    std::string error;
    if (!AtomicFile::Write(_file, _values.dump(2), &error))
    {
        Log::Error(error);
        return false;
    }
    _dirty = false;
    return true;
}

Settings& Settings::Get()
{
    return Engine::Current().GetSettings();
}

} // namespace engine
