#pragma once

#include "IAnalyticsService.h"
#include "engine/core/SystemClock.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

namespace engine
{

/// The record sink of the local service stand-ins: one JSON object a line, appended to a file in the
/// data folder and kept in memory for tests. Each record gets a "time" stamp (UTC, from the engine's
/// wall clock) in front of its own keys. Safe to write from any thread.
class JsonLinesLog
{
public:
    using Record = nlohmann::ordered_json;

    /// Records kept in memory; older ones stay only in the file.
    static constexpr size_t kMaxRecordsInMemory = 4096;

    /// `file` empty: in memory only (tests without a data folder). `clock` must outlive the log.
    JsonLinesLog(std::filesystem::path file, const SystemClock& clock);
    JsonLinesLog(const JsonLinesLog&) = delete;
    JsonLinesLog& operator=(const JsonLinesLog&) = delete;

    void Write(Record record);

    /// Parameters as a JSON object, in their order.
    static Record ToObject(const EventParameters& parameters);

    /// A copy of the records in memory, oldest first.
    std::vector<Record> Records() const;
    void Clear();

    const std::filesystem::path& GetPath() const { return _path; }

private:
    const SystemClock& _clock;
    std::filesystem::path _path;
    mutable std::mutex _lock;
    std::ofstream _out;
    std::deque<Record> _records;
    bool _reportedFailure = false;
};

} // namespace engine
