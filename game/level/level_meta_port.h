#pragma once
// What the level flow asks of the meta features above it: the home, the weekly challenge, the win streak, the live
// events, the shop's banners, the social profile and leaderboards (start-up fills it). Unfilled, none of them runs:
// no live event hears of a level, no home is told anything, no weekly object or counter exists, no win streak runs,
// no banner or crown-rush tab shows and no leaderboard is pushed. (The tournament's and the mission pass's questions
// have ports of their own in game/level/screens/.)
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/ui/sprite.h"
#include "game/core/ports/port.h"

namespace engine {
class Component;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class GamePopup;

class LevelMetaPort : public Port<LevelMetaPort> {
  public:
    // ---- the level flow ----
    // The level flow woke: the social leaderboards may ask it for the game's score from now on.
    virtual void OnLevelFlowAwake() {}
    // The home screen's entry (null without a home).
    virtual engine::Event<>* HomeEnterEvent() { return nullptr; }
    // The home checks whether the next level is a hard one (after a bonus level).
    virtual void CheckHardLevelOnHome() {}
    // A level is won: the profile counts it; the seasonal leaderboard gains a point.
    virtual void OnLevelWon() {}
    // A level starts (its display level) and is won, told to the back end that counts won levels; the win is told
    // before the leaderboards are pushed.
    virtual void OnLevelStarted(int displayLevel) { (void)displayLevel; }
    virtual void ReportLevelWon() {}
    virtual void AddSeasonalLeaderboardPoint() {}
    // A leaderboard's score as the game answers it, and the push of every leaderboard.
    virtual int LeaderboardScore(const std::string& leaderboardId) {
        (void)leaderboardId;
        return 0;
    }
    virtual void PushAllLeaderboards() {}
    // The developer cheat's press of the home's star or level chest (when one is on screen).
    virtual void PressHomeChest(bool star) { (void)star; }

    // ---- the weekly challenge in a level ----
    virtual void OnWeeklyLevelStart() {}
    // A weekly object was eaten: the challenge and the level's counter count it.
    virtual void OnWeeklyObjectCollected() {}
    // How many weekly objects a level places, when it places any.
    virtual std::optional<int> WeeklyObjectsToSpawn() { return std::nullopt; }
    // The season's object to place (null when none).
    virtual engine::GameObject* WeeklyObjectTemplate() { return nullptr; }
    // The level's counter: its maximum, and a redraw.
    virtual void SetWeeklyCounterMax(int amount) { (void)amount; }
    virtual void RedrawWeeklyCounter() {}
    // Builds the counter's badge on the level page's box (inactive until then); shows the box.
    virtual void BuildWeeklyCounter(engine::GameObject* box) { (void)box; }
    // A won level counts for the challenge (its reward multiplier and difficulty tag).
    virtual void OnWeeklyLevelWon(int multiplier, int tagDifficulty) {
        (void)multiplier;
        (void)tagDifficulty;
    }

    // ---- the live events ----
    // The live events hear that a level was failed.
    virtual void OnLevelFail() {}
    // A live event's progress of one kind ("star", "level").
    virtual void AddLiveEventProgress(const std::string& kind, int amount) {
        (void)kind;
        (void)amount;
    }

    // ---- the home ----
    // A level is about to start from the pre-level popup: the home and the weekly challenge step aside.
    virtual void OnPlayInGame() {}
    virtual void OnWeeklyLeavesHome() {}
    // A home exists to be told what to play when the player comes back.
    virtual bool HasHome() { return false; }
    virtual void AddHomeStars(int stars) { (void)stars; }
    // The home drops the eaten props on its way in.
    virtual void SetHomeSpawnsEatenProps(bool spawn) { (void)spawn; }
    virtual void SetHomePlaysWinAnimations() {}
    // After a win at the tournament's level: the home animates its button (`joined`) or joins the race.
    virtual void SetHomeTournamentAfterWin(bool joined) { (void)joined; }
    // The collection theme being unlocked by levels, and its icon.
    struct CollectionUnlock {
        std::string id;
        int levelRequest = 0;
        int levelUnlock = 0;  // the levels of the packs up to and with it
    };
    virtual std::optional<CollectionUnlock> UnlockingCollection() { return std::nullopt; }
    virtual std::optional<std::string> CollectionIcon(const std::string& id) {
        (void)id;
        return std::nullopt;
    }
    // The crown-rush tab of the pre-level and fail popups, put on `tab` (null when none).
    struct CrownRushTabParts {
        engine::Image* icon = nullptr;
        engine::Image* progress = nullptr;
        engine::Image* lightBG = nullptr;
        engine::Text* progressText = nullptr;
        engine::Text* title = nullptr;
        std::vector<engine::SpritePtr> pictures;
    };
    virtual engine::Component* AddCrownRushTab(engine::GameObject* tab, const CrownRushTabParts& parts) {
        (void)tab;
        (void)parts;
        return nullptr;
    }
    // Redraws the tab: its progress when unlocked, its lock otherwise.
    virtual void RefreshCrownRushTab(engine::Component* tab, bool unlocked) {
        (void)tab;
        (void)unlocked;
    }
    // The display level at which the crown rush's tutorial shows (none when no crown rush exists).
    virtual std::optional<int> CrownRushTutorialLevel() { return std::nullopt; }

    // ---- the win streak ----
    // The win streak's state, when it runs.
    struct WinStreakState {
        bool reachedFinalCheckPoint = false;
        bool hasProgress = false;
    };
    virtual std::optional<WinStreakState> WinStreak() { return std::nullopt; }
    // A win adds to the streak: its event shows on the home and runs, its last check point not reached.
    virtual bool WinStreakCountsWin() { return false; }

    // ---- the shop ----
    // Places the piggy bank's banner in a continue popup (`source`: "time_up", "obstacle").
    virtual void ShowPiggyBannerIn(GamePopup* popup, const std::string& source) {
        (void)popup;
        (void)source;
    }
    // The double pack's banner in the win popup; true when it shows.
    virtual bool ShowDoublePackBannerIn(GamePopup* popup) {
        (void)popup;
        return false;
    }
    // A won level fills the piggy bank (counted until the home shows it).
    virtual void FillPiggyBank() {}
    // The rating prompt is due (never rated, its wait over), and the prompt's time is stamped.
    virtual bool IsRatingDue() { return false; }
    virtual void OnRatingAsked() {}

    // ---- the profile ----
    virtual void OnThreeStarsWin() {}
    virtual void OnFirstTryWin() {}
};

}  // namespace game
