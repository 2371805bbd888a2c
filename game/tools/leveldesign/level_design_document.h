#pragma once
// The level database file the game loads, opened for editing one level at a time. The file's own text is kept:
// saving replaces only the edited level's text (its members in their order, a "designEdited" mark added so the
// level generator keeps it), writes a temporary file beside it and renames it over the file. Every edit can be
// undone. An edit outside the ranges the game plays (`LevelLimits`: a placement off the ground, a timer, a bomb
// count, a scale or rotation out of range, no goal) is refused with a message naming the level, the field and its
// range. A level with a fault (a placement without a prop id, an unknown prop id, a member of the wrong kind, any
// fault the level database refuses) is refused at save the same way; nothing is written then.
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/json_record.h"
#include "game/gameplay/level/level.h"

namespace game::leveldesign {

// Which list of the level a placement is in.
enum class PlacementList { Props, SpecialProps };

class LevelDesignDocument {
  public:
    static constexpr const char* kEditedMark = "designEdited";

    // Reads the database file; false with `error` naming the file when it is missing or not a level database.
    bool Load(const std::string& path, std::string* error);
    bool LoadText(std::string text, std::string* error);
    // Prop ids the placements may use (the definitions' "props"); none loaded: every id is accepted.
    bool LoadDefinitions(const std::string& path, std::string* error);
    void SetKnownProps(std::set<std::string> ids) { known_ = std::move(ids); }

    int LevelCount() const { return static_cast<int>(spans_.size()); }
    // Opens level `number` (1-based), dropping the unsaved edits of another; false when out of range.
    bool Open(int number, std::string* error);
    int Opened() const { return opened_; }
    bool IsDirty() const { return dirty_; }
    // The open level's node (members in file order).
    const engine::OrderedJson& Current() const { return current_; }
    // The open level as the game reads it; none with `error` when a member has the wrong kind.
    std::optional<Level> CurrentLevel(std::string* error) const;

    // Edits of the open level. Positions are world x, y, z; rotations are the yaw in degrees.
    bool Place(PlacementList list, const std::string& propId, engine::Vector3 position, float yaw, std::string* error);
    bool Move(PlacementList list, size_t index, engine::Vector3 position, std::string* error, bool undoStep = true);
    bool Rotate(PlacementList list, size_t index, float yaw, std::string* error);
    bool Scale(PlacementList list, size_t index, float scale, std::string* error);
    bool Delete(PlacementList list, size_t index, std::string* error);
    bool SetTimer(float seconds, std::string* error);
    bool SetTheme(const std::string& theme, std::string* error);
    bool SetBombs(long long bombs, std::string* error);
    bool SetDifficulty(LevelDifficulty difficulty, std::string* error);
    bool SetGoals(const std::vector<std::string>& goals, std::string* error);
    // Takes a whole level (a design read back from the store) for the open one; the members its form lacks (lag
    // flag, game mode, card mechanics) stay as the open level has them.
    bool Replace(const Level& level, std::string* error);
    bool Undo();
    size_t UndoDepth() const { return undo_.size(); }

    // The first fault of the open level, "" when it can be saved.
    std::string Validate() const;
    // Writes the open level into the file it was loaded from; false with `error`, nothing written, on a fault.
    bool Save(std::string* error);
    // The file's text as saved (or as loaded).
    const std::string& Text() const { return text_; }
    const std::string& Path() const { return path_; }

  private:
    engine::OrderedJson* Placement(PlacementList list, size_t index, std::string* error);
    void Step();
    std::string Where() const { return "level " + std::to_string(opened_); }

    std::string path_;
    std::string text_;
    // Byte ranges of the "levels" entries in `text_`.
    std::vector<std::pair<size_t, size_t>> spans_;
    std::set<std::string> known_;
    int opened_ = 0;
    engine::OrderedJson current_;
    std::vector<engine::OrderedJson> undo_;
    bool dirty_ = false;
};

// Byte ranges of the entries of the top-level list `key` in JSON text (strings skipped); none when the text has no
// such list or an entry is not an object.
std::optional<std::vector<std::pair<size_t, size_t>>> TopLevelListSpans(const std::string& text,
                                                                        const std::string& key);

}  // namespace game::leveldesign
