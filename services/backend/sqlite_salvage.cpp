/*
 * Checks a SQLite document file before the store opens it and, if it is damaged, rebuilds it from
 * whatever rows can still be read. `PrepareSqliteDocumentFile` drives the steps: find the problem,
 * move the files aside, read rows through SQLite, scan raw pages if that pass was cut short, then
 * write a fresh file at the old path. The rows pass between the steps in one vector, and each
 * helper that uses SQLite opens and closes its own connection. The move has to come before the
 * rewrite, so that the new database starts from nothing. It must run before the store holds a
 * connection, because the files are renamed.
 */
#include "services/backend/sqlite_salvage.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/cache_repull.h"
#include "engine/io/files.h"
#include "engine/io/prefs_salvage.h"
#include "services/backend/document_store.h"

namespace services::backend {
namespace {

// One row of the documents table. `data` stays as the JSON text found, so text and version are
// carried over unchanged; an empty `expires` stands for SQL NULL.
struct Row {
    std::string collection, id, data;
    int64_t version = 0;
    std::optional<int64_t> expires;
};

// The file's own problem, or "" when SQLite opens it and its quick check passes.
std::string Problem(const std::string& path, const std::string& name) {
    // Checked before opening, since opening a pipe could block. `stat` follows links, so a link to
    // a regular file passes, and a name that does not exist is left for the open below to judge.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        struct stat st {};
        if (::stat((path + suffix).c_str(), &st) == 0 && !S_ISREG(st.st_mode))
            return name + suffix + " is not a regular file";
    }
    sqlite3* db = nullptr;
    std::string problem;
    // Without the CREATE flag a missing main file is an error here instead of a new empty
    // database, which matters when only the "-wal" is left.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        problem = db ? sqlite3_errmsg(db) : "out of memory";
    } else {
        // A busy result would count as a problem, so a lock held by another connection is waited
        // for, up to 2 seconds.
        sqlite3_busy_timeout(db, 2000);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) {
            problem = sqlite3_errmsg(db);
        } else if (sqlite3_step(st) != SQLITE_ROW) {
            problem = sqlite3_errmsg(db);
        } else {
            // The check answers a single row "ok" when it passes and otherwise rows describing
            // faults, the first of which becomes the reason. It is copied into `problem` before
            // the statement that owns the text is finalized.
            const char* first = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            if (!first || std::string(first) != "ok") problem = first ? first : "the check answered nothing";
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return problem;
}

std::string MoveAside(const std::string& path) {
    std::string aside = engine::Files::MoveAside(path);
    if (aside.empty()) return "";
    // SQLite finds a log by the database's name plus the suffix, so the log must follow to
    // "<aside>-wal". Otherwise commits still only in the log would be missing from the salvage,
    // and the old log would lie beside the fresh database.
    for (const char* suffix : {"-wal", "-shm"})
        if (engine::Files::Exists(path + suffix)) engine::Files::Rename(path + suffix, aside + suffix);
    return aside;
}

// Every document row SQLite can read, in rowid order; a row it cannot read is stepped over, further each time.
// `complete` tells whether the table read through.
std::vector<Row> ReadRows(const std::string& path, bool& complete) {
    // Every early return leaves this false, which sends the caller on to the page scan.
    complete = false;
    std::vector<Row> rows;
    // Only regular files: SQLite would wait on a pipe set aside with them.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        struct stat st {};
        if (::stat((path + suffix).c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return rows;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails, and it still has to be
        // closed.
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT rowid, collection, id, data, version, expires FROM documents WHERE rowid > ?1 "
                           "AND json_valid(data) ORDER BY rowid",
                           -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_int64 after = INT64_MIN, step = 1;
        // The number of restarts is bounded, so a badly damaged table cannot hold up the start
        // without end.
        for (int attempt = 0; attempt < 256; ++attempt) {
            sqlite3_reset(st);
            sqlite3_bind_int64(st, 1, after);
            int rc, read = 0;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                ++read;
                // Recorded before the row is judged, so a row dropped for an empty collection or
                // id still moves the scan forward.
                after = sqlite3_column_int64(st, 0);
                auto text = [&](int col) {
                    const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
                    // The byte count is asked for after the text, so it is the length of the UTF-8
                    // form, and zero bytes inside the value are kept.
                    return std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(st, col)));
                };
                Row r{text(1), text(2), text(3), sqlite3_column_int64(st, 4), std::nullopt};
                if (sqlite3_column_type(st, 5) != SQLITE_NULL) r.expires = sqlite3_column_int64(st, 5);
                if (!r.collection.empty() && !r.id.empty()) rows.push_back(std::move(r));
            }
            if (rc == SQLITE_DONE) {
                // Finishing on a later attempt means some rowids were jumped over, and readable
                // rows may be among them.
                complete = attempt == 0;
                break;
            }
            if (after == INT64_MIN) after = 0;  // not even the first row: step on from the first rowid
            // The jump doubles while nothing can be read and returns to 1 after progress. If rows
            // up to 40 are read and then an error comes, `after` becomes 41; further failures
            // without a row move it to 43, 47 and 55.
            step = read > 0 ? 1 : step * 2;
            if (after > INT64_MAX - step) break;
            after += step;
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return rows;
}

// The document rows in the file's pages, for those SQLite could not reach (a cut file, a damaged page on the way):
// a row of the table's shape (collection, id, a JSON object, version, expiry) the first pass did not find.
void ReadPages(const std::string& path, std::vector<Row>& rows) {
    std::set<std::pair<std::string, std::string>> seen;
    // Rows that SQLite returned take precedence over copies found in the pages, as the main file
    // can hold an older state than its log.
    for (const Row& r : rows) seen.insert({r.collection, r.id});
    std::map<std::pair<std::string, std::string>, Row> found;
    using K = engine::detail::PageColumn::Kind;
    engine::detail::ForEachPageRecord(engine::detail::ReadPageFile(path), engine::detail::ReadPageFile(path + "-wal"),
                                      [&](const std::vector<engine::detail::PageColumn>& c) {
                                          // Column count and kinds are the only signs of which
                                          // table a record belongs to, so this test must change
                                          // together with the table's columns.
                                          if (c.size() != 5 || c[0].kind != K::Text || c[1].kind != K::Text ||
                                              c[2].kind != K::Text || c[3].kind != K::Integer ||
                                              (c[4].kind != K::Null && c[4].kind != K::Integer) || c[0].bytes.empty() ||
                                              c[1].bytes.empty())
                                              return;
                                          // An automatic index's schema row is text, text, text,
                                          // integer, null and so passes the test above, but its
                                          // third column is the bare table name "documents", which
                                          // is not a JSON object.
                                          Json data = Json::parse(c[2].bytes, nullptr, false);
                                          if (!data.is_object())
                                              return;  // the schema's own rows have the same column kinds
                                          Row r{std::string(c[0].bytes), std::string(c[1].bytes),
                                                std::string(c[2].bytes), c[3].integer, std::nullopt};
                                          if (c[4].kind == K::Integer) r.expires = c[4].integer;
                                          std::pair<std::string, std::string> key{r.collection, r.id};
                                          // Copies of one key are settled by the order they are
                                          // met, not by comparing `version`.
                                          if (!seen.count(key))
                                              found[key] = std::move(r);  // a later frame of the log wins
                                      });
    for (auto& [key, row] : found) rows.push_back(std::move(row));
}

// A fresh file at `path` holding `rows`; the store makes its indexes when it opens it.
bool WriteRows(const std::string& path, const std::vector<Row>& rows) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                              nullptr) == SQLITE_OK;
    // Once `ok` is false every later call is skipped, so a failure anywhere carries through to the
    // result.
    auto exec = [&](const char* sql) { return ok && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; };
    // The journal mode cannot be switched to WAL inside a transaction, so it comes before BEGIN.
    // The table must match the one the store creates, whose IF NOT EXISTS would leave a different
    // definition in place.
    ok = exec("PRAGMA journal_mode=WAL") &&
         exec(
             "CREATE TABLE IF NOT EXISTS documents(collection TEXT NOT NULL, id TEXT NOT NULL, data TEXT NOT NULL,"
             " version INTEGER NOT NULL, expires INTEGER, PRIMARY KEY(collection, id))") &&
         exec("BEGIN IMMEDIATE");
    sqlite3_stmt* st = nullptr;
    // REPLACE lets a key that occurs twice in `rows` keep its last row instead of failing the
    // whole transaction on the primary key.
    ok = ok && sqlite3_prepare_v2(db,
                                  "INSERT OR REPLACE INTO documents(collection, id, data, version, expires) "
                                  "VALUES(?1, ?2, ?3, ?4, ?5)",
                                  -1, &st, nullptr) == SQLITE_OK;
    for (const Row& r : rows) {
        if (!ok) break;
        // SQLITE_STATIC avoids a copy and is valid because `rows` outlives each step and the
        // bindings are cleared afterwards.
        sqlite3_bind_text(st, 1, r.collection.data(), static_cast<int>(r.collection.size()), SQLITE_STATIC);
        sqlite3_bind_text(st, 2, r.id.data(), static_cast<int>(r.id.size()), SQLITE_STATIC);
        sqlite3_bind_text(st, 3, r.data.data(), static_cast<int>(r.data.size()), SQLITE_STATIC);
        sqlite3_bind_int64(st, 4, r.version);
        if (r.expires)
            sqlite3_bind_int64(st, 5, *r.expires);
        else
            sqlite3_bind_null(st, 5);
        ok = sqlite3_step(st) == SQLITE_DONE;
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
    sqlite3_finalize(st);
    // Skipped after a failure; closing the connection then rolls the transaction back, so the new
    // file holds either all the rows or none.
    ok = exec("COMMIT");
    sqlite3_close(db);
    return ok;
}

}  // namespace

bool PrepareSqliteDocumentFile(const std::string& path, const std::string& name) {
    // Both start zeroed, so when only the log exists `main.st_mode` is 0 and the empty-file case
    // below does not apply. `lstat` does not follow links, so a dangling link counts as an
    // existing file, not a new one.
    struct stat main {
    }, wal{};
    if (::lstat(path.c_str(), &main) != 0 && ::lstat((path + "-wal").c_str(), &wal) != 0) return true;  // new
    // An empty file beside a log with content is not treated as empty, since the log may hold the
    // documents; it goes through the full check.
    if (S_ISREG(main.st_mode) && main.st_size == 0 &&
        (::stat((path + "-wal").c_str(), &wal) != 0 || (S_ISREG(wal.st_mode) && wal.st_size == 0))) {
        engine::Log::Warning("Backend: " + name +
                             " is empty (0 bytes); the embedded back end starts with no accounts, teams or chat");
        engine::CacheRepull::MarkFor(path, name + " was empty");
        return true;
    }
    std::string problem = Problem(path, name);
    if (problem.empty()) return true;
    std::string aside = MoveAside(path);
    // With the damaged file still at `path`, writing there would destroy what is left of it, so
    // the caller is told not to open it.
    if (aside.empty()) {
        engine::Log::Error("Backend: " + name + " is unreadable (" + problem + ") and cannot be moved aside");
        return false;
    }
    bool complete = false;
    std::vector<Row> rows = ReadRows(aside, complete);
    // A fault may lie in an index alone while the table reads through; the page scan is then not
    // needed.
    if (!complete) ReadPages(aside, rows);
    // With no rows no file is made here, and the store creates its own on opening.
    bool written = rows.empty() || WriteRows(path, rows);
    if (rows.empty())
        engine::Log::Error("Backend: " + name + " is unreadable (" + problem + "), moved to " + aside +
                           "; nothing could be salvaged, the embedded back end starts with no accounts");
    else
        engine::Log::Error("Backend: " + name + " is unreadable (" + problem + "), moved to " + aside + "; salvaged " +
                           std::to_string(rows.size()) + " document(s)" +
                           (written ? "" : ", but they could not be written"));
    engine::CacheRepull::MarkFor(path, name + " was salvaged");
    // True even if nothing was salvaged or the rows could not be written: the damaged file is out
    // of the way and kept under its new name.
    return true;
}

}  // namespace services::backend
