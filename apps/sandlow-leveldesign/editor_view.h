#pragma once
// The level-design program's window: the open level laid out by the game's own gameplay scene (its camera, ground
// and props, not started), a panel with the palette of the theme's props and the level's fields, and the mouse:
// a press on the ground picks the placement under it (drag moves it) or places the palette's prop there; the
// panel's buttons rotate, scale, delete, undo, save and play. "Play" runs the level through the game's level flow
// in the same window (the level bot one button away); "Edit" comes back to the editor.
//
// Contract:
// - Every edit goes through the session's commands, so the window and a script answer the same lines.
// - A drag changes the document without an undo step per frame (one step for the whole drag) and moves the prop's
//   object only; the world is laid out again when the drag ends (the ground follows the level's extent).
// - Script lines of the window (`pick`, `press`, `field`, `click-world`, `drag-world`, `frames`, `wait`,
//   `wait-level-end`, `window-shot`, `selected`) inject pointer input through the engine, as a mouse would.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "apps/sandlow-leveldesign/design_session.h"
#include "engine/math/vector.h"

namespace engine {
class Transform;
}
#include "game/tools/leveldesign/e2d_components.h"

namespace engine {
class Camera;
class Text;
class Transform;
}  // namespace engine

namespace game {
class LevelDatabase;
}

namespace leveldesign_app {

// What a press on the ground hits: the nearest placement within its reach, if any.
struct PlacementHit {
    game::leveldesign::PlacementList list = game::leveldesign::PlacementList::Props;
    size_t index = 0;
};
// The placement of `level` nearest to `at` (x, z) within `reach` (times the placement's largest scale), or none.
std::optional<PlacementHit> HitPlacement(const game::Level& level, engine::Vector3 at, float reach = 1.0f);
// Where the ray through a screen point meets the ground plane (y = 0); none when it runs parallel or away.
std::optional<engine::Vector3> GroundPoint(const engine::Camera& camera, engine::Vector2 screen);
// The palette of a theme: the definitions' prop ids of that theme, then the shared ones ("Common", "Obstacles").
std::vector<std::string> ThemePalette(const std::string& definitionsText, const std::string& theme);

class EditorView {
  public:
    struct Hooks {
        // Runs one frame (input pumped, engine ticked, frame shown).
        std::function<void()> frame;
        // Writes the window's last frame as PNG; false with `error`.
        std::function<bool(const std::string& file, std::string& error)> screenshot;
    };
    EditorView(DesignSession& session, std::string definitionsPath, Hooks hooks);
    ~EditorView();

    // Registers the editor's scenes and lays out the open level (the first one when none is open).
    bool Open(std::string* error);
    // A script line of the window; none when the line is not one (the session's commands then).
    std::optional<CommandResult> Run(const std::string& line);
    // After a session command: the world is laid out again when the level changed.
    void Refresh();
    // Each frame of the edit scene: pointer, wheel, keys and the camera.
    void Update();
    bool playing() const { return playing_; }
    // The status line: the last answer.
    const std::string& status() const { return status_; }

    static EditorView* instance();

    // The editing steps the mouse and the buttons take (public for the benchmark and the tests).
    void PointerPressed(engine::Vector2 screen);
    void PointerDragged(engine::Vector2 screen);
    void PointerReleased(engine::Vector2 screen);
    std::optional<PlacementHit> selection() const { return selection_; }
    const std::string& paletteChoice() const { return choice_; }
    game::leveldesign::E2DLoading* loadingOverlay() const { return loading_.get(); }

  private:
    void BuildEditScene();
    void BuildPlayScene();
    void BuildPanel();
    // The design store's screen over the editor: sign-in, push under a name, the designer's levels page by page
    // with View and Delete.
    void BuildStorePanel(engine::Transform* stage);
    void StoreAction(std::vector<std::string> words);
    // The panel alone built again (selection, palette choice, fields).
    void RefreshPanel();
    void BuildPlayOverlay();
    void Relayout();
    // The world shows the open level (loaded, props in place).
    bool Ready() const;
    void PlaceCamera();
    CommandResult Act(const std::string& command);
    std::shared_ptr<game::LevelDatabase> Database(std::string* error);
    bool Press(const std::string& name, std::string& error);
    void Frames(int n);
    void Tap(engine::Vector2 screen);
    std::optional<engine::Vector2> ScreenOf(float x, float z);
    void StartPlay();
    void StopPlay();
    void UpdateFields();

    DesignSession& session_;
    std::string definitionsText_;
    Hooks hooks_;
    std::shared_ptr<game::LevelDatabase> base_;
    std::vector<std::string> palette_;
    std::string choice_;
    std::optional<PlacementHit> selection_;
    bool dragging_ = false, dragMoved_ = false, panning_ = false;
    engine::Vector3 grabOffset_, lastDrag_;
    engine::Vector2 lastPan_;
    engine::Vector3 pan_;
    float zoom_ = 1;
    bool playing_ = false;
    bool built_ = false;
    // The edit scene is the active one (not the play scene), and a relayout in it is under way.
    bool editSceneLive_ = false, relaying_ = false;
    // The databases the world reads: the one shown and the one before it (its props are being replaced).
    std::shared_ptr<game::LevelDatabase> shownDb_, previousDb_;
    int shownLevel_ = 0;
    size_t shownDepth_ = 0;
    std::string status_;
    engine::Text* statusText_ = nullptr;
    // The loading overlay over the window while a request to the design store runs (kept across scenes).
    engine::Ref<game::leveldesign::E2DLoading> loading_;
    // The store panel: shown or not, what was typed into it (the password only until the sign-in), its answer.
    bool storeOpen_ = false;
    std::string storeEmail_, storePassword_, storeName_, storeStatus_;
    // The open level as last laid out (a change lays it out again).
    std::string shownText_;
};

}  // namespace leveldesign_app
