/*
 * Shows the session's open level in a running scene and turns buttons, keys and text fields into
 * session commands, while a drag moves the placement in the document directly. After a command,
 * the document is compared with what was last shown, and a difference lays the level out again.
 * That either loads the edit scene afresh or has the running level controller load the level
 * again; the per-frame update finishes the second case once the world reports ready. Play swaps in
 * the gameplay scene, and leaving it returns through the same layout step. Scripted commands tap
 * the same buttons and ground points with simulated pointer input, so they follow the path of a
 * hand. Open has to succeed first, because it reads the base database and registers the edit
 * scene.
 */
#include "apps/sandlow-leveldesign/editor_view.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/io/json_record.h"
#include "engine/io/prefs.h"
#include "engine/scene/camera.h"
#include "engine/scene/follow_camera.h"
#include "engine/template/control_input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/gameplay/fx/ui_persistent.h"
#include "game/gameplay/level/level_behavior.h"
#include "game/gameplay/level/level_controller.h"
#include "game/gameplay/level/level_database.h"
#include "game/gameplay/props/prop_behavior.h"
#include "game/level/game_ref_manager.h"
#include "game/level/gameplay_scene.h"
#include "game/level/hole_equipment.h"
#include "game/level/screens/level_screens.h"
#include "game/startup/scene_services.h"
#include "game/tools/level_bot.h"

namespace leveldesign_app {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using game::leveldesign::PlacementList;

namespace {

constexpr int kEditSceneIndex = 41;
constexpr char kEditScene[] = "LevelEditor";
constexpr int kGameplayIndex = 1;  // the level flow reloads its level through this scene
constexpr char kGameplayScene[] = "Gameplay";
// Added to or taken from the placement's current yaw; the command then carries the resulting
// absolute angle.
constexpr float kRotateStep = 15;
// Size + multiplies by this and Size - divides by it, so one of each returns to the start: 1.00,
// 1.10, 1.00.
constexpr float kScaleStep = 1.1f;
// Extra frames that settle runs after the world reports ready.
constexpr int kGroundFrames = 6;
// Caps the camera distance before the zoom is applied, so at the widest zoom of 1.5 the camera can
// still stand 60 away.
constexpr float kFarthestView = 40;

// Not an owner. The view sets it in its constructor and clears it in its destructor; the scene's
// hook component reaches the view through it.
EditorView* g_view = nullptr;

// While the editor shows a level nothing steers the hole, so a press on the ground never starts the level.
class EditorIdleControl : public engine::Component, public engine::IControlBehaviour {
  public:
    Vector3 MovementInput() const override { return {}; }
    bool IsMovementInputNonZero() const override { return false; }
    // Pairs with the Register in BuildEditScene, so the registration does not outlive the
    // component when the scene is replaced.
    void OnDestroy() override { engine::ControlInput::Unregister(this); }
};

// The edit scene's per-frame hook.
class EditorInput : public engine::Component {
  public:
    // The scene can outlive the view, hence the null check.
    void LateUpdate() override {
        if (g_view) g_view->Update();
    }
};

// Two decimals, whatever the locale-free default would print. Commands are built from this text,
// so the session receives the rounded value: a scale of 1.21 times 1.1 is sent as 1.33.
std::string Fixed(float v) {
    std::ostringstream s;
    s.setf(std::ios::fixed);
    s.precision(2);
    s << v;
    return s.str();
}

// The part between a command and its index, spaces included. "rotate" + " special " + "3" gives
// "rotate special 3", while the plain list gives "rotate 3".
std::string ListWord(PlacementList list) { return list == PlacementList::SpecialProps ? " special " : " "; }

// Both anchors are the same point, so pos counts from that point of the parent and size does not
// stretch with it. Items anchored at the top therefore use a negative y to reach down into their
// panel.
RectTransform* Rect(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 pos, Vector2 size) {
    auto* rt = GameObject::Create(name, parent)->AddComponent<RectTransform>();
    rt->SetAnchors(anchor, anchor);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

// Labels do not take raycasts; otherwise the text would catch presses meant for the button or
// field it lies on.
engine::Text* Label(RectTransform* rt, const std::string& text, float size, Color color = Color(1, 1, 1, 1)) {
    auto* t = rt->gameObject()->AddComponent<engine::Text>();
    t->SetFontSize(size);
    t->bold = true;
    t->color = color;
    t->raycastTarget = false;
    t->alignment = engine::TextAnchor::MiddleCenter;
    t->SetText(text);
    return t;
}

engine::Image* Fill(RectTransform* rt, Color color) {
    auto* img = rt->gameObject()->AddComponent<engine::Image>();
    img->color = color;
    return img;
}

// The object's name is also the handle by which Press finds the button, so renaming one changes
// what scripts must write after "press".
engine::Button* MakeButton(engine::Transform* parent, const std::string& name, const std::string& text, Vector2 anchor,
                           Vector2 pos, Vector2 size, Color color, std::function<void()> onClick) {
    RectTransform* rt = Rect(name, parent, anchor, pos, size);
    auto* img = Fill(rt, color);
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    button->targetGraphic = img;
    RectTransform* labelRect = Rect("Label", rt, {0.5f, 0.5f}, {0, 0}, size - Vector2{8, 8});
    // Taller buttons start at 30 and the others at 26: the 96 high action buttons get 30, the 88
    // high palette buttons 26. Long names then shrink, down to 14.
    engine::Text* label = Label(labelRect, text, size.y > 90 ? 30 : 26);
    label->enableAutoSizing = true;
    label->fontSizeMin = 14;
    label->fontSizeMax = size.y > 90 ? 30 : 26;
    button->onClick.AddListener(std::move(onClick));
    return button;
}

// The caption is a sibling named after the field with "Caption" added, so looking up the plain
// name still finds the input itself. For a 70 high field its centre lies 53 above the field's
// centre, which leaves one unit between them.
engine::InputField* MakeField(engine::Transform* parent, const std::string& name, const std::string& caption,
                              Vector2 anchor, Vector2 pos, Vector2 size, engine::InputField::ContentType type) {
    RectTransform* captionRect =
        Rect(name + "Caption", parent, anchor, pos + Vector2{0, size.y / 2 + 18}, {size.x, 34});
    Label(captionRect, caption, 24, Color(0.85f, 0.9f, 1, 1));
    RectTransform* rt = Rect(name, parent, anchor, pos, size);
    Fill(rt, Color(1, 1, 1, 0.92f));
    auto* field = rt->gameObject()->AddComponent<engine::InputField>();
    field->contentType = type;
    field->characterLimit = 200;
    RectTransform* textRect = Rect("Text", rt, {0.5f, 0.5f}, {0, 0}, size - Vector2{16, 4});
    engine::Text* text = Label(textRect, "", 30, Color(0.1f, 0.12f, 0.2f, 1));
    text->bold = false;
    text->alignment = engine::TextAnchor::MiddleLeft;
    field->textComponent = text;
    return field;
}

// Walks the active scene depth first and returns the first object of that name that is active in
// the hierarchy, or null. Skipping inactive objects matters to RefreshPanel, which switches the
// old panel off before a new one of the same name is built.
engine::GameObject* Find(const std::string& name) {
    GameObject* found = nullptr;
    for (GameObject* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects()) {
        std::vector<engine::Transform*> todo{root->transform()};
        while (!todo.empty() && !found) {
            engine::Transform* t = todo.back();
            todo.pop_back();
            if (t->gameObject()->name == name && t->gameObject()->activeInHierarchy()) found = t->gameObject();
            for (engine::Transform* c : t->children()) todo.push_back(c);
        }
        if (found) break;
    }
    return found;
}

// Null when the index is past the end of its list, which can happen to a selection after the level
// has changed under it. The pointer leads into `level`, so it is good only while that level lives
// and is not changed.
const game::PropPlacement* PlacementOf(const game::Level& level, const PlacementHit& hit) {
    if (hit.list == PlacementList::Props) return hit.index < level.props.size() ? &level.props[hit.index] : nullptr;
    return hit.index < level.specialProps.size() ? &level.specialProps[hit.index] : nullptr;
}

}  // namespace

// Picks the placement nearest to the point on the ground plane; height is ignored. Each one
// accepts a click within reach times its larger horizontal scale, but never less than half of
// reach, so tiny props can still be hit. With reach 1, a prop of scale 0.2 is hit up to 0.5 away
// and one of scale 3 up to 3 away. At equal distance the earlier one stays, and ordinary props are
// tried before special ones.
std::optional<PlacementHit> HitPlacement(const game::Level& level, Vector3 at, float reach) {
    std::optional<PlacementHit> best;
    float bestDistance = 0;
    auto consider = [&](const game::PropPlacement& p, PlacementList list, size_t i) {
        const float dx = p.position.x - at.x, dz = p.position.z - at.z;
        const float d = std::sqrt(dx * dx + dz * dz);
        const float size = std::max({p.scale.x, p.scale.z, 1e-3f});
        if (d > reach * std::max(size, 0.5f)) return;
        if (!best || d < bestDistance) best = PlacementHit{list, i}, bestDistance = d;
    };
    for (size_t i = 0; i < level.props.size(); ++i) consider(level.props[i], PlacementList::Props, i);
    for (size_t i = 0; i < level.specialProps.size(); ++i)
        consider(level.specialProps[i], PlacementList::SpecialProps, i);
    return best;
}

// Cuts the camera ray through the pointer with the plane y = 0. From a height of 10 with a
// direction y of -0.5, t is 20.
std::optional<Vector3> GroundPoint(const engine::Camera& camera, Vector2 screen) {
    engine::Ray ray = camera.ScreenPointToRay({screen.x, screen.y, 0});
    // A ray almost level with the ground would divide by nearly zero, so it counts as no hit.
    if (std::fabs(ray.direction.y) < 1e-6f) return std::nullopt;
    const float t = -ray.origin.y / ray.direction.y;
    // The plane lies behind the ray's origin, as when the pointer is above the horizon.
    if (t < 0) return std::nullopt;
    return ray.origin + ray.direction * t;
}

// The prop ids to offer for a theme: the theme's own first, then those of "Common" and
// "Obstacles", each group in file order. Text without a "props" array gives an empty list, and an
// entry without a string id is skipped.
std::vector<std::string> ThemePalette(const std::string& definitionsText, const std::string& theme) {
    std::vector<std::string> own, shared;
    auto node = engine::Json::Parse(definitionsText);
    if (!node || !node->is_object() || !node->contains("props") || !(*node)["props"].is_array()) return {};
    for (const auto& p : (*node)["props"]) {
        if (!p.is_object() || !p.contains("uniqueID") || !p["uniqueID"].is_string()) continue;
        const std::string id = p["uniqueID"].get<std::string>();
        // A missing theme name is read as empty, so such a prop is offered only when the asked
        // theme is empty too.
        const std::string t =
            p.contains("themeName") && p["themeName"].is_string() ? p["themeName"].get<std::string>() : std::string();
        if (t == theme) own.push_back(id);
        if (t == "Common" || t == "Obstacles") shared.push_back(id);
    }
    own.insert(own.end(), shared.begin(), shared.end());
    return own;
}

// Reads the definitions once, so later changes to that file do not reach the palette. A file that
// cannot be read leaves the text empty. The session is kept by reference and has to outlive the
// view.
EditorView::EditorView(DesignSession& session, std::string definitionsPath, Hooks hooks)
    : session_(session), hooks_(std::move(hooks)) {
    std::ifstream in(definitionsPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    definitionsText_ = text.str();
    g_view = this;
}

EditorView::~EditorView() {
    // The request hooks set in Open capture this view, so they must be gone before it is.
    session_.SetRequestHooks({});
    // A newer view may have put itself here already; then its pointer stays.
    if (g_view == this) g_view = nullptr;
}

EditorView* EditorView::instance() { return g_view; }

// Opens level 1 if no level is open yet. It fails when the document refuses that level or when its
// text cannot be read as a game database; nothing is registered in either case.
bool EditorView::Open(std::string* error) {
    auto& doc = session_.Document();
    if (!doc.Opened() && !doc.Open(1, error)) return false;
    base_ = std::make_shared<game::LevelDatabase>();
    if (!engine::Json::FromJsonOverwrite(doc.Text(), *base_)) {
        if (error) *error = doc.Path() + ": the game cannot read it as a level database";
        return false;
    }
    loading_ = game::leveldesign::E2DLoading::Create();
    // The overlay has to survive the scene loads that Relayout and StartPlay make.
    engine::DontDestroyOnLoad(loading_->gameObject());
    DesignSession::RequestHooks requests;
    requests.started = [this] {
        if (loading_) loading_->Enter();
    };
    requests.ended = [this](const std::string&) {
        if (loading_) loading_->StopLoading("");
    };
    session_.SetRequestHooks(std::move(requests));
    // Registered before the Relayout at the end, which may load this scene by its index at once.
    engine::SceneManager::Register(kEditSceneIndex, kEditScene, [this] { BuildEditScene(); });
    // The main scene's services (clips, clock, remote values, lives) the level flow asks for.
    game::SceneServices::Place();
    game::LevelScreens::Install();
    Relayout();
    return true;
}

// A fresh copy of the database read in Open, with the document's current level put in its place.
// The base is not touched, so the other levels in the copy stand as they were at Open. Null when
// the document has no readable current level, with the reason in `error`.
std::shared_ptr<game::LevelDatabase> EditorView::Database(std::string* error) {
    auto level = session_.Document().CurrentLevel(error);
    if (!level || !base_) return nullptr;
    auto db = std::make_shared<game::LevelDatabase>(*base_);
    // The level being edited is shown as it stands; Play refuses it while it has a fault.
    db->keepFaultyLevels = true;
    // Opened() counts from 1 and the list from 0. With no level open the -1 becomes a huge size_t,
    // which the bound check below turns away.
    const size_t at = static_cast<size_t>(session_.Document().Opened() - 1);
    if (at < db->levels.size()) db->levels[at] = *level;
    return db;
}

// Lays the open level out in one of two ways. A change within the level already shown is loaded
// again by the controller in the living world. Another level, a missing world or one still loading
// goes through a full scene load, after which BuildEditScene starts over.
void EditorView::Relayout() {
    const int opened = session_.Document().Opened();
    const bool sameLevel = opened == shownLevel_;
    shownLevel_ = opened;
    // Recorded before the layout, so that Refresh sees no difference until the document changes
    // again.
    shownText_ = engine::Json::Dump(session_.Document().Current());
    game::LevelController* lc = game::LevelController::instance.get();
    if (!editSceneLive_ || !sameLevel || !lc || !Ready()) {
        // Holds back Update, Ready and ScreenOf until BuildEditScene has finished.
        built_ = false;
        engine::SceneManager::LoadScene(kEditSceneIndex);
        return;
    }
    // The level is laid out again in the world that shows it, as the level flow replays a level.
    std::string error;
    if (auto db = Database(&error)) {
        // The game objects below are handed plain pointers. The database they used until now is
        // kept one round longer, so that it does not vanish while the level is being replaced.
        previousDb_ = shownDb_;
        shownDb_ = db;
        game::GameRefManager::I()->levelDatabase = db.get();
        lc->database = db.get();
        lc->MarkDataAsDirty();
        // The controller counts levels from 0.
        lc->LoadLevel(opened - 1);
        // Update clears this once the reload is complete; until then settle keeps waiting.
        relaying_ = true;
    } else {
        status_ = "refused: " + error;
    }
    // Done after a refusal too, so that the panel shows the new status line.
    RefreshPanel();
}

// Nothing on the panel is updated piece by piece: the old one is dropped and a new one built from
// the document and the view's fields. While no edit scene is live this does nothing, because
// BuildEditScene builds the panel itself.
void EditorView::RefreshPanel() {
    if (!editSceneLive_) return;
    if (GameObject* panel = Find("EditorPanel")) {
        // Switched off first, so that Find cannot return the old panel or its buttons even if the
        // destruction takes effect later.
        panel->SetActive(false);
        engine::Destroy(panel);
    }
    // Pointed into the panel just dropped; BuildPanel sets it again.
    statusText_ = nullptr;
    BuildPanel();
}

// True when the level and its props have finished loading.
bool EditorView::Ready() const {
    auto* scene = game::GameplayScene::instance();
    auto* lc = game::LevelController::instance.get();
    if (!built_ || !scene) return false;
    // A failed scene counts as ready, since it will not get any further; otherwise settle would
    // wait for its full bound.
    if (scene->failed()) return true;
    return scene->started() && lc && lc->IsLoadingComplete() && lc->IsLoadingPropComplete();
}

// Compares the level number and the level's JSON text with what was last laid out, so a command
// that changed nothing costs no reload. During play the edit world does not exist and the check is
// left out.
void EditorView::Refresh() {
    if (playing_) return;
    const auto& doc = session_.Document();
    if (doc.Opened() != shownLevel_ || engine::Json::Dump(doc.Current()) != shownText_) {
        // The selection is an index into the old level's lists and would name some other prop in
        // the new one.
        if (doc.Opened() != shownLevel_) selection_.reset();
        Relayout();
    }
}

// The edit scene's builder, run by the scene load. When the level cannot be read, only the panel
// appears, with the refusal on it, so the designer can still open another level.
void EditorView::BuildEditScene() {
    std::string error;
    auto db = Database(&error);
    GameObject* holder = GameObject::Create("LevelEditor");
    auto* idle = holder->AddComponent<EditorIdleControl>();
    engine::ControlInput::Register(idle);
    holder->AddComponent<EditorInput>();
    editSceneLive_ = true;
    relaying_ = false;
    // Keeps the database alive for as long as the scene shows it.
    shownDb_ = db;
    if (db) {
        // The hole's equipment draws the hole into the ground as in play.
        auto* equipment =
            game::HoleEquipment::EquipScene(game::BuildGameplayScene(session_.Document().Opened() - 1, false, db));
        // The level's own screens stay out of the editor's way; the world and its camera stay.
        if (equipment && equipment->page()) equipment->page()->gameObject()->SetActive(false);
        for (const char* name : {"StateGame", "LevelHud", "Goal Cards", "TransitionLoading"})
            if (GameObject* go = Find(name)) go->SetActive(false);
    } else {
        status_ = "refused: " + error;
    }
    BuildPanel();
    // Set only after the world and the panel exist, because Update starts working as soon as it is
    // true.
    built_ = true;
    // PlaceCamera puts the camera in place every frame; a follow camera still running would pull
    // it towards the hole.
    if (engine::Camera* camera = engine::Camera::main())
        if (auto* follow = camera->gameObject()->GetComponent<engine::FollowCamera>()) follow->SetEnabled(false);
    PlaceCamera();
}

// Builds the two bars, and the store panel when it is open, from the document and the view's
// fields. A click handler keeps the values it was built with, such as the theme or the difficulty,
// which is right only because each change builds a new panel.
void EditorView::BuildPanel() {
    GameObject* root = GameObject::Create("EditorPanel");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 50;
    root->AddComponent<engine::CanvasScaler>();
    root->AddComponent<engine::GraphicRaycaster>();
    auto* stage = root->AddComponent<RectTransform>();
    using CT = engine::InputField::ContentType;
    const Color panel(0.1f, 0.12f, 0.2f, 0.86f), blue(0.25f, 0.5f, 0.85f, 1), green(0.2f, 0.65f, 0.35f, 1),
        red(0.78f, 0.25f, 0.22f, 1), grey(0.35f, 0.38f, 0.45f, 1), gold(0.85f, 0.62f, 0.12f, 1);

    // The level's fields along the top.
    RectTransform* top = Rect("Fields", stage, {0.5f, 1}, {0, -175}, {1080, 350});
    Fill(top, panel);
    const auto& doc = session_.Document();
    auto level = doc.CurrentLevel(nullptr);
    auto end = [this](const std::string& command) {
        return [this, command](std::string text) {
            // Leaving a blank field sends no command, so "timer" never goes out without a value.
            if (text.empty()) return;
            Act(command + " " + text);
        };
    };
    auto* levelField = MakeField(top, "Level", "Level", {0, 1}, {110, -95}, {170, 70}, CT::IntegerNumber);
    // Filled without notifying, so that building the panel does not count as an edit.
    levelField->SetTextWithoutNotify(std::to_string(doc.Opened()));
    levelField->onEndEdit.AddListener(end("open"));
    auto* timer = MakeField(top, "Timer", "Timer (s)", {0, 1}, {320, -95}, {200, 70}, CT::DecimalNumber);
    timer->onEndEdit.AddListener(end("timer"));
    auto* bombs = MakeField(top, "Bombs", "Bombs", {0, 1}, {520, -95}, {150, 70}, CT::IntegerNumber);
    bombs->onEndEdit.AddListener(end("bombs"));
    static const char* difficulties[] = {"Normal", "Hard", "Super", "Bonus"};
    const int difficulty = level ? static_cast<int>(level->levelDifficulty) : 0;
    MakeButton(top, "Difficulty", std::string("Difficulty: ") + difficulties[std::clamp(difficulty, 0, 3)], {0, 1},
               {800, -95}, {300, 80}, grey, [this, difficulty] {
                   // Steps to the next name and from the last back to the first: Bonus is 3, and
                   // (3 + 1) % 4 is 0, Normal. The clamp keeps a stored value outside 0 to 3 from
                   // indexing past the names.
                   Act(std::string("difficulty ") + difficulties[(std::clamp(difficulty, 0, 3) + 1) % 4]);
               });
    const std::string theme = level ? level->themeName : "";
    MakeButton(top, "Theme", "Theme: " + theme, {0, 1}, {190, -205}, {340, 80}, grey, [this, theme] {
        static const std::vector<std::string> themes = {"Fruits",   "Vegetables",    "FastFood",       "Toy",
                                                        "Mart",     "BoxedProducts", "MeatAndSeaFood", "Stationaries",
                                                        "Cosmetics"};
        auto it = std::find(themes.begin(), themes.end(), theme);
        // Same wrap for themes: "Cosmetics" at index 8 gives 9 % 9 = 0, "Fruits". A theme not in
        // the list also goes to the first.
        Act("theme " + themes[it == themes.end() ? 0 : (it - themes.begin() + 1) % themes.size()]);
    });
    auto* goals = MakeField(top, "Goals", "Goals (prop ids)", {0, 1}, {700, -205}, {640, 70}, CT::Standard);
    // Unlike the number fields, this one sends an empty text too, so clearing it reaches the
    // session as "goals" without ids.
    goals->onEndEdit.AddListener([this](std::string text) { Act("goals " + text); });
    if (level) {
        timer->SetTextWithoutNotify(Fixed(level->timer));
        bombs->SetTextWithoutNotify(std::to_string(level->bombNumber));
        std::string ids;
        for (const auto& g : level->goalsUniqueIDs) ids += (ids.empty() ? "" : " ") + g;
        goals->SetTextWithoutNotify(ids);
    }
    MakeButton(top, "Store", "Store", {0, 1}, {1010, -95}, {120, 80}, blue, [this] {
        storeOpen_ = !storeOpen_;
        // The saved address is only a starting value; one already typed is kept.
        if (storeOpen_ && storeEmail_.empty()) storeEmail_ = engine::Prefs::GetString("SavedEmail", "");
        RefreshPanel();
    });
    RectTransform* statusRect = Rect("Status", top, {0.5f, 0}, {0, 40}, {1040, 60});
    // Kept so that a status can be changed in place when no rebuild follows.
    statusText_ = Label(statusRect, status_, 28, Color(1, 0.93f, 0.6f, 1));
    statusText_->bold = false;
    statusText_->enableAutoSizing = true;
    statusText_->fontSizeMin = 14;
    statusText_->fontSizeMax = 28;

    // The palette and the actions along the bottom.
    RectTransform* bottom = Rect("Tools", stage, {0.5f, 0}, {0, 230}, {1080, 460});
    Fill(bottom, panel);
    palette_ = ThemePalette(definitionsText_, theme);
    constexpr int kColumns = 6;
    // Three rows of six; ids beyond the eighteenth get no button.
    const size_t shown = std::min<size_t>(palette_.size(), 18);
    for (size_t i = 0; i < shown; ++i) {
        const std::string id = palette_[i];
        // Only the label loses the part up to the first underscore: "Toy_Red_Car" reads "Red_Car".
        // The button's name and the command keep the whole id.
        const size_t cut = id.find('_');
        const std::string name = cut == std::string::npos ? id : id.substr(cut + 1);
        // Index 7 is column 1 of row 1, so x is 273 and y is -160.
        const float x = 95 + static_cast<float>(i % kColumns) * 178, y = -60 - static_cast<float>(i / kColumns) * 100;
        MakeButton(bottom, "Palette_" + id, name, {0, 1}, {x, y}, {168, 88}, id == choice_ ? gold : blue, [this, id] {
            // A second click on the chosen prop clears the choice, after which clicks on the
            // ground place nothing.
            choice_ = choice_ == id ? std::string() : id;
            status_ = choice_.empty() ? "nothing to place" : "placing " + id + ": click the ground";
            RefreshPanel();
        });
    }
    struct Action {
        const char* name;
        const char* text;
        Color color;
        std::function<void()> run;
    };
    // Wraps a command builder as a click handler. The placement is looked up at the click and not
    // when the panel is built, and without one the status says so and no command is sent.
    auto onSelection = [this](std::function<std::string(const game::PropPlacement&)> command) {
        return [this, command] {
            auto level = session_.Document().CurrentLevel(nullptr);
            const game::PropPlacement* p = level && selection_ ? PlacementOf(*level, *selection_) : nullptr;
            if (!p) {
                status_ = "refused: select a placement first";
                if (statusText_) statusText_->SetText(status_);
                return;
            }
            Act(command(*p));
        };
    };
    // Reads the selection unchecked. It may be called only inside an onSelection handler, which
    // has already found the placement.
    auto target = [this] { return ListWord(selection_->list) + std::to_string(selection_->index) + " "; };
    const std::vector<Action> actions = {
        {"RotateLeft", "Rot -", grey, onSelection([this, target](const auto& p) {
             // The session gets the new absolute yaw: placement 3 at yaw 10 sends "rotate 3
             // -5.00".
             return "rotate" + target() + Fixed(p.rotation.y - kRotateStep);
         })},
        {"RotateRight", "Rot +", grey, onSelection([this, target](const auto& p) {
             return "rotate" + target() + Fixed(p.rotation.y + kRotateStep);
         })},
        {"ScaleDown", "Size -", grey,
         onSelection([this, target](const auto& p) { return "scale" + target() + Fixed(p.scale.x / kScaleStep); })},
        {"ScaleUp", "Size +", grey,
         onSelection([this, target](const auto& p) { return "scale" + target() + Fixed(p.scale.x * kScaleStep); })},
        {"Delete", "Delete", red, onSelection([this, target](const auto&) {
             // The text is made before the selection is dropped, because target() reads it. The
             // selection has to go, since after the delete its index may name the next prop or
             // none.
             const std::string command = "delete" + target();
             selection_.reset();
             return command;
         })},
        {"Undo", "Undo", grey,
         [this] {
             // Undo can add or remove placements, so the index may no longer name the same one.
             selection_.reset();
             Act("undo");
         }},
        {"Save", "Save", green, [this] { Act("save"); }},
        {"Play", "Play", gold, [this] { StartPlay(); }},
    };
    // Eight buttons 133 apart: the last is centred at 72 + 7 * 133 = 1003 and ends just inside the
    // 1080 wide bar.
    for (size_t i = 0; i < actions.size(); ++i)
        MakeButton(bottom, actions[i].name, actions[i].text, {0, 0}, {72 + static_cast<float>(i) * 133, 70}, {125, 96},
                   actions[i].color, actions[i].run);
    if (storeOpen_) BuildStorePanel(stage);
    if (selection_) {
        auto l = session_.Document().CurrentLevel(nullptr);
        // A selection that no longer matches a placement shows no line.
        if (const game::PropPlacement* p = l ? PlacementOf(*l, *selection_) : nullptr) {
            RectTransform* sel = Rect("Selection", bottom, {0.5f, 0}, {0, 148}, {1040, 44});
            Label(sel,
                  "selected " + p->propUniqueID + " (" + std::to_string(selection_->index) + ") at " +
                      Fixed(p->position.x) + " " + Fixed(p->position.z) + ", yaw " + Fixed(p->rotation.y) + ", size " +
                      Fixed(p->scale.x),
                  24, Color(0.8f, 0.95f, 1, 1))
                ->bold = false;
        }
    }
}

// Works the view out anew from the placements, pan_ and zoom_. Update calls it each frame, so
// panning and zooming need only change those two fields.
void EditorView::PlaceCamera() {
    engine::Camera* camera = engine::Camera::main();
    auto level = session_.Document().CurrentLevel(nullptr);
    if (!camera || !level) return;
    // The extent starts at 8 by 8, so an empty level still gets a sensible view.
    float minX = -4, maxX = 4, minZ = -4, maxZ = 4;
    auto widen = [&](const game::PropPlacement& p) {
        minX = std::min(minX, p.position.x), maxX = std::max(maxX, p.position.x);
        minZ = std::min(minZ, p.position.z), maxZ = std::max(maxZ, p.position.z);
    };
    for (const auto& p : level->props) widen(p);
    for (const auto& p : level->specialProps) widen(p);
    const Vector3 centre{(minX + maxX) / 2 + pan_.x, 0, (minZ + maxZ) / 2 + pan_.z};
    // Far enough that the level's extent fits between the panels, looking down steeply.
    const float extent = std::max(maxX - minX, (maxZ - minZ) * 0.6f);
    // A large level is seen in part from a height where props stay legible (the right button pans).
    const float distance = std::min(extent * 1.15f + 6, kFarthestView) * zoom_;
    // For an empty level the extent is 8 and the distance 8 * 1.15 + 6 = 15.2, which at zoom 1
    // puts the camera about 14.3 up and 5.2 back. From an extent of about 29.6 on, the cap of 40
    // holds.
    camera->transform()->SetPosition(centre + Vector3{0, distance * 0.94f, -distance * 0.34f});
    camera->transform()->LookAt(centre + Vector3{0, 0, distance * 0.06f});
}

// The editor's frame: it finishes a reload, places the camera, then handles the left button, the
// pan, the wheel and the keys. It rests while a scene is being built or a level is played.
void EditorView::Update() {
    if (!built_ || playing_) return;
    if (relaying_ && Ready()) {
        relaying_ = false;
        // The load shows the in-level page again; the editor keeps it hidden.
        if (auto* page = game::LevelController::uiPersistent.get()) page->gameObject()->SetActive(false);
        for (const char* name : {"StateGame", "LevelHud", "Goal Cards", "TransitionLoading"})
            if (GameObject* go = Find(name)) go->SetActive(false);
    }
    // Before the pointer is read, so that screen points are turned into ground points with this
    // frame's view.
    PlaceCamera();
    const Vector2 at = engine::Input::mousePosition();
    // Only the press asks whether the UI is under the pointer; a drag once begun goes on across
    // the panels.
    if (engine::Input::GetMouseButtonDown(0) && !engine::EventSystem::IsPointerOverUI(at)) PointerPressed(at);
    if (dragging_ && engine::Input::GetMouseButton(0)) PointerDragged(at);
    if (dragging_ && engine::Input::GetMouseButtonUp(0)) PointerReleased(at);
    // Right button pans, the wheel zooms.
    engine::Camera* camera = engine::Camera::main();
    if (camera && engine::Input::GetMouseButtonDown(1)) panning_ = true, lastPan_ = at;
    if (camera && panning_ && engine::Input::GetMouseButton(1)) {
        auto from = GroundPoint(*camera, lastPan_), to = GroundPoint(*camera, at);
        // The pan moves against the pointer, so the ground seems held by it: from ground x 2 to x
        // 3, pan_.x falls by 1. Both points are taken with the same camera position; the new pan
        // shows at the next PlaceCamera.
        if (from && to) pan_ = pan_ - (*to - *from);
        lastPan_ = at;
    }
    if (engine::Input::GetMouseButtonUp(1)) panning_ = false;
    const float wheel = engine::Input::mouseScrollDelta().y;
    // Only the sign of the wheel counts, one step a frame. Up from 1 gives 0.9, which is nearer,
    // and the limits are 0.3 and 1.5.
    if (wheel != 0) zoom_ = std::clamp(zoom_ * (wheel > 0 ? 0.9f : 1.1f), 0.3f, 1.5f);
    // Keys, unless a field takes them.
    GameObject* selected = engine::EventSystem::currentSelectedGameObject();
    // Otherwise the Delete key pressed in a text field would also delete the selected prop.
    if (selected && selected->GetComponent<engine::InputField>()) return;
    const bool control =
        engine::Input::GetKey(engine::KeyCode::LeftControl) || engine::Input::GetKey(engine::KeyCode::RightControl);
    // A key taps the button on the panel, so both run the same handler. If the button is not
    // there, the refusal goes into the status.
    if (control && engine::Input::GetKeyDown(engine::KeyCode::Z)) Press("Undo", status_);
    if (control && engine::Input::GetKeyDown(engine::KeyCode::S)) Press("Save", status_);
    if (engine::Input::GetKeyDown(engine::KeyCode::Delete)) Press("Delete", status_);
}

// A press has three outcomes in this order: it selects a placement it hits and starts a drag,
// places the chosen prop on free ground, or clears the selection. So a new prop cannot be put down
// within reach of an existing one.
void EditorView::PointerPressed(Vector2 screen) {
    engine::Camera* camera = engine::Camera::main();
    auto level = session_.Document().CurrentLevel(nullptr);
    if (!camera || !level) return;
    auto ground = GroundPoint(*camera, screen);
    if (!ground) return;
    if (auto hit = HitPlacement(*level, *ground)) {
        selection_ = hit;
        dragging_ = true;
        // Stays false for a plain click, which then causes no move, undo step or reload.
        dragMoved_ = false;
        const game::PropPlacement* p = PlacementOf(*level, *hit);
        // Keeps the prop from jumping to the pointer: a prop at x 2 grabbed at x 2.2 has an offset
        // of -0.2, and the first drag position is x 2 again.
        grabOffset_ = p->position - *ground;
        lastDrag_ = p->position;
        status_ = "selected " + p->propUniqueID + " (" + std::to_string(hit->index) + ")";
        RefreshPanel();
        return;
    }
    if (!choice_.empty()) {
        // New props join the ordinary list at its end: with three props there, the new one is
        // selected as index 3.
        const PlacementList list = PlacementList::Props;
        // The new placement is selected before the panel is laid out again.
        selection_ = PlacementHit{list, level->props.size()};
        CommandResult r = Act("place " + choice_ + " " + Fixed(ground->x) + " " + Fixed(ground->z));
        // After a refusal no placement stands at that index, so the selection is taken back and
        // the panel drawn without it.
        if (!r.ok) selection_.reset(), RefreshPanel();
        return;
    }
    selection_.reset();
    RefreshPanel();
}

// Changes the document and nudges the visible object, but does not lay the level out; doing that
// on every move would reload the props each frame.
void EditorView::PointerDragged(Vector2 screen) {
    engine::Camera* camera = engine::Camera::main();
    if (!dragging_ || !selection_ || !camera) return;
    auto ground = GroundPoint(*camera, screen);
    if (!ground) return;
    Vector3 to = *ground + grabOffset_;
    // Dragging moves a prop along the ground only; its own height stays.
    to.y = lastDrag_.y;
    // Moves shorter than 0.0001 are dropped, so holding the pointer still writes nothing.
    if ((to - lastDrag_).sqrMagnitude() < 1e-8f) return;
    std::string error;
    // One undo step for the whole drag: the first move takes it.
    if (!session_.Document().Move(selection_->list, selection_->index, to, &error, !dragMoved_)) return;
    dragMoved_ = true;
    // The prop's object follows at once; the world is laid out again when the drag ends.
    if (auto* behavior = game::LevelController::LevelBehavior.get()) {
        size_t at = selection_->index;
        if (selection_->list == PlacementList::SpecialProps) {
            auto level = session_.Document().CurrentLevel(nullptr);
            // The world's list holds the ordinary props first and the special ones after them:
            // with 10 ordinary props, special prop 2 is object 12.
            at += level ? level->props.size() : 0;
        }
        const auto& props = behavior->Props();
        // The object may be missing from the world, in which case only the document moves. It is
        // shifted by the difference and not set to the document's position, so any offset it has
        // from its placement is kept.
        if (at < props.size() && props[at])
            props[at]->transform()->SetPosition(props[at]->transform()->position() + (to - lastDrag_));
    }
    // Last, because the shift above needs the previous position.
    lastDrag_ = to;
}

// Takes the release point as a final move, then lays the level out once for the whole drag.
void EditorView::PointerReleased(Vector2 screen) {
    PointerDragged(screen);
    dragging_ = false;
    if (!dragMoved_ || !selection_) return;
    status_ = "moved " + std::to_string(selection_->index) + " to " + Fixed(lastDrag_.x) + " " + Fixed(lastDrag_.z);
    engine::Log::Info("leveldesign: " + status_);
    Relayout();
}

// Runs one session command and shows its answer. The status is stored before Refresh because a
// rebuilt panel reads it from there, and also set in place because Refresh does nothing when the
// level is unchanged.
CommandResult EditorView::Act(const std::string& command) {
    CommandResult r = session_.Run(command);
    status_ = r.line;
    engine::Log::Info("leveldesign: " + command + ": " + r.line);
    if (statusText_) statusText_->SetText(status_);
    Refresh();
    return r;
}

// Takes ready-split words, so a name or password with spaces stays one word. The command name is
// copied first, since the words are then moved away.
void EditorView::StoreAction(std::vector<std::string> words) {
    const std::string cmd = words.empty() ? "" : words[0];
    CommandResult r = session_.RunWords(std::move(words));
    // The command itself is not logged: a sign-in carries the password.
    engine::Log::Info("leveldesign: store " + cmd + ": " + r.line);
    storeStatus_ = status_ = r.line;
    // Cleared after the attempt whether or not it succeeded; a further attempt needs it typed
    // again.
    if (cmd == "login" || cmd == "register") storePassword_.clear();
    if (cmd == "view" && r.ok) {
        // The viewed design is the open level; the editor starts again at its first scene.
        storeOpen_ = false;
        // The viewed design may sit under the same level number as before. Clearing this makes
        // Relayout load the whole scene and not reuse the living world, and that scene builds its
        // own panel, hence the return.
        editSceneLive_ = false;
        Relayout();
        return;
    }
    RefreshPanel();
}

// The panel is rebuilt after each store action, so what was typed lives in the view's strings and
// not in the fields.
void EditorView::BuildStorePanel(engine::Transform* stage) {
    using CT = engine::InputField::ContentType;
    const Color blue(0.25f, 0.5f, 0.85f, 1), green(0.2f, 0.65f, 0.35f, 1), red(0.78f, 0.25f, 0.22f, 1),
        grey(0.35f, 0.38f, 0.45f, 1);
    RectTransform* shade = Rect("StoreShade", stage, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    Fill(shade, Color(0, 0, 0, 0.55f));
    RectTransform* panel = Rect("StorePanel", stage, {0.5f, 0.5f}, {0, 0}, {1000, 1300});
    Fill(panel, Color(0.1f, 0.12f, 0.22f, 0.98f));
    Label(Rect("StoreTitle", panel, {0.5f, 1}, {0, -55}, {900, 70}), "Design store", 44);
    // Makes a handler that stores the finished text in a member of the view. It holds a plain
    // pointer, so the view has to outlive the panel.
    auto keep = [](std::string* into) { return [into](std::string text) { *into = std::move(text); }; };
    auto* email = MakeField(panel, "StoreEmail", "E-mail", {0.5f, 1}, {-160, -175}, {620, 70}, CT::Standard);
    email->SetTextWithoutNotify(storeEmail_);
    email->onEndEdit.AddListener(keep(&storeEmail_));
    // Not filled again from storePassword_, unlike the e-mail and the name: after a rebuild the
    // field is blank.
    auto* password = MakeField(panel, "StorePassword", "Password", {0.5f, 1}, {-160, -300}, {620, 70}, CT::Password);
    password->onEndEdit.AddListener(keep(&storePassword_));
    MakeButton(panel, "StoreLogin", "Log in", {0.5f, 1}, {330, -175}, {280, 80}, green, [this] {
        StoreAction({"login", storeEmail_, storePassword_});
    });
    MakeButton(panel, "StoreRegister", "Register", {0.5f, 1}, {330, -300}, {280, 80}, grey, [this] {
        StoreAction({"register", storeEmail_, storePassword_});
    });
    auto* name = MakeField(panel, "StoreName", "Level name", {0.5f, 1}, {-160, -425}, {620, 70}, CT::Standard);
    name->SetTextWithoutNotify(storeName_);
    name->onEndEdit.AddListener(keep(&storeName_));
    MakeButton(panel, "StorePush", "Push", {0.5f, 1}, {330, -425}, {280, 80}, blue, [this] {
        StoreAction({"push", storeName_});
    });
    // The page shown: one row per design, newest first.
    const auto& page = session_.Page();
    // Five rows are drawn in any case, the unused ones fainter and without buttons. A page longer
    // than five shows its first five.
    for (size_t i = 0; i < 5; ++i) {
        const float y = -540 - static_cast<float>(i) * 110;
        RectTransform* row = Rect("StoreRow_" + std::to_string(i), panel, {0.5f, 1}, {0, y}, {940, 96});
        Fill(row, Color(1, 1, 1, i < page.size() ? 0.12f : 0.04f));
        if (i >= page.size()) continue;
        // Copied, because the action a button starts may replace the page this entry belongs to.
        const std::string level = page[i].level;
        Label(Rect("StoreRowName_" + std::to_string(i), row, {0, 0.5f}, {280, 0}, {540, 80}), level, 30)->alignment =
            engine::TextAnchor::MiddleLeft;
        MakeButton(row, "StoreView_" + std::to_string(i), "View", {1, 0.5f}, {-260, 0}, {170, 80}, green,
                   [this, level] {
                       StoreAction({"view", level});
                   });
        MakeButton(row, "StoreDelete_" + std::to_string(i), "Delete", {1, 0.5f}, {-90, 0}, {150, 80}, red,
                   [this, level] {
                       StoreAction({"delete-design", level});
                   });
    }
    MakeButton(panel, "StoreFirst", "First", {0.5f, 0}, {-330, 190}, {240, 90}, grey, [this] {
        StoreAction({"browse", "first"});
    });
    MakeButton(panel, "StoreBack", "Back", {0.5f, 0}, {-80, 190}, {220, 90}, grey, [this] {
        StoreAction({"browse", "previous"});
    });
    MakeButton(panel, "StoreNext", "Next", {0.5f, 0}, {160, 190}, {220, 90}, grey, [this] {
        StoreAction({"browse", "next"});
    });
    MakeButton(panel, "StoreClose", "Close", {0.5f, 0}, {380, 190}, {180, 90}, red, [this] {
        storeOpen_ = false;
        RefreshPanel();
    });
    engine::Text* answer =
        Label(Rect("StoreStatus", panel, {0.5f, 0}, {0, 75}, {940, 80}), storeStatus_, 28, Color(1, 0.93f, 0.6f, 1));
    answer->bold = false;
    answer->enableAutoSizing = true;
    answer->fontSizeMin = 14;
    answer->fontSizeMax = 28;
}

// Checks the level, then loads the gameplay scene with a copy of the database. The check comes
// first because that copy is marked to keep faulty levels.
void EditorView::StartPlay() {
    std::string error = session_.Document().Validate();
    if (!error.empty()) {
        status_ = "refused: " + error;
        if (statusText_) statusText_->SetText(status_);
        return;
    }
    auto db = Database(&error);
    if (!db) {
        status_ = "refused: " + error;
        if (statusText_) statusText_->SetText(status_);
        return;
    }
    const int index = session_.Document().Opened() - 1;
    // Registered anew for each play, as the builder carries this level's index and database. The
    // capture keeps the database alive, and a reload of the scene by the level flow builds the
    // same level and overlay again.
    engine::SceneManager::Register(kGameplayIndex, kGameplayScene, [this, index, db] {
        game::HoleEquipment::EquipScene(game::BuildGameplayScene(index, false, db), false);
        BuildPlayOverlay();
    });
    // Set before the load: from here Update and Refresh leave the world alone, and StopPlay's
    // Relayout will have to load the edit scene again.
    playing_ = true;
    built_ = false;
    editSceneLive_ = false;
    status_ = "playing level " + std::to_string(index + 1);
    engine::SceneManager::LoadScene(kGameplayIndex);
}

// Called from the gameplay scene's builder, so its two buttons are there again after a restart of
// the level.
void EditorView::BuildPlayOverlay() {
    GameObject* root = GameObject::Create("EditorPlayOverlay");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->sortingOrder = 80;
    root->AddComponent<engine::CanvasScaler>();
    root->AddComponent<engine::GraphicRaycaster>();
    auto* stage = root->AddComponent<RectTransform>();
    MakeButton(stage, "Edit", "Edit", {0, 0.5f}, {90, 200}, {150, 90}, Color(0.25f, 0.5f, 0.85f, 1),
               [this] { StopPlay(); });
    MakeButton(stage, "Bot", "Bot", {0, 0.5f}, {90, 90}, {150, 90}, Color(0.85f, 0.62f, 0.12f, 1), [] {
        game::LevelBot::Begin();
        engine::Log::Info("leveldesign: the level bot plays");
    });
}

// The document was not touched by playing. The edit scene is no longer live, so Relayout loads it
// afresh, and playing_ has to be false by then for Update to work in it.
void EditorView::StopPlay() {
    game::LevelBot::End();
    playing_ = false;
    status_ = "back to editing level " + std::to_string(session_.Document().Opened());
    Relayout();
}

// The frame hook is called unchecked, so it must be set, while the screenshot hook may be left
// out.
void EditorView::Frames(int n) {
    for (int i = 0; i < n; ++i) hooks_.frame();
}

// Press and release fall in separate frames, so that the frame's input handling sees both; the two
// frames after let the click's effects happen.
void EditorView::Tap(Vector2 screen) {
    engine::Input::PointerDown(screen);
    Frames(1);
    engine::Input::PointerUp(screen);
    Frames(2);
}

// Finds a button by object name, so a hidden or unbuilt one is refused. True means only that the
// tap was made; whether the command behind it worked is read from the status.
bool EditorView::Press(const std::string& name, std::string& error) {
    GameObject* go = Find(name);
    auto* button = go ? go->GetComponent<engine::Button>() : nullptr;
    if (!button) {
        error = "refused: no button \"" + name + "\" on the screen";
        return false;
    }
    Tap(engine::ui::ScreenCenterOf(button));
    return true;
}

// The way back from GroundPoint, for scripts that name ground positions. None while the edit scene
// is not built or when the point lies behind the camera.
std::optional<Vector2> EditorView::ScreenOf(float x, float z) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera || !built_) return std::nullopt;
    Vector3 s = camera->WorldToScreenPoint({x, 0, z});
    if (s.z <= 0) return std::nullopt;
    return Vector2{s.x, s.y};
}

// Handles the script commands that need the window. An empty line or a word it does not know gives
// no value, which differs from a refusal and lets the caller try elsewhere.
std::optional<CommandResult> EditorView::Run(const std::string& raw) {
    std::vector<std::string> a = SplitWords(raw);
    if (a.empty()) return std::nullopt;
    const std::string& cmd = a[0];
    auto number = [&](size_t i, float& out) {
        if (i >= a.size()) return false;
        char* end = nullptr;
        out = std::strtof(a[i].c_str(), &end);
        // The whole word has to be a finite number: "3x" and "nan" are refused.
        return end && *end == '\0' && std::isfinite(out);
    };
    auto settle = [&] {
        // A relayout takes a few frames (the scene load, then the props one after another, then the ground at the
        // next physics steps).
        for (int i = 0; i < 600 && !(Ready() && !relaying_); ++i) Frames(1);
        // Reached also when the 600 frames ran out, so settle reports no failure; the command that
        // follows meets the world as it is.
        Frames(kGroundFrames);
    };
    if (cmd == "frames" || cmd == "wait") {
        float n = 0;
        if (a.size() != 2 || !number(1, n) || n < 0) return CommandResult{false, "refused: usage: " + cmd + " N"};
        // Waiting counts 60 frames to a second: "wait 1.5" runs 90. Fractions of a frame are
        // dropped.
        Frames(cmd == "wait" ? static_cast<int>(n * 60) : static_cast<int>(n));
        return CommandResult{true, cmd + " " + a[1]};
    }
    if (cmd == "pick") {
        if (a.size() != 2) return CommandResult{false, "refused: usage: pick PROP"};
        settle();
        std::string error;
        if (!Press("Palette_" + a[1], error))
            return CommandResult{false, "refused: " + a[1] + " is not in the palette of this level's theme"};
        settle();
        // Picking the prop already chosen clears the choice, so the same pick twice ends with
        // "palette: nothing".
        return CommandResult{true, choice_.empty() ? "palette: nothing" : "palette: " + choice_};
    }
    if (cmd == "press") {
        if (a.size() != 2) return CommandResult{false, "refused: usage: press BUTTON"};
        settle();
        std::string error;
        if (!Press(a[1], error)) return CommandResult{false, error};
        // After Play the edit scene is gone and Ready stays false, so settling would only run
        // through its 600 frames.
        if (!playing_) settle();
        // Searching backwards from position 0 tests the start of the line only; a status that
        // begins with "refused" makes the command fail.
        return CommandResult{status_.rfind("refused", 0) != 0, "pressed " + a[1] + ": " + status_};
    }
    if (cmd == "field") {
        if (a.size() < 3) return CommandResult{false, "refused: usage: field NAME TEXT"};
        settle();
        GameObject* go = Find(a[1]);
        auto* field = go ? go->GetComponent<engine::InputField>() : nullptr;
        if (!field) return CommandResult{false, "refused: no field \"" + a[1] + "\""};
        std::string text;
        // The words are joined with single spaces, so wider gaps survive only inside quotes.
        for (size_t i = 2; i < a.size(); ++i) text += (i > 2 ? " " : "") + a[i];
        Tap(engine::ui::ScreenCenterOf(field));
        field->SetText(text);
        // Ends the edit, on which the field's listener sends the text to the session.
        field->DeactivateInputField();
        settle();
        return CommandResult{status_.rfind("refused", 0) != 0, "field " + a[1] + ": " + status_};
    }
    if (cmd == "click-world" || cmd == "drag-world") {
        float x1 = 0, z1 = 0, x2 = 0, z2 = 0;
        const bool drag = cmd == "drag-world";
        if (a.size() != (drag ? 5u : 3u) || !number(1, x1) || !number(2, z1) ||
            (drag && (!number(3, x2) || !number(4, z2))))
            return CommandResult{
                false, std::string("refused: usage: ") + (drag ? "drag-world X1 Z1 X2 Z2" : "click-world X Z")};
        settle();
        auto from = ScreenOf(x1, z1);
        if (!from) return CommandResult{false, "refused: the ground point is not on the screen"};
        // Update ignores presses over the UI, so this would silently do nothing. Only the start of
        // a drag is checked, as its end may lie over a panel.
        if (engine::EventSystem::IsPointerOverUI(*from))
            return CommandResult{false, "refused: the panel covers that point (pan or zoom the view)"};
        if (!drag) {
            Tap(*from);
        } else {
            auto to = ScreenOf(x2, z2);
            if (!to) return CommandResult{false, "refused: the ground point is not on the screen"};
            engine::Input::PointerDown(*from);
            Frames(1);
            constexpr int kSteps = 8;
            for (int i = 1; i <= kSteps; ++i) {
                // Eight equal moves, one a frame, as a hand would make them: over 80 pixels the
                // pointer stops at 10, 20 and so on up to 80.
                engine::Input::PointerMove(*from + (*to - *from) * (static_cast<float>(i) / kSteps));
                Frames(1);
            }
            engine::Input::PointerUp(*to);
            Frames(2);
        }
        settle();
        return CommandResult{status_.rfind("refused", 0) != 0, cmd + ": " + status_};
    }
    if (cmd == "wheel") {
        float n = 0;
        if (a.size() != 2 || !number(1, n)) return CommandResult{false, "refused: usage: wheel STEPS"};
        settle();
        // One notch a frame, because Update takes one zoom step a frame. From zoom 1, "wheel 2"
        // gives 0.81; a fraction of a notch is dropped.
        for (int i = 0; i < static_cast<int>(std::fabs(n)); ++i) {
            engine::Input::ScrollWheel({0, n > 0 ? 1.0f : -1.0f});
            Frames(1);
        }
        return CommandResult{true, "zoom " + Fixed(zoom_)};
    }
    if (cmd == "selected") {
        auto level = session_.Document().CurrentLevel(nullptr);
        // Read from the document, so it tells the stored position even if the world is still
        // loading.
        const game::PropPlacement* p = level && selection_ ? PlacementOf(*level, *selection_) : nullptr;
        if (!p) return CommandResult{true, "selected: nothing"};
        return CommandResult{true, "selected " + p->propUniqueID + " (" + std::to_string(selection_->index) + ") at " +
                                       Fixed(p->position.x) + " " + Fixed(p->position.z)};
    }
    if (cmd == "wait-level-end") {
        float seconds = 120;
        if (a.size() > 2 || (a.size() == 2 && !number(1, seconds)))
            return CommandResult{false, "refused: usage: wait-level-end [SECONDS]"};
        if (!playing_) return CommandResult{false, "refused: no level is playing"};
        const int limit = static_cast<int>(seconds * 60);
        int i = 0;
        for (; i < limit; ++i) {
            auto* scene = game::GameplayScene::instance();
            // The started check comes first, so the bot is not asked about a level that has yet to
            // begin.
            if (scene && scene->started() && game::LevelBot::LevelEnded()) break;
            Frames(1);
        }
        // The loop leaves early only when the level ended, so reaching the limit means time ran
        // out.
        if (i >= limit) return CommandResult{false, "refused: the level did not end within " + a.back() + " s"};
        return CommandResult{true, "level ended after " + Fixed(static_cast<float>(i) / 60) + " s"};
    }
    if (cmd == "window-shot") {
        if (a.size() != 2) return CommandResult{false, "refused: usage: window-shot FILE"};
        if (!playing_) settle();
        // Lets the latest change be drawn before the picture is taken.
        Frames(2);
        std::string error;
        // Counts as success, so one script can run in builds with and without drawing.
        if (!hooks_.screenshot) return CommandResult{true, "skipped: this build draws nothing"};
        if (!hooks_.screenshot(a[1], error)) return CommandResult{false, "refused: " + error};
        return CommandResult{true, "window picture " + a[1]};
    }
    return std::nullopt;
}

}  // namespace leveldesign_app
