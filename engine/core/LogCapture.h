#pragma once

#include "Log.h"

#include <string>
#include <vector>

namespace engine
{

/// Records every log entry while it lives; tests assert on the exact texts.
class LogCapture
{
public:
    struct Entry
    {
        std::string message;
        std::string stack;
        LogLevel level;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& Entries() const { return _entries; }

    bool Contains(const std::string& text, LogLevel level) const;
    bool ContainsText(const std::string& text) const;
    int Count(LogLevel level) const;

    void Clear() { _entries.clear(); }

private:
    std::vector<Entry> _entries;
    int _listener = 0;
};

} // namespace engine
