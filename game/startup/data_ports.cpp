// Fills the ports the player data declares: the win streak, the offer plug-ins' saved data, the lives' tracking,
// the modules that read a fetched remote configuration.
#include "game/data/data_ports.h"

#include <memory>

#include "game/analytics/heart_tracking_helper.h"
#include "game/analytics/tracking_manager.h"
#include "game/features/winstreak/personal_win_streak_data_manager.h"
#include "game/gameplay/level/game_config.h"
#include "game/gameplay/level/level_controller.h"
#include "game/gameplay/level/level_database.h"
#include "game/liveevents/game_event_manager.h"
#include "game/offers/offer_plugins.h"
#include "game/shop/state_team_offer.h"
#include "game/startup/port_wiring.h"

namespace game {

namespace {

class GameDataOwners : public GameDataPort {
  public:
    // The streak counts as running as soon as its manager exists; no other state is asked.
    bool WinStreakRuns() override { return PersonalWinStreakDataManager::I() != nullptr; }
    // Clears both offer plug-ins in one call, so the caller need not know how many there are.
    void DeleteOfferPluginData() override {
        ZantorManager::I()->DeleteSavedData();
        GlimmetManager::I()->DeleteSavedData();
    }
};

class HeartTracking : public HeartTrackingPort {
  public:
    void TrackRefill(int amount, int level) override { HeartTrackingHelper::TrackHeartRefresh(amount, level); }
    void TrackOutOfLives() override { TrackingManager::TrackEventFirebaseAndAppsflyer("OutOfLives", {}); }
};

class RemoteConfigReaders : public RemoteConfigFetchedPort {
  public:
    // Runs after the fetched values are copied, so both modules read the new configuration and not
    // the previous one.
    void OnFetchedValuesCopied() override {
        GameEventManager::FetchConfig();
        StateTeamOffer::FetchRemoteConfig();
    }
};

class LevelDifficulties : public LevelDifficultyPort {
  public:
    LevelDifficulty DifficultyAt(int level) override {
        LevelController* controller = LevelController::instance.get();
        // Without a controller or its database there is nothing to look up, and the level counts
        // as Normal, even if a downloaded database exists.
        if (!controller || !controller->database) return LevelDifficulty::Normal;
        std::shared_ptr<LevelDatabase> downloaded = GameConfig::GetLevelDatabase();
        // A downloaded database takes precedence over the controller's own. The shared pointer
        // above stays in scope until the return, which keeps the raw pointer valid during the
        // lookup.
        LevelDatabase* db = downloaded ? downloaded.get() : controller->database;
        return db->GetLevelDifficulty(level);
    }
};

}  // namespace

// The adapters look up their managers when they are asked, not here, so the wiring itself does not
// need those managers to exist yet.
void WireDataPorts() {
    GameDataPort::Fill(std::make_unique<GameDataOwners>());
    HeartTrackingPort::Fill(std::make_unique<HeartTracking>());
    RemoteConfigFetchedPort::Fill(std::make_unique<RemoteConfigReaders>());
    LevelDifficultyPort::Fill(std::make_unique<LevelDifficulties>());
}

}  // namespace game
