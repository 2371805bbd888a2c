#pragma once
// The per-event store: each live event's own key/value store, kept in one JSON file per event,
// "<data folder>/GameEventSystem/<event id>.json", and written shortly after each change.
//
// Contract:
// - `GameEventPlayerPrefsManager::Get(info)` hands out one `GameEventPlayerPrefs` handle per id; the typed
//   operations of `GameEventPlayerPrefsExtensions` read and write through it. A store's file is read once, on its
//   first touch; every later read is served from memory.
// - Values: 64-bit integers (`SetInt`, `SetLong`), 32-bit floats, texts, and dates as the decimal text of their
//   64-bit date code (`DateTime::ToBinary`). Any typed read may read any stored value through its text form; a
//   value that does not parse as the wanted type gives the caller's default.
// - Saves coalesce: every change re-arms a 0.2 s delay of real time (the game's time scale does not apply), and
//   when it runs out every pending store is written once. Pending saves are written at once when the app pauses,
//   loses focus or quits and when the manager is destroyed, so a change is never lost to a kill after those points.
// - Files are written whole to a temporary file and renamed (a kill mid-write keeps the old file), without white
//   space, plain ASCII (other characters as \u escapes).
// - Only ids of 1 to 64 of [A-Za-z0-9_-] name a file; the store of any other id lives in memory only (logged once).
// - A file that cannot be read, is not a JSON object, holds a non-finite number or a value of another kind, or is
//   larger than 1 MB is moved aside ("<file>.corrupt") and the store starts empty; logged
//   "GameEventPlayerPrefsManager: Error loading string from file: <message>".
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/component.h"
#include "engine/time/date_time.h"
#include "game/liveevents/game_event_info.h"

namespace game {

// One stored value: an integer, a float written by `SetFloat`, a floating number read from a file, or a text.
using GameEventStoreValue = std::variant<int64_t, float, double, std::string>;
using GameEventStore = std::map<std::string, GameEventStoreValue>;

// A light handle naming one event's store.
class GameEventPlayerPrefs {
  public:
    explicit GameEventPlayerPrefs(std::string id) : _gameEventID(std::move(id)) {}
    const std::string& GameEventID() const { return _gameEventID; }

  private:
    std::string _gameEventID;
};

class GameEventPlayerPrefsManager : public engine::Component {
  public:
    // Delay of a save after the last change, seconds of real time.
    static constexpr float kDelayTimeToSave = 0.2f;
    // Files above this size are not read.
    static constexpr size_t kMaxFileBytes = 1 << 20;

    // The registered manager, or null.
    static GameEventPlayerPrefsManager* I();
    // The handle for `info.Id`, made on first request; touches neither the store nor the file.
    static GameEventPlayerPrefs* Get(const GameEventInfo& info);
    static GameEventPlayerPrefs* Get(const std::string& id);

    // ---- the operations behind the extensions (event id first) ----
    static void SetObjectToDictonary(const std::string& id, const std::string& key, GameEventStoreValue value);
    static const GameEventStoreValue* GetObjectFromDictonary(const std::string& id, const std::string& key);
    static bool HasKey(const std::string& id, const std::string& key);
    static void DeleteKey(const std::string& id, const std::string& key);
    static void DeleteAll(const std::string& id);
    // Writes now (`forceToSaveNow`), or re-arms the delayed save of the event.
    static void SaveToFile(const std::string& id, bool forceToSaveNow);
    // Writes every pending store now.
    static void FlushPendingSaves();
    // The store's file form.
    static std::string GetGameEventSystemUserData(const std::string& id);
    static std::string ConvertToString(const GameEventStore& store);
    // The store a file text holds; none when the text is not a store (the reason in `error`).
    static std::optional<GameEventStore> ConvertFromString(const std::string& text, std::string* error = nullptr);
    // The file of an event; none when the id cannot name a file.
    static std::optional<std::string> FilePath(const std::string& id);
    static std::string FolderPath();
    static bool IsValidId(const std::string& id);
    // The text form of a value, as the typed reads parse it.
    static std::string TextForm(const GameEventStoreValue& value);
    // Makes a manager in the active scene when none is registered.
    static void CreateOneIfNeeded();
    // Pending saves (tests, benchmarks).
    static size_t PendingCount();
    static size_t FileWrites();

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

  private:
    static GameEventStore& InitGameEventSpaceIfNeeded(const std::string& id);
    static void WriteNow(const std::string& id);

    struct Pending {
        std::string id;
        float secondsLeft;
    };
    std::vector<Pending> _waitingForSaveList;
    float _updateDeltaTime = 0;
};

// The typed operations on a handle.
namespace GameEventPlayerPrefsExtensions {
void SetInt(const GameEventPlayerPrefs* p, const std::string& key, int value);
void SetLong(const GameEventPlayerPrefs* p, const std::string& key, int64_t value);
int GetInt(const GameEventPlayerPrefs* p, const std::string& key, int defaultValue = 0);
int64_t GetLong(const GameEventPlayerPrefs* p, const std::string& key, int64_t defaultValue = 0);
// A null text deletes the key.
void SetString(const GameEventPlayerPrefs* p, const std::string& key, const std::optional<std::string>& value);
std::string GetString(const GameEventPlayerPrefs* p, const std::string& key, const std::string& defaultValue = "");
void SetFloat(const GameEventPlayerPrefs* p, const std::string& key, float value);
float GetFloat(const GameEventPlayerPrefs* p, const std::string& key, float defaultValue = 0);
void SetDateTime(const GameEventPlayerPrefs* p, const std::string& key, engine::DateTime value);
std::optional<engine::DateTime> GetDateTime(const GameEventPlayerPrefs* p, const std::string& key,
                                            std::optional<engine::DateTime> defaultValue = std::nullopt);
bool HasKey(const GameEventPlayerPrefs* p, const std::string& key);
void DeleteKey(const GameEventPlayerPrefs* p, const std::string& key);
void DeleteAll(const GameEventPlayerPrefs* p);
void ForceSaveToFileNow(const GameEventPlayerPrefs* p);
}  // namespace GameEventPlayerPrefsExtensions

}  // namespace game
