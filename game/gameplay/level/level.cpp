/*
 * Lists the stored fields of the level records and answers questions about a level's goals, props
 * and themes. The goal queries build on GetGoalCounts, which settles which goals get a card;
 * GetPropNums treats the props left over as the others. The theme summaries look each placed prop
 * up in the level database to learn its theme. The queries leave the level as it is, while Copy
 * and PropPlacement::Scale write to their object.
 */
#include "game/gameplay/level/level.h"

#include <algorithm>
#include <cmath>

#include "game/gameplay/level/level_database.h"

namespace game {

// The table is built on the first call and shared by reference afterwards, as in the other Fields
// methods here.
const engine::RecordFields<Prop>& Prop::Fields() {
    static const engine::RecordFields<Prop> f{
        engine::Field("uniqueID", &Prop::uniqueID), engine::Field("themeName", &Prop::themeName),
        engine::Field("prefab", &Prop::prefab), engine::Field("cost", &Prop::cost),
        engine::Field("assetPrefab", &Prop::assetPrefab)};
    return f;
}

engine::Vector3 PropPlacement::Scale() {
    // The test is on the squared length, so it catches vectors shorter than 0.00001. A small real
    // scale such as (0.001, 0, 0) has a square of 0.000001 and is kept.
    if (scale.sqrMagnitude() < 1e-10f) scale = engine::Vector3(1, 1, 1);
    return scale;
}

const engine::RecordFields<PropPlacement>& PropPlacement::Fields() {
    static const engine::RecordFields<PropPlacement> f{engine::Field("propUniqueID", &PropPlacement::propUniqueID),
                                                       engine::Field("position", &PropPlacement::position),
                                                       engine::Field("rotation", &PropPlacement::rotation),
                                                       engine::Field("scale", &PropPlacement::scale)};
    return f;
}

const engine::RecordFields<SpecialPropPlacement>& SpecialPropPlacement::Fields() {
    // Starts from the base table, so the placement's own keys are read the same way for both kinds
    // and only scaleSize is added.
    static const engine::RecordFields<SpecialPropPlacement> f{
        PropPlacement::Fields(), {engine::Field("scaleSize", &SpecialPropPlacement::scaleSize)}};
    return f;
}

// With x from -12 to 8 and y from -5 to 10 the answer is 12, the half side of a square centred on
// the origin that holds the whole level.
float LevelBounds::MaxAbsCoord() const {
    return std::max({std::fabs(minX), std::fabs(maxX), std::fabs(minY), std::fabs(maxY)});
}

const engine::RecordFields<Level>& Level::Fields() {
    static const engine::RecordFields<Level> f{engine::Field("IsLag", &Level::IsLag),
                                               engine::Field("themeName", &Level::themeName),
                                               engine::Field("timer", &Level::timer),
                                               engine::Field("bombNumber", &Level::bombNumber),
                                               engine::Field("levelDifficulty", &Level::levelDifficulty),
                                               engine::Field("gameMode", &Level::gameMode),
                                               engine::Field("goalsUniqueIDs", &Level::goalsUniqueIDs),
                                               engine::Field("goalMechanicTypes", &Level::goalMechanicTypes),
                                               engine::Field("props", &Level::props),
                                               engine::Field("specialProps", &Level::specialProps),
                                               engine::Field("tunnels", &Level::tunnels)};
    return f;
}

OrderedMap<int> Level::GetGoalCounts() const {
    OrderedMap<int> counts;
    // No ordinary placements is no reason to stop: goals may be placed only as special props.
    if (goalsUniqueIDs.empty()) return counts;
    // Every goal starts at zero so that the keys take the card order of the goal list, not the
    // order of placement. Empty ids are skipped and a repeated id gets one key.
    for (const std::string& id : goalsUniqueIDs)
        if (!id.empty() && !counts.Contains(id)) counts[id] = 0;
    // Find does not add keys, so props that are not goals are passed over. Ordinary and special
    // placements add to the same count.
    for (const PropPlacement& p : props)
        if (int* c = counts.Find(p.propUniqueID)) ++*c;
    for (const SpecialPropPlacement& p : specialProps)
        if (int* c = counts.Find(p.propUniqueID)) ++*c;
    // Positions are those of the full key list: an unplaced goal among the first six still takes a card slot.
    std::vector<std::string> keys = counts.Keys();
    for (const std::string& k : keys)
        if (*counts.Find(k) == 0) counts.Erase(k);
    // Takes positions from the list made before the zero counts were erased. With goals A to G and
    // A unplaced, A goes for its zero and G for position 6, which leaves the five cards B to F.
    // Erasing a key that is already gone does nothing.
    for (size_t i = 6; i < keys.size(); ++i) counts.Erase(keys[i]);
    return counts;
}

std::map<std::string, GoalCardMechanicType> Level::GetGoalMechanicTypes() const {
    std::map<std::string, GoalCardMechanicType> result;
    // The list is used whole or not at all: three goals with two mechanics give None for all
    // three. Extra mechanics at the end are ignored.
    bool useList = !goalMechanicTypes.empty() && goalMechanicTypes.size() >= goalsUniqueIDs.size();
    // A goal id listed twice keeps the mechanic of its last position.
    for (size_t i = 0; i < goalsUniqueIDs.size(); ++i)
        result[goalsUniqueIDs[i]] = useList ? goalMechanicTypes[i] : GoalCardMechanicType::None;
    return result;
}

std::map<std::string, int> Level::GetPropNums() const {
    std::map<std::string, int> result;
    if (props.empty() || goalsUniqueIDs.empty()) return result;
    // Compares with the final cards, not the raw goal list, so the props of a goal dropped as
    // seventh or later are counted here.
    OrderedMap<int> goals = GetGoalCounts();
    for (const PropPlacement& p : props)
        if (!goals.Contains(p.propUniqueID)) ++result[p.propUniqueID];
    return result;
}

int Level::GetNumCustomBomb() const {
    return static_cast<int>(std::count_if(specialProps.begin(), specialProps.end(),
                                          [](const SpecialPropPlacement& p) { return p.propUniqueID == "Bomb"; }));
}

std::string Level::GetListThemeName() const {
    OrderedMap<int> counts;
    for (const PropPlacement& p : props) {
        const Prop* def = LevelDatabase::GetProp(p.propUniqueID);
        // A prop the database does not know is counted under an empty theme, so three of them show
        // as "(3) ".
        ++counts[def ? def->themeName : std::string()];
    }
    std::string out;
    // Two Sea props and one Toy prop give "Sea(2) Toy(1) ", with the blank at the end kept.
    for (const auto& [theme, n] : counts) out += theme + "(" + std::to_string(n) + ") ";
    return out;
}

std::string Level::GetListThemeNameOnly() const {
    OrderedMap<int> seen;
    for (const PropPlacement& p : props) {
        const Prop* def = LevelDatabase::GetProp(p.propUniqueID);
        std::string theme = def ? def->themeName : std::string();
        if (theme == "Obstacles") continue;
        // Renaming before the theme is stored merges BoxedProducts and Box into one entry.
        if (theme == "BoxedProducts") theme = "Box";
        // The map serves as an ordered set here; the 1 is not read.
        seen[theme] = 1;
    }
    std::string out;
    for (const auto& [theme, n] : seen) out += theme + " ";
    return out;
}

// Replaces the lists as a whole, so references or iterators into this level's old props, goals or
// tunnels must not be used afterwards.
void Level::Copy(const Level& other) {
    levelDifficulty = other.levelDifficulty;
    themeName = other.themeName;
    timer = other.timer;
    bombNumber = other.bombNumber;
    gameMode = other.gameMode;
    goalsUniqueIDs = other.goalsUniqueIDs;
    props = other.props;
    specialProps = other.specialProps;
    tunnels = other.tunnels;
}

}  // namespace game
