/*
 * Keeps the level database in two forms: the raw text with one byte range per level, and the open
 * level as a JSON node. LoadText fills the text and the ranges, Open parses one range into
 * `current_`, the edits change that node alone, and Save splices its dump back into the text and
 * shifts the later ranges. An edit runs its checks before it takes an undo snapshot and touches
 * the node, so a refused edit leaves no trace. Calls go in the order load, Open, edits, Save;
 * without an open level the edits return false.
 */
#include "game/tools/leveldesign/level_design_document.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tuple>

#include "engine/core/log.h"
#include "game/gameplay/level/level_database.h"

namespace game::leveldesign {

using engine::OrderedJson;

namespace {

// The strings are the member names in the level's JSON, so they serve both for lookups in
// `current_` and for error messages.
const char* ListName(PlacementList list) { return list == PlacementList::Props ? "props" : "specialProps"; }

// Coordinates as the level files hold them: three decimals.
double Round3(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

// Rounding in double keeps float noise out of the file: 0.1f widened to double is
// 0.10000000149..., which would be written with all its digits, while Round3 gives 0.1. Likewise
// 1.23456 becomes 1.235.
OrderedJson Vec(engine::Vector3 v) { return OrderedJson{{"x", Round3(v.x)}, {"y", Round3(v.y)}, {"z", Round3(v.z)}}; }

// A position's fault, its fields named after `where`; "" when it stands on the ground.
std::string PositionFault(engine::Vector3 at, const std::string& where) {
    using L = LevelLimits;
    // The axes are tested in the order x, y, z and the first fault is returned, so a position
    // wrong on two axes reports only the earlier one.
    for (auto [name, v, lo, hi, what] :
         {std::tuple{".position.x", at.x, -L::kGroundHalfExtent, L::kGroundHalfExtent, "the ground, "},
          std::tuple{".position.y", at.y, L::kMinHeight, L::kMaxHeight, ""},
          std::tuple{".position.z", at.z, -L::kGroundHalfExtent, L::kGroundHalfExtent, "the ground, "}})
        if (std::string f = LevelDatabase::RangeFault(where + name, v, lo, hi, what); !f.empty()) return f;
    return "";
}

// Binary mode keeps the bytes as they are on disk, line endings included, so the text that Save
// writes back differs only in the edited entry.
bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

}  // namespace

// A single pass that tracks nesting depth instead of building a tree, because the parsed JSON does
// not tell where an entry sits in the text. Ranges are half-open: for {"levels":[{"a":1},{}]} the
// result is (11, 18) and (19, 21). An empty list gives an empty vector, which differs from none.
std::optional<std::vector<std::pair<size_t, size_t>>> TopLevelListSpans(const std::string& text,
                                                                        const std::string& key) {
    std::vector<std::pair<size_t, size_t>> spans;
    int depth = 0;
    bool inString = false, escaped = false, inList = false, found = false;
    size_t stringStart = 0, entryStart = std::string::npos;
    std::string lastKey;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"') {
                inString = false;
                // Any string directly inside the root lands here, values too, but the last one
                // before a "[" is that list's key. It is compared as raw text, without resolving
                // escapes.
                if (depth == 1) lastKey = text.substr(stringStart + 1, i - stringStart - 1);
            }
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) continue;
        // At depth 2 with no entry begun, the next character other than a comma or the closing
        // bracket must start an object. A number, string or nested list there makes the whole
        // result none.
        if (inList && depth == 2 && entryStart == std::string::npos && c != ']' && c != ',') {
            if (c != '{') return std::nullopt;
            entryStart = i;
        }
        switch (c) {
            case '"':
                inString = true;
                stringStart = i;
                break;
            case '{':
            case '[':
                // The depth is tested before it is raised, so 1 means a direct member of the root.
                // `found` stays set after the list closes, so a second list under the same key is
                // not scanned.
                if (depth == 1 && c == '[' && lastKey == key && !found) inList = found = true;
                ++depth;
                break;
            case '}':
            case ']':
                --depth;
                // The depth is already lowered here: 2 means the brace closed an entry itself,
                // while the braces of objects inside an entry end at 3 or more.
                if (inList && depth == 2 && c == '}') {
                    spans.emplace_back(entryStart, i + 1);
                    entryStart = std::string::npos;
                }
                if (inList && depth == 1) inList = false;
                // A closing bracket without an opening one; the check after the loop catches the
                // opposite case, text that ends while something is still open.
                if (depth < 0) return std::nullopt;
                break;
            default:
                break;
        }
    }
    if (!found || depth != 0) return std::nullopt;
    return spans;
}

bool LevelDesignDocument::Load(const std::string& path, std::string* error) {
    std::string text;
    if (!ReadFile(path, text)) {
        if (error) *error = path + ": cannot be read";
        return false;
    }
    if (!LoadText(std::move(text), error)) {
        if (error) *error = path + ": " + *error;
        return false;
    }
    // The path is stored only after the text was accepted. A document filled through LoadText
    // alone has no path, and Save refuses it.
    path_ = path;
    return true;
}

bool LevelDesignDocument::LoadText(std::string text, std::string* error) {
    std::string why;
    auto node = engine::Json::Parse(text, &why);
    if (!node) {
        if (error) *error = "not JSON (" + why + ")";
        return false;
    }
    auto levels = node->find("levels");
    if (!node->is_object() || levels == node->end() || !levels->is_array()) {
        if (error) *error = "no \"levels\" list";
        return false;
    }
    // The text is read twice, by the parser and by the scanner, and both must count the same
    // number of entries; otherwise a level number could point at the wrong bytes.
    auto spans = TopLevelListSpans(text, "levels");
    if (!spans || spans->size() != levels->size()) {
        if (error) *error = "a \"levels\" entry is not an object";
        return false;
    }
    // Members change only from here on, so a failed load leaves the earlier document and its open
    // level as they were.
    text_ = std::move(text);
    spans_ = std::move(*spans);
    opened_ = 0;
    current_ = OrderedJson();
    undo_.clear();
    dirty_ = false;
    return true;
}

bool LevelDesignDocument::LoadDefinitions(const std::string& path, std::string* error) {
    std::string text;
    if (!ReadFile(path, text)) {
        if (error) *error = path + ": cannot be read";
        return false;
    }
    auto node = engine::Json::Parse(text);
    if (!node || !node->is_object() || !node->contains("props") || !(*node)["props"].is_array()) {
        if (error) *error = path + ": no \"props\" list";
        return false;
    }
    // The old ids are dropped only once the new file proved usable. Entries without a string
    // "uniqueID" are passed over; if none is left, the set is empty and the id checks are off.
    known_.clear();
    for (const auto& p : (*node)["props"])
        if (p.is_object() && p.contains("uniqueID") && p["uniqueID"].is_string())
            known_.insert(p["uniqueID"].get<std::string>());
    return true;
}

bool LevelDesignDocument::Open(int number, std::string* error) {
    if (number < 1 || number > LevelCount()) {
        if (error)
            *error = "no level " + std::to_string(number) + " (the file has " + std::to_string(LevelCount()) + ")";
        return false;
    }
    // Levels are numbered from 1 and ranges from 0, so level 3 is spans_[2]. Only that slice of
    // the text is parsed, and on failure the level opened before stays open with its edits.
    const auto& [from, to] = spans_[static_cast<size_t>(number - 1)];
    auto node = engine::Json::Parse(std::string_view(text_).substr(from, to - from));
    if (!node) {
        if (error) *error = "level " + std::to_string(number) + " cannot be read";
        return false;
    }
    opened_ = number;
    current_ = std::move(*node);
    undo_.clear();
    dirty_ = false;
    return true;
}

// Converts the node afresh on each call, so the result is a copy: changing it does not change the
// open level. Replace is the way to bring a changed copy back.
std::optional<Level> LevelDesignDocument::CurrentLevel(std::string* error) const {
    Level level;
    if (!opened_ || !engine::Json::FromValue(current_, level)) {
        if (error) *error = opened_ ? Where() + ": a member has the wrong kind" : "no level is open";
        return std::nullopt;
    }
    return level;
}

// Must run after the checks and before the change, since it stores the node as it is at that
// moment. A snapshot is a copy of the whole level, not of the changed member.
void LevelDesignDocument::Step() {
    undo_.push_back(current_);
    dirty_ = true;
}

bool LevelDesignDocument::Undo() {
    if (undo_.empty()) return false;
    current_ = std::move(undo_.back());
    undo_.pop_back();
    // The level counts as changed even when the undo returns it to its loaded state: a save may
    // lie in between, as saving keeps the snapshots, and then the file no longer matches.
    dirty_ = true;
    return true;
}

// The pointer leads into `current_` itself, so writing through it edits the level. It must not be
// kept past a change to the list or a replacement of the node.
OrderedJson* LevelDesignDocument::Placement(PlacementList list, size_t index, std::string* error) {
    if (!opened_) {
        if (error) *error = "no level is open";
        return nullptr;
    }
    auto it = current_.find(ListName(list));
    if (it == current_.end() || !it->is_array() || index >= it->size() || !(*it)[index].is_object()) {
        if (error) *error = Where() + ": " + ListName(list) + "[" + std::to_string(index) + "]: no such placement";
        return nullptr;
    }
    return &(*it)[index];
}

bool LevelDesignDocument::Place(PlacementList list, const std::string& propId, engine::Vector3 position, float yaw,
                                std::string* error) {
    if (!opened_) {
        if (error) *error = "no level is open";
        return false;
    }
    // An empty id is refused even when no definitions are loaded; the lookup among the known ids
    // happens only if there are some.
    if (propId.empty() || (!known_.empty() && !known_.count(propId))) {
        if (error) *error = Where() + ": " + ListName(list) + ": unknown prop id \"" + propId + "\"";
        return false;
    }
    auto it = current_.find(ListName(list));
    // The index the new placement would get, used to name it in a fault: with 4 props present, the
    // message says props[4].
    const size_t at = it != current_.end() && it->is_array() ? it->size() : 0;
    const PropPlacement candidate(propId, position, {0, yaw, 0}, {1, 1, 1});
    if (std::string f =
            LevelDatabase::PlacementFault(candidate, Where() + ": " + ListName(list) + "[" + std::to_string(at) + "]");
        !f.empty()) {
        if (error) *error = f;
        return false;
    }
    // The limit is tested before adding, so a list may reach kMaxPlacements entries but not pass
    // it.
    if (it != current_.end() && it->is_array() && it->size() >= LevelLimits::kMaxPlacements) {
        if (error)
            *error = Where() + ": " + ListName(list) + ": at most " + std::to_string(LevelLimits::kMaxPlacements) +
                     " placements";
        return false;
    }
    Step();
    OrderedJson p{{"propUniqueID", propId},
                  {"position", Vec(position)},
                  {"rotation", Vec({0, yaw, 0})},
                  {"scale", OrderedJson{{"x", 1}, {"y", 1}, {"z", 1}}}};
    // Special placements carry a second scale member, and Scale later writes both with the same
    // value.
    if (list == PlacementList::SpecialProps) p["scaleSize"] = OrderedJson{{"x", 1}, {"y", 1}, {"z", 1}};
    // A level without special placements gets its list after the ordinary ones, where the game writes it.
    if (!current_.contains(ListName(list))) current_[ListName(list)] = OrderedJson::array();
    current_[ListName(list)].push_back(std::move(p));
    return true;
}

bool LevelDesignDocument::Move(PlacementList list, size_t index, engine::Vector3 position, std::string* error,
                               bool undoStep) {
    OrderedJson* p = Placement(list, index, error);
    if (!p) return false;
    if (std::string f = PositionFault(position, Where() + ": " + ListName(list) + "[" + std::to_string(index) + "]");
        !f.empty()) {
        if (error) *error = f;
        return false;
    }
    // With `undoStep` false no snapshot is taken, so a run of moves can share one: if the first of
    // 20 calls passes true and the rest false, a single Undo returns to the position before the
    // first. `p` survives Step, which only copies the node.
    if (undoStep) Step();
    dirty_ = true;
    (*p)["position"] = Vec(position);
    return true;
}

bool LevelDesignDocument::Rotate(PlacementList list, size_t index, float yaw, std::string* error) {
    OrderedJson* p = Placement(list, index, error);
    if (!p) return false;
    if (std::string f =
            LevelDatabase::RangeFault(Where() + ": " + ListName(list) + "[" + std::to_string(index) + "].rotation.y",
                                      yaw, -LevelLimits::kMaxRotation, LevelLimits::kMaxRotation);
        !f.empty()) {
        if (error) *error = f;
        return false;
    }
    Step();
    // The whole rotation is rewritten, so x and z are carried over from the old one: {10, 0, 5}
    // turned to yaw 90 becomes {10, 90, 5}. A missing or non-numeric angle counts as 0.
    engine::Vector3 r{0, yaw, 0};
    if (auto it = p->find("rotation"); it != p->end() && it->is_object()) {
        if (it->contains("x") && (*it)["x"].is_number()) r.x = (*it)["x"].get<float>();
        if (it->contains("z") && (*it)["z"].is_number()) r.z = (*it)["z"].get<float>();
    }
    (*p)["rotation"] = Vec(r);
    return true;
}

bool LevelDesignDocument::Scale(PlacementList list, size_t index, float scale, std::string* error) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(scale > 0 && scale <= LevelLimits::kMaxScale)) {
        if (error) {
            char value[32];
            // %g prints 12.5 as "12.5", where std::to_string would give "12.500000".
            std::snprintf(value, sizeof value, "%g", scale);
            *error = Where() + ": " + ListName(list) + "[" + std::to_string(index) + "].scale: " + value +
                     " is outside above 0 to " + std::to_string(static_cast<int>(LevelLimits::kMaxScale));
        }
        return false;
    }
    OrderedJson* p = Placement(list, index, error);
    if (!p) return false;
    Step();
    (*p)["scale"] = Vec({scale, scale, scale});
    if (list == PlacementList::SpecialProps) (*p)["scaleSize"] = Vec({scale, scale, scale});
    return true;
}

bool LevelDesignDocument::Delete(PlacementList list, size_t index, std::string* error) {
    if (!Placement(list, index, error)) return false;
    Step();
    // Later placements move down by one, so indexes a caller holds for them are stale afterwards.
    // Undo puts the entry back in its old place.
    current_[ListName(list)].erase(index);
    return true;
}

bool LevelDesignDocument::SetTimer(float seconds, std::string* error) {
    if (!opened_) {
        if (error) *error = "no level is open";
        return false;
    }
    if (std::string f =
            LevelDatabase::RangeFault(Where() + ": timer", seconds, LevelLimits::kMinTimer, LevelLimits::kMaxTimer);
        !f.empty()) {
        if (error) *error = f + " seconds";
        return false;
    }
    Step();
    current_["timer"] = Round3(seconds);
    return true;
}

bool LevelDesignDocument::SetTheme(const std::string& theme, std::string* error) {
    if (!opened_ || theme.empty()) {
        if (error) *error = opened_ ? Where() + ": themeName: empty" : "no level is open";
        return false;
    }
    Step();
    current_["themeName"] = theme;
    return true;
}

bool LevelDesignDocument::SetBombs(long long bombs, std::string* error) {
    if (!opened_) {
        if (error) *error = "no level is open";
        return false;
    }
    // The count arrives as long long and is compared before the cast below, so a huge number is
    // refused instead of wrapping into the range.
    if (bombs < LevelLimits::kMinBombs || bombs > LevelLimits::kMaxBombs) {
        if (error)
            *error = Where() + ": bombNumber: " + std::to_string(bombs) + " is outside " +
                     std::to_string(LevelLimits::kMinBombs) + " to " + std::to_string(LevelLimits::kMaxBombs);
        return false;
    }
    Step();
    current_["bombNumber"] = static_cast<int>(bombs);
    return true;
}

bool LevelDesignDocument::SetDifficulty(LevelDifficulty difficulty, std::string* error) {
    if (!opened_) {
        if (error) *error = "no level is open";
        return false;
    }
    Step();
    current_["levelDifficulty"] = static_cast<int>(difficulty);
    return true;
}

bool LevelDesignDocument::SetGoals(const std::vector<std::string>& goals, std::string* error) {
    if (!opened_) {
        if (error) *error = "no level is open";
        return false;
    }
    if (goals.empty()) {
        if (error) *error = Where() + ": goalsUniqueIDs: empty (a level needs at least one goal)";
        return false;
    }
    // All goals are looked up before the snapshot, so one unknown id rejects the whole list and
    // the old goals stay.
    for (const auto& g : goals)
        if (!known_.empty() && !known_.count(g)) {
            if (error) *error = Where() + ": goalsUniqueIDs: unknown prop id \"" + g + "\"";
            return false;
        }
    Step();
    current_["goalsUniqueIDs"] = goals;
    return true;
}

// Values are not range-checked here; Validate does that at save. The open level must convert
// first, because three of its members are copied into the new one.
bool LevelDesignDocument::Replace(const Level& level, std::string* error) {
    auto now = CurrentLevel(error);
    if (!now) return false;
    Level merged = level;
    merged.IsLag = now->IsLag;
    merged.gameMode = now->gameMode;
    merged.goalMechanicTypes = now->goalMechanicTypes;
    OrderedJson node = engine::Json::ToValue(merged);
    // The file's own member order and only the members it uses: empty lists the level did not have stay out.
    OrderedJson out;
    // The first pass keeps the order of the open level, the second appends what it lacked. With
    // timer, props open and props, timer, specialProps: [] incoming, the result is timer, props:
    // the empty list is left out.
    for (auto it = current_.begin(); it != current_.end(); ++it)
        if (node.contains(it.key())) out[it.key()] = node[it.key()];
    for (auto it = node.begin(); it != node.end(); ++it)
        if (!out.contains(it.key()) && !(it->is_array() && it->empty())) out[it.key()] = *it;
    // The passes above copy only members of the converted level, so the mark is carried over by
    // hand.
    if (current_.contains(kEditedMark)) out[kEditedMark] = current_[kEditedMark];
    Step();
    current_ = std::move(out);
    return true;
}

std::string LevelDesignDocument::Validate() const {
    if (!opened_) return "no level is open";
    std::string error;
    // Conversion comes first so that a member of the wrong kind is reported before the raw lists
    // are walked.
    auto level = CurrentLevel(&error);
    if (!level) return error;
    for (const PlacementList list : {PlacementList::Props, PlacementList::SpecialProps}) {
        auto it = current_.find(ListName(list));
        if (it == current_.end()) continue;
        for (size_t i = 0; i < it->size(); ++i) {
            const std::string where = Where() + ": " + ListName(list) + "[" + std::to_string(i) + "].propUniqueID";
            const auto& p = (*it)[i];
            auto id = p.find("propUniqueID");
            if (id == p.end() || !id->is_string() || id->get<std::string>().empty()) return where + ": missing";
            if (!known_.empty() && !known_.count(id->get<std::string>()))
                return where + ": unknown prop id \"" + id->get<std::string>() + "\"";
        }
    }
    // The game refuses what the level database refuses.
    if (std::string f = LevelDatabase::LevelFault(*level); !f.empty()) return Where() + ": " + f;
    return "";
}

bool LevelDesignDocument::Save(std::string* error) {
    if (opened_ && !dirty_) return true;  // nothing changed: the file stays as it is
    if (const std::string fault = Validate(); !fault.empty()) {
        if (error) *error = fault + "; nothing written";
        return false;
    }
    if (path_.empty()) {
        if (error) *error = "no file to save into";
        return false;
    }
    // The mark goes on a copy, so a save that fails further down leaves the open level as it was.
    OrderedJson node = current_;
    node[kEditedMark] = true;
    const std::string entry = engine::Json::Dump(node);
    const size_t at = static_cast<size_t>(opened_ - 1);
    const auto [from, to] = spans_[at];
    std::string text = text_;
    text.replace(from, to - from, entry);
    // Lies in the same folder as the target, so the rename stays within one file system. Until it
    // succeeds the old file is untouched.
    const std::string temp = path_ + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing brings buffered write errors to light before good() is asked, which also covers
        // a file that did not open. The block ends here so that the stream is closed before the
        // rename.
        out.flush();
        if (!out.good()) {
            std::remove(temp.c_str());
            if (error) *error = temp + ": cannot be written; nothing saved";
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path_, ec);
    if (ec) {
        std::remove(temp.c_str());
        if (error) *error = path_ + ": cannot be replaced (" + ec.message() + "); nothing saved";
        return false;
    }
    // Later entries shift by the edited entry's change in length.
    const long long delta = static_cast<long long>(entry.size()) - static_cast<long long>(to - from);
    // Memory follows only after the file is in place. With ranges (11, 18) and (19, 21), a first
    // entry grown from 7 to 10 bytes gives a delta of 3, so they become (11, 21) and (22, 24). The
    // delta is signed because an entry can shrink.
    text_ = std::move(text);
    spans_[at].second = from + entry.size();
    for (size_t i = at + 1; i < spans_.size(); ++i) {
        spans_[i].first = static_cast<size_t>(static_cast<long long>(spans_[i].first) + delta);
        spans_[i].second = static_cast<size_t>(static_cast<long long>(spans_[i].second) + delta);
    }
    current_ = std::move(node);
    dirty_ = false;
    engine::Log::Info("LevelDesign: level " + std::to_string(opened_) + " saved into " + path_);
    return true;
}

}  // namespace game::leveldesign
