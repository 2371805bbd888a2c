// Each account's level designs are bounded in number and bytes: past a bound a write stores nothing, a delete makes
// room, and an account whose record is missing is counted from what it holds.
#include <gtest/gtest.h>

#include "services/backend/backend_core.h"

namespace {

using namespace services::backend;

TEST(QuotaTest, LevelDesignsAreBoundedPerAccount) {
    AuthSettings auth;
    auth.secretKey = std::string(32, 'k');
    BackendCore core(OpenSqliteStore(":memory:"), auth);
    core.SetQuota(3, 10'000);
    const std::string a = core.Handle("auth.anonymous", Json::object(), "")["idToken"];
    const std::string b = core.Handle("auth.anonymous", Json::object(), "")["idToken"];
    auto write = [&](const std::string& token, const std::string& kind, const std::string& id, size_t size = 10) {
        Json w = {{"kind", kind}, {"path", "LevelDesign/" + id}, {"data", {{"blob", std::string(size, 'x')}}}};
        Json answer = core.Handle("db.commit", {{"writes", Json::array({w})}}, token);
        return answer.value("ok", false) ? std::string("ok") : answer.value("code", "");
    };
    struct Step {
        const char* what;
        std::string token, kind, id;
        size_t size;
        const char* code;
    } steps[] = {
        {"first", a, "set", "a1", 10, "ok"},
        {"second", a, "set", "a2", 10, "ok"},
        {"third", a, "set", "a3", 10, "ok"},
        {"a fourth document", a, "set", "a4", 10, "resource-exhausted"},
        {"another account has its own", b, "set", "b1", 10, "ok"},
        {"rewriting one in place", a, "set", "a1", 20, "ok"},
        {"and again at its size", a, "set", "a1", 20, "ok"},
        {"growing one past the bytes", a, "set", "a2", 12'000, "resource-exhausted"},
        {"a delete makes room", a, "delete", "a3", 0, "ok"},
        {"so a new one goes", a, "set", "a4", 10, "ok"},
        {"one too large on its own", b, "set", "b2", 11'000, "resource-exhausted"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(write(s.token, s.kind, s.id, s.size), s.code);
    }
    EXPECT_FALSE(core.store().Get("LevelDesign", "b2"));
    EXPECT_EQ(core.store().Get("LevelDesign", "a2")->data["blob"].get<std::string>().size(), 10u);
    // The record counts what the account holds, whichever writes left it unwritten.
    const std::string uidA = core.Handle("auth.user", Json::object(), a)["user"]["uid"];
    int64_t documents = 0, bytes = 0;
    for (const char* id : {"a1", "a2", "a3", "a4"})
        if (auto d = core.store().Get("LevelDesign", id)) {
            ++documents;
            bytes += static_cast<int64_t>(d->data.dump().size());
        }
    auto record = core.store().Get("_quota", uidA);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->data, Json({{"documents", documents}, {"bytes", bytes}}));

    // The record lost: the account is counted again from its documents, and stays bounded.
    ASSERT_TRUE(core.store().Commit({}, {{WriteKind::Delete, "_quota", uidA}}, 0).ok());
    EXPECT_EQ(write(a, "set", "a5"), "resource-exhausted");
    EXPECT_EQ(write(a, "delete", "a4"), "ok");
    EXPECT_EQ(write(a, "set", "a5"), "ok");
    // Nobody reads the record.
    EXPECT_EQ(core.Handle("db.get", {{"path", "_quota/" + uidA}}, a).value("code", ""), "permission-denied");
}

}  // namespace
