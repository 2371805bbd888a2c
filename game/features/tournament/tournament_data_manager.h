#pragma once
// The tournament's race data, as far as the level screens read it. Until the tournament is placed there is no data
// manager (`I` is none): a win records nothing for it and the loss popups never show its multiplier warning.
#include <optional>

namespace Tournament {

// The tournament's remote configuration, as far as the level screens read it.
struct TournamentConfig {
    // The display level above which the tournament counts.
    int LevelUnlock = 0;
};

class TournamentDataManager {
  public:
    virtual ~TournamentDataManager() = default;
    // The data manager once the tournament is placed, else none.
    static TournamentDataManager* I() { return instance_; }
    virtual std::optional<TournamentConfig> ConfigValueFromRemote() const { return std::nullopt; }
    // A join time mark is stored.
    virtual bool IsHasJoinRace() const { return false; }
    // The current win-streak multiplier step (0 when none).
    virtual int GetWinStreakIndex() const { return 0; }

  protected:
    static inline TournamentDataManager* instance_ = nullptr;
};

// The "TournamentMultiplierLost" panel of the loss popups; shows nothing until the tournament is placed.
class TourMultiplierLostManager {
  public:
    // Whether the panel showed.
    static bool ShowMultiplierLost() { return false; }
};

}  // namespace Tournament
