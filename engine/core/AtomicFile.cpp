/*
 * Replaces files so that a reader finds either the old contents or the new, not a part of them.
 * Write puts everything into a temporary file, syncs it and renames it over the target; Rename
 * then syncs the folder so the new name lasts too. KeepAside uses both to set a file aside under a
 * stamped name. Two process-wide hooks, empty until set, can make a write or rename fail on
 * purpose.
 */
#include "AtomicFile.h"

#include "SystemClock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine
{

namespace
{

// A static inside the function is built on first use, so the hook is ready however early it is
// asked for.
std::function<bool(size_t)>& FaultHook()
{
    static std::function<bool(size_t)> hook;
    return hook;
}

using RenameHook = std::function<bool(const std::filesystem::path&, const std::filesystem::path&)>;

RenameHook& RenameFaultHook()
{
    static RenameHook hook;
    return hook;
}

// Returns false in every case, so a caller can report and return in one statement.
bool Fail(std::string* error, const std::filesystem::path& path, const std::string& what)
{
    if (error)
    {
        *error = "Could not write " + path.string() + ": " + what;
    }
    return false;
}

} // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view contents, std::string* error)
{
    std::error_code code;
    if (path.has_parent_path())
    {
        std::filesystem::create_directories(path.parent_path(), code);
        if (code)
        {
            return Fail(error, path, code.message() + " (check that the data folder is writable)");
        }
    }
    // The temporary file sits in the target's folder because a rename cannot cross file systems.
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    // O_TRUNC clears what an interrupted write may have left under this name.
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
    {
        return Fail(error, path, std::strerror(errno));
    }
    size_t written = 0;
    bool ok = true;
    std::string reason;
    while (written < contents.size())
    {
        // Pieces of at most 64 KiB give the hook a chance between them: 150000 bytes go out as
        // 65536, 65536 and 18928 if each call takes its whole piece. Empty contents skip the loop
        // and make an empty file.
        size_t chunk = std::min<size_t>(contents.size() - written, 64 * 1024);
        ssize_t n = ::write(fd, contents.data() + written, chunk);
        if (n < 0)
        {
            // A signal arrived before anything was written, so the same piece is tried again.
            if (errno == EINTR)
            {
                continue;
            }
            ok = false;
            reason = std::strerror(errno);
            break;
        }
        // The system may take less than the piece offered; the next round goes on from here.
        written += static_cast<size_t>(n);
        if (FaultHook() && !FaultHook()(written))
        {
            ok = false;
            reason = "interrupted";
            break;
        }
    }
    // The data must be on disk before the rename, or a power loss could leave the new name on an
    // incomplete file.
    if (ok && ::fsync(fd) != 0)
    {
        ok = false;
        reason = std::strerror(errno);
    }
    ::close(fd);
    // Until the rename the target has not been touched, so a failure costs only the temporary
    // file.
    if (!ok)
    {
        ::unlink(temporary.c_str());
        return Fail(error, path, reason);
    }
    if (!Rename(temporary, path, &reason))
    {
        ::unlink(temporary.c_str());
        return Fail(error, path, reason);
    }
    return true;
}

bool AtomicFile::Rename(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error)
{
    if (RenameFaultHook() && !RenameFaultHook()(from, to))
    {
        if (error)
        {
            *error = "could not rename " + from.string() + ": refused";
        }
        return false;
    }
    // On POSIX this replaces an existing target in one step.
    if (::rename(from.c_str(), to.c_str()) != 0)
    {
        if (error)
        {
            *error = "could not rename " + from.string() + ": " + std::strerror(errno);
        }
        return false;
    }
    // The rename itself is done; a folder that cannot be synced only loses the power-loss guarantee.
    SyncFolder(to.has_parent_path() ? to.parent_path() : std::filesystem::path("."));
    return true;
}

bool AtomicFile::SyncFolder(const std::filesystem::path& folder)
{
    // A folder can be opened only for reading, which is enough to sync its entries.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
    {
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// A file that cannot be opened gives nothing, while an empty file gives an empty string.
std::optional<std::string> AtomicFile::Read(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        return std::nullopt;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

std::optional<AtomicFile::Kept> AtomicFile::KeepAside(
    const std::filesystem::path& path,
    const std::optional<std::string>& contents,
    const DateTime& now,
    std::string* error)
{
    char stamp[32];
    std::snprintf(
        stamp,
        sizeof stamp,
        "%04d%02d%02d-%02d%02d%02d",
        now.Year(),
        now.Month(),
        now.Day(),
        now.Hour(),
        now.Minute(),
        now.Second());
    std::filesystem::path aside = path;
    aside += std::string(".bad-") + stamp;
    std::error_code code;
    // Looks for a free name: the bare stamp first, then the stamp with "-1", "-2" and so on, so
    // files set aside within one second do not replace each other. If the check itself fails,
    // exists returns false and the loop ends.
    for (int i = 1; std::filesystem::exists(aside, code); ++i)
    {
        aside = path;
        aside += std::string(".bad-") + stamp + "-" + std::to_string(i);
    }
    std::string reason;
    // A rename leaves nothing at `path`, which the true in the result records.
    if (Rename(path, aside, &reason))
    {
        return Kept{aside, true};
    }
    // When the rename fails, a copy is written from the contents the caller holds, and the file at
    // `path` remains. If this fails as well, `reason` tells of the write, not the rename.
    if (contents && Write(aside, *contents, &reason))
    {
        return Kept{aside, false};
    }
    if (error)
    {
        *error = reason;
    }
    return std::nullopt;
}

// An empty function switches the hook off again.
void AtomicFile::SetFaultInjection(std::function<bool(size_t bytesWritten)> hook)
{
    FaultHook() = std::move(hook);
}

void AtomicFile::SetRenameFaultInjection(RenameHook hook)
{
    RenameFaultHook() = std::move(hook);
}

} // namespace engine
