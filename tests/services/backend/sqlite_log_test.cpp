// The SQLite store's log is copied back into the database file beside its commits, not by them: a reader reading
// all along sees every commit in order, the database file holds them before the store closes, and every
// acknowledged commit is there after a reopen.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "services/backend/document_store.h"
#include "temp_folder.h"

namespace {

using namespace services::backend;

TEST(SqliteLogTest, CommitsBesideAReaderStayInOrderDurableAndReachTheFile) {
    testing_support::TempFolder dir;
    const std::string file = dir / "backend.db";
    constexpr int kCommits = 3000;
    StoreQuery world;
    world.collection = "UserChat";
    world.filters = {{"channel", FilterOp::Equal, "world"}};
    std::uintmax_t fileBeforeClose = 0;
    {
        auto store = OpenSqliteStore(file);
        ASSERT_TRUE(store);
        auto reader = store->OpenReader();
        ASSERT_TRUE(reader);
        std::atomic<int> acknowledged{0};
        std::atomic<bool> done{false};
        int readerFaults = 0, reads = 0;
        std::thread watcher([&] {
            int64_t seen = 0;
            while (!done) {
                // Read before the count it is checked against: a reader never sees fewer than were acknowledged
                // before it began, nor fewer than it saw last time.
                const int before = acknowledged;
                const int64_t now = reader->Count(world);
                if (now < seen || now < before) ++readerFaults;
                seen = now;
                ++reads;
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
        const std::string pad(300, 'x');
        for (int i = 0; i < kCommits; ++i) {
            DocumentWrite w{WriteKind::Set,
                            "UserChat",
                            "line" + std::to_string(i),
                            {{"channel", "world"}, {"message", pad + std::to_string(i)}}};
            ASSERT_TRUE(store->Commit({}, {w}, 1).ok()) << i;
            ++acknowledged;
        }
        done = true;
        watcher.join();
        EXPECT_EQ(readerFaults, 0) << "of " << reads << " reads";
        EXPECT_GT(reads, 0);
        // Left in the log alone, the documents reach the file only when the last connection closes.
        for (int i = 0; i < 200 && fileBeforeClose < 1024 * 1024; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            fileBeforeClose = std::filesystem::file_size(file);
        }
    }
    EXPECT_GE(fileBeforeClose, 1024u * 1024) << "3,000 documents of 300 bytes were not copied into the file";

    auto reopened = OpenSqliteStore(file);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->Count(world), kCommits);
    for (int i : {0, kCommits / 2, kCommits - 1}) {
        auto doc = reopened->Get("UserChat", "line" + std::to_string(i));
        ASSERT_TRUE(doc) << i;
        EXPECT_EQ(doc->data["message"], std::string(300, 'x') + std::to_string(i));
    }
}

// The copy back into the file is the checkpoint thread's from the log's first thousand frames on: left to the
// committing connection's own copy at two thousand, every such copy would hold the commits behind it.
TEST(SqliteLogTest, TheCheckpointThreadCopiesBeforeTheCommitsMust) {
    testing_support::TempFolder dir;
    const std::string file = dir / "backend.db";
    auto store = OpenSqliteStore(file);
    ASSERT_TRUE(store);
    // A log frame is a 4,096-byte page and its 24-byte header, after the log's own 32 bytes.
    auto logFrames = [&] {
        std::error_code ec;
        const auto size = std::filesystem::file_size(file + "-wal", ec);
        return ec || size < 32 ? 0 : static_cast<int>((size - 32) / (4096 + 24));
    };
    const std::uintmax_t fileAtStart = std::filesystem::file_size(file);
    const std::string pad(1000, 'x');
    for (int i = 0; logFrames() < 1300; ++i) {
        ASSERT_LT(i, 20000) << "the log does not grow";
        DocumentWrite w{WriteKind::Set, "UserChat", "line" + std::to_string(i), {{"message", pad}}};
        ASSERT_TRUE(store->Commit({}, {w}, 1).ok()) << i;
    }
    ASSERT_LT(logFrames(), 2000);
    std::uintmax_t copied = fileAtStart;
    for (int i = 0; i < 300 && copied < fileAtStart + 512 * 1024; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        copied = std::filesystem::file_size(file);
    }
    EXPECT_GE(copied, fileAtStart + 512 * 1024) << "nothing of the log reached the file";
}

}  // namespace
