/*
 * Samples the process and the scenes on the game clock and folds the samples into hourly records.
 * The constructor subscribes to the render phase, Tick takes the samples that are due, and Note
 * merges each into the current hour until that hour is closed and stored. Report takes a fresh
 * sample of its own and lists the closed hours.
 */
#include "MemoryWatch.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "framework/EasyPool.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>

namespace app
{
namespace
{

// The count starts at 1 for the node itself, so a node with two childless children gives 3.
int CountSubtree(const engine::Node& node)
{
    int count = 1;
    for (const auto& child : node.GetChildren())
    {
        count += CountSubtree(*child);
    }
    return count;
}

int CountScene(const engine::Scene& scene)
{
    int count = 0;
    for (const auto& root : scene.GetRootNodes())
    {
        count += CountSubtree(*root);
    }
    return count;
}

nlohmann::json Figures(long long residentBytes, int liveNodes, const std::map<std::string, int>& copies)
{
    return {{"residentBytes", residentBytes}, {"liveNodes", liveNodes}, {"pooledCopies", copies}};
}

} // namespace

MemoryWatch::MemoryWatch(engine::Engine& engine) : _engine(engine)
{
    // The engine is given a reference to this object, so the destructor has to unsubscribe it, and
    // the engine must outlive the watch.
    _engine.Subscribe(engine::FramePhase::Render, *this);
}

MemoryWatch::~MemoryWatch()
{
    _engine.Unsubscribe(*this);
}

long long MemoryWatch::ResidentBytes()
{
    // statm: total and resident pages.
    std::ifstream statm("/proc/self/statm");
    long long pages = 0;
    long long resident = 0;
    if (!(statm >> pages >> resident))
    {
        return 0;
    }
    // The kernel counts in pages, so 2000 resident pages of 4096 bytes give 8192000 bytes.
    return resident * sysconf(_SC_PAGESIZE);
}

int MemoryWatch::CountLiveNodes(engine::Engine& engine)
{
    engine::SceneManager& scenes = engine.GetScenes();
    int count = CountScene(scenes.GetKeepAliveScene());
    for (size_t i = 0; i < scenes.GetSceneCount(); ++i)
    {
        count += CountScene(scenes.GetSceneAt(i));
    }
    return count;
}

MemoryWatch::Sample MemoryWatch::Take() const
{
    return {
        .residentBytes = ResidentBytes(),
        .liveNodes = CountLiveNodes(_engine),
        .pooledCopies = game::EasyPool::CountCopies()};
}

void MemoryWatch::Note(const Sample& sample)
{
    // The last sample is overwritten while the peaks can only rise. A pool seen for the first time
    // starts from 0, and one missing from a later sample keeps its peak.
    _current.last = sample;
    _current.peakNodes = std::max(_current.peakNodes, sample.liveNodes);
    for (const auto& [pool, copies] : sample.pooledCopies)
    {
        int& peak = _current.peakCopies[pool];
        peak = std::max(peak, copies);
    }
}

void MemoryWatch::Tick(engine::FramePhase /*phase*/, const engine::Time& time)
{
    // A frame may pass several minutes only at huge time scales; each is sampled once.
    while (time.GameTime() >= _nextSample - 1e-9)
    {
        Note(Take());
        // The sample is noted before this test, so the one at 3600 s still belongs to hour 1, and
        // hour 2 starts with the one at 3660 s. The small tolerance absorbs rounding in the clock.
        if (_nextSample >= _current.hour * kHourSeconds - 1e-9)
        {
            _hours.push_back(_current);
            // The fresh record clears the last figures and the peaks, so each hour's peaks stand
            // on their own.
            _current = Hour{.hour = _current.hour + 1};
        }
        _nextSample += kSampleSeconds;
    }
}

void MemoryWatch::Report(nlohmann::json& dump)
{
    const Sample now = Take();
    nlohmann::json& memory = dump["memory"];
    // This sample is not passed to Note, so reporting leaves the peaks unchanged. The hour still
    // in progress does not appear in "hours".
    memory = Figures(now.residentBytes, now.liveNodes, now.pooledCopies);
    memory["sampleSeconds"] = kSampleSeconds;
    nlohmann::json hours = nlohmann::json::array();
    for (const Hour& hour : _hours)
    {
        nlohmann::json entry = Figures(hour.last.residentBytes, hour.last.liveNodes, hour.last.pooledCopies);
        entry["hour"] = hour.hour;
        entry["peakNodes"] = hour.peakNodes;
        entry["peakCopies"] = hour.peakCopies;
        hours.push_back(std::move(entry));
    }
    memory["hours"] = std::move(hours);
}

} // namespace app
