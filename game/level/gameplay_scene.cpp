/*
 * Builds the playable world in code (camera rig, level flow, HUD, hole and the controllers on one
 * script holder) and then sees each level through its loading. BuildGameplayScene wires the
 * objects together, and Start picks one of two routines by playsLevel. One routine starts a single
 * level itself; the other waits for levels that the flow starts and handles them one after
 * another. Both put invisible-edge colliders around the laid-out ground and emit a level_loaded
 * trace once the level controller reports the level and its props complete. The scene object holds
 * the shared database, and a file-level pointer holds the tile rules, because the controllers
 * receive raw pointers to both.
 */
#include "game/level/gameplay_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/static_reset.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/io/resources.h"
#include "engine/physics/collider.h"
#include "engine/physics/primitives.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/camera.h"
#include "engine/scene/follow_camera.h"
#include "engine/scene/renderer.h"
#include "engine/template/camera_controller.h"
#include "engine/template/control_input.h"
#include "engine/template/floating_text.h"
#include "engine/template/upgrades_controller.h"
#include "engine/tools/game_trace.h"
#include "game/audio/audio_load_helper.h"
#include "game/gameplay/fx/shadow_distance_controller.h"
#include "game/gameplay/ground/ground_generator.h"
#include "game/gameplay/ground/ground_opening.h"
#include "game/gameplay/ground/tile_pattern_rules.h"
#include "game/gameplay/hole/hole_size_upgrade.h"
#include "game/gameplay/hole/player_behavior.h"
#include "game/gameplay/level/game_controller.h"
#include "game/gameplay/level/game_play_state_manager.h"
#include "game/gameplay/level/level_behavior.h"
#include "game/gameplay/level/level_controller.h"
#include "game/gameplay/level/level_database.h"
#include "game/gameplay/level/score_controller.h"
#include "game/gameplay/physics_layers.h"
#include "game/level/card_controller.h"
#include "game/level/game_ref_manager.h"
#include "game/level/level_hud.h"
#include "game/level/state_game.h"
#include "game/level/transition_loading_controller.h"

namespace game {
namespace {

// The authored hole ladder ("GameAssets/HoleStages").
struct HoleStageRecord {
    // These defaults also form the single stage that MakeHoleUpgrade falls back on: radius 1,
    // speed 8, price 0.
    float holeRadius = 1;
    float maxSpeed = 8;
    float cameraOffsetMultiplier = 1;
    int price = 0;
    // The table is built on the first call and shared afterwards. A new member needs an entry here
    // and a copy in MakeHoleUpgrade to reach the upgrade.
    static const engine::RecordFields<HoleStageRecord>& Fields() {
        static const engine::RecordFields<HoleStageRecord> f{
            engine::Field("holeRadius", &HoleStageRecord::holeRadius),
            engine::Field("maxSpeed", &HoleStageRecord::maxSpeed),
            engine::Field("cameraOffsetMultiplier", &HoleStageRecord::cameraOffsetMultiplier),
            engine::Field("price", &HoleStageRecord::price)};
        return f;
    }
};
struct HoleStages {
    float transitionDuration = 0.4f;
    std::vector<HoleStageRecord> stages;
    // Kept apart from the stages, as it goes to the player's upgrade stat and not into the upgrade
    // itself.
    std::vector<float> gravity;
    static const engine::RecordFields<HoleStages>& Fields() {
        static const engine::RecordFields<HoleStages> f{
            engine::Field("transitionDuration", &HoleStages::transitionDuration),
            engine::Field("stages", &HoleStages::stages), engine::Field("gravity", &HoleStages::gravity)};
        return f;
    }
};

// Steering of the program: the arrow keys (or WASD) or a mouse drag from where the button went down.
class PointerSteering : public engine::Component, public engine::IControlBehaviour {
  public:
    // Keys win over the mouse. A drag is returned as its raw offset, with screen y turned into
    // world z: from the press point, 30 right and 40 up gives {30, 0, 40}, which is not
    // normalised.
    engine::Vector3 MovementInput() const override {
        float x = engine::Input::GetAxisRaw("Horizontal"), z = engine::Input::GetAxisRaw("Vertical");
        if (x != 0 || z != 0) return {x, 0, z};
        if (!engine::Input::GetMouseButton(0)) return {};
        engine::Vector2 d = engine::Input::mousePosition() - pressedAt_;
        // Drags of up to 10 units count as no movement, so a plain click or a slight tremor does
        // not steer.
        return d.magnitude() > 10.0f ? engine::Vector3{d.x, 0, d.y} : engine::Vector3{};
    }
    bool IsMovementInputNonZero() const override { return MovementInput().sqrMagnitude() > 0; }
    // Stores where pointer 0 last went down; MovementInput measures the drag from that point for
    // as long as the button is held.
    void Update() override {
        for (const engine::PointerChange& c : engine::Input::pointerChanges())
            if (c.kind == engine::PointerChange::Down && c.id == 0) pressedAt_ = c.position;
    }
    // Takes back the registration made in BuildGameplayScene, so the control input is not left
    // with a destroyed component.
    void OnDestroy() override { engine::ControlInput::Unregister(this); }

  private:
    engine::Vector2 pressedAt_;
};

engine::Ref<GameplayScene> g_scene;
// Owns the rules for as long as the level controller uses them, since it gets a plain pointer.
std::shared_ptr<TilePatternRules> g_rules;
engine::StaticReset g_reset([] {
    g_scene = nullptr;
    g_rules.reset();
});

// Turns the authored stages into the upgrade object and hands the gravities back through the
// parameter, replacing what it held.
std::shared_ptr<HoleSizeUpgrade> MakeHoleUpgrade(std::vector<float>& gravity) {
    auto upgrade = std::make_shared<HoleSizeUpgrade>();
    auto stages = engine::Resources::Load<HoleStages>("GameAssets/HoleStages");
    if (!stages || stages->stages.empty()) {
        engine::Log::Error("GameplayScene: GameAssets/HoleStages is missing, using one stage");
        // The whole record is replaced, so an asset with no stages also loses its own duration and
        // gravities: the transition becomes 0.4 and the gravity list empty.
        stages = std::make_shared<HoleStages>();
        stages->stages.push_back({});
    }
    upgrade->transitionDuration = stages->transitionDuration;
    for (const HoleStageRecord& r : stages->stages) {
        HoleSizeUpgradeStage s;
        s.holeRadius = r.holeRadius;
        s.maxSpeed = r.maxSpeed;
        s.cameraOffsetMultiplier = r.cameraOffsetMultiplier;
        s.price = r.price;
        upgrade->upgrades.push_back(s);
    }
    gravity = stages->gravity;
    return upgrade;
}

}  // namespace

// The index is captured by value and used at each load of the scene; the other build options keep
// their defaults, so the level plays and starts by itself.
void RegisterGameplayScene(int levelIndex) {
    engine::SceneManager::Register(1, "Gameplay", [levelIndex] { BuildGameplayScene(levelIndex); });
}

GameplayScene* GameplayScene::instance() { return g_scene.get(); }

void GameplayScene::OnDestroy() {
    // A newer scene may already have taken the slot, in which case the old one's end must not
    // clear it.
    if (g_scene.get() == this) g_scene = nullptr;
}

// The order of creation counts: the flow and the hole exist before the level controller is wired
// to them, and the game controller comes after its siblings.
GameplayScene* BuildGameplayScene(int levelIndex, bool autoStart, std::shared_ptr<LevelDatabase> database,
                                  bool playsLevel) {
    engine::GameObject* root = engine::GameObject::Create("GameSceneRoot");
    auto* scene = root->AddComponent<GameplayScene>();
    g_scene = scene;
    // A negative index falls back to the first level.
    scene->levelIndex = levelIndex < 0 ? 0 : levelIndex;
    scene->autoStart = autoStart;
    scene->playsLevel = playsLevel;
    scene->database_ = database ? database : engine::Resources::Load<LevelDatabase>("GameAssets/LevelDatabase");
    if (!scene->database_) engine::Log::Error("GameplayScene: GameAssets/LevelDatabase is missing");

    // Camera rig.
    engine::GameObject* camObject = engine::GameObject::Create("Main Camera");
    auto* camera = camObject->AddComponent<engine::Camera>();
    camObject->tag = "MainCamera";
    // The gameplay view looks at the hole from behind and above, 50 degrees down; the home view lower and closer.
    camera->fieldOfView = 55;
    camera->backgroundColor = engine::Color(0.55f, 0.75f, 0.9f, 1);
    auto* follow = camObject->AddComponent<engine::FollowCamera>();
    // One camera serves both views, so menu and gameplay differ just in their offsets.
    follow->menuCamera = camera;
    follow->gameplayCamera = camera;
    // 19 up and 16 back puts the hole about 50 degrees below the camera; the menu's 10 and 15 make
    // about 34.
    follow->gameplayOffset = {0, 19, -16};
    follow->menuOffset = {0, 10, -15};
    follow->lookOffset = {0, 0, 3};
    engine::CameraController::Use(follow);

    // Level flow.
    GameRefManager* flow = GameRefManager::I();
    // A plain pointer: the scene's shared database_ keeps the database alive for the flow and,
    // further down, for the level controller.
    flow->levelDatabase = scene->database_.get();
    flow->CameraMain = camera;
    engine::GameObject* cardsObject = engine::GameObject::Create("Goal Cards", root->transform());
    flow->cardController = cardsObject->AddComponent<CardController>();
    engine::GameObject::Create("TransitionLoading", root->transform())->AddComponent<TransitionLoadingController>();
    BuildLevelHud(root->transform());
    engine::GameObject* hud = engine::GameObject::Create("StateGame", root->transform());
    auto* view = hud->AddComponent<StateGame>();
    view->inGameCoinCollectedUI = hud->AddComponent<InGameCollectedUI>();

    // The hole.
    PlayerBehavior* hole = PlayerBehavior::CreateDefault(root->transform());
    hole->camera = camera;
    scene->hole_ = hole;

    // Script holder: the siblings first, the game controller last (it looks them up when it wakes).
    engine::GameObject* holder = engine::GameObject::Create("Script Holder", root->transform());
    auto* upgrades = holder->AddComponent<engine::UpgradesController>();
    std::vector<float> gravity;
    upgrades->upgrades.push_back(MakeHoleUpgrade(gravity));
    // MakeHoleUpgrade has filled the list in the line before, so the two must stay in this order.
    upgrades->playerUpgradeStat->Gravity = gravity;
    auto* level = holder->AddComponent<LevelController>();
    level->database = scene->database_.get();
    level->player = hole;
    level->gameSceneRoot = root->transform();
    engine::GameObject* tiles = engine::GameObject::Create("Tile Templates", root->transform());
    g_rules = std::make_shared<TilePatternRules>(TilePatternRules::CreateDefault(tiles->transform()));
    level->tileRules = g_rules.get();
    level->poolHolder = root->transform();
    holder->AddComponent<engine::FloatingTextController>();
    holder->AddComponent<ScoreController>();
    holder->AddComponent<ShadowDistanceController>();
    // A control registered earlier, such as one that drives the hole without a player, stays in
    // charge; keys and mouse are added when there is none.
    if (!engine::ControlInput::active()) engine::ControlInput::Register(holder->AddComponent<PointerSteering>());
    auto* game = holder->AddComponent<GameController>();
    game->GameCam = camera;
    scene->levelController_ = level;
    return scene;
}

// Start chooses the routine after BuildGameplayScene has set the flags. following_ is raised
// first, so OnEnable knows there is a routine to bring back.
void GameplayScene::Start() {
    if (playsLevel) {
        StartRoutine(C_StartWhenLoaded());
    } else if (!following_) {
        following_ = true;
        StartRoutine(C_FollowLevels());
    }
}

// An enable that comes before Start finds following_ false and starts nothing, which leaves the
// first routine to Start.
void GameplayScene::OnEnable() {
    // Deactivation (the home side hides the world) stops routines: follow the levels again when shown.
    if (!playsLevel && following_) StartRoutine(C_FollowLevels());
}

namespace {

// Four walls (the wall layer) along the edges of the laid-out ground, so the hole cannot drive off the level.
void AddPlaygroundWalls(engine::GameObject* root, const GroundGenerator& ground) {
    constexpr float kThickness = 4, kHeight = 20;
    // The ground's Y bounds are used as world z, since the ground is laid out flat.
    float minX = ground.adjustedMinX, maxX = ground.adjustedMaxX, minZ = ground.adjustedMinY,
          maxZ = ground.adjustedMaxY;
    // Ground without any extent gets no walls.
    if (maxX <= minX || maxZ <= minZ) return;
    float cx = (minX + maxX) * 0.5f, cz = (minZ + maxZ) * 0.5f;
    // Both lengths take in the wall thickness at either end, which closes the corners. Ground from
    // -10 to 10 gives 28, so a wall runs from -14 to 14.
    float w = maxX - minX + 2 * kThickness, d = maxZ - minZ + 2 * kThickness;
    struct Side {
        engine::Vector3 center, size;
    };
    // Centres sit half a thickness outside the edge, so the inner faces lie exactly on it: for an
    // edge at -10 the wall is centred at -12 and fills -14 to -10.
    const Side sides[] = {
        {{minX - kThickness * 0.5f, 0, cz}, {kThickness, kHeight, d}},
        {{maxX + kThickness * 0.5f, 0, cz}, {kThickness, kHeight, d}},
        {{cx, 0, minZ - kThickness * 0.5f}, {w, kHeight, kThickness}},
        {{cx, 0, maxZ + kThickness * 0.5f}, {w, kHeight, kThickness}},
    };
    for (const Side& side : sides) {
        // C_FollowLevels finds old walls by this name among the root's direct children, so name
        // and parent must stay as they are.
        engine::GameObject* wall = engine::GameObject::Create("LevelWall", root->transform());
        wall->SetLayer(PhysicsLayers::kWall);
        wall->transform()->SetPosition(side.center);
        wall->AddComponent<engine::BoxCollider>()->SetSize(side.size);
    }
}

// What a level file's edit shows in the trace: how many placements the level has and where its last one stands.
int Placements(const Level* level) {
    // Special props are counted too, and a missing level counts as 0.
    return level ? static_cast<int>(level->props.size() + level->specialProps.size()) : 0;
}

// Looks at the ordinary props alone: with 40 of them and 2 special ones, Placements says 42 while
// this gives the 40th. Without ordinary props the trace gets a JSON null.
nlohmann::json LastPlacement(const Level* level) {
    if (!level || level->props.empty()) return nullptr;
    const PropPlacement& p = level->props.back();
    return {{"id", p.propUniqueID}, {"x", p.position.x}, {"z", p.position.z}};
}

}  // namespace

// Makes one pass per loaded level. When OnEnable starts it again over a level that is still
// loaded, it rebuilds the walls and emits level_loaded once more.
engine::Routine GameplayScene::C_FollowLevels() {
    GameRefManager* flow = GameRefManager::I();
    LevelController* lc = levelController_.get();
    auto loaded = [lc] { return lc && lc->IsLoadingComplete() && lc->IsLoadingPropComplete(); };
    while (lc) {
        // Old walls go before new ones are placed, at once and not at the end of the frame. The
        // loop runs over a copy of the child list, because destroying a child changes the
        // original.
        co_await engine::Wait::Until(loaded);
        // Each level the flow starts gets its walls once its world is laid out.
        for (engine::Transform* child : std::vector<engine::Transform*>(transform()->children()))
            if (child->gameObject()->name == "LevelWall") engine::DestroyImmediate(child->gameObject());
        if (lc->LevelBehavior && lc->LevelBehavior->GroundGenerator())
            AddPlaygroundWalls(gameObject(), *lc->LevelBehavior->GroundGenerator());
        started_ = true;
        engine::GameTrace::Emit("level_loaded", {{"level", flow->CurrentLevel + 1},
                                                 {"props", lc->LevelBehavior ? lc->LevelBehavior->Props().size() : 0},
                                                 {"placements", Placements(flow->CurrentLevelData)},
                                                 {"last", LastPlacement(flow->CurrentLevelData)},
                                                 {"clock", flow->clockController.totalTime()}});
        // Holds until the controller stops reporting a loaded level, which is when another one
        // begins. Without this wait the same level would be walled and traced over and over.
        co_await engine::Wait::Until([&] { return !loaded(); });
    }
}

// Plays the one level given by levelIndex, so there are no earlier walls to remove.
engine::Routine GameplayScene::C_StartWhenLoaded() {
    GameRefManager* flow = GameRefManager::I();
    // The game controller initialises the world in its Start; begin on the frame after, once the loader (when the
    // scene has one) holds the priority clips, so the level's music and first sounds play. The level flow starts the
    // level as the pre-level popup would.
    co_await engine::Wait::NextFrame();
    // With no loader in the scene the condition holds at once, and the level starts in silence or
    // not without delay.
    co_await engine::Wait::Until([] { return !AudioLoadHelper::instance || AudioLoadHelper::isLoadedPriority; });
    flow->PlayLevelDirect(levelIndex);
    LevelController* lc = levelController_.get();
    // A failed load or a missing controller also ends the wait, as otherwise the routine would
    // hang and failed() would not turn true.
    co_await engine::Wait::Until(
        [lc] { return !lc || lc->IsLoadFailed() || (lc->IsLoadingComplete() && lc->IsLoadingPropComplete()); });
    if (!lc || lc->IsLoadFailed()) {
        failed_ = true;
        co_return;
    }
    started_ = true;
    if (lc->LevelBehavior && lc->LevelBehavior->GroundGenerator())
        AddPlaygroundWalls(gameObject(), *lc->LevelBehavior->GroundGenerator());
    engine::Log::Info("GameplayScene: level " + std::to_string(levelIndex + 1) + " loaded");
    engine::GameTrace::Emit("level_loaded", {{"level", levelIndex + 1},
                                             {"props", lc->LevelBehavior ? lc->LevelBehavior->Props().size() : 0},
                                             {"placements", Placements(flow->CurrentLevelData)},
                                             {"last", LastPlacement(flow->CurrentLevelData)},
                                             {"clock", flow->clockController.totalTime()}});
    // Comes after the walls and the trace, so the hole cannot move before the edges are closed.
    // Without autoStart the loaded level stays waiting for its first touch.
    if (autoStart) lc->AutoStartLevel();
}

}  // namespace game
