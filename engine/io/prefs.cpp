#include "engine/io/prefs.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <optional>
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
        return it == cache_.end() ? nullptr : &it->second;
    }
    size_t Count() const { return cache_.size(); }
    size_t Pending() const { return pending_.size() + (clearAll_ ? 1 : 0); }

    void Set(const std::string& key, Value v) {
        cache_[key] = v;
        if (db_) pending_[key] = std::move(v);
    }
    void Remove(const std::string& key) {
        if (cache_.erase(key) == 0 && !db_) return;
        if (db_) pending_[key] = std::nullopt;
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
        // In key order: the table's B-tree is then walked once, not hopped around (thousands of keys at once).
        std::vector<const std::pair<const std::string, std::optional<Value>>*> ordered;
        ordered.reserve(pending_.size());
        for (const auto& entry : pending_) ordered.push_back(&entry);
        std::sort(ordered.begin(), ordered.end(), [](auto* a, auto* b) { return a->first < b->first; });
        for (const auto* entry : ordered) {
            const std::string& key = entry->first;
            const std::optional<Value>& value = entry->second;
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
            sqlite3_clear_bindings(st);
            if (rc != SQLITE_DONE) return Failed();
        }
        if (!Exec("COMMIT")) return Failed();
        pending_.clear();
        clearAll_ = false;
        return true;
    }

  private:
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
            switch (sqlite3_column_int(st, 2)) {
                case kInt:
                    cache_[key] = static_cast<int32_t>(sqlite3_column_int(st, 3));
                    break;
                case kFloat:
                    cache_[key] = static_cast<float>(sqlite3_column_double(st, 3));
                    break;
                default:
                    if (sqlite3_column_int(st, 4) != 0) {
                        cache_[key] = std::move(text);
                    } else {
                        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 3));
                        cache_[key] = std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(st, 3)));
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
    std::unordered_map<std::string, Value> cache_;
    std::unordered_map<std::string, std::optional<Value>> pending_;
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
