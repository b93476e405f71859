#pragma once

#include "ILinkOpener.h"
#include "JsonLinesLog.h"

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine
{

/// The link stand-in: checks the scheme, appends every request to its log (time, address, accepted)
/// and, only when launching is switched on (the desktop run with a display), hands an accepted address
/// to `xdg-open` as one argument of its own: no shell ever reads it. Headless runs and tests record.
class LocalLinkOpener : public ILinkOpener
{
public:
    static constexpr const char* kViewer = "xdg-open";

    explicit LocalLinkOpener(JsonLinesLog& log) : _log(log) {}

    ~LocalLinkOpener() override;
    LocalLinkOpener(const LocalLinkOpener&) = delete;
    LocalLinkOpener& operator=(const LocalLinkOpener&) = delete;

    bool Open(std::string_view address) override;

    /// An "https:", "http:" or "mailto:" address (scheme in any case) with something after the
    /// colon and no spaces or control characters.
    static bool IsAllowed(std::string_view address);

    void SetLaunching(bool launching) { _launching = launching; }

    bool IsLaunching() const { return _launching; }

    /// Requests seen, accepted or not.
    int Requests() const { return _requests; }

    /// The accepted addresses, oldest first.
    const std::vector<std::string>& Opened() const { return _opened; }

    /// Viewers started (always 0 while launching is off).
    int Launched() const { return _launched; }

private:
    bool Launch(const std::string& address);
    /// Collects the viewers that have ended, so none is left as a zombie.
    void Reap();

    JsonLinesLog& _log;
    bool _launching = false;
    int _requests = 0;
    int _launched = 0;
    std::vector<std::string> _opened;
    std::vector<pid_t> _children;
};

} // namespace engine
