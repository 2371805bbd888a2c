/*
 * Runs HTTP requests through one libcurl multi handle without a thread of its own. `Send` sets up
 * a transfer and returns its task; `Poll`, hooked to the start of the frame, moves the data and
 * completes the tasks. While `Poll` runs, curl calls `OnHeader` and `OnBody` to fill the response
 * or the file, and `Finish` turns curl's code and the HTTP status into one result. The functions
 * share the state behind `S()` without a lock, so they must be called from one thread. Failures,
 * even those met in `Send`, are reported through the task by a later `Poll`.
 */
#include "engine/net/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/static_reset.h"
#include "engine/io/files.h"

namespace engine {

namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: `tolower` is undefined for negative values, which a plain `char` can hold
    // for bytes above 127.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string Trim(std::string_view s) {
    // The end scan stops at `b`, so text made only of spaces gives an empty string.
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

// All that one request owns. curl keeps raw pointers to this object, its error buffer and its
// header list, so it lives on the heap and stays put while the vector of transfers grows.
struct Transfer {
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    TaskCompletionSource<HttpResponse> tcs;
    HttpResponse response;
    std::string reason;  // reason phrase of the last status line
    std::unique_ptr<AtomicFileWriter> file;
    std::string filePath;
    bool discardBody = false;
    // Tells a failed file write apart from curl's other errors, so that `Finish` can report the
    // file's own message.
    bool writeFailed = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    CURLcode immediateError = CURLE_OK;  // set when the transfer could not be started

    ~Transfer() {
        // The handle goes first because it still refers to the header list.
        if (easy) curl_easy_cleanup(easy);
        if (headerList) curl_slist_free_all(headerList);
    }
};

struct HttpState {
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers;
    int hookId = 0;

    HttpState() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }
    // Drops the transfers without setting a result on their tasks. A handle has to leave the multi
    // handle before `~Transfer` cleans it up; transfers that failed to start were not added to it.
    void DropAll() {
        for (auto& t : transfers) {
            if (t->easy && t->immediateError == CURLE_OK) curl_multi_remove_handle(multi, t->easy);
            if (t->file) t->file->Abort();
        }
        transfers.clear();
    }
};

// Built on first use, so curl is initialised no later than the first call that needs it.
HttpState& S() {
    static HttpState s;
    return s;
}

StaticReset resetHttp{[] { S().DropAll(); }};

void EnsureHook() {
    auto& s = S();
    // A hookId of 0 means no hook yet; later requests find it set and do not add a second one.
    if (s.hookId == 0)
        s.hookId = Engine::AddHook(
            FramePhase::BeginFrame, [] { Http::Poll(); }, -100);
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // Reporting the bytes as taken lets the transfer run to its end while the data is dropped.
    if (t->discardBody) return n;
    if (t->file) {
        if (!t->file->Write(std::string_view(data, n))) {
            t->writeFailed = true;
            return 0;  // makes curl stop with a write error
        }
    } else {
        t->response.body.append(data, n);
    }
    return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    std::string_view line(data, n);
    // For "HTTP/1.1 404 Not Found" the spaces are at 8 and 12, which leaves "Not Found" as the
    // reason. A status line without a phrase leaves it empty.
    if (line.rfind("HTTP/", 0) == 0) {
        // A new answer (after a redirect or a 100 Continue): forget the previous headers.
        t->response.headers.clear();
        size_t sp1 = line.find(' ');
        size_t sp2 = sp1 == std::string_view::npos ? sp1 : line.find(' ', sp1 + 1);
        t->reason = sp2 == std::string_view::npos ? "" : Trim(line.substr(sp2 + 1));
        return n;
    }
    // The blank line that ends the headers has no colon and is skipped. Repeated names are kept as
    // separate entries in order of arrival.
    size_t colon = line.find(':');
    if (colon != std::string_view::npos && colon > 0)
        t->response.headers.emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    return n;
}

// Sorts the outcome in two steps: curl's code says whether the exchange worked, then the status
// says whether the server agreed. A status below 400 counts as success, and with no answer at all
// the status stays 0.
void Finish(Transfer& t, CURLcode code) {
    HttpResponse& r = t.response;
    long status = 0;
    if (t.easy) curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    r.status = status;
    if (code == CURLE_OK) {
        if (status >= 400) {
            r.result = HttpResult::ProtocolError;
            r.error = "HTTP " + std::to_string(status) + (t.reason.empty() ? "" : " " + t.reason);
        } else {
            r.result = HttpResult::Success;
        }
    } else {
        // Trouble with the received data or the local file is kept apart from network trouble, so
        // a full disk is not reported as a lost connection.
        bool dataError = t.writeFailed || code == CURLE_BAD_CONTENT_ENCODING || code == CURLE_FILESIZE_EXCEEDED ||
                         code == CURLE_WRITE_ERROR;
        r.result = dataError ? HttpResult::DataProcessingError : HttpResult::ConnectionError;
        if (t.writeFailed && t.file)
            r.error = "Cannot write the downloaded file: " + t.file->Error().message;
        else
            r.error = t.errorBuffer[0] ? std::string(t.errorBuffer) : std::string(curl_easy_strerror(code));
    }
    if (t.file) {
        // The file is committed only after a successful answer, so the body of a 404 page, which
        // `OnBody` also wrote to it, is aborted. A failed commit turns the success into an error.
        if (r.result == HttpResult::Success) {
            FileError fe;
            if (t.file->Commit(&fe)) {
                r.filePath = t.filePath;
            } else {
                r.result = HttpResult::DataProcessingError;
                r.error = "Cannot write the downloaded file: " + fe.message;
            }
        } else {
            t.file->Abort();
        }
    }
}

}  // namespace

// Ignores case, as HTTP header names require, and returns the first match when a name occurs more
// than once.
std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    for (const auto& [k, v] : headers)
        if (EqualsNoCase(k, name)) return v;
    return std::nullopt;
}

const char* ToString(HttpResult result) {
    switch (result) {
        case HttpResult::InProgress:
            return "InProgress";
        case HttpResult::Success:
            return "Success";
        case HttpResult::ConnectionError:
            return "ConnectionError";
        case HttpResult::ProtocolError:
            return "ProtocolError";
        case HttpResult::DataProcessingError:
            return "DataProcessingError";
    }
    // Reached only for a value outside the listed enumerators.
    return "?";
}

Task<HttpResponse> Http::Get(std::string url, HttpHeaders headers, int timeoutSeconds) {
    HttpRequest req;
    req.url = std::move(url);
    req.headers = std::move(headers);
    // Zero or a negative number of seconds becomes 0, and `Send` then sets no time limit.
    req.timeoutMs = std::max(0, timeoutSeconds) * 1000;
    return Send(std::move(req));
}

Task<HttpResponse> Http::Download(std::string url, std::string path, HttpHeaders headers, int timeoutSeconds) {
    HttpRequest req;
    req.url = std::move(url);
    req.headers = std::move(headers);
    req.timeoutMs = std::max(0, timeoutSeconds) * 1000;
    // With an empty path `Send` opens no file, and the body ends up in memory as with `Get`.
    req.downloadPath = std::move(path);
    return Send(std::move(req));
}

Task<HttpResponse> Http::Send(HttpRequest request) {
    EnsureHook();
    auto& s = S();
    auto t = std::make_unique<Transfer>();
    // Taken now because `t` is moved into the shared list before the return.
    Task<HttpResponse> task = t->tcs.task();
    t->easy = curl_easy_init();
    if (!t->easy) {
        // The transfer is queued although it cannot run, so that `Poll` completes its task like
        // the others.
        t->immediateError = CURLE_FAILED_INIT;
        s.transfers.push_back(std::move(t));
        return task;
    }
    CURL* e = t->easy;
    // curl copies string options, so `request` may go away when this function returns.
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    // An eleventh redirect makes curl fail, and `Finish` reports that as a connection error.
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    // Stops curl from using signals for its timeouts, which would affect the whole process.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Sandlow/1.0");
    if (request.timeoutMs > 0) curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeoutMs));
    // The list appends copies of the text but is itself only referenced by curl, hence its place
    // in the transfer.
    for (const auto& [k, v] : request.headers) t->headerList = curl_slist_append(t->headerList, (k + ": " + v).c_str());
    if (t->headerList) curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headerList);

    // A download path takes priority: the body is then written to the file even if discarding was
    // requested.
    t->discardBody = request.discardBody && request.downloadPath.empty();
    if (!request.downloadPath.empty()) {
        t->filePath = request.downloadPath;
        t->file = std::make_unique<AtomicFileWriter>(request.downloadPath);
        if (!t->file->IsOpen()) {
            t->writeFailed = true;
            t->immediateError = CURLE_WRITE_ERROR;
        }
    }
    // Comes last, once all options are set. If the file could not be opened, nothing is sent.
    if (t->immediateError == CURLE_OK && curl_multi_add_handle(s.multi, e) != CURLM_OK)
        t->immediateError = CURLE_FAILED_INIT;
    s.transfers.push_back(std::move(t));
    return task;
}

void Http::Poll() {
    auto& s = S();
    if (s.transfers.empty()) return;
    int running = 0;
    curl_multi_perform(s.multi, &running);

    std::vector<std::pair<Transfer*, CURLcode>> done;
    // Transfers that failed to start are unknown to curl and send no message, so they are
    // collected here.
    for (auto& t : s.transfers)
        if (t->immediateError != CURLE_OK) done.emplace_back(t.get(), t->immediateError);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(s.multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        // The result is copied out here because curl's message does not outlive the removal of its
        // handle below.
        for (auto& t : s.transfers)
            if (t->easy == msg->easy_handle) done.emplace_back(t.get(), msg->data.result);
    }
    if (done.empty()) return;

    // Detach the finished transfers first: completing a task may start new requests.
    std::vector<std::unique_ptr<Transfer>> finished;
    for (auto& [t, code] : done) {
        if (t->immediateError == CURLE_OK) curl_multi_remove_handle(s.multi, t->easy);
        Finish(*t, code);
        auto it = std::find_if(s.transfers.begin(), s.transfers.end(), [t = t](auto& p) { return p.get() == t; });
        finished.push_back(std::move(*it));
        s.transfers.erase(it);
    }
    // The shared list is no longer being walked at this point, so a continuation that calls `Send`
    // can add to it freely.
    for (auto& t : finished) t->tcs.TrySetResult(std::move(t->response));
}

// Includes transfers that failed to start, until `Poll` has reported them.
int Http::ActiveCount() { return static_cast<int>(S().transfers.size()); }

void Http::WaitForActivity(int maxMs) {
    auto& s = S();
    if (s.transfers.empty()) return;
    // A transfer that failed to start can be completed at once, so waiting would only delay it.
    for (auto& t : s.transfers)
        if (t->immediateError != CURLE_OK) return;
    int fds = 0;
    // Sleeps until a socket is ready or the time is up, but moves no data; `Poll` must follow. A
    // negative time counts as 0.
    curl_multi_poll(s.multi, nullptr, 0, std::max(0, maxMs), &fds);
}

}  // namespace engine
