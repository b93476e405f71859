/*
 * Checks an address, records the request and, if launching is on, starts the viewer as a child
 * process. Refused requests are counted and logged too, but do not reach the opened list or the
 * viewer. Child ids are kept until their exit status has been collected, which happens before each
 * launch and in the destructor.
 */
#include "LocalLinkOpener.h"

#include "engine/core/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace engine
{

namespace
{

constexpr std::array<std::string_view, 3> kSchemes{"https", "http", "mailto"};

bool SameLetters(std::string_view a, std::string_view b)
{
    // The casts matter because tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

LocalLinkOpener::~LocalLinkOpener()
{
    Reap();
}

bool LocalLinkOpener::IsAllowed(std::string_view address)
{
    const size_t colon = address.find(':');
    // Something must follow the colon: "mailto:" has its colon at 6 and size 7, so 7 >= 7 refuses
    // it.
    if (colon == std::string_view::npos || colon + 1 >= address.size())
    {
        return false;
    }
    const std::string_view scheme = address.substr(0, colon);
    if (std::none_of(kSchemes.begin(), kSchemes.end(), [&](std::string_view s) { return SameLetters(s, scheme); }))
    {
        return false;
    }
    // Spaces and control characters never belong in an address; a viewer could read them as a break.
    return std::none_of(address.begin(), address.end(), [](char c) {
        // As unsigned, bytes of 0x80 and above are not mistaken for control characters where char
        // is signed.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

bool LocalLinkOpener::Open(std::string_view address)
{
    ++_requests;
    const bool allowed = IsAllowed(address);
    JsonLinesLog::Record record;
    record["address"] = std::string(address);
    record["accepted"] = allowed;
    _log.Write(std::move(record));
    if (!allowed)
    {
        Log::Warning("Link refused (only https, http and mailto addresses open): '" + std::string(address) + "'");
        return false;
    }
    // Listed before the launch, so an accepted address stays here even if the viewer fails to
    // start.
    _opened.emplace_back(address);
    return !_launching || Launch(_opened.back());
}

bool LocalLinkOpener::Launch(const std::string& address)
{
    Reap();
    // The address is one argument of its own; no shell sees it.
    std::string program = kViewer;
    std::string argument = address;
    // The argument array takes mutable char pointers and must end with null, hence the local
    // string copies.
    std::array<char*, 3> argv{program.data(), argument.data(), nullptr};
    pid_t child = 0;
    const int failed = posix_spawnp(&child, kViewer, nullptr, nullptr, argv.data(), environ);
    if (failed != 0)
    {
        Log::Warning(std::string("Cannot start ") + kViewer + " for a link: " + std::strerror(failed));
        return false;
    }
    ++_launched;
    _children.push_back(child);
    return true;
}

void LocalLinkOpener::Reap()
{
    // WNOHANG keeps this from blocking: waitpid returns 0 for a viewer still running, and its id
    // stays for the next pass. ECHILD means there is no such child left to wait for, so that id is
    // dropped too.
    std::erase_if(_children, [](pid_t child) {
        int status = 0;
        const pid_t done = waitpid(child, &status, WNOHANG);
        return done == child || (done < 0 && errno == ECHILD);
    });
}

} // namespace engine
