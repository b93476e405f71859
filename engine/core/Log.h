#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine
{

enum class LogLevel
{
    Error,
    Assert,
    Warning,
    Log,
    Exception,
};

const char* ToString(LogLevel level);

/// The engine log. Process-wide, as the platform's log is: every subsystem writes here and the error
/// reporter and tests listen. Listeners run on the writing thread, under no lock of ours held.
class Log
{
public:
    using Listener = std::function<void(const std::string& message, const std::string& stack, LogLevel level)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Exception(std::string_view message);
    static void Assert(bool condition, std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    /// Returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    /// Echo to stderr of entries at this level or more severe (Log < Warning < Error/Assert/Exception).
    /// Headless runs echo warnings; tests echo nothing.
    static void SetEchoLevel(LogLevel level);
    static void SetEcho(bool enabled);

    /// Count of Error, Assert and Exception entries since start (for the run summary).
    static int ErrorCount();

    /// The calling thread's stack as text, one frame a line.
    static std::string CurrentStack(int skipFrames = 1);
};

} // namespace engine
