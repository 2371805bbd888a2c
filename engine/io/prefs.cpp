#include "engine/io/prefs.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/core/time.h"
#include "engine/io/cache_repull.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/io/prefs_salvage.h"

namespace engine {
namespace {

enum Kind : int { kInt = 0, kFloat = 1, kText = 2 };
using Value = std::variant<int32_t, float, std::string>;

// SQLite-backed (or memory-only) store with a full in-memory cache.
class Store {
  public:
    ~Store() { CloseDb(); }

    // Opens `path`; moves an unusable file aside and starts fresh. False when only memory is left.
    bool OpenFile(const std::string& path) {
        path_ = path;
        std::string reason;
        if (TryOpen(path, reason)) return true;
        CloseDb();
        std::string aside = MoveAside(path);
        if (!aside.empty()) {
            Log::Error("Prefs: store " + path + " is unreadable (" + reason + "), moved to " + aside);
            cache_.clear();
            // What the caches of the back end's data were kept against may be gone with it.
            CacheRepull::MarkFor(path, "the preference store was set aside");
            // Before starting fresh: whatever rows the damaged store still holds (the player's level, coins...).
            detail::SalvagedPrefs salvaged = detail::SalvagePrefs(aside);
            if (TryOpen(path, reason)) {
                for (auto& [key, value] : salvaged.values) Set(key, std::move(value));
                bool saved = Save();
                if (salvaged.values.empty())
                    Log::Error("Prefs: nothing could be salvaged from " + aside + ", starting a fresh store");
                else
                    Log::Error("Prefs: salvaged " + std::to_string(salvaged.values.size()) + " key(s) from " + aside +
                               (salvaged.complete ? " (every row)" : " (some rows were unreadable)") +
                               (saved ? "" : ", not saved yet"));
                return true;
            }
            CloseDb();
        }
        Log::Error("Prefs: cannot open " + path + ", keeping values in memory only");
        path_.clear();
        cache_.clear();
        return false;
    }

    const std::string& Path() const { return path_; }
    const Value* Find(const std::string& key) const {
        auto it = cache_.find(key);
        return it == cache_.end() ? nullptr : &*it->second.value;
    }
    size_t Count() const { return cache_.size(); }
    size_t Pending() const { return pending_.size() + (clearAll_ ? 1 : 0); }

    void Set(const std::string& key, Value v) {
        Entry& c = cache_[key];
        c.value = v;
        if (db_) pending_[key] = Entry{std::move(v), c.row};
    }
    void Remove(const std::string& key) {
        auto it = cache_.find(key);
        if (it == cache_.end()) {
            if (db_) pending_[key] = Entry{};
            return;
        }
        if (!db_) {
            cache_.erase(it);
            return;
        }
        // The cached entry itself becomes the pending deletion: a reset of thousands of keys allocates nothing.
        auto node = cache_.extract(it);
        node.mapped().value.reset();
        auto placed = pending_.insert(std::move(node));
        if (!placed.inserted) placed.position->second = std::move(placed.node.mapped());
    }
    void Clear() {
        cache_.clear();
        pending_.clear();
        if (db_) clearAll_ = true;
    }

    bool Save() {
        if (!db_ || (pending_.empty() && !clearAll_)) return true;
        if (!Exec("BEGIN IMMEDIATE")) return Failed();
        if (clearAll_ && !Exec("DELETE FROM prefs")) return Failed();
        // Thousands of keys at once (a season's reset) go in the order of their rows, so the table's B-tree is
        // walked once instead of hopped around; keys with no row yet (new ones) in key order, which their index
        // takes them in. Keys written together mostly share a long prefix ("WinstreakEventEverOpen_"): the sort
        // compares what follows it, its first bytes held in the entry instead of read through the key.
        std::vector<Ordered> ordered;
        ordered.reserve(pending_.size());
        for (const auto& entry : pending_) ordered.push_back({entry.second.row, 0, 0, &entry});
        const size_t shared = SharedPrefix(ordered);
        for (Ordered& o : ordered) o.SetHead(shared);
        std::sort(ordered.begin(), ordered.end(), [shared](const Ordered& a, const Ordered& b) {
            if (a.row != b.row) return a.row < b.row;
            if (a.head0 != b.head0) return a.head0 < b.head0;
            if (a.head1 != b.head1) return a.head1 < b.head1;
            return std::string_view(a.entry->first).substr(shared) < std::string_view(b.entry->first).substr(shared);
        });
        for (const Ordered& o : ordered) {
            const std::string& key = o.entry->first;
            const std::optional<Value>& value = o.entry->second.value;
            sqlite3_stmt* st = value ? upsert_ : delete_;
            sqlite3_reset(st);
            sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (value) {
                sqlite3_bind_int(st, 2, static_cast<int>(value->index()));
                if (auto* i = std::get_if<int32_t>(&*value)) sqlite3_bind_int(st, 3, *i);
                if (auto* f = std::get_if<float>(&*value)) sqlite3_bind_double(st, 3, *f);
                if (auto* s = std::get_if<std::string>(&*value))
                    sqlite3_bind_text(st, 3, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
            }
            int rc = sqlite3_step(st);
            sqlite3_reset(st);
            if (rc != SQLITE_DONE) {
                ClearBindings();
                return Failed();
            }
            // A replaced row is a new row: the next save of this key finds it there.
            if (value) rowsWritten_.emplace_back(&key, sqlite3_last_insert_rowid(db_));
        }
        // Every row binds all its parameters; what stays bound points into `pending_`, cleared below.
        ClearBindings();
        if (!Exec("COMMIT")) return Failed();
        for (const auto& [key, row] : rowsWritten_) {
            auto it = cache_.find(*key);
            if (it != cache_.end()) it->second.row = row;
        }
        rowsWritten_.clear();
        pending_.clear();
        clearAll_ = false;
        return true;
    }

  private:
    // A value and the table's row that holds it (0: none known). In the cache the value is always there; a change
    // waiting for `Save` without one is a deletion. Both maps hold the same entries, so a deletion moves its
    // entry from one to the other.
    struct Entry {
        std::optional<Value> value;
        sqlite3_int64 row = 0;
    };
    using PendingEntry = std::pair<const std::string, Entry>;
    // A pending change in the order `Save` writes it.
    struct Ordered {
        sqlite3_int64 row;
        uint64_t head0, head1;  // the key's first 16 bytes past the shared prefix, big-endian, zero-padded
        const PendingEntry* entry;

        void SetHead(size_t shared) {
            const std::string& k = entry->first;
            unsigned char b[16] = {};
            if (k.size() > shared) std::memcpy(b, k.data() + shared, std::min<size_t>(16, k.size() - shared));
            head0 = head1 = 0;
            for (int i = 0; i < 8; ++i) head0 = head0 << 8 | b[i];
            for (int i = 8; i < 16; ++i) head1 = head1 << 8 | b[i];
        }
    };

    // The length of the prefix every key shares.
    static size_t SharedPrefix(const std::vector<Ordered>& entries) {
        if (entries.empty()) return 0;
        std::string_view first = entries.front().entry->first;
        size_t n = first.size();
        for (const Ordered& e : entries) {
            const std::string& k = e.entry->first;
            n = std::min(n, k.size());
            n = static_cast<size_t>(
                std::mismatch(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(n), k.begin()).first -
                first.begin());
            if (n == 0) break;
        }
        return n;
    }

    void ClearBindings() {
        sqlite3_clear_bindings(upsert_);
        sqlite3_clear_bindings(delete_);
    }

    bool TryOpen(const std::string& path, std::string& reason) {
        FileError err;
        std::string parent = Files::Parent(path);
        if (!parent.empty() && !Files::CreateDirectories(parent, &err)) {
            reason = err.message;
            return false;
        }
        // SQLite would block on a pipe and fail late on a folder: only a regular file (or none) is opened.
        for (const char* suffix : {"", "-wal", "-shm"}) {
            struct stat st {};
            if (::stat((path + suffix).c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
                reason = path + suffix + " is not a regular file";
                return false;
            }
        }
        // An empty file is a valid empty store; a player's progress gone with it is still worth a line.
        struct stat main {
        }, wal{};
        if (::stat(path.c_str(), &main) == 0 && main.st_size == 0 &&
            (::stat((path + "-wal").c_str(), &wal) != 0 || wal.st_size == 0))
            Log::Warning("Prefs: store " + path + " is empty (0 bytes); a new player starts with a fresh store");
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            reason = db_ ? sqlite3_errmsg(db_) : "out of memory";
            return false;
        }
        sqlite3_busy_timeout(db_, 2000);
        if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=FULL") ||
            !Exec("CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)")) {
            reason = sqlite3_errmsg(db_);
            return false;
        }
        if (!QuickCheck(reason) || !LoadAll(reason)) return false;
        if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", -1, &upsert_,
                               nullptr) != SQLITE_OK ||
            sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &delete_, nullptr) != SQLITE_OK) {
            reason = sqlite3_errmsg(db_);
            return false;
        }
        return true;
    }

    bool QuickCheck(std::string& reason) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) {
            reason = sqlite3_errmsg(db_);
            return false;
        }
        int rc = sqlite3_step(st);
        std::string first = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "";
        if (rc != SQLITE_ROW) reason = sqlite3_errmsg(db_);
        sqlite3_finalize(st);
        if (rc == SQLITE_ROW && first != "ok") reason = first;
        return rc == SQLITE_ROW && first == "ok";
    }

    bool LoadAll(std::string& reason) {
        // Texts are measured before they are read (through a blob handle, which reads only the record's header): a
        // value past the limit is never loaded, neither into the cache nor once at the start.
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_,
                               "SELECT rowid, key, kind, CASE WHEN typeof(value) IN ('text', 'blob') THEN NULL ELSE "
                               "value END, typeof(value) IN ('text', 'blob') FROM prefs",
                               -1, &st, nullptr) != SQLITE_OK) {
            reason = sqlite3_errmsg(db_);
            return false;
        }
        sqlite3_blob* blob = nullptr;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            const char* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            std::string key(k ? k : "", static_cast<size_t>(sqlite3_column_bytes(st, 1)));
            std::string text;
            if (sqlite3_column_int(st, 4) != 0) {
                sqlite3_int64 row = sqlite3_column_int64(st, 0);
                int open = blob ? sqlite3_blob_reopen(blob, row)
                                : sqlite3_blob_open(db_, "main", "prefs", "value", row, 0, &blob);
                if (open != SQLITE_OK) {
                    reason = sqlite3_errmsg(db_);
                    rc = open;
                    break;
                }
                int bytes = sqlite3_blob_bytes(blob);
                if (static_cast<uint64_t>(bytes) > Prefs::kMaxValueBytes) {
                    Log::Error("Prefs: the value of " + key + " in " + path_ + " is " + std::to_string(bytes) +
                               " bytes, past the " + std::to_string(Prefs::kMaxValueBytes) +
                               " a value may hold; it is not read (the key reads as unset until it is set again)");
                    continue;
                }
                text.resize(static_cast<size_t>(bytes));
                if ((open = sqlite3_blob_read(blob, text.data(), bytes, 0)) != SQLITE_OK) {
                    reason = sqlite3_errmsg(db_);
                    rc = open;
                    break;
                }
            }
            Entry& c = cache_[key];
            c.row = sqlite3_column_int64(st, 0);
            switch (sqlite3_column_int(st, 2)) {
                case kInt:
                    c.value = static_cast<int32_t>(sqlite3_column_int(st, 3));
                    break;
                case kFloat:
                    c.value = static_cast<float>(sqlite3_column_double(st, 3));
                    break;
                default:
                    if (sqlite3_column_int(st, 4) != 0) {
                        c.value = std::move(text);
                    } else {
                        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 3));
                        c.value = std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(st, 3)));
                    }
            }
        }
        if (blob) sqlite3_blob_close(blob);
        if (rc != SQLITE_DONE && reason.empty()) reason = sqlite3_errmsg(db_);
        sqlite3_finalize(st);
        return rc == SQLITE_DONE;
    }

    static std::string MoveAside(const std::string& path) {
        if (!Files::Exists(path)) return "";
        std::string aside = path + ".corrupt";
        for (int n = 1; Files::Exists(aside); ++n) aside = path + ".corrupt" + std::to_string(n);
        if (!Files::Rename(path, aside)) return "";
        for (const char* suffix : {"-wal", "-shm"}) {
            if (Files::Exists(path + suffix)) Files::Rename(path + suffix, aside + suffix);
        }
        return aside;
    }

    bool Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    bool Failed() {
        // The rows of a rolled-back save were never written; the cache keeps the ones it had.
        rowsWritten_.clear();
        Log::Error(std::string("Prefs: save failed: ") + sqlite3_errmsg(db_));
        Exec("ROLLBACK");
        return false;
    }

    void CloseDb() {
        if (upsert_) sqlite3_finalize(upsert_);
        if (delete_) sqlite3_finalize(delete_);
        upsert_ = delete_ = nullptr;
        if (db_) sqlite3_close(db_);
        db_ = nullptr;
    }

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    std::string path_;
    std::unordered_map<std::string, Entry> cache_;
    std::unordered_map<std::string, Entry> pending_;
    std::vector<std::pair<const std::string*, sqlite3_int64>> rowsWritten_;
    bool clearAll_ = false;
};

std::unique_ptr<Store>& Current() {
    static std::unique_ptr<Store> store;
    return store;
}

// Tests: the reset drops the store unsaved and leaves a memory store, so no test touches the user's data folder
// unless it opens a file itself.
StaticReset prefsReset{[] { Current() = std::make_unique<Store>(); }};

// Writes become durable when the app loses focus, goes to the background or quits.
void HookApplicationEvents() {
    static bool hooked = false;
    if (hooked) return;
    hooked = true;
    Application::focusChanged().Subscribe([](bool hasFocus) {
        if (!hasFocus) Prefs::Flush();
    });
    Application::pauseChanged().Subscribe([](bool paused) {
        if (paused) Prefs::Flush();
    });
    Application::quitting().Subscribe([] { Prefs::Flush(); });
}

Store& S() {
    HookApplicationEvents();
    auto& s = Current();
    if (!s) {
        s = std::make_unique<Store>();
        s->OpenFile(Prefs::DefaultPath());
    }
    return *s;
}

template <typename T>
T Get(const std::string& key, T def) {
    const Value* v = S().Find(key);
    if (!v) return def;
    const T* t = std::get_if<T>(v);
    return t ? *t : def;
}

}  // namespace

int Prefs::GetInt(const std::string& key, int defaultValue) { return Get<int32_t>(key, defaultValue); }
void Prefs::SetInt(const std::string& key, int value) { S().Set(key, static_cast<int32_t>(value)); }
float Prefs::GetFloat(const std::string& key, float defaultValue) { return Get<float>(key, defaultValue); }
void Prefs::SetFloat(const std::string& key, float value) { S().Set(key, value); }
std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Get<std::string>(key, defaultValue);
}
void Prefs::SetString(const std::string& key, const std::string& value) { S().Set(key, value); }
bool Prefs::HasKey(const std::string& key) { return S().Find(key) != nullptr; }
void Prefs::DeleteKey(const std::string& key) { S().Remove(key); }
void Prefs::DeleteAll() { S().Clear(); }
bool Prefs::Save() { return S().Save(); }
void Prefs::Flush() { S().Save(); }

bool Prefs::Open(const std::string& path) {
    Close();
    auto& s = Current();
    s = std::make_unique<Store>();
    return s->OpenFile(path);
}

void Prefs::UseMemory() {
    Close();
    Current() = std::make_unique<Store>();
}

void Prefs::Close() {
    auto& s = Current();
    if (s) s->Save();
    s.reset();
}

std::string Prefs::DefaultPath() { return DataFolder::Root() + "/prefs.sqlite"; }
std::string Prefs::FilePath() { return S().Path(); }
size_t Prefs::PendingCount() { return S().Pending(); }
size_t Prefs::Count() { return S().Count(); }

}  // namespace engine
