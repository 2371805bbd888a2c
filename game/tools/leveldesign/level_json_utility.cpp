/*
 * Converts a level to and from indented JSON text. Saving builds one ordered object in memory and
 * dumps it; the file variant writes that same text. Loading parses the text and fills a fresh
 * Level member by member, stopping at the first bad member, so a caller gets a complete level or
 * none. An absent member is accepted and leaves a default, except a placement's "PropUniqueID",
 * which is required. Both directions spell the key names out separately, so a key renamed on one
 * side has to be renamed on the other.
 */
#include "game/tools/leveldesign/level_json_utility.h"

#include <fstream>

#include "engine/core/log.h"
#include "engine/io/json_record.h"

namespace game::leveldesign {

namespace {

using engine::OrderedJson;

// Floats in their shortest form (1.821, not 1.8209999799728394), as the level files hold them.
OrderedJson Vec(engine::Vector3 v) {
    return OrderedJson{
        {"x", engine::Json::ToValue(v.x)}, {"y", engine::Json::ToValue(v.y)}, {"z", engine::Json::ToValue(v.z)}};
}

// Overwrites just the components that are present, so the caller's value of `out` serves as the
// default: {"y": 2} read over {1, 1, 1} gives {1, 2, 1}. An absent key succeeds. On a failure,
// components before the bad one have already been written.
bool ReadVec(const OrderedJson& o, const char* key, engine::Vector3& out, std::string& error) {
    auto it = o.find(key);
    if (it == o.end()) return true;
    if (!it->is_object()) {
        error = std::string(key) + " is not a vector";
        return false;
    }
    float* parts[] = {&out.x, &out.y, &out.z};
    const char* names[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        auto c = it->find(names[i]);
        if (c == it->end()) continue;
        if (!c->is_number()) {
            error = std::string(key) + "." + names[i] + " is not a number";
            return false;
        }
        *parts[i] = c->get<float>();
    }
    return true;
}

OrderedJson Placement(const PropPlacement& p) {
    // A zero scale is written as the unit scale, as the placement answers it.
    engine::Vector3 scale = p.scale;
    // Applies when all three are exactly zero; {0, 2, 0} is written as it stands.
    if (scale.x == 0 && scale.y == 0 && scale.z == 0) scale = {1, 1, 1};
    return OrderedJson{{"PropUniqueID", p.propUniqueID},
                       {"Position", Vec(p.position)},
                       {"Rotation", Vec(p.rotation)},
                       {"Scale", Vec(scale)}};
}

bool ReadPlacement(const OrderedJson& o, PropPlacement& p, std::string& error) {
    if (!o.is_object()) {
        error = "not an object";
        return false;
    }
    auto id = o.find("PropUniqueID");
    if (id == o.end() || !id->is_string() || id->get<std::string>().empty()) {
        error = "PropUniqueID is missing";
        return false;
    }
    p.propUniqueID = id->get<std::string>();
    // The && stops at the first bad vector, so `error` names that one and later vectors stay
    // unread.
    return ReadVec(o, "Position", p.position, error) && ReadVec(o, "Rotation", p.rotation, error) &&
           ReadVec(o, "Scale", p.scale, error);
}

}  // namespace

std::string LevelJsonUtility::SaveLevelToJson(const Level& level) {
    OrderedJson j;
    j["themeName"] = level.themeName;
    j["timer"] = engine::Json::ToValue(level.timer);
    j["bombNumber"] = level.bombNumber;
    j["levelDifficulty"] = static_cast<int>(level.levelDifficulty);
    j["goalsUniqueIDs"] = level.goalsUniqueIDs;
    // Set even when there are no props, so the key appears as an empty list; "tunnels" below is
    // left out instead.
    j["props"] = OrderedJson::array();
    for (const auto& p : level.props) j["props"].push_back(Placement(p));
    j["specialProps"] = OrderedJson::array();
    for (const auto& p : level.specialProps) {
        OrderedJson o = Placement(p);
        // Written as held: the zero-to-unit replacement in Placement covers "Scale" alone.
        o["ScaleSize"] = Vec(p.scaleSize);
        j["specialProps"].push_back(std::move(o));
    }
    if (!level.tunnels.empty()) {
        j["tunnels"] = OrderedJson::array();
        for (const auto& t : level.tunnels) j["tunnels"].push_back(Vec(t));
    }
    return engine::Json::Dump(j, true);
}

bool LevelJsonUtility::SaveLevelToJson(const Level& level, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << SaveLevelToJson(level);
    // A failed open leaves the stream in its fail state and the insertion does not clear it, so
    // this check also catches a path that could not be opened.
    if (!out.good()) {
        engine::Log::Error("LevelJsonUtility: cannot write " + path);
        return false;
    }
    engine::Log::Info("Level saved to " + path);
    return true;
}

std::optional<Level> LevelJsonUtility::LoadLevelFromJson(const std::string& json, std::string* error) {
    std::string why;
    auto fail = [&](const std::string& what) -> std::optional<Level> {
        if (error) *error = what;
        return std::nullopt;
    };
    auto node = engine::Json::Parse(json, &why);
    if (!node) return fail("not JSON (" + why + ")");
    if (!node->is_object()) return fail("not an object");
    Level level;
    const OrderedJson& j = *node;
    // False means the wrong type; an absent key is true and leaves `out` alone.
    auto text = [&](const char* key, std::string& out) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_string()) return false;
        out = it->get<std::string>();
        return true;
    };
    // `whole` also turns down a number written with a fraction: "bombNumber": 3.0 fails while 3
    // passes.
    auto number = [&](const char* key, auto& out, bool whole) {
        auto it = j.find(key);
        if (it == j.end()) return true;
        if (!it->is_number() || (whole && !it->is_number_integer())) return false;
        out = it->get<std::remove_reference_t<decltype(out)>>();
        return true;
    };
    int difficulty = 0;
    if (!text("themeName", level.themeName)) return fail("themeName is not a text");
    if (!number("timer", level.timer, false)) return fail("timer is not a number");
    if (!number("bombNumber", level.bombNumber, true)) return fail("bombNumber is not a whole number");
    // Read into an int and range-checked before the cast, so 7 fails the load instead of ending up
    // in the enum. An absent key gives 0.
    if (!number("levelDifficulty", difficulty, true) || difficulty < 0 || difficulty > 3)
        return fail("levelDifficulty is not 0 to 3");
    level.levelDifficulty = static_cast<LevelDifficulty>(difficulty);
    if (auto it = j.find("goalsUniqueIDs"); it != j.end()) {
        if (!it->is_array()) return fail("goalsUniqueIDs is not a list");
        for (const auto& g : *it) {
            if (!g.is_string()) return fail("goalsUniqueIDs holds a non-text");
            level.goalsUniqueIDs.push_back(g.get<std::string>());
        }
    }
    for (const char* list : {"props", "specialProps"}) {
        auto it = j.find(list);
        if (it == j.end()) continue;
        if (!it->is_array()) return fail(std::string(list) + " is not a list");
        for (size_t i = 0; i < it->size(); ++i) {
            // Prefix for the failure: a third prop without an id gives "props[2]: PropUniqueID is
            // missing".
            const std::string where = std::string(list) + "[" + std::to_string(i) + "]";
            if (std::string(list) == "props") {
                PropPlacement p;
                if (!ReadPlacement((*it)[i], p, why)) return fail(where + ": " + why);
                level.props.push_back(std::move(p));
            } else {
                SpecialPropPlacement p;
                if (!ReadPlacement((*it)[i], p, why)) return fail(where + ": " + why);
                // The spawned size comes back too, so a viewed design keeps its special props' sizes.
                p.scaleSize = p.scale;
                // ReadVec keeps what `out` holds for an absent key, hence the assignment just
                // before: with no "ScaleSize" the size equals "Scale".
                if (!ReadVec((*it)[i], "ScaleSize", p.scaleSize, why)) return fail(where + ": " + why);
                level.specialProps.push_back(std::move(p));
            }
        }
    }
    if (auto it = j.find("tunnels"); it != j.end() && it->is_array())
        for (size_t i = 0; i < it->size(); ++i) {
            engine::Vector3 t;
            // ReadVec looks a vector up by key, so the bare list entry is wrapped under "t"; a bad
            // second entry reads "tunnels[1]: t.x is not a number".
            OrderedJson wrap{{"t", (*it)[i]}};
            if (!ReadVec(wrap, "t", t, why)) return fail("tunnels[" + std::to_string(i) + "]: " + why);
            level.tunnels.push_back(t);
        }
    return level;
}

}  // namespace game::leveldesign
