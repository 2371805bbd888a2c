#pragma once
// `Yondo::LocalData`: the record store. Each record class derived from `UserData` (with a field table) is one
// save-game entry named after its class; a record is loaded on first request (created, initialised and saved at once
// when none is stored) and kept for the run.
//
// Saves: every frame after the updates, the dirty records when more than `FrequencySaveDataTime` minutes passed since
// the last save pass; every record on a focus change, on going to the background and on quit.
// The save-game password comes from the settings asset "Yondo/LocalData" (member "password"); encoding is off, so it
// has no effect on the stored entries.
// A stored entry that cannot be read (malformed, or unreadable for an I/O reason) is moved aside (kept) with an error
// line and the record starts fresh; one that cannot be moved aside is never written over (its saves are refused).
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/type_name.h"
#include "engine/io/json_record.h"
#include "engine/io/save_game.h"
#include "engine/time/date_time.h"
#include "game/core/services/user_data.h"
#include "game/core/singletons/locked_singleton.h"

namespace Yondo {

// Settings of the store, from the asset "Yondo/LocalData".
struct LocalDataSettings {
    std::string password;
    static const engine::RecordFields<LocalDataSettings>& Fields();
};

class LocalData : public SingletonMono<LocalData> {
  public:
    LocalData();

    // The save-game password (a setting; no effect while encoding is off).
    std::string password;
    static constexpr bool useEncode = false;
    static constexpr bool encodeInEditor = false;
    // Minutes between two dirty-record save passes.
    float FrequencySaveDataTime = 5;
    // Universal time of the last save pass.
    engine::DateTime LastSaveDataTime;
    std::string UserMoney;
    int UserLevel = 0;

    // The store's record of class T; null when the store is gone.
    template <typename T>
    static T* Get() {
        LocalData* store = Ins();
        return store ? store->Load<T>() : nullptr;
    }

    // The record of class T, loaded or created on first request.
    template <typename T>
    T* Load() {
        const std::string name = engine::ShortTypeName<T>();
        if (Entry* e = Find(name)) return static_cast<T*>(e->data.get());
        auto record = std::make_shared<T>();
        std::string text;
        auto read = engine::SaveGame::TryLoad(EncodeString(name), useEncode, password, text);
        bool loaded = read == engine::SaveGameRead::Loaded && engine::Json::FromJsonOverwrite(text, *record);
        // A stored entry that could not be used is moved aside first; if it cannot be moved it is never written over.
        bool keep = !loaded && read != engine::SaveGameRead::Absent && read != engine::SaveGameRead::Refused &&
                    !ReportUnreadable(name);
        Entry entry{name, record, [](const UserData& d) { return engine::Json::ToJson(static_cast<const T&>(d)); }};
        entry.keepStored = keep;
        userDatas.push_back(std::move(entry));
        if (!loaded) {
            record->OnInit();
            _Save(*record);
        }
        record->OnLoad();
        return record.get();
    }

    // Saves one record through the store instance.
    static void Save(UserData& data);
    // Saves every loaded record when `forced`, else only the dirty ones.
    void SaveAll(bool forced);
    // `SaveAll(true)` and stamps `LastSaveDataTime`.
    void ForceSave();
    // The storage identifier of a record name (unchanged).
    static std::string EncodeString(const std::string& id) { return id; }

    void LateUpdate() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  private:
    struct Entry {
        std::string name;
        std::shared_ptr<UserData> data;
        std::function<std::string(const UserData&)> serialize;
        // The stored entry is unreadable and could not be moved aside: this run never saves it.
        bool keepStored = false;
    };
    Entry* Find(const std::string& name);
    void _Save(UserData& data);
    // Moves an unreadable entry aside with an error line; false when it could not be moved.
    bool ReportUnreadable(const std::string& name);

    // Loaded records in load order.
    std::vector<Entry> userDatas;
};

}  // namespace Yondo
