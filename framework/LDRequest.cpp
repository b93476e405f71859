/*
 * Puts a web download and a file read behind one polling interface, so the caller handles both
 * alike. The web request forwards each question to the engine's HTTP request, while the file
 * request has its answer before the constructor returns. Callers wait for IsDone, then check
 * HasError before using the bytes.
 */
#include "LDRequest.h"

#include "engine/core/AtomicFile.h"
#include "engine/net/HttpRequest.h"

namespace game
{

namespace
{

class WebRequest : public LDRequest
{
public:
    WebRequest(const std::string& url, int timeoutSeconds)
        : _request(engine::HttpRequest::StartGet(url, timeoutSeconds > 0 ? timeoutSeconds : 0))
    {}

    bool IsDone() const override { return _request->IsDone(); }

    bool HasError() const override { return !_request->GetResponse().IsSuccess(); }

    std::string GetError() const override
    {
        const engine::HttpResponse& response = _request->GetResponse();
        // A transport error has its own text; otherwise the status is reported, such as "HTTP
        // error 404".
        if (!response.error.empty())
        {
            return response.error;
        }
        return "HTTP error " + std::to_string(response.status);
    }

    float GetProgress() const override { return _request->GetProgress(); }

    // The reference points into the response, so it must not outlive this request.
    const std::string& GetBytes() const override { return _request->GetResponse().body; }

private:
    std::unique_ptr<engine::HttpRequest> _request;
};

class FileRequest : public LDRequest
{
public:
    explicit FileRequest(const std::string& path) : _path(path)
    {
        std::optional<std::string> bytes = engine::AtomicFile::Read(path);
        // Success means the read returned a value, so empty contents are not an error.
        _ok = bytes.has_value();
        if (_ok)
        {
            _bytes = std::move(*bytes);
        }
    }

    bool IsDone() const override { return true; }

    bool HasError() const override { return !_ok; }

    std::string GetError() const override { return _ok ? "" : "Could not read " + _path; }

    float GetProgress() const override { return 1.0f; }

    const std::string& GetBytes() const override { return _bytes; }

private:
    std::string _path;
    std::string _bytes;
    bool _ok = false;
};

} // namespace

std::unique_ptr<LDRequest> LDRequest::Get(const std::string& url, int timeoutSeconds)
{
    return std::make_unique<WebRequest>(url, timeoutSeconds);
}

std::unique_ptr<LDRequest> LDRequest::ReadFile(const std::string& path)
{
    return std::make_unique<FileRequest>(path);
}

} // namespace game
