#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine
{

struct DateTime;

/// Whole-file reads and crash-safe writes. A write goes to a temporary file beside the target, is flushed
/// to disk, and then renamed over the target, so a crash or a full disk leaves the old file whole.
class AtomicFile
{
public:
    /// Creates missing parent folders. On failure returns false, leaves the target as it was and puts a
    /// message naming the file into `error`.
    static bool Write(const std::filesystem::path& path, std::string_view contents, std::string* error = nullptr);
    static std::optional<std::string> Read(const std::filesystem::path& path);

    /// Renames `from` over `to` and syncs the folder, so that the new name survives a power loss. On
    /// failure returns false, leaves both names as they were and puts a message into `error`.
    static bool
    Rename(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error = nullptr);
    /// Writes the folder's entries to disk (after a rename or an unlink in it).
    static bool SyncFolder(const std::filesystem::path& folder);

    /// Where an unreadable file was kept: `path` is its new name; `moved` says the original name is
    /// free (renamed), else the bytes were copied there and the original still stands.
    struct Kept
    {
        std::filesystem::path path;
        bool moved = false;
    };

    /// Keeps a file that could not be read beside itself as "<name>.bad-<yyyyMMdd-HHmmss>" (UTC `now`),
    /// so nothing overwrites it: renamed, or when that fails `contents` (its bytes as read) copied there.
    /// nullopt with the reason in `error` when neither worked.
    static std::optional<Kept> KeepAside(
        const std::filesystem::path& path,
        const std::optional<std::string>& contents,
        const DateTime& now,
        std::string* error = nullptr);

    /// Test seam: called after this many bytes were written to the temporary file; returning false makes
    /// the write fail there, as a crash or a full disk would.
    static void SetFaultInjection(std::function<bool(size_t bytesWritten)> hook);
    /// Test seam: returning false makes that rename fail, as a refusing file system would.
    static void SetRenameFaultInjection(
        std::function<bool(const std::filesystem::path& from, const std::filesystem::path& to)> hook);
};

} // namespace engine
