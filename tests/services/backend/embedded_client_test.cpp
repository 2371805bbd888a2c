/*
 * Drives a BackendClient against a BackendCore in the same process, over an in-memory SQLite
 * store. Work moves when the engine ticks: a call returns a task at once, and Frame ticks once and
 * hands back its result, while transactions need a loop of ticks. The last test swaps the client
 * for one over FlakyTransport, which either forwards to the embedded transport or refuses, while
 * the fixture's core keeps the data. Each test signs in first, because the document paths are
 * built from the current user's uid.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "services/backend/backend_client.h"
#include "services/backend/backend_core.h"

namespace {

using namespace services::backend;

// Coroutine bodies take their literals through helpers (the compiler mishandles array temporaries there).
engine::Value::Map Coins(int n) { return {{"coins", n}}; }
// A missing field reads as 0, so an absent document and one with zero coins look alike here.
int CoinsOf(const DocumentResult& d) {
    int coins = 0;
    auto it = d.doc.data.find("coins");
    if (it != d.doc.data.end()) it->second.TryGetIntValue(coins);
    return coins;
}

class EmbeddedClientTest : public ::testing::Test {
  protected:
    EmbeddedClientTest() {
        AuthSettings auth;
        auth.secretKey = std::string(32, 'k');
        core = std::make_shared<BackendCore>(OpenSqliteStore(":memory:"), auth);
        client = std::make_unique<BackendClient>(MakeEmbeddedTransport(core));
    }
    // The body runs before the members are destroyed, so the engine is reset while client and core
    // still exist.
    ~EmbeddedClientTest() override { engine::Engine::Reset(); }
    // One tick is the whole allowance. A task still pending after it fails the test without
    // stopping it, and T{} is returned so that Result is not asked of an unfinished task.
    template <typename T>
    T Frame(const engine::Task<T>& task) {
        engine::Engine::Tick(0.016f);
        EXPECT_TRUE(task.IsCompleted());
        return task.IsCompleted() ? task.Result() : T{};
    }
    // Declared before client, so it is destroyed after it.
    std::shared_ptr<BackendCore> core;
    std::unique_ptr<BackendClient> client;
};

TEST_F(EmbeddedClientTest, AnswersAtTheEndOfTheSameFrameNeverInsideTheCall) {
    auto signIn = client->SignInAnonymouslyAsync();
    // No tick has run yet, so an answer given inside the call would show here.
    EXPECT_FALSE(signIn.IsCompleted());
    ASSERT_TRUE(Frame(signIn).ok);
    std::string uid = client->CurrentUser()->uid;
    ASSERT_TRUE(
        Frame(client->SetAsync("User/" + uid, {{"displayName", "Ann"}, {"at", engine::ServerTimestamp{}}}, true)).ok);
    DocumentResult read = Frame(client->GetAsync("User/" + uid));
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.doc.data["displayName"], engine::Value("Ann"));
    // The ServerTimestamp placeholder was written, yet a Timestamp value is read back.
    EXPECT_EQ(read.doc.data["at"].type(), engine::Value::Type::Timestamp);
}

TEST_F(EmbeddedClientTest, TransactionRunsAgainOnConflictWithABound) {
    ASSERT_TRUE(Frame(client->SignInAnonymouslyAsync()).ok);
    std::string path = "User/" + client->CurrentUser()->uid;
    ASSERT_TRUE(Frame(client->SetAsync(path, {{"coins", 1}}, true)).ok);
    int runs = 0;
    // The lambda captures by reference and its body goes on during later ticks, so path and runs
    // must outlive the task.
    auto tx = client->RunTransactionAsync([&](Transaction& t) -> engine::Task<bool> {
        DocumentResult d = co_await t.GetAsync(path);
        int coins = CoinsOf(d);
        // Someone else writes between the read and the commit, twice.
        if (++runs <= 2) co_await client->SetAsync(path, Coins(coins + 100), true);
        t.Update(path, Coins(coins + 1));
        co_return true;
    });
    // Reads, writes and the commit each wait for ticks, so one frame is not enough; the cap ends
    // the loop if the task hangs.
    for (int i = 0; i < 20 && !tx.IsCompleted(); ++i) engine::Engine::Tick(0.016f);
    ASSERT_TRUE(tx.IsCompleted());
    EXPECT_TRUE(tx.Result().ok);
    EXPECT_EQ(runs, 3);
    // Run 1 reads 1, the outside write makes it 101 and the update to 2 is dropped. Run 2 reads
    // 101, the outside write makes it 201 and 102 is dropped. Run 3 reads 201 undisturbed and
    // commits 202.
    EXPECT_EQ(Frame(client->GetAsync(path)).doc.data["coins"], engine::Value(202));

    // Always in conflict: it gives up after the bound.
    runs = 0;
    auto never = client->RunTransactionAsync([&](Transaction& t) -> engine::Task<bool> {
        co_await t.GetAsync(path);
        ++runs;
        // Written on each attempt after the read, so no attempt can commit its 0.
        co_await client->SetAsync(path, Coins(runs), true);
        t.Update(path, Coins(0));
        co_return true;
    });
    for (int i = 0; i < 50 && !never.IsCompleted(); ++i) engine::Engine::Tick(0.016f);
    ASSERT_TRUE(never.IsCompleted());
    EXPECT_FALSE(never.Result().ok);
    EXPECT_EQ(never.Result().code, "aborted");
    // The bound counts runs of the body, the first one included.
    EXPECT_EQ(runs, kMaxTransactionAttempts);
}

// A transport whose back end is down: every request answers "unavailable" while `down`, counted.
class FlakyTransport : public IBackendTransport {
  public:
    explicit FlakyTransport(std::shared_ptr<IBackendTransport> inner) : inner_(std::move(inner)) {}
    engine::Task<Json> Send(const std::string& op, Json request, std::string idToken) override {
        // Counted before the check of down, so refused requests count as well. Listen neither
        // counts nor looks at down.
        ++sent;
        if (!down) return inner_->Send(op, std::move(request), std::move(idToken));
        return engine::Task<Json>::FromResult(
            Json{{"ok", false}, {"error", "The database is unavailable."}, {"code", "unavailable"}});
    }
    int Listen(Json query, std::string idToken, std::function<void(const Json&)> onAnswer) override {
        return inner_->Listen(std::move(query), std::move(idToken), std::move(onAnswer));
    }
    void StopListening(int id) override { inner_->StopListening(id); }
    bool down = false;
    int sent = 0;

  private:
    std::shared_ptr<IBackendTransport> inner_;
};

// An unavailable back end is a failure the caller sees, sent once and never retried by the client (its callers
// decide); a document read before is answered from the kept copy, marked as such; nothing is an empty answer.
TEST_F(EmbeddedClientTest, AnUnavailableBackEndFailsOnceAndServesOnlyKeptCopies) {
    auto flaky = std::make_shared<FlakyTransport>(MakeEmbeddedTransport(core));
    // The new client has no user yet, so it signs in for itself; flaky stays at hand to switch the
    // back end off and on.
    client = std::make_unique<BackendClient>(flaky);
    ASSERT_TRUE(Frame(client->SignInAnonymouslyAsync()).ok);
    std::string path = "User/" + client->CurrentUser()->uid;
    ASSERT_TRUE(Frame(client->SetAsync(path, Coins(7), true)).ok);
    // This read while the back end is up leaves the copy that answers later.
    ASSERT_TRUE(Frame(client->GetAsync(path)).ok);

    flaky->down = true;
    // Leaves the requests of the setup out of the count.
    flaky->sent = 0;
    DocumentResult kept = Frame(client->GetAsync(path));
    EXPECT_TRUE(kept.ok);
    EXPECT_TRUE(kept.fromCache);
    EXPECT_EQ(CoinsOf(kept), 7);
    DocumentResult never = Frame(client->GetAsync("User/someone-else"));
    EXPECT_FALSE(never.ok);
    EXPECT_EQ(never.code, "unavailable");
    BackendQuery q;
    q.collection = "User";
    QueryResult query = Frame(client->QueryAsync(q));
    EXPECT_FALSE(query.ok);
    EXPECT_EQ(query.code, "unavailable");
    EXPECT_FALSE(Frame(client->CountAsync(q)).ok);
    WriteResult write = Frame(client->SetAsync(path, Coins(8), true));
    EXPECT_FALSE(write.ok);
    EXPECT_EQ(write.code, "unavailable");
    // Two gets, the query, the count and the write make 5; the get answered from the kept copy was
    // sent too.
    EXPECT_EQ(flaky->sent, 5) << "each request goes out once";

    // Back again: the next requests simply work.
    flaky->down = false;
    ASSERT_TRUE(Frame(client->SetAsync(path, Coins(9), true)).ok);
    DocumentResult fresh = Frame(client->GetAsync(path));
    EXPECT_FALSE(fresh.fromCache);
    // Neither the kept 7 nor the refused 8 shows up.
    EXPECT_EQ(CoinsOf(fresh), 9);
}

}  // namespace
