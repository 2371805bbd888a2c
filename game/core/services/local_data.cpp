/*
 * Writes the loaded records to the save storage: changed ones on a timer, and all of them, changed
 * or not, on focus changes, pauses, quit and `ForceSave`. These paths end in `_Save`, which
 * refuses a record the store did not load or whose unreadable stored copy is still in place.
 */
#include "game/core/services/local_data.h"

#include "engine/core/log.h"
#include "engine/io/resources.h"
#include "engine/time/clock.h"

namespace Yondo {

const engine::RecordFields<LocalDataSettings>& LocalDataSettings::Fields() {
    static const engine::RecordFields<LocalDataSettings> f{engine::Field("password", &LocalDataSettings::password)};
    return f;
}

// Starting from now makes the first timed save wait a full period.
LocalData::LocalData() : LastSaveDataTime(engine::Clock::UtcNow()) {
    if (auto settings = engine::Resources::Load<LocalDataSettings>("Yondo/LocalData")) password = settings->password;
}

LocalData::Entry* LocalData::Find(const std::string& name) {
    for (Entry& e : userDatas)
        if (e.name == name) return &e;
    return nullptr;
}

void LocalData::Save(UserData& data) {
    if (LocalData* store = Ins()) store->_Save(data);
}

void LocalData::_Save(UserData& data) {
    const std::string name = engine::ShortTypeName(typeid(data));
    Entry* e = Find(name);
    // The address must match as well as the name, so a separate copy of a record cannot overwrite
    // the stored one.
    if (!e || e->data.get() != &data) {
        engine::Log::Error("LocalData: record " + name + " is not loaded by the store, not saved");
        return;
    }
    // Saving now would overwrite the unreadable data that was kept in place.
    if (e->keepStored) {
        engine::Log::Error("LocalData: stored " + name + " is unreadable and could not be moved aside, not saved");
        return;
    }
    engine::SaveGame::Save(EncodeString(name), e->serialize(data), useEncode, password);
}

bool LocalData::ReportUnreadable(const std::string& name) {
    // Must be the same encoded name that `_Save` writes under.
    std::string moved = engine::SaveGame::MoveAside(EncodeString(name));
    if (moved.empty()) {
        engine::Log::Error("LocalData: stored " + name +
                           " is unreadable and cannot be moved aside; it is kept and "
                           "this run does not save it");
        return false;
    }
    engine::Log::Error("LocalData: stored " + name + " is unreadable, kept as " + moved + "; starting fresh");
    return true;
}

void LocalData::SaveAll(bool forced) {
    for (Entry& e : userDatas)
        if (forced || e.data->dirty) _Save(*e.data);
}

void LocalData::ForceSave() {
    SaveAll(true);
    LastSaveDataTime = engine::Clock::UtcNow();
}

void LocalData::LateUpdate() {
    engine::DateTime now = engine::Clock::UtcNow();
    // Strictly more: with a frequency of 2, exactly 2 minutes do not save yet. The time moves on
    // even when no record was dirty.
    if ((now - LastSaveDataTime).TotalMinutes() > FrequencySaveDataTime) {
        SaveAll(false);
        LastSaveDataTime = now;
    }
}

// Runs on gaining and losing focus alike, as the argument is ignored.
void LocalData::OnApplicationFocus(bool) {
    SaveAll(true);
    LastSaveDataTime = engine::Clock::UtcNow();
}

void LocalData::OnApplicationPause(bool paused) {
    if (!paused) return;
    engine::Log::Info("LocalData: saving on pause at " + engine::Clock::Now().ToString("HH:mm"));
    SaveAll(true);
    LastSaveDataTime = engine::Clock::UtcNow();
}

void LocalData::OnApplicationQuit() { SaveAll(true); }

}  // namespace Yondo
