#pragma once
// The authored level records: prop definitions, prop placements, the level itself and its bounds, and the pure
// queries on them (goal counts, goal mechanics, other-prop counts, custom bombs, theme summaries).
//
// Contract:
// - Levels are shared read-only data; queries build new containers on every call. The only write into shared data
//   is the zero-scale repair of `PropPlacement::Scale()` (an authored zero scale means unscaled).
// - Absent lists are empty lists: every query on them answers empty or `None` results, never fails.
// - `GetGoalCounts` keeps at most six cards: the keys that stood at positions 6 and later of the goal list are
//   dropped, and an unplaced goal among the first six still uses up one of the six positions.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/json_record.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "game/data/level_difficulty.h"
#include "game/gameplay/level/game_mode_type.h"
#include "game/gameplay/level/goal_card_mechanic_type.h"

namespace game {

// A small map that keeps its keys in insertion order (goal cards keep the level's card order).
template <typename V>
class OrderedMap {
  public:
    using Entry = std::pair<std::string, V>;
    // The entry of `key`, or null.
    V* Find(const std::string& key) {
        for (auto& e : entries_)
            if (e.first == key) return &e.second;
        return nullptr;
    }
    const V* Find(const std::string& key) const { return const_cast<OrderedMap*>(this)->Find(key); }
    bool Contains(const std::string& key) const { return Find(key) != nullptr; }
    // Adds `key` at the end when missing; answers its value.
    V& operator[](const std::string& key) {
        if (V* v = Find(key)) return *v;
        entries_.emplace_back(key, V{});
        return entries_.back().second;
    }
    // Removes `key`; false when it was not there.
    bool Erase(const std::string& key) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->first == key) {
                entries_.erase(it);
                return true;
            }
        return false;
    }
    // The keys in order.
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const auto& e : entries_) keys.push_back(e.first);
        return keys;
    }
    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    bool operator==(const OrderedMap&) const = default;

  private:
    std::vector<Entry> entries_;
};

// A prop definition: its id, theme group, model references and size class (1 to 11).
struct Prop {
    std::string uniqueID;
    std::string themeName;
    std::string prefab;  // model name for props made at run time
    int cost = 1;
    std::string assetPrefab;  // model asset key for authored props (loaded on demand)

    Prop() = default;
    Prop(std::string id, std::string theme, std::string model, int cost_)
        : uniqueID(std::move(id)), themeName(std::move(theme)), prefab(std::move(model)), cost(cost_) {}

    const std::string& UniqueID() const { return uniqueID; }
    const std::string& ThemeName() const { return themeName; }
    const std::string& Prefab() const { return prefab; }
    int Cost() const { return cost; }
    const std::string& AssetPrefab() const { return assetPrefab; }
    // The model key to load: the asset reference, else the direct model.
    const std::string& ModelKey() const { return assetPrefab.empty() ? prefab : assetPrefab; }

    static const engine::RecordFields<Prop>& Fields();
};

// Where a prop stands: id, world position, Euler rotation (degrees) and scale.
struct PropPlacement {
    std::string propUniqueID;
    engine::Vector3 position;
    engine::Vector3 rotation;
    engine::Vector3 scale{1, 1, 1};

    PropPlacement() = default;
    PropPlacement(std::string id, engine::Vector3 pos, engine::Vector3 rot, engine::Vector3 scl)
        : propUniqueID(std::move(id)), position(pos), rotation(rot), scale(scl) {}
    virtual ~PropPlacement() = default;
    PropPlacement(const PropPlacement&) = default;
    PropPlacement& operator=(const PropPlacement&) = default;

    const std::string& PropUniqueID() const { return propUniqueID; }
    engine::Vector3 Position() const { return position; }
    engine::Vector3 Rotation() const { return rotation; }
    // The scale; a zero scale is stored back as (1, 1, 1) first.
    engine::Vector3 Scale();

    static const engine::RecordFields<PropPlacement>& Fields();
};

// A placement with its own spawned size (`scaleSize` replaces `scale` on the prop).
struct SpecialPropPlacement : PropPlacement {
    engine::Vector3 scaleSize{1, 1, 1};

    SpecialPropPlacement() = default;
    SpecialPropPlacement(std::string id, engine::Vector3 pos, engine::Vector3 rot, engine::Vector3 size)
        : PropPlacement(std::move(id), pos, rot, size), scaleSize(size) {}

    void SetScaleSize(engine::Vector3 s) { scaleSize = s; }
    engine::Vector3 ScaleSize() const { return scaleSize; }

    static const engine::RecordFields<SpecialPropPlacement>& Fields();
};

// Extent of a level in the ground plane (the Y pair holds world z values).
struct LevelBounds {
    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    // The largest of |minX|, |maxX|, |minY|, |maxY|.
    float MaxAbsCoord() const;
};

// Pairs a colour with a prop id (layout images).
struct Layout {
    struct ColorItemMapping {
        engine::Color32 color;
        std::string propUniqueID;
    };
};

// One authored level.
struct Level {
    bool IsLag = false;
    std::string themeName;
    float timer = 60;
    int bombNumber = 0;
    LevelDifficulty levelDifficulty = LevelDifficulty::Normal;
    GameModeType gameMode = GameModeType::Normal;
    std::vector<std::string> goalsUniqueIDs;
    std::vector<GoalCardMechanicType> goalMechanicTypes;
    std::vector<PropPlacement> props;
    std::vector<SpecialPropPlacement> specialProps;
    // Ground positions of the level's sliding-door gates (none in most levels).
    std::vector<engine::Vector3> tunnels;

    // Goal cards in card order with how many props each needs (at most six).
    OrderedMap<int> GetGoalCounts() const;
    // Every goal id with its card mechanic (`None` for all when the mechanics list is short).
    std::map<std::string, GoalCardMechanicType> GetGoalMechanicTypes() const;
    // Ordinary placements per non-goal prop id.
    std::map<std::string, int> GetPropNums() const;
    // Special placements whose id is exactly "Bomb".
    int GetNumCustomBomb() const;
    // "Theme(count) " per theme of the ordinary placements, in order of first appearance.
    std::string GetListThemeName() const;
    // Distinct themes without "Obstacles", "BoxedProducts" shown as "Box", each followed by a blank.
    std::string GetListThemeNameOnly() const;
    // Makes this level a copy of `other` (deep copies of the placements; `IsLag` and mechanics untouched).
    void Copy(const Level& other);

    const std::string& ThemeName() const { return themeName; }
    float Timer() const { return timer; }
    int BombNumber() const { return bombNumber; }
    LevelDifficulty GetLevelDifficulty() const { return levelDifficulty; }
    GameModeType GameMode() const { return gameMode; }
    const std::vector<std::string>& GoalsUniqueIDs() const { return goalsUniqueIDs; }
    const std::vector<GoalCardMechanicType>& GoalMechanicTypes() const { return goalMechanicTypes; }
    std::vector<PropPlacement>& Props() { return props; }
    std::vector<SpecialPropPlacement>& SpecialProps() { return specialProps; }

    static const engine::RecordFields<Level>& Fields();
};

}  // namespace game
