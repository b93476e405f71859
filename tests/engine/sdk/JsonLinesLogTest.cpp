/*
 * Writes records through a JSON-lines log and checks both its copies, the records held in memory
 * and the lines read back from disk. A manually set clock makes the time stamps exact, so whole
 * lines can be compared as text. The last test covers a dispatcher that takes work from a worker
 * thread and runs it when the owning thread drains it.
 */
#include "engine/sdk/JsonLinesLog.h"

#include "engine/sdk/MainThreadDispatcher.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace engine
{
namespace
{

// The process id keeps test runs at the same time apart, and the removal clears leftovers of an
// earlier run. The directory is only named here, not created, so the log has to create it.
std::filesystem::path FreshDir(const std::string& name)
{
    auto dir = std::filesystem::temp_directory_path() / ("boxgym_sdk_" + name + "_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

std::vector<std::string> ReadLines(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
    {
        lines.push_back(line);
    }
    return lines;
}

TEST(JsonLinesLogTest, AppendsStampedLinesToTheFileAndKeepsThemInMemory)
{
    SystemClock clock;
    clock.SetManual(DateTime::FromDate(2024, 3, 5, 10, 20, 30));
    const auto dir = FreshDir("lines");
    {
        JsonLinesLog log(dir / "analytics.jsonl", clock);
        log.Write({{"kind", "event"}, {"name", "game_launch"}});
        clock.Advance(1);
        log.Write({{"kind", "event"}, {"name", "load_done"}});
        ASSERT_EQ(log.Records().size(), 2u);
        EXPECT_EQ(log.Records()[1]["name"], "load_done");
    }
    // A second run appends.
    JsonLinesLog again(dir / "analytics.jsonl", clock);
    again.Write({{"kind", "event"}, {"name", "session_start"}});
    // Memory starts empty for each log object: two lines are already in the file, but only the new
    // record counts here.
    EXPECT_EQ(again.Records().size(), 1u);

    const auto lines = ReadLines(dir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    // Comparing the raw text also fixes the key order: the time first, then the fields as they
    // were written.
    EXPECT_EQ(lines[0], R"({"time":"2024-03-05 10:20:30","kind":"event","name":"game_launch"})");
    EXPECT_EQ(lines[1], R"({"time":"2024-03-05 10:20:31","kind":"event","name":"load_done"})");
    std::filesystem::remove_all(dir);
}

TEST(JsonLinesLogTest, KeepsOnlyTheNewestRecordsInMemory)
{
    SystemClock clock;
    clock.SetManual(DateTime::FromDate(2024, 1, 1));
    JsonLinesLog log({}, clock);
    for (size_t i = 0; i < JsonLinesLog::kMaxRecordsInMemory + 5; ++i)
    {
        log.Write({{"n", i}});
    }
    const auto records = log.Records();
    ASSERT_EQ(records.size(), JsonLinesLog::kMaxRecordsInMemory);
    // Records 0 to max + 4 were written, so the five oldest (0 to 4) are dropped and the front
    // holds 5.
    EXPECT_EQ(records.front()["n"], 5);
}

TEST(JsonLinesLogTest, ManyThreadsWriteWholeLines)
{
    SystemClock clock;
    clock.SetManual(DateTime::FromDate(2024, 1, 1));
    const auto dir = FreshDir("threads");
    constexpr int kThreads = 4;
    constexpr int kPerThread = 200;
    {
        JsonLinesLog log(dir / "log.jsonl", clock);
        std::vector<std::thread> writers;
        for (int t = 0; t < kThreads; ++t)
        {
            // The index is captured by value because the loop changes it. The log is captured by
            // reference, so the writers have to be joined before its block ends.
            writers.emplace_back([&log, t] {
                for (int i = 0; i < kPerThread; ++i)
                {
                    log.Write({{"thread", t}, {"i", i}});
                }
            });
        }
        for (auto& writer : writers)
        {
            writer.join();
        }
    }
    const auto lines = ReadLines(dir / "log.jsonl");
    ASSERT_EQ(lines.size(), static_cast<size_t>(kThreads * kPerThread));
    for (const auto& line : lines)
    {
        // Mixed writes would show up either as text that does not parse or as a count other than 4
        // * 200 = 800.
        EXPECT_TRUE(nlohmann::json::accept(line)) << line;
    }
    std::filesystem::remove_all(dir);
}

TEST(MainThreadDispatcherTest, RunsWorkQueuedFromAnotherThreadOnlyWhenDrained)
{
    MainThreadDispatcher dispatcher;
    EXPECT_TRUE(dispatcher.IsMainThread());
    std::vector<int> ran;
    bool workerWasMain = true;
    std::thread worker([&] {
        workerWasMain = dispatcher.IsMainThread();
        dispatcher.Enqueue([&ran] { ran.push_back(1); });
        // The throwing item sits between two good ones, so the drain has to survive it and still
        // run the one after it.
        dispatcher.Enqueue([] { throw std::runtime_error("boom"); });
        dispatcher.Enqueue([&ran] { ran.push_back(2); });
    });
    worker.join();
    EXPECT_FALSE(workerWasMain);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(dispatcher.Pending(), 3u);

    // Work queued while draining waits for the next drain.
    dispatcher.Enqueue([&] { dispatcher.Enqueue([&ran] { ran.push_back(3); }); });
    // Three items from the worker and the one above make 4: the item that threw is counted, the
    // one queued during the drain is not.
    EXPECT_EQ(dispatcher.Drain(), 4u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_EQ(dispatcher.Drain(), 1u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

} // namespace
} // namespace engine
