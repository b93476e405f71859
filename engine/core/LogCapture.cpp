/*
 * Collects log entries in a vector through a listener that lives as long as the object, and
 * answers searches over them.
 */
#include "LogCapture.h"

#include <algorithm>

namespace engine
{

LogCapture::LogCapture()
{
    // The callback holds `this`, so the object must stay at its address; the deleted copy
    // operations ensure that.
    _listener = Log::AddListener([this](const std::string& message, const std::string& stack, LogLevel level) {
        _entries.push_back({message, stack, level});
    });
}

LogCapture::~LogCapture()
{
    // Unregisters while _entries still exists, as members are destroyed after this body.
    Log::RemoveListener(_listener);
}

bool LogCapture::Contains(const std::string& text, LogLevel level) const
{
    return std::any_of(_entries.begin(), _entries.end(), [&](const Entry& entry) {
        // Text and level must match in the same entry.
        return entry.level == level && entry.message.find(text) != std::string::npos;
    });
}

bool LogCapture::ContainsText(const std::string& text) const
{
    return std::any_of(_entries.begin(), _entries.end(), [&](const Entry& entry) {
        return entry.message.find(text) != std::string::npos;
    });
}

int LogCapture::Count(LogLevel level) const
{
    return static_cast<int>(
        std::count_if(_entries.begin(), _entries.end(), [&](const Entry& entry) { return entry.level == level; }));
}

} // namespace engine
