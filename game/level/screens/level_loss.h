#pragma once
// What every loss popup does when the player gives a level up, in one place: the no-thanks escalation of the
// continue and quit popups, the life taken, and the player-data bookkeeping of a lost level.
//
// Rules:
// - Escalation: the giving-up button first shows a second warning (continue popups only), then the harvest-basket
//   warning when the basket holds progress, then the tournament-multiplier warning when it applies; a step with
//   nothing to warn about is passed at once, and only the press after the last warning loses the level.
// - A lost level takes its life when the loss is declared (never in the fail popup): with unlimited lives the life
//   stays and the loss is still reported. Every life taken is on the game trace ("life_taken" with the reason, the
//   lives left and whether lives were unlimited).
// - The live events hear of a lost attempt once (`ReportLevelFail` after `RecordLoss`), however many loss popups
//   the attempt passes through (the restart popup and then the fail popup).
#include <string>

namespace engine {
class GameObject;
}

namespace game {

// What the giving-up button shows next.
enum class LossWarning { Second, Basket, Tournament, None };

// Why a life goes.
enum class LifeLoss { TimeUp, Obstacle, Quit, Restart };

class LevelLoss {
  public:
    // Advances the escalation from `step` (0 on the popup's entry) and answers the warning to show now; None means
    // the level is lost. Without the second warning (the quit popup) the steps start at the basket warning.
    static LossWarning Advance(int& step, bool withSecondWarning);
    // The harvest-basket warning applies (the basket holds progress).
    static bool HasBasketProgress();
    // The tournament multiplier warning applies: the race was joined, its multiplier step is at least 1 and the
    // device is online (never while the tournament is not placed).
    static bool HasTournamentMultiplier();

    // Takes a life (unless lives are unlimited) and reports it as the popup of `why` does.
    static void TakeLife(LifeLoss why);
    // The lost level's bookkeeping: harvest basket cleared, streaks updated for a loss, first-try flag cleared.
    static void RecordLoss();
    // Tells the live events that the level failed, once per loss recorded.
    static void ReportLevelFail();
    // "level_end" of a lost level with `reason` ("time_up", "obstacle", "quit").
    static void LogLevelEnd(const std::string& reason, int weeklyCollected);
    // "level_fail" / "level_continue" with the level controller's times and goals.
    static void LogLevelFail(const std::string& reason);
    static void LogContinue(const std::string& reason, const std::string& continueType);
    // Shows the win streak's loss panel `item` (the fail, quit and time-up screens) when the streak runs with
    // progress below its top and the player is past the streak's first level; the panel's own checks follow.
    static void ShowWinStreakWarning(engine::GameObject* item);
};

}  // namespace game
