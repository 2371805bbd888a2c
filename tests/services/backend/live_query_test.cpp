// Live queries answered as changes: what a listener is sent after each commit, that the answer put back together
// is the query's result, and that commits on the server's core never wait for listeners.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "services/backend/backend_client.h"
#include "services/backend/backend_core.h"

namespace {

using namespace services::backend;

AuthSettings TestAuth() {
    AuthSettings auth;
    auth.secretKey = std::string(32, 'k');
    auth.hashMemory = 8192 * 1024;
    auth.hashOps = 1;
    return auth;
}

Json Write(const std::string& kind, const std::string& path, const Json& data = Json::object()) {
    return {{"writes", Json::array({{{"kind", kind}, {"path", path}, {"data", data}}})}};
}

Json Ids(const Json& answer) {
    Json ids = Json::array();
    for (const auto& d : answer["docs"]) ids.push_back(d["id"]);
    return ids;
}

class LiveQueryTest : public ::testing::Test {
  protected:
    LiveQueryTest() : core(OpenSqliteStore(":memory:"), TestAuth(), [this] { return now; }) {
        token = core.Handle("auth.anonymous", Json::object(), "")["idToken"];
    }
    Json Commit(const Json& request) {
        now += 1'000'000;
        Json a = core.Handle("db.commit", request, token);
        EXPECT_TRUE(a.value("ok", false)) << a.dump();
        return a;
    }
    int64_t now = 1'800'000'000'000'000'000LL;
    BackendCore core;
    std::string token;
};

// Each commit sends only what changed in the answer; the answer put back together is always the query's result
// (order and limit included: a new document pushes the last one out, a changed value moves a document).
TEST_F(LiveQueryTest, EachCommitSendsOnlyTheChangeAndTheRebuiltAnswerIsTheResult) {
    Json query = {{"collection", "LevelDesign"},
                  {"filters", Json::array({{{"field", "name"}, {"op", "whereEqualTo"}, {"value", "a"}}})},
                  {"orders", Json::array({{{"field", "value"}, {"descending", true}}})},
                  {"limit", 3}};
    std::vector<Json> events;
    LiveAnswer whole;
    Json rebuilt;
    std::string error;
    int id = core.Listen(
        query, token,
        [&](const Json& e) {
            events.push_back(e);
            rebuilt = *whole.Apply(e);
        },
        error);
    ASSERT_TRUE(id) << error;
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["docs"], Json::array());

    struct Step {
        const char* what;
        Json request;
        std::vector<std::string> added, modified, removed;
        const char* order;  // how a new order is sent: "at" (places of the new ones), "ids" (all), "" (unchanged)
    };
    const Json big = std::string(4000, 'x');
    const std::vector<Step> steps = {
        {"first", Write("set", "LevelDesign/d1", {{"name", "a"}, {"value", 1}}), {"d1"}, {}, {}, "at"},
        {"second, first in order", Write("set", "LevelDesign/d2", {{"name", "a"}, {"value", 2}}), {"d2"}, {}, {}, "at"},
        {"third", Write("set", "LevelDesign/d3", {{"name", "a"}, {"value", 3}}), {"d3"}, {}, {}, "at"},
        {"a fourth pushes the last out",
         Write("set", "LevelDesign/d4", {{"name", "a"}, {"value", 4}, {"blob", big}}),
         {"d4"},
         {},
         {"d1"},
         "at"},
        {"a change in place", Write("update", "LevelDesign/d3", {{"note", "n"}}), {}, {"d3"}, {}, ""},
        {"a change that reorders", Write("update", "LevelDesign/d2", {{"value", 9}}), {}, {"d2"}, {}, "ids"},
        {"moved to another name: gone, and the pushed-out one is back",
         Write("update", "LevelDesign/d4", {{"name", "b"}}),
         {"d1"},
         {},
         {"d4"},
         "at"},
        {"deleted", Write("delete", "LevelDesign/d3"), {}, {}, {"d3"}, ""},
    };
    auto idsOf = [](const Json& list, bool docs) {
        std::vector<std::string> ids;
        for (const auto& x : list) ids.push_back(docs ? x["id"].get<std::string>() : x.get<std::string>());
        return ids;
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        size_t before = events.size();
        Commit(s.request);
        ASSERT_EQ(events.size(), before + 1);
        const Json& e = events.back();
        EXPECT_FALSE(e.contains("docs"));
        EXPECT_EQ(idsOf(e.value("added", Json::array()), true), s.added);
        EXPECT_EQ(idsOf(e.value("modified", Json::array()), true), s.modified);
        EXPECT_EQ(idsOf(e.value("removed", Json::array()), false), s.removed);
        EXPECT_EQ(e.contains("at") ? "at" : e.contains("ids") ? "ids" : "", std::string(s.order));
        Json fresh = core.Handle("db.query", query, token);
        EXPECT_EQ(rebuilt["docs"], fresh["docs"]);
    }
    // The large document went out once, not again with every change after it.
    size_t sent = 0;
    for (const auto& e : events) sent += e.dump().size();
    EXPECT_LT(sent, 2 * big.get<std::string>().size());

    // A write that changes nothing in the answer sends nothing.
    size_t before = events.size();
    Commit(Write("set", "LevelDesign/other", {{"name", "c"}, {"value", 5}}));
    EXPECT_EQ(events.size(), before);
    core.StopListening(id);
}

TEST(LiveAnswerTest, RebuildsOnlyFromAWholeAnswerAndForgetsItAtAnEnd) {
    LiveAnswer whole;
    Json change = {{"ok", true}, {"added", Json::array({{{"id", "x"}}})}, {"ids", Json::array({"x"})}};
    EXPECT_FALSE(whole.Apply(change));  // nothing to apply it to
    ASSERT_TRUE(whole.Apply({{"ok", true}, {"docs", Json::array({{{"id", "a"}}})}}));
    EXPECT_EQ(Ids(*whole.Apply(change)), Json::array({"x"}));  // "ids" says the answer holds x alone
    Json front = {{"ok", true}, {"added", Json::array({{{"id", "y"}}})}, {"at", Json::array({{0, "y"}})}};
    EXPECT_EQ(Ids(*whole.Apply(front)), Json::array({"y", "x"}));
    Json ended = {{"ok", false}, {"code", "unauthenticated"}};
    EXPECT_EQ(*whole.Apply(ended), ended);
    EXPECT_FALSE(whole.Apply(change));
}

// On the server's core (answers on the notifier) a listener that does not return holds up no commit, and when it
// does, the answer it ends with is the result of every commit made meanwhile.
TEST(LiveQueryServerTest, CommitsNeverWaitForAListener) {
    const std::string file =
        (std::filesystem::temp_directory_path() / ("sandlow_live_" + std::to_string(getpid()) + ".db")).string();
    {
        BackendCore core(OpenSqliteStore(file), TestAuth());
        core.SetNotifyOffThread(true);
        core.EnableReaders(2);
        std::string token = core.Handle("auth.anonymous", Json::object(), "")["idToken"];
        std::mutex m;
        std::condition_variable cv;
        bool release = false;
        int answers = 0;
        LiveAnswer whole;
        Json last;
        std::string error;
        Json query = {{"collection", "UserChat"},
                      {"filters", Json::array({{{"field", "channel"}, {"op", "whereEqualTo"}, {"value", "world"}}})}};
        int id = core.Listen(
            query, token,
            [&](const Json& e) {
                std::unique_lock lock(m);
                last = *whole.Apply(e);
                ++answers;
                if (answers == 2) cv.wait(lock, [&] { return release; });  // stuck in the first change
            },
            error);
        ASSERT_TRUE(id) << error;
        auto line = [&](int i) {
            return core.Handle("db.commit",
                               Write("set", "UserChat/m" + std::to_string(i), {{"channel", "world"}, {"message", "x"}}),
                               token);
        };
        ASSERT_TRUE(line(0).value("ok", false));
        // The commits run beside the stuck listener; it is let go after them, or after 5 s at the latest.
        std::atomic<int> landed{0};
        std::thread writer([&] {
            for (int i = 1; i <= 20; ++i) landed += line(i).value("ok", false) ? 1 : 0;
            landed += core.Handle("db.query", query, token).value("ok", false) ? 1 : 0;
        });
        for (int i = 0; i < 500 && landed < 21; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(landed, 21) << "commits waited for the listener";
        {
            std::lock_guard lock(m);
            release = true;
        }
        cv.notify_all();
        writer.join();
        bool whole21 = false;
        for (int i = 0; i < 500 && !whole21; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::lock_guard lock(m);
            whole21 = last.is_object() && last["docs"].size() == 21;
        }
        EXPECT_TRUE(whole21);
        core.StopListening(id);
    }
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file + suffix);
}

// On the server's core with readers, commits from many threads at once are checked beside each other and gathered
// for the one writer: each is acknowledged once it is stored (its own thread reads it back), a stale precondition is
// refused without holding up the others, and the listener's last answer holds every last write.
TEST(LiveQueryServerTest, CommitsFromManyThreadsAllLandInOrderAndReachTheListener) {
    const std::string file =
        (std::filesystem::temp_directory_path() / ("sandlow_gather_" + std::to_string(getpid()) + ".db")).string();
    constexpr int kThreads = 8, kCommits = 30;
    {
        BackendCore core(OpenSqliteStore(file), TestAuth());
        core.SetNotifyOffThread(true);
        core.EnableReaders(kThreads);
        std::vector<std::string> tokens;
        for (int t = 0; t < kThreads; ++t)
            tokens.push_back(core.Handle("auth.anonymous", Json::object(), "")["idToken"]);
        std::mutex m;
        LiveAnswer whole;
        Json last;
        std::string error;
        Json query = {{"collection", "UserChat"},
                      {"filters", Json::array({{{"field", "channel"}, {"op", "whereEqualTo"}, {"value", "world"}}})}};
        int id = core.Listen(
            query, tokens[0],
            [&](const Json& e) {
                std::lock_guard lock(m);
                last = *whole.Apply(e);
            },
            error);
        ASSERT_TRUE(id) << error;
        std::atomic<int> faults{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                const std::string path = "UserChat/t" + std::to_string(t);
                for (int i = 0; i < kCommits; ++i) {
                    Json a = core.Handle("db.commit",
                                         Write("set", path, {{"channel", "world"}, {"message", std::to_string(i)}}),
                                         tokens[static_cast<size_t>(t)]);
                    Json got = core.Handle("db.get", {{"path", path}}, tokens[static_cast<size_t>(t)]);
                    if (!a.value("ok", false) || got["doc"]["data"].value("message", "") != std::to_string(i)) ++faults;
                    if (i != kCommits / 2) continue;
                    Json stale = Write("set", path, {{"channel", "world"}, {"message", "stale"}});
                    stale["preconditions"] = Json::array({{{"path", path}, {"version", 1}}});
                    if (core.Handle("db.commit", stale, tokens[static_cast<size_t>(t)]).value("code", "") != "aborted")
                        ++faults;
                }
            });
        for (auto& th : threads) th.join();
        EXPECT_EQ(faults, 0);
        bool whole8 = false;
        for (int i = 0; i < 500 && !whole8; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::lock_guard lock(m);
            whole8 = last.is_object() && last["docs"].size() == kThreads;
            for (const auto& d : whole8 ? last["docs"] : Json::array())
                whole8 = whole8 && d["data"].value("message", "") == std::to_string(kCommits - 1) &&
                         d.value("version", 0) == kCommits;
        }
        EXPECT_TRUE(whole8) << last.dump();
        core.StopListening(id);
    }
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(file + suffix);
}

// A change is made once for the listeners who read it alike (one text for every stream of a world channel), and
// apart for those whose rights differ: each player's own document shows his private fields.
TEST_F(LiveQueryTest, ListenersWhoReadAlikeShareOneAnswerAndTheOthersGetTheirOwn) {
    core.SetNotifyOffThread(true);
    std::string other = core.Handle("auth.anonymous", Json::object(), "")["idToken"];
    std::mutex m;
    std::map<std::string, std::vector<BackendCore::ListenAnswer>> seen;
    auto listen = [&](const std::string& name, const Json& query, const std::string& who) {
        std::string error;
        int id = core.Listen(
            query, who,
            [&, name](const BackendCore::ListenAnswer& a) {
                std::lock_guard lock(m);
                seen[name].push_back(a);
            },
            error);
        EXPECT_TRUE(id) << error;
        return id;
    };
    const Json world = {{"collection", "UserChat"},
                        {"filters", Json::array({{{"field", "channel"}, {"op", "whereEqualTo"}, {"value", "world"}}})}};
    const Json users = {{"collection", "User"}};
    std::vector<int> ids = {listen("world a", world, token), listen("world b", world, other),
                            listen("users a", users, token), listen("users b", users, other)};
    auto answers = [&](const std::string& name, size_t n) {
        for (int i = 0; i < 500; ++i) {
            {
                std::lock_guard lock(m);
                if (seen[name].size() >= n) return seen[name];
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::lock_guard lock(m);
        return seen[name];
    };
    for (const char* name : {"world a", "world b", "users a", "users b"}) ASSERT_EQ(answers(name, 1).size(), 1u);
    Commit(Write("set", "UserChat/m1", {{"channel", "world"}, {"message", "hello"}}));
    Commit(Write("set", "User/" + core.CallerOf(token).value(), {{"name", "a"}, {"coins", 5}}));
    auto wa = answers("world a", 2), wb = answers("world b", 2);
    ASSERT_EQ(wa.size(), 2u);
    ASSERT_EQ(wb.size(), 2u);
    EXPECT_EQ(wa[1].value()["added"][0]["id"], "m1");
    EXPECT_EQ(wa[1].Event(), wb[1].Event()) << "one text for both streams";
    auto ua = answers("users a", 2), ub = answers("users b", 2);
    ASSERT_EQ(ua.size(), 2u);
    ASSERT_EQ(ub.size(), 2u);
    EXPECT_NE(ua[1].Event(), ub[1].Event());
    EXPECT_EQ(ua[1].value()["added"][0]["data"].value("coins", 0), 5);
    EXPECT_FALSE(ub[1].value()["added"][0]["data"].contains("coins")) << "another player's private field";
    for (int id : ids) core.StopListening(id);
}

}  // namespace
