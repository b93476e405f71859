/*
 * Stamps each record with the time, appends it to a file as one line of JSON and keeps a bounded
 * copy in memory. Write builds the line before taking the lock, then updates file and memory under
 * it, so both hold the records in the same order. A file failure is logged once and the memory
 * copy carries on.
 */
#include "JsonLinesLog.h"

#include "engine/core/Log.h"

#include <system_error>

namespace engine
{

JsonLinesLog::JsonLinesLog(std::filesystem::path file, const SystemClock& clock) : _clock(clock), _path(std::move(file))
{
    if (_path.empty())
    {
        return;
    }
    // With an error code the call does not throw; a missing folder shows up as the failed open
    // below.
    std::error_code error;
    std::filesystem::create_directories(_path.parent_path(), error);
    _out.open(_path, std::ios::app);
    if (!_out)
    {
        Log::Error("Cannot open " + _path.string() + " for writing; service records stay in memory only");
        _reportedFailure = true;
    }
}

void JsonLinesLog::Write(Record record)
{
    Record line;
    // Inserted first because the ordered object keeps insertion order; a "time" key in the record
    // would overwrite this value.
    line["time"] = _clock.UtcNow().ToString();
    for (auto& [key, value] : record.items())
    {
        line[key] = std::move(value);
    }
    bool failed = false;
    {
        std::lock_guard guard(_lock);
        if (_out.is_open())
        {
            // Flushed per line, so the file is whole when the game is killed.
            _out << line.dump() << '\n' << std::flush;
            if (!_out && !_reportedFailure)
            {
                _reportedFailure = true;
                failed = true;
            }
        }
        _records.push_back(std::move(line));
        if (_records.size() > kMaxRecordsInMemory)
        {
            _records.pop_front();
        }
    }
    // Logged outside the lock: a log listener may write service records itself.
    if (failed)
    {
        Log::Error("Cannot write to " + _path.string() + "; service records stay in memory only");
    }
}

JsonLinesLog::Record JsonLinesLog::ToObject(const EventParameters& parameters)
{
    // Explicitly an object, so empty parameters give {} and not null.
    Record record = Record::object();
    for (const auto& [key, value] : parameters)
    {
        record[key] = value;
    }
    return record;
}

std::vector<JsonLinesLog::Record> JsonLinesLog::Records() const
{
    std::lock_guard guard(_lock);
    return {_records.begin(), _records.end()};
}

void JsonLinesLog::Clear()
{
    std::lock_guard guard(_lock);
    _records.clear();
}

} // namespace engine
