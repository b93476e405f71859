#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine
{

/// Whole-file reads and crash-safe writes. A write goes to a temporary file beside the target, is flushed
/// to disk, and then renamed over the target, so a crash or a full disk leaves the old file whole.
class AtomicFile
{
public:
    /// Creates missing parent folders. On failure returns false, leaves the target as it was and puts a
    /// message naming the file into `error`.
    static bool Write(const std::filesystem::path& path, std::string_view contents, std::string* error = nullptr);
    static std::optional<std::string> Read(const std::filesystem::path& path);

    /// Test seam: called after this many bytes were written to the temporary file; returning false makes
    /// the write fail there, as a crash or a full disk would.
    static void SetFaultInjection(std::function<bool(size_t bytesWritten)> hook);
};

} // namespace engine
