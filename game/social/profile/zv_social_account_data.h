#pragma once
// The game's side of the cloud save: the "gameData" record of the user document (which local datum goes into which
// field, in push order), applying a pulled record, the sync rule (the higher level wins the whole record), and the
// local wipe for an account switch or deletion. `IsFinishSync` tells start-up that the first sync passed its gates.
//
// Contract:
// - Pulled values are read from their text (the store may hand numbers back as 64-bit or as text); a field that does
//   not parse keeps the local value for counts and takes the parse default for flags, logged; counts, "live" and
//   "shield" below 0 are ignored and lives are kept within 0..maximum; a missing field leaves its datum alone.
// - Sync: a server level above the local one pulls the whole record (coins and boosters included), a lower one
//   pushes, an equal one does nothing; no sync during a level or without a provider (or forced sync).
// - The wipe writes no cloud record; the caller decides what follows.
// - Features above this folder (the pass, the weekly challenge, the win streak) carry their progress in the record
//   through a field they register while they exist: its text is pushed as it is and handed back on a pull when it is
//   not empty; the feature judges what it takes (season, premium).
#include <functional>
#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/io/value.h"

namespace game {

class ZvSocialAccountData {
  public:
    static inline bool IsFinishSync = false;
    static constexpr int DefaultBoosterValue = 3;
    // Raised by every wipe so that other features clear their own data.
    static engine::Event<>& CallDeleteAccountDataOnDependencies();

    // Settings popup flags the gates read (set by start-up and the provider buttons).
    static inline bool EnableForcedSync = false;

    static void SyncDataWithServerData(const engine::Value::Map& serverData);
    static void PullPlayerDataFromServer(const engine::Value::Map& serverData);
    static std::optional<engine::Value::Map> PlayerDataToPushToServer();
    // The record as built from the local store, whatever the gates say (tests, bench).
    static engine::Value::Map BuildRecord();
    // `forAccountDeletion`: the player starts over at the first level; a switch keeps the stored level 1 (the
    // pulled record follows at once).
    static void DeleteDeviceData(bool forAccountDeletion = false);
    static bool CheckForForceSync();
    // Signed in, a document, and any sign-in kind's id (anonymous and guest included) not marked logged out.
    static bool HaveAnyProvider();

    // The pass progress field; the other features' fields follow it in the record.
    static constexpr const char* PassField = "bearPassData";
    static constexpr const char* WeeklyField = "weeklyData";
    static constexpr const char* WinStreakField = "winStreakData";
    // Registers (or replaces) a feature's field; `get` answers "" without progress.
    static void SetFeatureField(const std::string& field, std::function<std::string()> get,
                                std::function<void(const std::string&)> set);
    static void ClearFeatureField(const std::string& field);
};

}  // namespace game
