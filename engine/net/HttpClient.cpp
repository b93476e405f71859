/*
 * Runs blocking HTTP transfers on libcurl easy handles and classifies addresses with libcurl's own
 * URL parser. Each public method first makes sure the global setup has run, then works on handles
 * of its own, so concurrent calls share only that one-time setup. A transfer gathers the body
 * through a write callback and ends with either an error text or a status code in the response.
 */
#include "HttpClient.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <strings.h>

#include <memory>
#include <mutex>
#include <optional>

namespace engine
{
namespace
{

// Threads that arrive during the first call wait until the setup is complete, so none creates a
// handle too early.
void InitCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// libcurl calls this once per received chunk. The data has no terminating zero, hence the explicit
// length, and returning any other count than the one offered would abort the transfer.
size_t AppendBody(char* data, size_t size, size_t count, void* target)
{
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

int ReportProgress(void* target, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t)
{
    const auto& onProgress = *static_cast<const HttpClient::ProgressCallback*>(target);
    // Non-zero aborts the transfer.
    return onProgress(static_cast<uint64_t>(received), static_cast<uint64_t>(total)) ? 0 : 1;
}

using CurlUrl = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

// libcurl allocates the text, so it is copied into a string and then released with curl_free. A
// part the address does not have gives nothing.
std::optional<std::string> UrlPart(const CurlUrl& url, CURLUPart which)
{
    char* text = nullptr;
    if (curl_url_get(url.get(), which, &text, 0) != CURLUE_OK || text == nullptr)
    {
        return std::nullopt;
    }
    std::string part = text;
    curl_free(text);
    return part;
}

// The scheme and host as libcurl reads them, or nothing for an address it refuses.
std::optional<std::pair<std::string, std::string>> SchemeAndHost(const std::string& address)
{
    CurlUrl url(curl_url(), &curl_url_cleanup);
    // With flags 0 an address without a scheme is refused instead of being given a guessed one.
    if (!url || curl_url_set(url.get(), CURLUPART_URL, address.c_str(), 0) != CURLUE_OK)
    {
        return std::nullopt;
    }
    std::optional<std::string> scheme = UrlPart(url, CURLUPART_SCHEME);
    std::optional<std::string> host = UrlPart(url, CURLUPART_HOST);
    if (!scheme || !host)
    {
        return std::nullopt;
    }
    return std::make_pair(*scheme, *host);
}

bool IsLoopbackHost(const std::string& host)
{
    // Compares the whole name, so a longer host that merely starts with "localhost" does not
    // match.
    if (strcasecmp(host.c_str(), "localhost") == 0)
    {
        return true;
    }
    in_addr v4 = {};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1)
    {
        return (ntohl(v4.s_addr) >> 24) == 127;
    }
    // The URL parser keeps the brackets of an IPv6 host, but inet_pton wants the bare address:
    // "[::1]" has 5 characters, and the 3 from index 1 are "::1".
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
    {
        in6_addr v6 = {};
        const std::string inner = host.substr(1, host.size() - 2);
        return inet_pton(AF_INET6, inner.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
    }
    return false;
}

} // namespace

bool HttpClient::IsLoopbackHttp(const std::string& url)
{
    InitCurlOnce();
    const auto parsed = SchemeAndHost(url);
    return parsed && strcasecmp(parsed->first.c_str(), "http") == 0 && IsLoopbackHost(parsed->second);
}

bool HttpClient::IsHttpsOrLoopback(const std::string& url)
{
    InitCurlOnce();
    const auto parsed = SchemeAndHost(url);
    if (!parsed)
    {
        return false;
    }
    return strcasecmp(parsed->first.c_str(), "https") == 0 ||
           (strcasecmp(parsed->first.c_str(), "http") == 0 && IsLoopbackHost(parsed->second));
}

HttpResponse
HttpClient::PostMultipart(const std::string& url, const std::vector<HttpFormPart>& parts, long timeoutSeconds)
{
    InitCurlOnce();
    HttpResponse response;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
    {
        response.error = "could not create an HTTP request";
        return response;
    }
    // CURLOPT_MIMEPOST only borrows the form, so this owner has to live until the transfer is
    // over.
    std::unique_ptr<curl_mime, decltype(&curl_mime_free)> mime(curl_mime_init(curl.get()), &curl_mime_free);
    for (const HttpFormPart& part : parts)
    {
        curl_mimepart* field = curl_mime_addpart(mime.get());
        curl_mime_name(field, part.name.c_str());
        // The size is passed explicitly, so binary data with zero bytes is sent whole.
        curl_mime_data(field, part.data.data(), part.data.size());
        if (!part.fileName.empty())
        {
            curl_mime_filename(field, part.fileName.c_str());
        }
        if (!part.contentType.empty())
        {
            curl_mime_type(field, part.contentType.c_str());
        }
    }
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_MIMEPOST, mime.get());
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, timeoutSeconds);
    // Keeps libcurl from using signals for timeouts, which would disturb other threads of the
    // process.
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &AppendBody);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &response.body);
    // Redirects could carry the form to another host.
    curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 0L);
    const CURLcode result = curl_easy_perform(curl.get());
    if (result != CURLE_OK)
    {
        // The buffer holds the more specific message, but libcurl may leave it empty; the general
        // text for the code is used then.
        response.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(result);
        return response;
    }
    // Reached for any HTTP status, 404 or 500 included, because CURLE_OK only says that the
    // transfer itself worked.
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &response.status);
    return response;
}

HttpResponse HttpClient::Get(const std::string& url, long timeoutSeconds, const ProgressCallback& onProgress)
{
    InitCurlOnce();
    HttpResponse response;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
    {
        response.error = "could not create an HTTP request";
        return response;
    }
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, timeoutSeconds);
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, &AppendBody);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &response.body);
    // Only web addresses, also after a redirect: never file:// or another scheme named by a server.
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_MAXREDIRS, 5L);
    // libcurl's progress calls are off by default, so NOPROGRESS has to be cleared for the
    // callback to run. The pointer to `onProgress` stays valid because curl_easy_perform blocks
    // until the end.
    if (onProgress)
    {
        curl_easy_setopt(curl.get(), CURLOPT_XFERINFOFUNCTION, &ReportProgress);
        curl_easy_setopt(curl.get(), CURLOPT_XFERINFODATA, &onProgress);
        curl_easy_setopt(curl.get(), CURLOPT_NOPROGRESS, 0L);
    }
    const CURLcode result = curl_easy_perform(curl.get());
    if (result != CURLE_OK)
    {
        response.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(result);
        // Drops a partly received body so that it cannot be taken for a complete one.
        response.body.clear();
        return response;
    }
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &response.status);
    return response;
}

} // namespace engine
