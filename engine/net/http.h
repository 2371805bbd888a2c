#pragma once
// HTTP GET on the curl multi interface, polled once per frame: no threads, every result lands on the main thread.
//
// Contract:
// - `Get` starts the transfer at once and answers a `Task<HttpResponse>`; the frame loop's BeginFrame phase polls
//   every transfer and completes the finished ones there, in the order curl reports them.
// - Only http and https are accepted (also for redirects, at most 10 followed). Certificate and host name checks are
//   always on; no call can switch them off.
// - Outcome classes: `Success` (a 1xx-3xx status), `ProtocolError` (a status of 400 or more; error "HTTP <code>
//   <reason>"), `ConnectionError` (no answer, refused, time-out, TLS failure, a transfer cut in the middle) and
//   `DataProcessingError` (the answer could not be decoded or stored). A malformed or refused URL is a
//   `ConnectionError` too, answered in the next poll.
// - Time-out: 0 means none; otherwise the whole transfer must finish within it.
// - Headers are read by name without regard to case; with repeated names the first wins; after redirects only the
//   last answer's headers are kept.
// - Download to a file: the body goes to a temporary file beside the target, which replaces the target only when
//   the outcome is `Success`; on any other outcome the partial file is removed and the old target stays untouched.
// - Nothing here is logged: URLs may carry keys, so callers log their own fixed texts.
// - `Engine::Reset` drops every transfer without completing it (tests).
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/task.h"

namespace engine {

// Outcome class of a finished request.
enum class HttpResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

// Request or response headers, in order.
using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// What to fetch.
struct HttpRequest {
    std::string url;
    HttpHeaders headers;
    int timeoutMs = 0;         // 0: no time-out
    std::string downloadPath;  // absolute file path; empty keeps the body in memory
    bool discardBody = false;  // read and drop the body (probes that only need the status and headers)
};

// A finished request.
struct HttpResponse {
    HttpResult result = HttpResult::InProgress;
    long status = 0;       // HTTP status code; 0 when no answer came
    std::string error;     // empty on success
    HttpHeaders headers;   // response headers of the last answer
    std::string body;      // the body ("" when empty or written to a file)
    std::string filePath;  // the written file after a successful download

    bool ok() const { return result == HttpResult::Success; }
    // The first header of that name (any case), or none.
    std::optional<std::string> Header(std::string_view name) const;
    // The header's value, or "" when absent.
    std::string GetResponseHeader(std::string_view name) const { return Header(name).value_or(""); }
    // The body as bytes.
    std::vector<uint8_t> bytes() const { return {body.begin(), body.end()}; }
};

class Http {
  public:
    // GET `url`; `timeoutSeconds` 0 means no time-out.
    static Task<HttpResponse> Get(std::string url, HttpHeaders headers = {}, int timeoutSeconds = 0);
    // GET `url` streamed into the file `path` (absolute).
    static Task<HttpResponse> Download(std::string url, std::string path, HttpHeaders headers = {},
                                       int timeoutSeconds = 0);
    // The general form of the two above.
    static Task<HttpResponse> Send(HttpRequest request);

    // Advances every transfer and completes the finished ones (the frame loop calls it each frame).
    static void Poll();
    // Transfers not yet completed.
    static int ActiveCount();
    // Blocks until a transfer has network activity or `maxMs` passed; returns at once without transfers. Lets an
    // idle headless loop or a test wait for a local server without spinning.
    static void WaitForActivity(int maxMs);
};

// Text name of an outcome class ("Success", "ConnectionError", ...).
const char* ToString(HttpResult result);

}  // namespace engine
