#pragma once

#include "engine/core/Engine.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace app
{

/// Watches the run's memory for `--dump-state`: every game minute it counts the resident size, the live
/// nodes of every loaded scene and the live copies of each pool; at each whole game hour it keeps the
/// hour's last figures and its peaks, so that a long run shows whether anything keeps growing.
class MemoryWatch : public engine::EngineService
{
public:
    explicit MemoryWatch(engine::Engine& engine);
    ~MemoryWatch() override;

    void Tick(engine::FramePhase phase, const engine::Time& time) override;

    /// "memory": the figures now and one entry per whole game hour.
    void Report(nlohmann::json& dump);

    /// The process's resident size in bytes (0 where /proc cannot be read).
    static long long ResidentBytes();
    /// The nodes of every loaded scene, the keep-alive scene's too.
    static int CountLiveNodes(engine::Engine& engine);

    static constexpr double kSampleSeconds = 60.0;
    static constexpr double kHourSeconds = 3600.0;

private:
    struct Sample
    {
        long long residentBytes = 0;
        int liveNodes = 0;
        std::map<std::string, int> pooledCopies;
    };

    struct Hour
    {
        int hour = 0;
        Sample last;
        int peakNodes = 0;
        std::map<std::string, int> peakCopies;
    };

    Sample Take() const;
    void Note(const Sample& sample);

    engine::Engine& _engine;
    double _nextSample = kSampleSeconds;
    /// The hour being watched: its peaks so far.
    Hour _current{.hour = 1};
    std::vector<Hour> _hours;
};

} // namespace app
