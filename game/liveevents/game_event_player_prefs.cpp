/*
 * Keeps one key/value map per event id in memory and mirrors it to a JSON file. Typed reads and
 * writes go through GetObjectFromDictonary and SetObjectToDictonary, which load the map on first
 * access by way of InitGameEventSpaceIfNeeded. A change queues the id on the registered manager;
 * Update, or a flush on pause, lost focus, quit or destruction, hands it to WriteNow, which
 * serialises the map as it stands at that moment. Maps, handles and the registered manager all
 * live in the one state that S() returns.
 */
#include "game/liveevents/game_event_player_prefs.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/static_reset.h"
#include "engine/core/time.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"

namespace game {

namespace {

constexpr const char* kFolder = "GameEventSystem";
constexpr size_t kMaxIdLength = 64;

// All shared state in one place, so a static reset replaces it as a whole. The handles belong to
// this struct: a pointer from Get is valid until the reset. fileWrites counts successful writes
// only.
struct StoreState {
    engine::Ref<GameEventPlayerPrefsManager> instance;
    std::map<std::string, std::unique_ptr<GameEventPlayerPrefs>> handles;
    std::map<std::string, GameEventStore> stores;
    std::map<std::string, bool> refusedIds;
    size_t fileWrites = 0;
};

StoreState& S() {
    // Built on the first call, so it does not depend on the order in which static objects are
    // initialised.
    static StoreState state;
    return state;
}
engine::StaticReset s_reset{[] { S() = StoreState{}; }};

// The general number format: `digits` significant digits, exponent form below 1E-04 or from 10^digits on.
std::string General(double value, int digits) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.*G", digits, value);
    return buf;
}

// Gives the short form when it reads back to the same float, else nine digits, which are enough
// for any finite float. 0.1f gives 0.1; 16777216 gives 1.677722E+07 at seven digits, which reads
// back as 16777220, so the nine-digit 16777216 is used.
std::string FloatText(float value) {
    std::string text = General(value, 7);
    if (std::strtof(text.c_str(), nullptr) != value) text = General(value, 9);
    return text;
}

// Same scheme as FloatText with 15 and 17 digits: 0.30000000000000004 shortens to 0.3, which is a
// different double, so the long form is kept.
std::string DoubleText(double value) {
    std::string text = General(value, 15);
    if (std::strtod(text.c_str(), nullptr) != value) text = General(value, 17);
    return text;
}

// Appends the code point as \uXXXX escapes (a pair above U+FFFF).
void AppendEscape(std::string& out, uint32_t cp) {
    char buf[16];
    auto unit = [&](uint32_t u) {
        std::snprintf(buf, sizeof buf, "\\u%04x", u);
        out += buf;
    };
    if (cp > 0xFFFF) {
        // JSON escapes hold 16 bits, so a higher code point is split into a surrogate pair.
        // U+1F600 leaves 0xF600; its upper bits 0x3D give d83d and its low ten bits 0x200 give
        // de00.
        cp -= 0x10000;
        unit(0xD800 + (cp >> 10));
        unit(0xDC00 + (cp & 0x3FF));
    } else {
        unit(cp);
    }
}

// Writes a quoted JSON string in printable ASCII. Each pass must advance i by at least one byte,
// since the loop header does not.
void AppendString(std::string& out, const std::string& text) {
    out += '"';
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
            case '"':
                out += "\\\"";
                ++i;
                continue;
            case '\\':
                out += "\\\\";
                ++i;
                continue;
            case '\b':
                out += "\\b";
                ++i;
                continue;
            case '\f':
                out += "\\f";
                ++i;
                continue;
            case '\n':
                out += "\\n";
                ++i;
                continue;
            case '\r':
                out += "\\r";
                ++i;
                continue;
            case '\t':
                out += "\\t";
                ++i;
                continue;
            default:
                break;
        }
        if (c >= 32 && c <= 126) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // Decode one UTF-8 sequence; a broken byte is escaped as itself.
        int len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        // The mask strips the length marker from the lead byte. For C3 A9 the length is 2 and the
        // mask 0x1F, leaving 3; the next byte adds 0x29, which gives U+00E9.
        uint32_t cp = len == 1 ? c : (c & (0x7F >> len));
        // A length of 1 is never ok here: control bytes, 127 and stray continuation bytes take the
        // single-byte escape below. The size test keeps a sequence cut off at the end of the text
        // from being read past it.
        bool ok = len > 1 && i + len <= text.size();
        for (int k = 1; ok && k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            AppendEscape(out, c);
            ++i;
        } else {
            AppendEscape(out, cp);
            i += len;
        }
    }
    out += '"';
}

// Accepts one decimal integer with optional blanks around it, and leaves out untouched on failure.
// "12" and " 12 " parse; an empty text, "12.5" and a number beyond 64 bits do not.
bool ParseLong(const std::string& text, int64_t& out) {
    const char* begin = text.c_str();
    while (*begin == ' ' || *begin == '\t' || *begin == '\n' || *begin == '\r') ++begin;
    if (!*begin) return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it, so an old ERANGE would otherwise
    // reject a good number.
    errno = 0;
    const long long v = std::strtoll(begin, &end, 10);
    if (errno == ERANGE || end == begin) return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    if (*end) return false;
    out = v;
    return true;
}

bool ParseFloat(const std::string& text, float& out) {
    const char* begin = text.c_str();
    while (*begin == ' ' || *begin == '\t') ++begin;
    if (!*begin) return false;
    char* end = nullptr;
    const float v = std::strtof(begin, &end);
    if (end == begin) return false;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end) return false;
    out = v;
    return true;
}

}  // namespace

// ---- handles, paths, the file form ----

GameEventPlayerPrefsManager* GameEventPlayerPrefsManager::I() { return S().instance.get(); }

GameEventPlayerPrefs* GameEventPlayerPrefsManager::Get(const GameEventInfo& info) { return Get(info.Id); }

// The id is not checked here: an id that cannot name a file still gets a handle, and its store
// works in memory. Repeated calls with one id return the same pointer.
GameEventPlayerPrefs* GameEventPlayerPrefsManager::Get(const std::string& id) {
    auto& slot = S().handles[id];
    if (!slot) slot = std::make_unique<GameEventPlayerPrefs>(id);
    return slot.get();
}

// Dots and path separators are refused, so an id cannot point to another folder. A 64-character id
// passes, one of 65 does not.
bool GameEventPlayerPrefsManager::IsValidId(const std::string& id) {
    if (id.empty() || id.size() > kMaxIdLength) return false;
    for (char c : id)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    return true;
}

std::string GameEventPlayerPrefsManager::FolderPath() { return engine::DataFolder::Root() + "/" + kFolder; }

std::optional<std::string> GameEventPlayerPrefsManager::FilePath(const std::string& id) {
    if (!IsValidId(id)) {
        // The lookup adds the id as false when it is new, so the error appears on the first
        // refusal only, although every load and write of that id comes through here.
        if (!S().refusedIds[id])
            engine::Log::Error("GameEventPlayerPrefsManager: event id is not a file name, its store stays in memory");
        S().refusedIds[id] = true;
        return std::nullopt;
    }
    return engine::DataFolder::SafeJoin(FolderPath(), id + ".json");
}

// Doubles get 15 digits here, not the round-trip form that goes into the file. From 1E+15 on the
// text has an exponent, which ParseLong refuses, so an integer read of such a double gives the
// default.
std::string GameEventPlayerPrefsManager::TextForm(const GameEventStoreValue& value) {
    if (auto* i = std::get_if<int64_t>(&value)) return std::to_string(*i);
    if (auto* f = std::get_if<float>(&value)) return FloatText(*f);
    if (auto* d = std::get_if<double>(&value)) return General(*d, 15);
    return std::get<std::string>(value);
}

std::string GameEventPlayerPrefsManager::ConvertToString(const GameEventStore& store) {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : store) {
        if (!first) out += ',';
        first = false;
        AppendString(out, key);
        out += ':';
        if (auto* i = std::get_if<int64_t>(&value))
            out += std::to_string(*i);
        else if (auto* f = std::get_if<float>(&value))
            out += FloatText(*f);
        else if (auto* d = std::get_if<double>(&value))
            out += DoubleText(*d);
        else
            AppendString(out, std::get<std::string>(value));
    }
    out += '}';
    return out;
}

std::optional<GameEventStore> GameEventPlayerPrefsManager::ConvertFromString(const std::string& text,
                                                                             std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<GameEventStore> {
        // The first bad entry rejects the whole text, so a caller gets either a complete store or
        // none.
        if (error) *error = why;
        return std::nullopt;
    };
    // Exceptions are turned off, so malformed text comes back as a discarded value.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return fail("not JSON");
    if (!json.is_object()) return fail("not a JSON object");
    GameEventStore store;
    for (const auto& [key, value] : json.items()) {
        // The parser marks non-negative integers as unsigned, and is_number_integer is true for
        // both kinds. This branch therefore takes the negative ones, and the next one checks the
        // upper range.
        if (value.is_number_integer() && !value.is_number_unsigned()) {
            store[key] = value.get<int64_t>();
        } else if (value.is_number_unsigned()) {
            // Up to 9223372036854775807 the value stays an integer. One more no longer fits
            // int64_t and is kept as a double, which may lose low digits.
            const uint64_t u = value.get<uint64_t>();
            if (u <= static_cast<uint64_t>(INT64_MAX))
                store[key] = static_cast<int64_t>(u);
            else
                store[key] = static_cast<double>(u);
        } else if (value.is_number_float()) {
            const double d = value.get<double>();
            if (!std::isfinite(d)) return fail("key " + key + " holds a non-finite number");
            store[key] = d;
        } else if (value.is_string()) {
            store[key] = value.get<std::string>();
        } else {
            return fail("key " + key + " holds neither a number nor a text");
        }
    }
    return store;
}

// ---- loading and saving ----

void GameEventPlayerPrefsManager::CreateOneIfNeeded() {
    if (S().instance) return;
    engine::GameObject* go = engine::GameObject::Create("GameEventPlayerPrefsManager");
    S().instance = go->AddComponent<GameEventPlayerPrefsManager>();
}

// Returns the live map of the id, loading it on the first call. The reference stays good while
// other ids are added, because map nodes do not move, but not across a static reset.
GameEventStore& GameEventPlayerPrefsManager::InitGameEventSpaceIfNeeded(const std::string& id) {
    CreateOneIfNeeded();
    auto it = S().stores.find(id);
    if (it != S().stores.end()) return it->second;
    GameEventStore store;
    if (auto path = FilePath(id)) {
        engine::FileError error;
        std::string why;
        // The safe reader: opened without blocking, its type and size checked before a byte is read; anything in
        // the file's place that is not a small regular file (a pipe, a device behind a link) is moved aside.
        auto bytes = engine::Files::ReadBytes(*path, &error, kMaxFileBytes);
        if (bytes) {
            if (auto read = ConvertFromString(std::string(bytes->begin(), bytes->end()), &why))
                store = std::move(*read);
        } else if (error.kind != engine::FileErrorKind::NotFound) {
            why = error.message;
        }
        // why is set for a failed read or a rejected text, and stays empty for a missing file,
        // which is the normal first run. Moving the file away first keeps its content from being
        // replaced by the next save.
        if (!why.empty()) {
            const std::string aside = engine::Files::MoveAside(*path);
            engine::Log::Error("GameEventPlayerPrefsManager: Error loading string from file: " + id + ": " + why +
                               (aside.empty() ? "" : ", moved aside to " + aside));
        } else if (!bytes) {
            engine::Log::Info("GameEventPlayerPrefsManager: Error loading string from file: " + id + ": no file yet");
        }
    }
    // The result is stored even when empty, so a missing or rejected file is not tried again on
    // each access.
    return S().stores.emplace(id, std::move(store)).first->second;
}

std::string GameEventPlayerPrefsManager::GetGameEventSystemUserData(const std::string& id) {
    return ConvertToString(InitGameEventSpaceIfNeeded(id));
}

// Serialises the current map, so several changes before the call end up in one write. An id
// without a file path ends here quietly. A failed write is logged and the values stay in memory.
void GameEventPlayerPrefsManager::WriteNow(const std::string& id) {
    const std::string text = GetGameEventSystemUserData(id);
    auto path = FilePath(id);
    if (!path) return;
    engine::FileError error;
    if (!engine::Files::CreateDirectories(FolderPath(), &error) || !engine::Files::WriteAtomic(*path, text, &error)) {
        engine::Log::Error("GameEventPlayerPrefsManager: Error saving string to file: " + error.message);
        return;
    }
    ++S().fileWrites;
    engine::Log::Info("GameEventPlayerPrefsManager: String saved to file: " + *path);
}

void GameEventPlayerPrefsManager::SaveToFile(const std::string& id, bool forceToSaveNow) {
    InitGameEventSpaceIfNeeded(id);
    GameEventPlayerPrefsManager* m = I();
    if (forceToSaveNow || !m) {
        WriteNow(id);
        return;
    }
    // The elapsed time is shared by all pending ids, so a change to one restarts the wait for the
    // others too. With A changed at 0 s and B at 0.15 s, both are written at about 0.35 s.
    m->_updateDeltaTime = 0;
    for (Pending& p : m->_waitingForSaveList) {
        if (p.id == id) {
            p.secondsLeft = kDelayTimeToSave;
            return;
        }
    }
    engine::Log::Info("SaveToFile WaitingForSaveToFile " + id);
    m->_waitingForSaveList.push_back({id, kDelayTimeToSave});
}

// Takes the list before writing, so the entries are no longer pending whatever the outcome of the
// writes.
void GameEventPlayerPrefsManager::FlushPendingSaves() {
    GameEventPlayerPrefsManager* m = I();
    if (!m) return;
    std::vector<Pending> pending;
    pending.swap(m->_waitingForSaveList);
    m->_updateDeltaTime = 0;
    for (const Pending& p : pending) WriteNow(p.id);
}

size_t GameEventPlayerPrefsManager::PendingCount() { return I() ? I()->_waitingForSaveList.size() : 0; }
size_t GameEventPlayerPrefsManager::FileWrites() { return S().fileWrites; }

// The manager that wakes last becomes the registered one, including one that CreateOneIfNeeded did
// not make.
void GameEventPlayerPrefsManager::Awake() { S().instance = this; }

void GameEventPlayerPrefsManager::Update() {
    if (_waitingForSaveList.empty()) return;
    _updateDeltaTime += engine::Time::unscaledDeltaTime;
    // Frames are summed until the delay is reached. At 0.016 s a frame, twelve frames give 0.192 s
    // and the thirteenth triggers the writes.
    if (_updateDeltaTime < kDelayTimeToSave) return;
    // Going from the back keeps the indices still to be visited valid when an entry is erased.
    for (size_t i = _waitingForSaveList.size(); i-- > 0;) {
        Pending& p = _waitingForSaveList[i];
        p.secondsLeft -= _updateDeltaTime;
        if (p.secondsLeft <= 0) {
            // p refers to the element about to be erased, so the id must be copied first.
            const std::string id = p.id;
            _waitingForSaveList.erase(_waitingForSaveList.begin() + static_cast<std::ptrdiff_t>(i));
            WriteNow(id);
        }
    }
    _updateDeltaTime = 0;
}

void GameEventPlayerPrefsManager::OnApplicationPause(bool paused) {
    if (paused) FlushPendingSaves();
}

void GameEventPlayerPrefsManager::OnApplicationFocus(bool focused) {
    if (!focused) FlushPendingSaves();
}

void GameEventPlayerPrefsManager::OnApplicationQuit() { FlushPendingSaves(); }

void GameEventPlayerPrefsManager::OnDestroy() {
    // A manager that has been replaced must not clear the registration of its successor.
    if (S().instance.get() != this) return;
    std::vector<Pending> pending;
    pending.swap(_waitingForSaveList);
    S().instance = nullptr;
    for (const Pending& p : pending) WriteNow(p.id);
}

// ---- values ----

void GameEventPlayerPrefsManager::SetObjectToDictonary(const std::string& id, const std::string& key,
                                                       GameEventStoreValue value) {
    // Replaces both value and type, and queues a save even if the new value equals the old one.
    InitGameEventSpaceIfNeeded(id)[key] = std::move(value);
    SaveToFile(id, false);
}

// The pointer leads into the stored map: it is null for an absent key and must not be kept past a
// deletion of the key. A later set of the same key changes the value it points to.
const GameEventStoreValue* GameEventPlayerPrefsManager::GetObjectFromDictonary(const std::string& id,
                                                                               const std::string& key) {
    GameEventStore& store = InitGameEventSpaceIfNeeded(id);
    auto it = store.find(key);
    return it == store.end() ? nullptr : &it->second;
}

bool GameEventPlayerPrefsManager::HasKey(const std::string& id, const std::string& key) {
    return GetObjectFromDictonary(id, key) != nullptr;
}

void GameEventPlayerPrefsManager::DeleteKey(const std::string& id, const std::string& key) {
    // Deleting an absent key changes nothing, so no write is queued.
    if (InitGameEventSpaceIfNeeded(id).erase(key) > 0) SaveToFile(id, false);
}

void GameEventPlayerPrefsManager::DeleteAll(const std::string& id) {
    CreateOneIfNeeded();
    // Replaces the store without reading its file first. The file is not removed; the queued save
    // overwrites it with an empty object.
    S().stores[id] = GameEventStore{};
    SaveToFile(id, false);
}

namespace GameEventPlayerPrefsExtensions {

using M = GameEventPlayerPrefsManager;

// Widened to 64 bits, so SetInt and SetLong store the same kind of value and either getter can
// read it.
void SetInt(const GameEventPlayerPrefs* p, const std::string& key, int value) {
    if (p) M::SetObjectToDictonary(p->GameEventID(), key, static_cast<int64_t>(value));
}
void SetLong(const GameEventPlayerPrefs* p, const std::string& key, int64_t value) {
    if (p) M::SetObjectToDictonary(p->GameEventID(), key, value);
}
int64_t GetLong(const GameEventPlayerPrefs* p, const std::string& key, int64_t defaultValue) {
    if (!p) return defaultValue;
    const GameEventStoreValue* v = M::GetObjectFromDictonary(p->GameEventID(), key);
    if (!v) return defaultValue;
    if (auto* i = std::get_if<int64_t>(v)) return *i;
    int64_t out = 0;
    // Other kinds are read through their text: a float 2 gives 2, while 2.5 leaves a rest after
    // the digits and gives the default.
    return ParseLong(M::TextForm(*v), out) ? out : defaultValue;
}
int GetInt(const GameEventPlayerPrefs* p, const std::string& key, int defaultValue) {
    if (!p) return defaultValue;
    const GameEventStoreValue* v = M::GetObjectFromDictonary(p->GameEventID(), key);
    if (!v) return defaultValue;
    int64_t out = 0;
    if (auto* i = std::get_if<int64_t>(v))
        out = *i;
    else if (!ParseLong(M::TextForm(*v), out))
        return defaultValue;
    // The low 32 bits, as a cut of the 64-bit value.
    return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(out)));
}
void SetString(const GameEventPlayerPrefs* p, const std::string& key, const std::optional<std::string>& value) {
    if (!p) return;
    // An empty text is a value and is stored; only a missing one deletes the key.
    if (!value)
        M::DeleteKey(p->GameEventID(), key);
    else
        M::SetObjectToDictonary(p->GameEventID(), key, *value);
}
std::string GetString(const GameEventPlayerPrefs* p, const std::string& key, const std::string& defaultValue) {
    if (!p) return defaultValue;
    const GameEventStoreValue* v = M::GetObjectFromDictonary(p->GameEventID(), key);
    return v ? M::TextForm(*v) : defaultValue;
}
void SetFloat(const GameEventPlayerPrefs* p, const std::string& key, float value) {
    if (p) M::SetObjectToDictonary(p->GameEventID(), key, value);
}
float GetFloat(const GameEventPlayerPrefs* p, const std::string& key, float defaultValue) {
    if (!p) return defaultValue;
    const GameEventStoreValue* v = M::GetObjectFromDictonary(p->GameEventID(), key);
    if (!v) return defaultValue;
    if (auto* f = std::get_if<float>(v)) return *f;
    float out = 0;
    // Takes integers, doubles loaded from a file and numeric texts, so a float saved earlier is
    // still found after a reload.
    return ParseFloat(M::TextForm(*v), out) ? out : defaultValue;
}
void SetDateTime(const GameEventPlayerPrefs* p, const std::string& key, engine::DateTime value) {
    if (p) M::SetObjectToDictonary(p->GameEventID(), key, std::to_string(value.ToBinary()));
}
std::optional<engine::DateTime> GetDateTime(const GameEventPlayerPrefs* p, const std::string& key,
                                            std::optional<engine::DateTime> defaultValue) {
    if (!p) return defaultValue;
    const GameEventStoreValue* v = M::GetObjectFromDictonary(p->GameEventID(), key);
    if (!v) return defaultValue;
    int64_t code = 0;
    if (!ParseLong(M::TextForm(*v), code)) return defaultValue;
    engine::DateTime out;
    // There are two ways to the default here: a text that is not an integer, and an integer that
    // FromBinary does not accept as a date.
    if (!engine::DateTime::FromBinary(code, out)) return defaultValue;
    return out;
}
bool HasKey(const GameEventPlayerPrefs* p, const std::string& key) { return p && M::HasKey(p->GameEventID(), key); }
void DeleteKey(const GameEventPlayerPrefs* p, const std::string& key) {
    if (p) M::DeleteKey(p->GameEventID(), key);
}
void DeleteAll(const GameEventPlayerPrefs* p) {
    if (p) M::DeleteAll(p->GameEventID());
}
// Writes even when nothing has changed. A delayed save already queued for the id stays queued and
// writes again later.
void ForceSaveToFileNow(const GameEventPlayerPrefs* p) {
    if (p) M::SaveToFile(p->GameEventID(), true);
}

}  // namespace GameEventPlayerPrefsExtensions

}  // namespace game
