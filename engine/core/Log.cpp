/*
 * Sends each message to stderr, if its level passes the echo setting, and to the registered
 * listeners. The level-specific methods all end in Write, which counts errors, copies what it
 * needs from the shared state under the mutex, and then prints and calls out with the mutex
 * released.
 */
#include "Log.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <vector>

namespace engine
{

namespace
{

struct LogState
{
    std::mutex mutex;
    // Shared pointers let Write keep a callback alive until its loop ends, even if that callback
    // removes itself meanwhile.
    std::vector<std::pair<int, std::shared_ptr<Log::Listener>>> listeners;
    int nextId = 1;
    bool echo = true;
    LogLevel echoLevel = LogLevel::Warning;
    // Atomic because Write increments it and ErrorCount reads it without taking the mutex.
    std::atomic<int> errors{0};
};

LogState& State()
{
    // Built on the first call, so logging from another file's static initialiser also finds it
    // ready.
    static LogState state;
    return state;
}

// Ranks the levels, since the enum's declaration order is not by severity: Error comes first there
// but ranks 2 here, as do Assert and Exception.
int Severity(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Log:
        return 0;
    case LogLevel::Warning:
        return 1;
    default:
        return 2;
    }
}

std::string Demangle(const char* symbol)
{
    // backtrace_symbols gives "binary(mangled+0x12) [0x...]".
    std::string text = symbol;
    size_t open = text.find('(');
    size_t plus = text.find('+', open);
    // A frame without a symbol name, "binary(+0x12)", is returned whole.
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1)
    {
        return text;
    }
    // "app(_Z3foov+0x12)" has open 3 and plus 11, so the 7 characters "_Z3foov" are cut out and
    // become "foo()".
    std::string mangled = text.substr(open + 1, plus - open - 1);
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free. Plain C names fail to
    // demangle and are returned as they are.
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), &std::free);
    return status == 0 && name ? std::string(name.get()) : mangled;
}

} // namespace

const char* ToString(LogLevel level)
{
    switch (level)
    {
    case LogLevel::Error:
        return "Error";
    case LogLevel::Assert:
        return "Assert";
    case LogLevel::Warning:
        return "Warning";
    case LogLevel::Log:
        return "Log";
    case LogLevel::Exception:
        return "Exception";
    }
    return "Log";
}

void Log::Info(std::string_view message)
{
    Write(LogLevel::Log, message);
}

void Log::Warning(std::string_view message)
{
    Write(LogLevel::Warning, message);
}

void Log::Error(std::string_view message)
{
    Write(LogLevel::Error, message);
}

void Log::Exception(std::string_view message)
{
    Write(LogLevel::Exception, message);
}

void Log::Assert(bool condition, std::string_view message)
{
    if (!condition)
    {
        Write(LogLevel::Assert, message);
    }
}

void Log::Write(LogLevel level, std::string_view message)
{
    LogState& state = State();
    if (Severity(level) == 2)
    {
        ++state.errors;
    }
    std::vector<std::shared_ptr<Listener>> listeners;
    bool echo = false;
    {
        // The lock covers only the copying. The mutex is not recursive, so a listener that logs or
        // adds another listener would deadlock if it were still held.
        std::lock_guard lock(state.mutex);
        listeners.reserve(state.listeners.size());
        for (auto& entry : state.listeners)
        {
            listeners.push_back(entry.second);
        }
        echo = state.echo && Severity(level) >= Severity(state.echoLevel);
    }
    // A string_view need not end in a null character, which %s requires.
    std::string text(message);
    if (echo)
    {
        std::fprintf(stderr, "[%s] %s\n", ToString(level), text.c_str());
    }
    if (listeners.empty())
    {
        return;
    }
    // Plain info lines are frequent; only problems carry a stack.
    std::string stack = level == LogLevel::Log ? std::string() : CurrentStack(2);
    for (auto& listener : listeners)
    {
        (*listener)(text, stack, level);
    }
}

int Log::AddListener(Listener listener)
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    int id = state.nextId++;
    state.listeners.emplace_back(id, std::make_shared<Listener>(std::move(listener)));
    return id;
}

void Log::RemoveListener(int id)
{
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Ids only count up and are not reused, so removing an id twice does nothing the second time.
    std::erase_if(state.listeners, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetEchoLevel(LogLevel level)
{
    std::lock_guard lock(State().mutex);
    State().echoLevel = level;
}

void Log::SetEcho(bool enabled)
{
    std::lock_guard lock(State().mutex);
    State().echo = enabled;
}

int Log::ErrorCount()
{
    return State().errors.load();
}

std::string Log::CurrentStack(int skipFrames)
{
    void* frames[48];
    int count = backtrace(frames, 48);
    // backtrace_symbols returns a single malloc block holding both pointers and strings, so one
    // free releases it all. If it returns null, the loop is skipped and the stack is empty.
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
    std::string text;
    for (int i = skipFrames; i < count && symbols; ++i)
    {
        text += Demangle(symbols.get()[i]);
        text += '\n';
    }
    return text;
}

} // namespace engine
