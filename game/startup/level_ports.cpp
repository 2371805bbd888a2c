// Fills the ports the level flow declares: the live events, the home and the weekly challenge.
#include <memory>

#include "game/features/weekly/weekly_challenge_manager.h"
#include "game/home/state_home.h"
#include "game/level/level_meta_port.h"
#include "game/liveevents/game_event_manager.h"
#include "game/startup/port_wiring.h"

namespace game {

namespace {

class LevelMeta : public LevelMetaPort {
  public:
    void OnLevelFail() override { GameEventManager::OnLevelFail(); }
    void OnPlayInGame() override {
        if (StateHome* home = StateHome::instance()) home->OnPlayInGame();
    }
    void OnWeeklyLeavesHome() override {
        if (auto* weekly = WeeklyChallenge::WeeklyChallengeManager::I()) weekly->EnterHomeScreen(false);
    }
};

}  // namespace

void WireLevelPorts() { LevelMetaPort::Fill(std::make_unique<LevelMeta>()); }

}  // namespace game
