// The embedded back end's files in the data folder under damage: its key files and its database.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "services/backend/backend_client.h"
#include "services/backend/document_store.h"
#include "services/backend/sqlite_salvage.h"
#include "services/core/service_settings.h"
#include "temp_folder.h"

namespace services::backend {
namespace {

namespace fs = std::filesystem;

// Takes exactly 64 lowercase hex digits, the form of 32 bytes; capitals or a trailing line break
// fail.
bool IsHexKey(const std::string& key) {
    return key.size() == 64 && key.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// Each case puts something different at the key's path, loads it, and checks the key returned, the
// file left there, the copy set aside and a second load.
TEST(EmbeddedKeyFileTest, ADamagedKeyIsSetAsideNeverTakenAsAnotherKey) {
    testing_support::TempFolder dir;
    const std::string path = dir / "secret_key";
    const std::string key = std::string(32, 'a') + std::string(32, '7');
    // Returns a closure so that the file is written when its case runs, not while the table is
    // built. The text is captured by copy, because the parameter is gone by then.
    auto write = [&](std::string text) { return [&, text] { ASSERT_TRUE(engine::Files::WriteAtomic(path, text)); }; };
    struct Case {
        const char* name;
        std::function<void()> make;
        bool keeps;  // the old key comes back
    } cases[] = {
        {"whole", write(key), true},
        {"with a line end", write(key + "\n"), true},
        {"something written after it", write(key + "\n{\"version\": 9}"), true},
        {"past the size limit, the key at its start",
         [&] {
             write(key)();
             // Growing the file fills it with zeros after the key, and being sparse it takes
             // almost no disk space.
             ASSERT_EQ(::truncate(path.c_str(), 200 * 1024 * 1024), 0);  // sparse
         },
         true},
        {"cut in half", write(key.substr(0, 32)), false},
        {"random bytes", write("\x93\x01zz\xff not a key at all, though long enough \x80"), false},
        {"two keys", write(key + "\n" + std::string(64, 'b')), false},
        {"empty", write(""), false},
        {"a folder", [&] { ASSERT_TRUE(fs::create_directory(path)); }, false},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, false},
        {"a link to /dev/zero", [&] { ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // remove_all also clears the folder case, and removes a link itself rather than its
        // target. A leftover ".corrupt" would let a later case pass on an earlier one's copy.
        fs::remove_all(path);
        fs::remove_all(path + ".corrupt");
        c.make();
        const bool whole = std::string(c.name) == "whole";
        // Read before loading, which moves the file away. The limit keeps the 200 MiB case cheap;
        // where nothing can be read, the comparison below is skipped.
        std::optional<std::string> before = engine::Files::ReadPrefix(path, 4096);
        engine::LogCapture log;
        auto got = LoadOrCreateSecretKey(path);
        ASSERT_TRUE(got);
        EXPECT_TRUE(IsHexKey(*got)) << *got;
        EXPECT_EQ(*got == key, c.keeps);
        EXPECT_EQ(engine::Files::ReadText(path), *got);  // what the next start reads
        if (whole) {
            EXPECT_FALSE(fs::exists(path + ".corrupt"));
            // An intact key leaves no copy aside, so the checks for damaged files do not apply.
            continue;
        }
        EXPECT_GE(log.Count("Backend: the key file " + path + " is unreadable ("), 1);
        // symlink_status looks at the entry itself, so a link set aside is found as a link and not
        // through its target.
        ASSERT_TRUE(fs::exists(fs::symlink_status(path + ".corrupt")));
        if (before) {
            EXPECT_EQ(engine::Files::ReadPrefix(path + ".corrupt", 4096), before);  // kept as it stood
        }
        EXPECT_EQ(LoadOrCreateSecretKey(path), got);  // and the next start finds the same
    }
    // A missing file makes a key only the user may read.
    fs::remove_all(path);
    auto made = LoadOrCreateSecretKey(path);
    ASSERT_TRUE(made);
    EXPECT_TRUE(IsHexKey(*made));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(EmbeddedKeyFileTest, AServerLeavesADamagedKeyInPlaceAndStaysClosed) {
    testing_support::TempFolder dir;
    const std::string path = dir / "secret_key";
    ASSERT_TRUE(engine::Files::WriteAtomic(path, "short"));
    engine::LogCapture log;
    // Refuse returns no key and leaves the file alone, where the default would set it aside and
    // make a new one. A new key on a server would not match what the old one was used for.
    EXPECT_FALSE(LoadOrCreateSecretKey(path, KeyDamage::Refuse));
    EXPECT_EQ(engine::Files::ReadText(path), "short");
    EXPECT_GE(log.Count("Backend: the key file " + path + " is unreadable ("), 1);
    // An operator's own key of 32 to 64 letters is taken as it stands.
    ASSERT_TRUE(engine::Files::WriteAtomic(path, std::string(40, 'K')));
    // "K" is not a hex digit, so the length decides here: 40 letters pass where the five of
    // "short" did not.
    EXPECT_EQ(LoadOrCreateSecretKey(path, KeyDamage::Refuse), std::string(40, 'K'));
}

class EmbeddedDatabaseTest : public ::testing::Test {
  protected:
    // A database holding `count` documents in "User".
    void MakeDatabase(int count) {
        auto store = OpenSqliteStore(path);
        ASSERT_TRUE(store);
        std::vector<DocumentWrite> writes;
        // Names of 300 letters make 200 documents hold at least 60,000 bytes, enough to spread
        // over many database pages.
        for (int i = 0; i < count; ++i)
            writes.push_back({WriteKind::Set, "User", "u" + std::to_string(i), {{"name", std::string(300, 'n')}}});
        ASSERT_TRUE(store->Commit({}, writes, 1).ok());
    }
    int Documents() {
        auto store = OpenSqliteStore(path);
        // -1 keeps a store that will not open apart from an empty one; it fails even the cases
        // that allow 0 documents.
        if (!store) return -1;
        StoreQuery q;
        q.collection = "User";
        return static_cast<int>(store->Count(q));
    }
    testing_support::TempFolder dir;
    // Built from dir, which must therefore stay declared above it.
    std::string path = dir / "backend.db";
};

TEST_F(EmbeddedDatabaseTest, AGoodOrEmptyDatabaseIsUsedAsItIs) {
    MakeDatabase(3);
    // Starts after MakeDatabase, so the check for no log lines covers only the preparation and the
    // reopening.
    engine::LogCapture log;
    EXPECT_TRUE(PrepareSqliteDocumentFile(path, "backend/backend.db"));
    EXPECT_FALSE(fs::exists(path + ".corrupt"));
    EXPECT_EQ(Documents(), 3);
    EXPECT_TRUE(log.Lines().empty());

    fs::remove(path);
    // The side files belong to the old database and go with it, so that the empty file stands
    // alone.
    fs::remove(path + "-wal");
    fs::remove(path + "-shm");
    { std::ofstream(path).flush(); }
    EXPECT_TRUE(PrepareSqliteDocumentFile(path, "backend/backend.db"));
    EXPECT_GE(log.Count("Backend: backend/backend.db is empty (0 bytes)"), 1);
    EXPECT_EQ(Documents(), 0);
}

TEST_F(EmbeddedDatabaseTest, ADamagedDatabaseIsSetAsideAndWhatCanBeReadKept) {
    struct Case {
        const char* name;
        std::function<void()> damage;
        int atLeast, atMost;  // documents kept
    } cases[] = {
        {"a damaged page in the middle",
         [&] {
             // The table's pages hold the rows; one scrambled leaves the others readable.
             auto size = fs::file_size(path);
             // Opening for both reading and writing keeps the content; an output stream alone
             // would cut the file to nothing before the damage is written.
             std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(static_cast<std::streamoff>(size / 2));
             f << std::string(4096, '\x5a');
         },
         1, 200},
        {"its last quarter cut off", [&] { fs::resize_file(path, fs::file_size(path) * 3 / 4); }, 1, 200},
        {"random bytes", [&] { ASSERT_TRUE(engine::Files::WriteAtomic(path, std::string(8192, '\x13'))); }, 0, 0},
        {"a folder",
         [&] {
             fs::remove(path);
             fs::create_directory(path);
         },
         0, 0},
        {"a pipe",
         [&] {
             // The database file has to go first, as mkfifo fails on a name that exists.
             fs::remove(path);
             ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
         },
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The empty suffix is the database itself. Side files and copies from the case before
        // would otherwise mix with the new database or satisfy the check for ".corrupt".
        for (const char* f : {"", "-wal", "-shm", ".corrupt", ".corrupt-wal", ".corrupt-shm"}) fs::remove_all(path + f);
        MakeDatabase(200);
        {
            // Everything into the main file, so the damage hits the rows.
            sqlite3* db = nullptr;
            sqlite3_open(path.c_str(), &db);
            // TRUNCATE also cuts the write-ahead log to zero bytes, so no second copy of the rows
            // is left there to hide the damage.
            sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
        c.damage();
        engine::LogCapture log;
        EXPECT_TRUE(PrepareSqliteDocumentFile(path, "backend/backend.db"));
        EXPECT_GE(log.Count("Backend: backend/backend.db is unreadable ("), 1);
        EXPECT_TRUE(fs::exists(path + ".corrupt"));
        // Opens the path again, so a usable database must stand there even where a folder or pipe
        // was. The count has a range, since how many rows survive depends on the page layout.
        int kept = Documents();
        EXPECT_GE(kept, c.atLeast);
        EXPECT_LE(kept, c.atMost);
        // The number in the log must equal the documents really found, not just those attempted.
        if (kept > 0) {
            EXPECT_GE(log.Count("; salvaged " + std::to_string(kept) + " document(s)"), 1);
        }
    }
}

// With a server configured the account's data is the server's: the embedded database, damaged or not, is never
// opened, moved or salvaged, and nothing is written in its place.
TEST(ServerModeDataFolderTest, WithAServerConfiguredTheEmbeddedDatabaseIsLeftAlone) {
    testing_support::TempDataFolder data;
    fs::create_directories(data / "backend");
    const std::string path = data / "backend/backend.db";
    // Content that the embedded mode would set aside, so any attempt to open it here would show.
    const std::string damaged(8192, '\x13');
    ASSERT_TRUE(engine::Files::WriteAtomic(path, damaged));
    auto files = [&] {
        std::vector<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(data.path())) names.push_back(e.path().string());
        // Directory iteration has no fixed order, so the names are sorted before the two lists are
        // compared.
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> before = files();
    ServiceSettings::Override("backend", {{"mode", "server"}, {"host", "127.0.0.1"}, {"port", 1}});
    {
        engine::LogCapture log;
        auto client = BackendClient::CreateFromSettings();
        ASSERT_TRUE(client);
        // No embedded key is given out in server mode, and the file list below shows that none was
        // written either.
        EXPECT_FALSE(EmbeddedStoreKey());
        EXPECT_EQ(log.Count("backend.db"), 0);
    }
    // The limit is twice the 8192 bytes written, so added bytes would show as well as changed
    // ones.
    EXPECT_EQ(engine::Files::ReadPrefix(path, 16384).value_or(""), damaged);
    EXPECT_EQ(files(), before);
    // This test has no engine fixture, so it resets the engine itself.
    engine::Engine::Reset();
}

}  // namespace
}  // namespace services::backend
