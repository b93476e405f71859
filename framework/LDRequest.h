#pragma once

#include <memory>
#include <string>

namespace game
{

/// A pending request of one side of a download item, polled once per frame on the main thread. It
/// runs in the background; the poll only reads its state.
class LDRequest
{
public:
    virtual ~LDRequest() = default;

    virtual bool IsDone() const = 0;
    /// Only meaningful once done: an HTTP or network error (or a file that could not be read).
    virtual bool HasError() const = 0;
    virtual std::string GetError() const = 0;
    /// 0 to 1.
    virtual float GetProgress() const = 0;
    /// The response bytes; only meaningful once done.
    virtual const std::string& GetBytes() const = 0;

    /// A plain GET of `url` on a worker thread; `timeoutSeconds` 0 means none.
    static std::unique_ptr<LDRequest> Get(const std::string& url, int timeoutSeconds);
    /// A whole-file read, done when made (cached textures and audio clips go through this).
    static std::unique_ptr<LDRequest> ReadFile(const std::string& path);
};

} // namespace game
