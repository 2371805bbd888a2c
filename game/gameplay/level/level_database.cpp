/*
 * Chooses the level to play for an index and keeps unplayable levels out of the game. `LevelFault`
 * and the helpers under it answer an empty string for a good value or the text of the first fault,
 * so callers stop at the first non-empty answer. `GetLevel` turns the index into a position in the
 * bonus or main list and `Playable` searches from there for a level that passes, while `IsValid`
 * applies the same test to both whole lists. Levels are handed out as pointers into the vectors,
 * so resizing a list invalidates them.
 */
#include "game/gameplay/level/level_database.h"

#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "game/data/game_data.h"
#include "game/data/remote_json_configs.h"
#include "game/gameplay/level/game_defines_data.h"

namespace game {

const engine::RecordFields<LevelDatabase>& LevelDatabase::Fields() {
    static const engine::RecordFields<LevelDatabase> f{engine::Field("levels", &LevelDatabase::levels),
                                                       engine::Field("bonusLevels", &LevelDatabase::bonusLevels),
                                                       engine::Field("themes", &LevelDatabase::themes)};
    return f;
}

namespace {

// Whole numbers in full (a bomb count), others in their short form.
std::string Number(double v) {
    // `%g` keeps six digits, so 1234567 would read 1.23457e+06 without the whole-number branch.
    // The 1e15 bound keeps the text inside the buffer and sends infinity to `%g`.
    char buf[32];
    std::snprintf(buf, sizeof buf, std::floor(v) == v && std::fabs(v) < 1e15 ? "%.0f" : "%g", v);
    return buf;
}

std::string ScaleFault(const engine::Vector3& s, const std::string& field) {
    if (s.x == 0 && s.y == 0 && s.z == 0) return "";  // stands for unscaled
    // Written as a negated range test so that NaN is refused too. Only the all-zero scale is let
    // through above: (1, 0, 1) fails on its y.
    for (float v : {s.x, s.y, s.z})
        if (!(v > 0 && v <= LevelLimits::kMaxScale))
            return field + ": " + Number(v) + " is outside above 0 to " + Number(LevelLimits::kMaxScale);
    return "";
}

}  // namespace

// Both bounds are allowed values. `what` goes straight before the low bound, so it brings its own
// separator: "the ground, " gives "is outside the ground, -100 to 100", and an empty one gives
// "timer: 0.5 is outside 1 to 3600".
std::string LevelDatabase::RangeFault(const std::string& field, double v, double lo, double hi, const char* what) {
    if (v >= lo && v <= hi) return "";  // NaN fails both
    return field + ": " + Number(v) + " is outside " + what + Number(lo) + " to " + Number(hi);
}

std::string LevelDatabase::PlacementFault(const PropPlacement& p, const std::string& where) {
    using L = LevelLimits;
    if (p.propUniqueID.empty()) return where + ".propUniqueID: missing";
    // Table order decides which fault is reported when several fields are out of range.
    const struct {
        const char* name;
        float value;
        float lo, hi;
        const char* what;
    } checks[] = {
        {"position.x", p.position.x, -L::kGroundHalfExtent, L::kGroundHalfExtent, "the ground, "},
        {"position.y", p.position.y, L::kMinHeight, L::kMaxHeight, ""},
        {"position.z", p.position.z, -L::kGroundHalfExtent, L::kGroundHalfExtent, "the ground, "},
        {"rotation.x", p.rotation.x, -L::kMaxRotation, L::kMaxRotation, ""},
        {"rotation.y", p.rotation.y, -L::kMaxRotation, L::kMaxRotation, ""},
        {"rotation.z", p.rotation.z, -L::kMaxRotation, L::kMaxRotation, ""},
    };
    for (const auto& c : checks)
        if (std::string f = RangeFault(where + "." + c.name, c.value, c.lo, c.hi, c.what); !f.empty()) return f;
    return ScaleFault(p.scale, where + ".scale");
}

std::string LevelDatabase::LevelFault(const Level& level) {
    using L = LevelLimits;
    if (std::string f = RangeFault("timer", level.timer, L::kMinTimer, L::kMaxTimer); !f.empty()) return f;
    if (std::string f = RangeFault("bombNumber", level.bombNumber, L::kMinBombs, L::kMaxBombs); !f.empty()) return f;
    if (std::string f = RangeFault("levelDifficulty", static_cast<int>(level.levelDifficulty), 0, 3); !f.empty())
        return f;
    // Both lists count together, so a level with special props alone passes and the maximum
    // applies to the sum.
    const size_t placements = level.props.size() + level.specialProps.size();
    if (placements == 0) return "props: no placements";
    if (placements > L::kMaxPlacements)
        return "props: " + std::to_string(placements) + " placements, at most " + std::to_string(L::kMaxPlacements);
    for (size_t i = 0; i < level.props.size(); ++i)
        if (std::string f = PlacementFault(level.props[i], "props[" + std::to_string(i) + "]"); !f.empty()) return f;
    for (size_t i = 0; i < level.specialProps.size(); ++i) {
        const SpecialPropPlacement& p = level.specialProps[i];
        const std::string where = "specialProps[" + std::to_string(i) + "]";
        // The fields shared with ordinary props are tested first; `scaleSize` follows the same
        // rule as `scale`, all zeros included.
        if (std::string f = PlacementFault(p, where); !f.empty()) return f;
        if (std::string f = ScaleFault(p.scaleSize, where + ".scaleSize"); !f.empty()) return f;
    }
    for (size_t i = 0; i < level.tunnels.size(); ++i) {
        const std::string where = "tunnels[" + std::to_string(i) + "]";
        for (auto [name, v] : {std::pair{".x", level.tunnels[i].x}, std::pair{".z", level.tunnels[i].z}})
            if (std::string f =
                    RangeFault(where + name, v, -L::kGroundHalfExtent, L::kGroundHalfExtent, "the ground, ");
                !f.empty())
                return f;
    }
    // A level is won by clearing its goal cards: without one placed goal it could never end.
    if (level.goalsUniqueIDs.empty()) return "goalsUniqueIDs: no goal (a level needs at least one)";
    if (level.GetGoalCounts().empty()) return "goalsUniqueIDs: no goal prop is placed in the level";
    return "";
}

// Tests the requested level first, then walks on and wraps round: index 3 of 5 tries 3, 4, 0, 1,
// 2. `index` must lie inside a non-empty list, which `GetLevel` ensures; the `keepFaultyLevels`
// branch indexes without a check.
Level* LevelDatabase::Playable(std::vector<Level>& list, size_t index, const char* name) {
    if (keepFaultyLevels) return &list[index];
    for (size_t step = 0; step < list.size(); ++step) {
        const size_t at = (index + step) % list.size();
        const std::string fault = LevelFault(list[at]);
        if (fault.empty()) {
            // `step > 0` comes first so that a playable level leaves no entry in the set. `insert`
            // reports true only for a new name and index, which limits the log to one line per
            // requested level.
            if (step > 0 && refusedLogged_.insert({name, index}).second)
                engine::Log::Error(std::string("LevelDatabase: ") + name + " " + std::to_string(index + 1) +
                                   " refused: " + LevelFault(list[index]) + "; playing " + name + " " +
                                   std::to_string(at + 1) + " instead");
            return &list[at];
        }
    }
    if (refusedLogged_.insert({name, index}).second)
        engine::Log::Error(std::string("LevelDatabase: ") + name + " " + std::to_string(index + 1) +
                           " refused: " + LevelFault(list[index]) + "; no playable level in its list");
    return nullptr;
}

Level* LevelDatabase::GetLevel(int levelId) {
    if (BonusLevelConfig::Enabled() && GameData::GetBonusLevelIndices() >= BonusLevelConfig::MasterPerBonus() &&
        !bonusLevels.empty()) {
        int n = static_cast<int>(bonusLevels.size());
        // `%` keeps the sign of a negative index, hence the second step: with 7 bonus levels, -1
        // gives -1, then 6.
        return Playable(bonusLevels, static_cast<size_t>(((levelId % n) + n) % n), "bonus level");
    }
    if (levels.empty()) return nullptr;
    if (levelId < 0) levelId = 0;
    int n = static_cast<int>(levels.size());
    if (levelId >= n) {
        // With 60 levels, index 60 plays 50 and 73 plays 50 + 23 % 10 = 53. The comparison must
        // stay strict: at exactly 50 levels the divisor `n - kWrapStart` would be zero.
        if (n > kWrapStart)
            levelId = kWrapStart + (levelId - kWrapStart) % (n - kWrapStart);
        else
            levelId %= n;
    }
    return Playable(levels, static_cast<size_t>(levelId), "level");
}

const Prop* LevelDatabase::GetProp(const std::string& uniqueID) {
    GameDefinesData* defs = GameDefinesData::Ins();
    return defs ? defs->GetProp(uniqueID) : nullptr;
}

// Reads the main list directly, without the wrapping and substitution of `GetLevel`.
int LevelDatabase::GetFirstLevelBomb() const {
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i].bombNumber > 0 || levels[i].GetNumCustomBomb() >= 1) return static_cast<int>(i) + 1;
    return -1;
}

// Describes the level actually handed out, which may be a bonus level or the substitute for a
// refused one.
LevelDifficulty LevelDatabase::GetLevelDifficulty(int currentLevel) {
    Level* level = GetLevel(currentLevel);
    return level ? level->levelDifficulty : LevelDifficulty::Normal;
}

// `why` may be null and is written only on failure, so a caller's string keeps its old text on
// success. Levels are numbered from 1 in the message, and an empty bonus list is accepted.
bool LevelDatabase::IsValid(std::string* why) const {
    auto fail = [why](std::string text) {
        if (why) *why = std::move(text);
        return false;
    };
    if (levels.empty()) return fail("no levels");
    for (size_t i = 0; i < levels.size(); ++i)
        if (std::string f = LevelFault(levels[i]); !f.empty()) return fail("level " + std::to_string(i + 1) + ": " + f);
    for (size_t i = 0; i < bonusLevels.size(); ++i)
        if (std::string f = LevelFault(bonusLevels[i]); !f.empty())
            return fail("bonus level " + std::to_string(i + 1) + ": " + f);
    return true;
}

}  // namespace game
