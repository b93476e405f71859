#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace fuzz
{

/// A broken invariant traps, so the fuzzer reports the input.
inline void Check(bool condition)
{
    if (!condition)
    {
        __builtin_trap();
    }
}

/// A private folder for the files an input is written to; in memory where the system has /dev/shm, so
/// that the writes' syncs cost nothing.
inline std::filesystem::path ScratchFolder(const std::string& name)
{
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                           : std::filesystem::temp_directory_path();
    std::filesystem::path folder = base / ("boxgym-fuzz-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

/// Empties `folder` (files kept aside by earlier inputs would pile up).
inline void Clear(const std::filesystem::path& folder)
{
    std::error_code code;
    for (const auto& entry : std::filesystem::directory_iterator(folder, code))
    {
        std::filesystem::remove_all(entry.path(), code);
    }
}

} // namespace fuzz
