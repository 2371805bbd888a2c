// A SQLite database that cannot be read answers "unavailable", never "absent" or an empty list: a damaged table is
// made by overwriting the last quarter of the file (documents and their index entries, written after the schema,
// whose own pages grew with the rank indexes) while no connection holds it.
#include <gtest/gtest.h>

#include <fstream>

#include "services/backend/backend_core.h"
#include "services/backend/document_store.h"
#include "temp_folder.h"

namespace {

using namespace services::backend;

TEST(SqliteFailureTest, AnUnreadableTableIsUnavailableNotAbsent) {
    testing_support::TempFolder dir;
    std::string file = dir / "backend.db";
    {
        auto store = OpenSqliteStore(file);
        ASSERT_TRUE(store);
        std::vector<DocumentWrite> writes;
        for (int i = 0; i < 300; ++i)
            writes.push_back({WriteKind::Set,
                              "LevelDesign",
                              "d" + std::to_string(i),
                              {{"uid", "u1"}, {"pad", std::string(200, 'x')}}});
        ASSERT_TRUE(store->Commit({}, writes, 1).ok());
    }  // closed: the log is folded into the file
    {
        std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
        f.seekg(0, std::ios::end);
        std::streamoff size = f.tellg();
        ASSERT_GT(size, 16 * 4096);
        std::streamoff from = size * 3 / 4 / 4096 * 4096;
        f.seekp(from);
        std::string junk(static_cast<size_t>(size - from), '\xA5');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    auto store = OpenSqliteStore(file);
    ASSERT_TRUE(store) << "the schema should still read";
    EXPECT_THROW(store->Get("LevelDesign", "d1"), StoreUnavailable);
    StoreQuery q;
    q.collection = "LevelDesign";
    q.filters = {{"uid", FilterOp::Equal, "u1"}};
    EXPECT_THROW(store->Query(q), StoreUnavailable);
    EXPECT_THROW(store->Count(q), StoreUnavailable);

    // Through the core: the client hears "unavailable".
    AuthSettings auth;
    auth.secretKey = std::string(32, 's');
    BackendCore core(std::move(store), auth);
    Json answer = core.Handle("db.get", {{"path", "LevelDesign/d1"}}, "");
    EXPECT_EQ(answer.value("code", ""), "unavailable") << answer.dump();
}

}  // namespace
