/*
 * Runs Http requests against a local test server and checks results, headers, files and cleanup. A
 * request returns a Task that completes only while frames run, so the tests pump the frame loop
 * until the task is done or a time limit passes. A failed transfer is reported in the response's
 * result and error, not thrown. The end of the file covers SharedDownloads, which joins requests
 * that have the same key.
 */
#include "engine/net/http.h"

#include <gtest/gtest.h>

#include "engine/core/routine.h"
#include "engine/io/files.h"
#include "http_test_server.h"
#include "temp_folder.h"
#include "test_engine.h"

namespace engine {
namespace {

using testing_support::HttpRoute;
using testing_support::HttpTestServer;
using testing_support::RunFramesUntil;

class HttpTest : public TestEngine {
  protected:
    // Runs frames until the task is done. The seconds limit only this wait, not the request
    // itself. If the time runs out, the failure is recorded and an empty response returned, since
    // the result of an unfinished task must not be read.
    HttpResponse Await(const Task<HttpResponse>& task, double seconds = 5) {
        EXPECT_TRUE(RunFramesUntil([&] { return task.IsCompleted(); }, seconds));
        return task.IsCompleted() ? task.Result() : HttpResponse{};
    }
    HttpTestServer server;
};

TEST_F(HttpTest, SuccessReadsBodyAndHeadersByAnyCase) {
    server.Respond("/time", 200, "hello", {{"Date", "Mon, 05 Feb 2024 10:00:00 GMT"}, {"X-Two", "a"}});
    auto task = Http::Get(server.Url("/time"), {{"X-Token", "abc"}});
    EXPECT_FALSE(task.IsCompleted());  // results only land in the frame loop
    HttpResponse r = Await(task);
    EXPECT_EQ(r.result, HttpResult::Success);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "hello");
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.Header("date").value_or(""), "Mon, 05 Feb 2024 10:00:00 GMT");
    EXPECT_EQ(r.GetResponseHeader("x-two"), "a");
    EXPECT_FALSE(r.Header("missing"));
    bool sent = false;
    // Looks for the exact pair among the headers the server received, as the client may send
    // others of its own.
    for (auto& [k, v] : server.LastRequestHeaders("/time")) sent |= (k == "X-Token" && v == "abc");
    EXPECT_TRUE(sent);
}

TEST_F(HttpTest, ProbeCanDropTheBody) {
    server.Respond("/", 200, std::string(50000, 'p'), {{"Date", "Mon, 05 Feb 2024 10:00:00 GMT"}});
    HttpRequest probe;
    probe.url = server.Url("/");
    probe.timeoutMs = 5000;
    // The 50000 bytes are left out of the response, but status and headers are still filled in.
    probe.discardBody = true;
    HttpResponse r = Await(Http::Send(probe));
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.body, "");
    EXPECT_EQ(r.GetResponseHeader("date"), "Mon, 05 Feb 2024 10:00:00 GMT");
}

TEST_F(HttpTest, EmptyBodyReadsAsEmptyText) {
    // 204 is not 200 but still counts as a success.
    server.Respond("/empty", 204, "");
    HttpResponse r = Await(Http::Get(server.Url("/empty")));
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.body, "");
}

TEST_F(HttpTest, ErrorStatusIsProtocolErrorButKeepsHeaders) {
    server.Respond("/gone", 503, "busy", {{"Date", "Tue, 06 Feb 2024 11:00:00 GMT"}});
    HttpResponse r = Await(Http::Get(server.Url("/gone")));
    EXPECT_EQ(r.result, HttpResult::ProtocolError);
    EXPECT_EQ(r.status, 503);
    // Only the start of the error text is fixed; the rest may vary.
    EXPECT_EQ(r.error.rfind("HTTP 503", 0), 0u) << r.error;
    EXPECT_EQ(r.GetResponseHeader("DATE"), "Tue, 06 Feb 2024 11:00:00 GMT");
    EXPECT_EQ(Await(Http::Get(server.Url("/unknown"))).status, 404);
}

TEST_F(HttpTest, TimeoutIsConnectionError) {
    HttpRoute slow;
    slow.body = "late";
    slow.delaySeconds = 5;
    server.Set("/slow", slow);
    // The three times are staggered: the request gives up after 1 second, the wait after 4, and
    // the server answers after 5. If the request's own timeout did not work, the wait would fail
    // before the late answer could arrive.
    HttpResponse r = Await(Http::Get(server.Url("/slow"), {}, 1), 4);
    EXPECT_EQ(r.result, HttpResult::ConnectionError);
    EXPECT_FALSE(r.error.empty());
}

TEST_F(HttpTest, RefusedConnectionAndBadUrls) {
    // The address is taken while the server runs, so after Stop it is well formed but nobody
    // listens there.
    std::string url = server.Url("/x");
    server.Stop();
    HttpResponse refused = Await(Http::Get(url));
    EXPECT_EQ(refused.result, HttpResult::ConnectionError);
    EXPECT_EQ(refused.status, 0);
    EXPECT_FALSE(refused.error.empty());
    // Other schemes and malformed text end as connection errors through the same Task. The empty
    // body shows that the file URL was not read.
    for (const char* bad : {"file:///etc/passwd", "ftp://127.0.0.1/x", "not a url"}) {
        HttpResponse r = Await(Http::Get(bad));
        EXPECT_EQ(r.result, HttpResult::ConnectionError) << bad;
        EXPECT_EQ(r.body, "") << bad;
    }
}

TEST_F(HttpTest, DownloadWritesFileOnlyOnSuccess) {
    testing_support::TempFolder dir;
    std::string body(100000, 'z');
    server.Respond("/bundle", 200, body);
    HttpResponse ok = Await(Http::Download(server.Url("/bundle"), dir / "bundle"));
    ASSERT_TRUE(ok.ok()) << ok.error;
    // A download puts the body in the file alone; the response carries the path instead.
    EXPECT_EQ(ok.body, "");
    EXPECT_EQ(ok.filePath, dir / "bundle");
    EXPECT_EQ(Files::ReadText(dir / "bundle").value_or(""), body);

    // Cut in the middle: the old file stays and no partial file is left beside it.
    HttpRoute cut;
    cut.body = std::string(200000, 'q');
    // The server sends 50000 of the 200000 bytes and breaks off. The target still holds the first
    // download afterwards, so incoming bytes must not go straight into it.
    cut.cutAfterBytes = 50000;
    server.Set("/bundle", cut);
    HttpResponse broken = Await(Http::Download(server.Url("/bundle"), dir / "bundle"));
    EXPECT_EQ(broken.result, HttpResult::ConnectionError);
    EXPECT_EQ(Files::ReadText(dir / "bundle").value_or(""), body);
    auto entries = Files::List(dir.path());
    ASSERT_TRUE(entries);
    EXPECT_EQ(entries->size(), 1u);

    // An error status writes nothing either.
    server.Respond("/missing", 404, "nope");
    HttpResponse missing = Await(Http::Download(server.Url("/missing"), dir / "other"));
    EXPECT_EQ(missing.result, HttpResult::ProtocolError);
    EXPECT_FALSE(Files::Exists(dir / "other"));
}

TEST_F(HttpTest, DownloadIntoMissingFolderIsDataError) {
    testing_support::TempFolder dir;
    server.Respond("/f", 200, "x");
    // The server answers 200, so the fault is on the file side and gets its own result. Missing
    // parent folders are not created.
    HttpResponse r = Await(Http::Download(server.Url("/f"), dir / "no/such/file"));
    EXPECT_EQ(r.result, HttpResult::DataProcessingError);
}

// The url is taken by value because the coroutine is suspended across the request, when a
// reference to the caller's temporary would already dangle. The string behind out has to live
// until the routine has finished.
Routine FetchInRoutine(std::string url, std::string* out) {
    HttpResponse r = co_await Http::Get(url);
    *out = r.body;
}

// Exists only to give the routine a component to run on.
class Fetcher : public Component {};

// The second request starts only after the first has been answered, so the task needs frames for
// both in turn.
Task<int> FetchTwice(std::string url) {
    HttpResponse first = co_await Http::Get(url);
    HttpResponse second = co_await Http::Get(url);
    co_return static_cast<int>(first.body.size() + second.body.size());
}

TEST_F(HttpTest, AwaitableFromRoutinesAndTasks) {
    server.Respond("/a", 200, "from routine");
    std::string got;
    auto* go = GameObject::Create("fetcher");
    go->AddComponent<Fetcher>()->StartRoutine(FetchInRoutine(server.Url("/a"), &got));
    // The routine offers no Task to ask here, so a non-empty text is the sign that it is done.
    // This works only because the body is not empty.
    EXPECT_TRUE(RunFramesUntil([&] { return !got.empty(); }));
    EXPECT_EQ(got, "from routine");

    auto chained = FetchTwice(server.Url("/a"));
    EXPECT_TRUE(RunFramesUntil([&] { return chained.IsCompleted(); }));
    // "from routine" has 12 characters and is fetched twice, which gives 24.
    EXPECT_EQ(chained.Result(), 24);
    EXPECT_EQ(Http::ActiveCount(), 0);
}

TEST_F(HttpTest, ResetDropsTransfersWithoutCompleting) {
    HttpRoute slow;
    // The delay keeps the transfer in flight when the reset comes.
    slow.delaySeconds = 5;
    server.Set("/slow", slow);
    auto task = Http::Get(server.Url("/slow"));
    EXPECT_EQ(Http::ActiveCount(), 1);
    Engine::Reset();
    EXPECT_EQ(Http::ActiveCount(), 0);
    // The task is left unfinished for good, with no error result, so code that waits on it gets no
    // answer after a reset.
    EXPECT_FALSE(task.IsCompleted());
}

}  // namespace
}  // namespace engine

#include "engine/net/shared_download.h"

namespace engine {
namespace {

// Both early calls are made before any frame runs, so b must join the transfer started for a. The
// later call for c is complete at once, without a frame, and the server has seen a single request.
TEST_F(HttpTest, SharedDownloadsAskOncePerKeyAndRetryFailures) {
    server.Respond("/me/picture", 200, "PNG");
    auto a = SharedDownloads::Get("user1", server.Url("/me/picture"));
    auto b = SharedDownloads::Get("user1", server.Url("/me/picture"));
    EXPECT_TRUE(RunFramesUntil([&] { return a.IsCompleted() && b.IsCompleted(); }));
    EXPECT_EQ(b.Result().body, "PNG");
    auto c = SharedDownloads::Get("user1", server.Url("/me/picture"));
    EXPECT_TRUE(c.IsCompleted());  // kept answer
    EXPECT_EQ(server.Hits("/me/picture"), 1);

    server.Respond("/other/picture", 500, "");
    // A failure is not kept as an answer: asking for the same key again sends a second request,
    // which now gets the picture, so the server counts 2 hits.
    auto failed = SharedDownloads::Get("user2", server.Url("/other/picture"));
    EXPECT_TRUE(RunFramesUntil([&] { return failed.IsCompleted(); }));
    EXPECT_FALSE(failed.Result().ok());
    server.Respond("/other/picture", 200, "JPG");
    auto again = SharedDownloads::Get("user2", server.Url("/other/picture"));
    EXPECT_TRUE(RunFramesUntil([&] { return again.IsCompleted(); }));
    EXPECT_EQ(again.Result().body, "JPG");
    EXPECT_EQ(server.Hits("/other/picture"), 2);
}

}  // namespace
}  // namespace engine
