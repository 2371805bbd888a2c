#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "services/backend/backend_client.h"
#include "services/backend/backend_core.h"

namespace {

using namespace services::backend;

// Coroutine bodies take their literals through helpers (the compiler mishandles array temporaries there).
engine::Value::Map Coins(int n) { return {{"coins", n}}; }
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
    ~EmbeddedClientTest() override { engine::Engine::Reset(); }
    template <typename T>
    T Frame(const engine::Task<T>& task) {
        engine::Engine::Tick(0.016f);
        EXPECT_TRUE(task.IsCompleted());
        return task.IsCompleted() ? task.Result() : T{};
    }
    std::shared_ptr<BackendCore> core;
    std::unique_ptr<BackendClient> client;
};

TEST_F(EmbeddedClientTest, AnswersAtTheEndOfTheSameFrameNeverInsideTheCall) {
    auto signIn = client->SignInAnonymouslyAsync();
    EXPECT_FALSE(signIn.IsCompleted());
    ASSERT_TRUE(Frame(signIn).ok);
    std::string uid = client->CurrentUser()->uid;
    ASSERT_TRUE(
        Frame(client->SetAsync("User/" + uid, {{"displayName", "Ann"}, {"at", engine::ServerTimestamp{}}}, true)).ok);
    DocumentResult read = Frame(client->GetAsync("User/" + uid));
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.doc.data["displayName"], engine::Value("Ann"));
    EXPECT_EQ(read.doc.data["at"].type(), engine::Value::Type::Timestamp);
}

TEST_F(EmbeddedClientTest, TransactionRunsAgainOnConflictWithABound) {
    ASSERT_TRUE(Frame(client->SignInAnonymouslyAsync()).ok);
    std::string path = "User/" + client->CurrentUser()->uid;
    ASSERT_TRUE(Frame(client->SetAsync(path, {{"coins", 1}}, true)).ok);
    int runs = 0;
    auto tx = client->RunTransactionAsync([&](Transaction& t) -> engine::Task<bool> {
        DocumentResult d = co_await t.GetAsync(path);
        int coins = CoinsOf(d);
        // Someone else writes between the read and the commit, twice.
        if (++runs <= 2) co_await client->SetAsync(path, Coins(coins + 100), true);
        t.Update(path, Coins(coins + 1));
        co_return true;
    });
    for (int i = 0; i < 20 && !tx.IsCompleted(); ++i) engine::Engine::Tick(0.016f);
    ASSERT_TRUE(tx.IsCompleted());
    EXPECT_TRUE(tx.Result().ok);
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(Frame(client->GetAsync(path)).doc.data["coins"], engine::Value(202));

    // Always in conflict: it gives up after the bound.
    runs = 0;
    auto never = client->RunTransactionAsync([&](Transaction& t) -> engine::Task<bool> {
        co_await t.GetAsync(path);
        ++runs;
        co_await client->SetAsync(path, Coins(runs), true);
        t.Update(path, Coins(0));
        co_return true;
    });
    for (int i = 0; i < 50 && !never.IsCompleted(); ++i) engine::Engine::Tick(0.016f);
    ASSERT_TRUE(never.IsCompleted());
    EXPECT_FALSE(never.Result().ok);
    EXPECT_EQ(never.Result().code, "aborted");
    EXPECT_EQ(runs, kMaxTransactionAttempts);
}

}  // namespace
