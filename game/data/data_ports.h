#pragma once
// What the player data asks of the modules above it (start-up fills these). Unfilled, none of those modules runs:
// no win streak, no offer data to delete, no tracking, nothing listens to a fetched configuration.
#include "game/core/ports/port.h"
#include "game/data/level_difficulty.h"

namespace game {

// The saved state other modules keep beside the player data.
class GameDataPort : public Port<GameDataPort> {
  public:
    // The win streak's manager exists (its temporary progress counts only then).
    virtual bool WinStreakRuns() { return false; }
    // Deletes the saved data of the offer plug-ins.
    virtual void DeleteOfferPluginData() {}
};

// The lives' tracking events.
class HeartTrackingPort : public Port<HeartTrackingPort> {
  public:
    // Lives the timer refilled, at the player's level.
    virtual void TrackRefill(int amount, int level) {
        (void)amount;
        (void)level;
    }
    // The last life is gone.
    virtual void TrackOutOfLives() {}
};

// The level database's difficulty of a level (1-based); normal when no level database is loaded.
class LevelDifficultyPort : public Port<LevelDifficultyPort> {
  public:
    virtual LevelDifficulty DifficultyAt(int level) {
        (void)level;
        return LevelDifficulty::Normal;
    }
};

// The modules that read their values out of the remote configuration once a fetch has been copied.
class RemoteConfigFetchedPort : public Port<RemoteConfigFetchedPort> {
  public:
    virtual void OnFetchedValuesCopied() {}
};

}  // namespace game
