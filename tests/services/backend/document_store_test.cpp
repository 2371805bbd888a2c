/*
 * Runs one set of expectations against the document store on two engines, so that sqlite and
 * postgres must agree on commits, versions, refusals, queries and expiry. Each test starts from a
 * freshly opened store and goes through small helpers that commit one write, read one document's
 * data or list a query's ids. Steps inside a test build on each other: the expected versions and
 * results count the writes made before them, so moving or adding a write changes what later lines
 * must expect.
 */
#include "services/backend/document_store.h"

#include <gtest/gtest.h>

#include "store_fixture.h"

namespace {

using namespace services::backend;

// The tests hand this one fixed time to their commits, so a resolved server-time marker can be
// compared exactly and expiry times can be set just before or after it.
constexpr int64_t kNow = 1'800'000'000'000'000'000LL;

// The string parameter is the engine name, passed on to OpenFreshStore. gtest builds a new fixture
// for each test, so no documents are carried over through the store member.
class DocumentStoreTest : public ::testing::TestWithParam<std::string> {
  protected:
    // A null store skips the test, whichever engine was asked for. gtest does not run the body
    // after a skip in SetUp, so the tests use the store without checking it.
    void SetUp() override {
        store = backend_test::OpenFreshStore(GetParam());
        if (!store) GTEST_SKIP() << "no PostgreSQL cluster configured (SANDLOW_PG_CONNINFO)";
    }
    // Commits a single write with no preconditions. The data defaults to an empty map, so a Delete
    // can leave it out.
    CommitResult Write(WriteKind kind, const std::string& c, const std::string& id, Json data = Json::object()) {
        return store->Commit({}, {{kind, c, id, std::move(data)}}, kNow);
    }
    // A missing document gives a null Json, which then fails the comparison with an expected map
    // instead of dereferencing an empty result.
    Json Data(const std::string& c, const std::string& id) {
        auto d = store->Get(c, id);
        return d ? d->data : Json();
    }
    // Keeps the order of the query's answer, so comparing with a list of ids checks the sorting as
    // well as the matches.
    std::vector<std::string> Ids(const StoreQuery& q) {
        std::vector<std::string> ids;
        for (const auto& d : store->Query(q)) ids.push_back(d.id);
        return ids;
    }
    std::unique_ptr<IDocumentStore> store;
};

TEST_P(DocumentStoreTest, WritesMergeUpdateAndResolveMarkers) {
    ASSERT_TRUE(
        Write(WriteKind::Set, "User", "u1", {{"name", "Ann"}, {"info", {{"a", 1}, {"b", 2}}}, {"gone", 5}}).ok());
    // Versions start at 1 on the first write and go up by one with each later commit to the
    // document; the merge below makes it 2.
    EXPECT_EQ(store->Get("User", "u1")->version, 1);

    // Merge: nested maps merge key by key, untouched fields stay, markers resolve.
    ASSERT_TRUE(
        Write(WriteKind::Merge, "User", "u1",
              {{"info", {{"b", 3}, {"c", {{"d", true}}}}}, {"gone", DeleteMarker()}, {"at", ServerTimeMarker()}})
            .ok());
    Json merged = Data("User", "u1");
    EXPECT_EQ(merged["name"], "Ann");
    // "a" was not named by the merge and stays 1, "b" goes from 2 to 3, and "c" is added. The
    // outer parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_EQ(merged["info"], (Json{{"a", 1}, {"b", 3}, {"c", {{"d", true}}}}));
    EXPECT_FALSE(merged.contains("gone"));
    EXPECT_EQ(merged["at"], TimestampWire(kNow));
    EXPECT_EQ(store->Get("User", "u1")->version, 2);

    // Update: dotted paths reach into maps and create missing ones.
    ASSERT_TRUE(
        Write(WriteKind::Update, "User", "u1", {{"info.a", 10}, {"info.c", DeleteMarker()}, {"x.y.z", "deep"}}).ok());
    Json updated = Data("User", "u1");
    // The dotted paths changed "a" and removed "c" only; "b" keeps the 3 from the merge. A plain
    // "info" map is not needed to reach inside it.
    EXPECT_EQ(updated["info"], (Json{{"a", 10}, {"b", 3}}));
    EXPECT_EQ(updated["x"]["y"]["z"], "deep");

    // Merge creates a missing document; set replaces whole.
    ASSERT_TRUE(Write(WriteKind::Merge, "User", "u2", {{"k", 1}}).ok());
    ASSERT_TRUE(Write(WriteKind::Set, "User", "u1", {{"only", 1}}).ok());
    EXPECT_EQ(Data("User", "u1"), (Json{{"only", 1}}));

    ASSERT_TRUE(Write(WriteKind::Delete, "User", "u1").ok());
    EXPECT_FALSE(store->Get("User", "u1"));
    EXPECT_TRUE(store->Get("User", "u2"));
}

TEST_P(DocumentStoreTest, BatchIsAtomicAndPreconditionsDetectConflicts) {
    // An update of a missing document spoils the whole batch.
    auto r = store->Commit(
        {}, {{WriteKind::Set, "A", "1", {{"v", 1}}}, {WriteKind::Update, "A", "missing", {{"v", 2}}}}, kNow);
    // The Set of A/1 is valid and comes first, yet it must be undone with the failing update after
    // it.
    EXPECT_EQ(r.status, CommitStatus::Invalid);
    EXPECT_FALSE(store->Get("A", "1"));

    ASSERT_TRUE(Write(WriteKind::Set, "A", "1", {{"v", 1}}).ok());
    // Read at version 1, someone else writes, the commit conflicts and writes nothing.
    ASSERT_TRUE(Write(WriteKind::Update, "A", "1", {{"v", 5}}).ok());
    // The Set and the Update above brought A/1 to version 2, so the expected version 1 no longer
    // matches and A/2 must not appear.
    r = store->Commit({{"A", "1", 1}}, {{WriteKind::Set, "A", "2", {{"v", 1}}}}, kNow);
    EXPECT_EQ(r.status, CommitStatus::Conflict);
    EXPECT_FALSE(store->Get("A", "2"));
    // "Must not exist" precondition.
    EXPECT_EQ(store->Commit({{"A", "1", 0}}, {}, kNow).status, CommitStatus::Conflict);
    // Both preconditions hold here: A/1 is at version 2, and 0 stands for a document that must not
    // exist, which is true of A/3 until this commit creates it.
    EXPECT_TRUE(store->Commit({{"A", "1", 2}, {"A", "3", 0}}, {{WriteKind::Set, "A", "3", {{"v", 3}}}}, kNow).ok());

    // At most a client's 400 writes and the server's records beside them per batch.
    std::vector<DocumentWrite> many(kMaxStoredWrites + 1, DocumentWrite{WriteKind::Set, "B", "x", {{"v", 1}}});
    // All these writes set the same document B/x, so the limit counts writes and not distinct
    // documents. One over the limit is refused, and after pop_back exactly the limit is accepted.
    EXPECT_EQ(store->Commit({}, many, kNow).status, CommitStatus::Invalid);
    many.pop_back();
    EXPECT_TRUE(store->Commit({}, many, kNow).ok());
}

// Commits handed in together (the server gathers those waiting for the one writer) each land or fail on their own:
// a refused one is undone alone, a later one sees what an earlier one wrote.
TEST_P(DocumentStoreTest, CommitsHandedInTogetherLandOrFailEachOnTheirOwn) {
    ASSERT_TRUE(Write(WriteKind::Set, "A", "1", {{"v", 1}}).ok());
    struct Case {
        std::vector<Precondition> pre;
        std::vector<DocumentWrite> writes;
        CommitStatus expected;
    };
    // The order matters. The fifth case needs A/2 at version 1, which the first case creates, and
    // the last deletes A/1 at version 1, which holds only if the refused commits before it left
    // that document alone.
    std::vector<Case> cases = {
        {{}, {{WriteKind::Set, "A", "2", {{"v", 1}}}}, CommitStatus::Ok},
        {{{"A", "1", 7}}, {{WriteKind::Set, "A", "3", {{"v", 1}}}}, CommitStatus::Conflict},
        {{}, {{WriteKind::Set, "A", "bad/id", {{"v", 1}}}}, CommitStatus::Invalid},
        // Written before the refused update of the same commit: undone with it.
        {{},
         {{WriteKind::Set, "A", "4", {{"v", 1}}}, {WriteKind::Update, "A", "missing", {{"v", 1}}}},
         CommitStatus::Invalid},
        // The first commit's document at the version it made.
        {{{"A", "2", 1}}, {{WriteKind::Update, "A", "2", {{"v", 2}}}}, CommitStatus::Ok},
        {{{"A", "1", 1}}, {{WriteKind::Delete, "A", "1"}}, CommitStatus::Ok},
    };
    // Each entry points into cases, and batch then points into pending, so neither vector may grow
    // once its addresses are taken; that is why they are filled in separate loops. The starting
    // status Failed is expected by no case, so an entry that was never run shows up.
    std::vector<PendingCommit> pending;
    for (const auto& c : cases) pending.push_back({&c.pre, &c.writes, kNow, {CommitStatus::Failed, "not run"}});
    std::vector<PendingCommit*> batch;
    for (auto& p : pending) batch.push_back(&p);
    store->CommitEach(batch);
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(pending[i].result.status, cases[i].expected) << i << ": " << pending[i].result.error;
    auto two = store->Get("A", "2");
    ASSERT_TRUE(two);
    EXPECT_EQ(two->data, Json({{"v", 2}}));
    // Version 1 comes from the first commit and 2 from the fifth, both in the same batch.
    EXPECT_EQ(two->version, 2);
    EXPECT_FALSE(store->Get("A", "1"));
    EXPECT_FALSE(store->Get("A", "3"));
    EXPECT_FALSE(store->Get("A", "4"));
    // A batch of refusals alone writes nothing and leaves the store usable.
    std::vector<PendingCommit*> refused = {&pending[1], &pending[2]};
    // A/1 has been deleted by now, so the expected version 7 still cannot match, and the id with a
    // slash is still invalid.
    store->CommitEach(refused);
    EXPECT_EQ(pending[1].result.status, CommitStatus::Conflict);
    EXPECT_TRUE(Write(WriteKind::Set, "A", "5", {{"v", 5}}).ok());
}

TEST_P(DocumentStoreTest, RefusesBadInputAndWritesNothing) {
    // Wraps the number 1 in 30 maps, one inside the other.
    Json deep = 1;
    for (int i = 0; i < 30; ++i) deep = Json{{"n", deep}};
    struct Case {
        DocumentWrite write;
        const char* why;
    };
    // Each write breaks one rule named by its text. The huge document's string alone is one byte
    // over the limit, before its key is counted.
    std::vector<Case> cases = {
        {{WriteKind::Set, "User", "../x", {{"a", 1}}}, "dot-dot id"},
        {{WriteKind::Set, "User", "a/b", {{"a", 1}}}, "slash in id"},
        {{WriteKind::Set, "User/x", "y", {{"a", 1}}}, "document path as collection"},
        {{WriteKind::Set, "", "y", {{"a", 1}}}, "empty collection"},
        {{WriteKind::Set, "User", "d", deep}, "deep nesting"},
        {{WriteKind::Set, "User", "h", {{"big", std::string(kMaxDocumentBytes + 1, 'x')}}}, "huge document"},
        {{WriteKind::Set, "User", "r", {{"$ts", "x"}}}, "reserved key"},
        {{WriteKind::Set, "User", "n", Json::array()}, "not a map"},
        {{WriteKind::Update, "User", "u", {{"a..b", 1}}}, "empty path segment"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(store->Commit({}, {c.write}, kNow).status, CommitStatus::Invalid) << c.why;
    }
    // Has to run before the valid write below, while a document in User could only come from a
    // refused commit.
    StoreQuery q{"User"};
    EXPECT_TRUE(store->Query(q).empty());

    // Query fields become SQL literals: anything beyond letters, digits, "_" and "." is refused.
    ASSERT_TRUE(Write(WriteKind::Set, "User", "u", {{"a", 1}}).ok());
    for (std::string field : {"a') OR 1=1 --", "a b", "", "a.", "$x"}) {
        // User/u is stored beforehand so that a condition slipping through, such as OR 1=1, would
        // have a row to return. A refused query gives an empty answer, not an exception.
        StoreQuery bad{"User", {{field, FilterOp::Equal, 1}}};
        EXPECT_TRUE(store->Query(bad).empty()) << field;
    }
    EXPECT_EQ(Data("User", "u"), (Json{{"a", 1}}));
}

TEST_P(DocumentStoreTest, QueriesFilterOrderPageAndCount) {
    struct Row {
        const char* id;
        Json data;
    };
    // Row "d" has no isPublic, and "e" has neither profile nor updatedAt, so the cases also show
    // how documents lacking a field are treated. The value 20.5 checks that whole and fractional
    // numbers compare together.
    std::vector<Row> rows = {
        {"a",
         {{"name", "alpha"},
          {"value", 30},
          {"profile", {{"level", 3}}},
          {"updatedAt", TimestampWire(300)},
          {"isPublic", true}}},
        {"b",
         {{"name", "bravo"},
          {"value", 10},
          {"profile", {{"level", 1}}},
          {"updatedAt", TimestampWire(100)},
          {"isPublic", false}}},
        {"c",
         {{"name", "charlie"},
          {"value", 20},
          {"profile", {{"level", 2}}},
          {"updatedAt", TimestampWire(200)},
          {"isPublic", true}}},
        {"d", {{"name", "delta"}, {"value", 20.5}, {"profile", {{"level", 2}}}, {"updatedAt", TimestampWire(400)}}},
        {"e", {{"name", 7}, {"value", "high"}}},  // other kinds: never compared with texts or numbers
    };
    for (const auto& r : rows) ASSERT_TRUE(Write(WriteKind::Set, "G", r.id, r.data).ok());
    // Lives under a document of G, so it must stay out of the queries and counts on G and be found
    // only by its own collection path.
    ASSERT_TRUE(Write(WriteKind::Set, "G/a/Sub", "s", {{"value", 99}}).ok());

    using V = std::vector<std::string>;
    struct Case {
        StoreQuery q;
        V ids;
    };
    // With no order given, ids come back ascending. NotEqual keeps "e", whose value is a text,
    // while the range filters drop it. Ordering by a field leaves out documents without it, and
    // ties follow the id in the same direction: levels descending give a (3), then d and c (both
    // 2), then b (1).
    std::vector<Case> cases = {
        {{"G"}, V{"a", "b", "c", "d", "e"}},
        {{"G", {{"value", FilterOp::Equal, 20}}}, V{"c"}},
        {{"G", {{"value", FilterOp::NotEqual, 20}}}, V{"a", "b", "d", "e"}},
        {{"G", {{"value", FilterOp::Greater, 20}}}, V{"a", "d"}},
        {{"G", {{"value", FilterOp::GreaterOrEqual, 20}}}, V{"a", "c", "d"}},
        {{"G", {{"value", FilterOp::Less, 20}}}, V{"b"}},
        {{"G", {{"value", FilterOp::LessOrEqual, 20}}}, V{"b", "c"}},
        {{"G", {{"name", FilterOp::GreaterOrEqual, "c"}}, {{"name"}}}, V{"c", "d"}},
        {{"G", {{"profile.level", FilterOp::Equal, 2}}}, V{"c", "d"}},
        {{"G", {{"isPublic", FilterOp::Equal, true}}}, V{"a", "c"}},
        {{"G", {{"updatedAt", FilterOp::Greater, TimestampWire(150)}}, {{"updatedAt", true}}}, V{"d", "a", "c"}},
        {{"G", {{"value", FilterOp::GreaterOrEqual, 0}}, {{"value", true}}, 2}, V{"a", "d"}},
        {{"G", {}, {{"updatedAt"}}}, V{"b", "c", "a", "d"}},
        {{"G", {}, {{"profile.level", true}}}, V{"a", "d", "c", "b"}},
        {{"G/a/Sub"}, V{"s"}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(Ids(cases[i].q), cases[i].ids) << "case " << i;
    }

    // Paging with start-after over an order with ties, by the previous page's last document.
    StoreQuery page{"G", {}, {{"profile.level", true}}, 2};
    auto first = store->Query(page);
    // ASSERT, because first.back() below is undefined on an empty page.
    ASSERT_EQ(first.size(), 2u);
    // The first page is a and d, and d shares level 2 with c. The cursor therefore has to be the
    // whole document: going by the level alone would skip c or repeat d.
    page.startAfter = first.back();
    EXPECT_EQ(Ids(page), (V{"c", "b"}));

    EXPECT_EQ(store->Count({"G"}), 5);
    // Counts 30, 20 and 20.5; the text "high" is not compared with a number.
    EXPECT_EQ(store->Count({"G", {{"value", FilterOp::GreaterOrEqual, 20}}}), 3);
    // The query's limit caps the count too: 2 out of 5.
    EXPECT_EQ(store->Count({"G", {}, {}, 2}), 2);

    // Only the fixed list of fields is queryable: another field is refused, never indexed on demand.
    EXPECT_TRUE(store->Query({"G", {{"invented1", FilterOp::Equal, 1}}}).empty());
    EXPECT_TRUE(store->Query({"G", {}, {{"invented2"}}}).empty());
}

TEST_P(DocumentStoreTest, SweepDeletesExpiredDocuments) {
    ASSERT_TRUE(Write(WriteKind::Set, "UserChat", "old", {{"ttl", TimestampWire(kNow - 1)}}).ok());
    ASSERT_TRUE(Write(WriteKind::Set, "UserChat", "new", {{"ttl", TimestampWire(kNow + 1000)}}).ok());
    ASSERT_TRUE(Write(WriteKind::Set, "UserChat", "kept", {{"ttl", "not a time"}}).ok());
    // Removing the ttl removes the expiry.
    ASSERT_TRUE(Write(WriteKind::Set, "User", "u", {{"ttl", TimestampWire(kNow - 5)}}).ok());
    ASSERT_TRUE(Write(WriteKind::Merge, "User", "u", {{"ttl", DeleteMarker()}}).ok());
    // Only "old" qualifies: "new" expires 1000 after kNow, the ttl of "kept" is plain text, and
    // "u" lost its past ttl in the merge.
    EXPECT_EQ(store->SweepExpired(kNow), 1);
    EXPECT_FALSE(store->Get("UserChat", "old"));
    EXPECT_TRUE(store->Get("UserChat", "new"));
    EXPECT_TRUE(store->Get("UserChat", "kept"));
    EXPECT_TRUE(store->Get("User", "u"));
}

// Runs each test above once per engine, and the lambda puts the engine's name in the test name in
// place of an index. gtest allows only letters, digits and underscores there, and the names must
// be unique.
INSTANTIATE_TEST_SUITE_P(Engines, DocumentStoreTest, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return info.param; });

}  // namespace
