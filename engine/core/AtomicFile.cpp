#include "AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine
{

namespace
{

std::function<bool(size_t)>& FaultHook()
{
    static std::function<bool(size_t)> hook;
    return hook;
}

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
    std::filesystem::path temporary = path;
    temporary += ".tmp";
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
        size_t chunk = std::min<size_t>(contents.size() - written, 64 * 1024);
        ssize_t n = ::write(fd, contents.data() + written, chunk);
        if (n < 0)
        {
            if (errno == EINTR)
            {
                continue;
            }
            ok = false;
            reason = std::strerror(errno);
            break;
        }
        written += static_cast<size_t>(n);
        if (FaultHook() && !FaultHook()(written))
        {
            ok = false;
            reason = "interrupted";
            break;
        }
    }
    if (ok && ::fsync(fd) != 0)
    {
        ok = false;
        reason = std::strerror(errno);
    }
    ::close(fd);
    if (!ok)
    {
        ::unlink(temporary.c_str());
        return Fail(error, path, reason);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0)
    {
        reason = std::strerror(errno);
        ::unlink(temporary.c_str());
        return Fail(error, path, reason);
    }
    return true;
}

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

void AtomicFile::SetFaultInjection(std::function<bool(size_t bytesWritten)> hook)
{
    FaultHook() = std::move(hook);
}

} // namespace engine
