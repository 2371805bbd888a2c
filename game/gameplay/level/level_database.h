#pragma once
// The level lists: the main sequence, the bonus levels and the theme names of the set, and the choice of the level
// to play for a level index.
//
// Contract (`GetLevel`):
// - Bonus levels enabled and the saved bonus counter at least `MasterPerBonus`: a bonus level by index modulo the
//   bonus list. Decided: an empty bonus list skips this rule (the main sequence is played).
// - Past the end of the main list the sequence continues at index 50 and cycles through 50 .. size-1, so the first
//   50 levels are never replayed. Decided: a list of 50 levels or fewer wraps over the whole list instead, a negative
//   index plays index 0, and an empty list answers null.
// - `IsValid` is the check a downloaded database must pass before it replaces the built-in one: at least one level,
//   and every level, main and bonus, playable by `LevelFault`.
// - A level `LevelFault` refuses is never handed out: `GetLevel` logs it once ("LevelDatabase: level N refused:
//   ...") and answers the next playable level of the same list instead (null when none is), so a bad level from
//   any file never reaches the level flow. The level-design tool sets `keepFaultyLevels` to show a level while it is
//   being edited.
#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "engine/io/json_record.h"
#include "game/gameplay/level/level.h"

namespace game {

// The ranges a playable level keeps to; the level-design tool refuses values outside them.
struct LevelLimits {
    // A placement's x and z stay on the ground the level is built on.
    static constexpr float kGroundHalfExtent = 100;
    static constexpr float kMinHeight = -5, kMaxHeight = 20;
    // Up to an hour on the clock.
    static constexpr float kMinTimer = 1, kMaxTimer = 3600;
    static constexpr int kMinBombs = 0, kMaxBombs = 20;
    // Each component; an all-zero scale stands for unscaled.
    static constexpr float kMaxScale = 10;
    static constexpr float kMaxRotation = 360;
    static constexpr size_t kMaxPlacements = 2000;
};

class LevelDatabase {
  public:
    // The index past which the sequence wraps back (levels before it are played once).
    static constexpr int kWrapStart = 50;

    std::vector<Level> levels;
    std::vector<Level> bonusLevels;
    std::vector<std::string> themes;

    // The level to play for a 0-based level index, or null when there are no levels.
    Level* GetLevel(int levelId);
    // The definition of a prop id (the definitions asset's first prop for an unknown id; null without definitions).
    static const Prop* GetProp(const std::string& uniqueID);
    // 1-based number of the first main level with bombs (random or hand-placed), or -1.
    int GetFirstLevelBomb() const;
    // The difficulty of `GetLevel(currentLevel)`; `Normal` when there is none.
    LevelDifficulty GetLevelDifficulty(int currentLevel);
    // True when the database can be played; `why` gets the first fault.
    bool IsValid(std::string* why = nullptr) const;
    // The first fault that keeps `level` from being played, naming the field and its range; "" when playable.
    static std::string LevelFault(const Level& level);
    // The same for one placement, its fields named after `where` ("props[3]").
    static std::string PlacementFault(const PropPlacement& placement, const std::string& where);
    // "" when `value` lies in [lo, hi]; else "FIELD: VALUE is outside [WHAT]LO to HI".
    static std::string RangeFault(const std::string& field, double value, double lo, double hi, const char* what = "");

    // Hands out faulty levels as they stand (the level-design tool's own copy); never set in the game.
    bool keepFaultyLevels = false;

    static const engine::RecordFields<LevelDatabase>& Fields();

  private:
    Level* Playable(std::vector<Level>& list, size_t index, const char* name);
    // Refused levels already logged, by list name and index.
    std::set<std::pair<std::string, size_t>> refusedLogged_;
};

}  // namespace game
