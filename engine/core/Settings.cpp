/*
 * Holds typed values in one JSON object that is read from the file at construction and written
 * back by Save. The getters check the stored JSON type and range and return the caller's fallback
 * on a mismatch, so a bad value looks the same as a missing one. Changes touch memory only and
 * raise a dirty flag, which lets Save skip the write when nothing changed.
 */
#include "Settings.h"

#include "AtomicFile.h"
#include "Engine.h"
#include "JsonText.h"
#include "Log.h"
#include "SystemClock.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine
{

Settings::Settings(std::filesystem::path file) : _file(std::move(file))
{
    std::error_code code;
    if (_file.empty() || !std::filesystem::exists(_file, code))
    {
        return;
    }
    std::optional<std::string> text = AtomicFile::Read(_file);
    // Preset for a read that gives no text, because Parse is not called then.
    std::string error = "not readable";
    std::optional<nlohmann::json> parsed = text ? JsonText::Parse(*text, &error) : std::nullopt;
    // A root such as [1, 2] parses but is not stored: the keyed access in the other methods relies
    // on `_values` being an object.
    if (parsed && parsed->is_object())
    {
        _values = std::move(*parsed);
        return;
    }
    if (parsed)
    {
        error = "not a JSON object";
    }
    // It holds the installation id and the reporter's address: kept for the player, never overwritten.
    const auto seconds = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch());
    std::string keepError;
    std::optional<AtomicFile::Kept> kept =
        AtomicFile::KeepAside(_file, text, DateTime::FromUnixSeconds(seconds.count()), &keepError);
    std::string where = kept ? "kept it as " + kept->path.string() : "could not keep it aside (" + keepError + ")";
    Log::Warning(
        "Stored settings in " + _file.string() + " are unreadable (" + JsonText::Excerpt(error) +
        "); starting with defaults; " + where);
}

bool Settings::HasKey(const std::string& key) const
{
    return _values.contains(key);
}

int Settings::GetInt(const std::string& key, int fallback) const
{
    auto it = _values.find(key);
    if (it == _values.end() || !it->is_number_integer())
    {
        return fallback;
    }
    // The JSON library keeps parsed non-negative integers as unsigned, so they are compared as
    // uint64_t. A stored 3000000000 is above 2147483647 and gives the fallback instead of wrapping
    // to a negative int.
    if (it->is_number_unsigned())
    {
        const uint64_t value = it->get<uint64_t>();
        return value <= static_cast<uint64_t>(std::numeric_limits<int>::max()) ? static_cast<int>(value) : fallback;
    }
    const int64_t value = it->get<int64_t>();
    return value >= std::numeric_limits<int>::lowest() && value <= std::numeric_limits<int>::max()
               ? static_cast<int>(value)
               : fallback;
}

float Settings::GetFloat(const std::string& key, float fallback) const
{
    auto it = _values.find(key);
    if (it == _values.end() || !it->is_number())
    {
        return fallback;
    }
    // Compared as a double before narrowing: 1e39 is beyond the float range and gives the
    // fallback. Whole numbers pass too, so a stored 2 reads as 2.0.
    const double value = it->get<double>();
    return std::abs(value) <= std::numeric_limits<float>::max() ? static_cast<float>(value) : fallback;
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
    // Erasing a missing key changes nothing, but an earlier unsaved change must still count.
    _dirty = _values.erase(key) > 0 || _dirty;
}

void Settings::DeleteAll()
{
    _values = nlohmann::json::object();
    _dirty = true;
}

bool Settings::Save()
{
    // Without a file the store lives in memory only, and saving it counts as success.
    if (_file.empty() || !_dirty)
    {
        return true;
    }
    std::string error;
    // A text that is not UTF-8 is written with replacement characters rather than failing the save.
    if (!AtomicFile::Write(_file, _values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace), &error))
    {
        Log::Error(error);
        return false;
    }
    // Cleared only once the write has succeeded, so that the next call tries again after a
    // failure.
    _dirty = false;
    return true;
}

Settings& Settings::Get()
{
    return Engine::Current().GetSettings();
}

} // namespace engine
