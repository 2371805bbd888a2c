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
//   every level with a positive clock and at least one placement.
#include <string>
#include <vector>

#include "engine/io/json_record.h"
#include "game/gameplay/level/level.h"

namespace game {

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

    static const engine::RecordFields<LevelDatabase>& Fields();
};

}  // namespace game
