/*
 * Takes a level from its id to running play and back. Initialise builds the LevelBehavior world
 * once; LoadLevelAsync waits for that, then sets the game mode, goal cards, world, timer, camera
 * and input, and leaves the level waiting for a first touch. Touch, steering, the end of the card
 * animation or a revive lead to AutoStartLevel, which switches on player control and the timer.
 * State is split between statics, which other classes read directly, and instance flags that track
 * loading and the awaited touch.
 */
#include "game/gameplay/level/level_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/core/transform.h"
#include "engine/template/camera_controller.h"
#include "engine/template/control_input.h"
#include "engine/tools/game_trace.h"
#include "game/audio/audio_system.h"
#include "game/core/config/remote_config_utils.h"
#include "game/data/remote_json_configs.h"
#include "game/gameplay/fx/ui_persistent.h"
#include "game/gameplay/hole/joystick_adapter.h"
#include "game/gameplay/hole/player_behavior.h"
#include "game/gameplay/level/game_modes.h"
#include "game/gameplay/level/level_behavior.h"
#include "game/gameplay/level/level_database.h"
#include "game/gameplay/level/level_flow_port.h"
#include "game/gameplay/level/level_session_events.h"

namespace game {
namespace {
engine::Event<std::string> g_loadFailed;
// Kept apart from instance, which OnDestroy clears, and tested for null by each accessor that uses
// it.
engine::Ref<LevelController> g_sceneController;  // the one whose scene fields the static accessors read
// A function-local static lives until the program ends, so the plain GameMode pointer stays valid.
// This mode serves until LoadLevelAsync puts the level's own in its place.
GModeNormal* InitialMode() {
    static GModeNormal mode;
    return &mode;
}
engine::StaticReset g_reset([] {
    LevelController::instance = nullptr;
    LevelController::LevelData = nullptr;
    LevelController::LevelBehavior = nullptr;
    LevelController::IsGamePlayActive = false;
    LevelController::isRevived = false;
    LevelController::reviveCount = 0;
    LevelController::GameMode = nullptr;
    LevelController::uiPersistent = nullptr;
    g_loadFailed.Clear();
    g_sceneController = nullptr;
});
}  // namespace

engine::Event<std::string>& LevelController::OnLoadFailed() { return g_loadFailed; }

// The subscription captures this, so its token is kept for OnDestroy; an event raised after
// destruction would otherwise call into a dead object.
void LevelController::Awake() {
    instance = this;
    g_sceneController = this;
    gameRef = LevelFlowPort::Get().LevelFlowObject();
    // The tutorial manager's in-level check calls `OnGamePrepareCompleted` when it exists; calling it here too
    // would show the banner twice.
    cardsEntered_ = LevelSessionEvents::OnCardStartAnimComplete().Subscribe([this] {
        if (!LevelFlowPort::Get().Tutorials()) OnGamePrepareCompleted();
    });
}

void LevelController::OnDestroy() {
    StopListeningForFirstTouch();
    LevelSessionEvents::OnCardStartAnimComplete().Unsubscribe(cardsEntered_);
    // Another controller may have taken over instance in the meantime, and its registration must
    // survive the end of this one.
    if (instance.get() == this) instance = nullptr;
}

// Searches the scene only while no page is cached. The result can be null, so callers test it.
UIPersistent* LevelController::Page() {
    if (!uiPersistent) uiPersistent = engine::FindObjectOfType<UIPersistent>();
    return uiPersistent.get();
}

// Drops an earlier subscription first, so loading twice does not make one touch fire twice. The
// waiting flag is set even without a page or joystick, which lets Update still accept other
// controls.
void LevelController::ListenForFirstTouch() {
    StopListeningForFirstTouch();
    waitingForTouch_ = true;
    if (UIPersistent* page = Page())
        if (JoystickAdapter* stick = page->Joystick())
            joystickTouch_ = stick->OnMovementInputActivated.Subscribe([this] { OnJoystickTouched(); });
}

void LevelController::StopListeningForFirstTouch() {
    waitingForTouch_ = false;
    if (!joystickTouch_) return;
    // Reads the cached page rather than calling Page(), so stopping, which also happens during
    // destruction, does not start a scene search.
    if (UIPersistent* page = uiPersistent.get())
        if (JoystickAdapter* stick = page->Joystick()) stick->OnMovementInputActivated.Unsubscribe(joystickTouch_);
    joystickTouch_ = 0;
}

void LevelController::Update() {
    // Controls other than the joystick (keys, the level bot) count as a first touch when they steer.
    if (waitingForTouch_ && isLoadingComplete_ && engine::ControlInput::Movement().sqrMagnitude() > 0)
        OnJoystickTouched();
}

LevelDatabase* LevelController::Database() { return g_sceneController ? g_sceneController->database : nullptr; }
game::TilePatternRules* LevelController::TilePatternRules() {
    return g_sceneController ? g_sceneController->tileRules : nullptr;
}
engine::Transform* LevelController::PoolHolder() { return g_sceneController ? g_sceneController->poolHolder : nullptr; }

// Safe to repeat, as later calls return at once. The flag is set last because LoadLevelAsync waits
// for it and then uses LevelBehavior and GameMode without checks.
void LevelController::Initialise() {
    if (isInitialized) return;
    Page();
    GameMode = InitialMode();
    engine::GameObject* worldObject = engine::GameObject::Create("Level Behavior", gameSceneRoot);
    LevelBehavior = worldObject->AddComponent<game::LevelBehavior>();
    if (player) engine::CameraController::SetTarget(player->transform());
    LevelBehavior->Init();
    if (player) player->Init();
    isInitialized = true;
}

void LevelController::LoadLevel(int levelId) { LoadLevelAsync(levelId); }

// The two flags are raised again separately: the first at the end of LoadLevelAsync, the second by
// LevelBehavior once its props and ground map are ready.
void LevelController::MarkDataAsDirty() {
    isLoadingComplete_ = false;
    isLoadingPropComplete_ = false;
}

// Serves both a missing level id and a failed prop spawn. The flag is set before the event, so
// listeners already find the load marked as failed.
void LevelController::FailLoad(const std::string& reason) {
    engine::Log::Error("LevelController: level load failed: " + reason);
    loadFailed_ = true;
    g_loadFailed.Raise(reason);
}

// From DifficultLevelStart on, Hard and Super levels scale their timer by a percentage: 120 at 75
// percent becomes 90. Other difficulties and earlier levels keep the authored time.
float LevelController::ScaledTime(const Level& level, int levelId) {
    float time = level.timer;
    DifficultConfig config = Yondo::RemoteConfigUtils::GetLevelDifficulty<DifficultConfig>();
    if (levelId >= config.DifficultLevelStart) {
        if (level.levelDifficulty == LevelDifficulty::Hard)
            time = time * static_cast<float>(config.TimePerLevelHard) / 100.0f;
        else if (level.levelDifficulty == LevelDifficulty::Super)
            time = time * static_cast<float>(config.TimePerLevelSuperHard) / 100.0f;
    }
    return time;
}

engine::Task<void> LevelController::LoadLevelAsync(int levelId) {
    // The controller may be destroyed while waiting for initialisation, so the loop and the check
    // after it go through this reference.
    engine::Ref<LevelController> self = this;
    IsGamePlayActive = false;
    loadFailed_ = false;
    while (self && !self->isInitialized) co_await engine::Wait::NextFrame();
    if (!self) co_return;

    LevelDatabase* db = gameRef ? LevelFlowPort::Get().LevelList() : database;
    Level* level = db ? db->GetLevel(levelId) : nullptr;
    if (!level) {
        FailLoad("no level " + std::to_string(levelId));
        co_return;
    }
    // Set before SetUpGoalCard, which reads LevelData and does nothing without it.
    LevelData = level;
    float time = ScaledTime(*level, levelId);

    // The mode must be in place before the world loads, because spawning asks GameMode for the map
    // theme.
    GameMode = GameModeMechanicFactory::InjectGameMode(level->gameMode);
    GameMode->Initialize();
    GameMode->StartNewLevel();
    GameMode->SpawnAdditionObject();

    SetUpGoalCard(restartSessionFlag);
    // Not forced, so loading the level already in the world resets its props instead of building
    // them again. New props arrive over later frames, after this method has moved on.
    LevelBehavior->LoadLevel(level, false);
    if (gameRef) LevelFlowPort::Get().InitGameplayTimer(time);

    engine::CameraController::SwitchToMenuCamera();
    if (UIPersistent* page = Page()) {
        if (JoystickAdapter* stick = page->Joystick()) {
            stick->EnableMovementControl();
            stick->SetupBasePosition();
        }
    }
    ListenForFirstTouch();
    if (player) player->ResetPlayer(true);
    isRevived = false;
    reviveCount = 0;
    // Cleared only now, since the goal cards above needed it to tell a restart from a first load.
    // It therefore applies to one load.
    restartSessionFlag = false;
    if (UIPersistent* page = Page()) {
        if (page->gameObject()) page->gameObject()->SetActive(true);
        page->PlayShowAnimation();
    }
    if (!loadFailed_) isLoadingComplete_ = true;
}

void LevelController::SetUpGoalCard(bool isRestart) {
    if (!gameRef || !LevelData) return;
    LevelFlowPort::Get().SetUpGoalCards(*LevelData, isRestart);
}

void LevelController::OnGamePrepareCompleted() {
    // A running in-level tutorial holds the level: its end (or the first touch after it) starts it.
    if (auto tutorials = LevelFlowPort::Get().Tutorials(); tutorials && !tutorials->running && waitingForTouch_)
        AutoStartLevel();
    if (UIPersistent* page = Page()) page->ShowInGameBanner();
}

// Stops listening before play begins, so a second touch cannot start the level and its timer
// again.
void LevelController::AutoStartLevel() {
    engine::GameTrace::Emit("play_started", {{"by_touch", startingByTouch_}, {"revived", isRevived}});
    StopListeningForFirstTouch();
    engine::CameraController::SwitchToGameplayCamera();
    EnablePlayerController();
    if (gameRef) LevelFlowPort::Get().StartTimer();
}

void LevelController::OnJoystickTouched() {
    if (!waitingForTouch_) return;
    // Until the level's tutorial check is done a tutorial may still take the level; while one runs, its booster's
    // use starts it.
    if (auto tutorials = LevelFlowPort::Get().Tutorials(); tutorials && (!tutorials->checkDone || tutorials->running))
        return;
    // Marks the start as caused by touch for the trace in AutoStartLevel; starts from the prepare
    // step or a revive report false.
    startingByTouch_ = true;
    AutoStartLevel();
    startingByTouch_ = false;
}

void LevelController::EnablePlayerController() {
    IsGamePlayActive = true;
    PlayerBehavior::EnablePlayerPhysics();
    if (UIPersistent* page = Page())
        if (JoystickAdapter* stick = page->Joystick()) stick->EnableMovementControl();
}

void LevelController::DisablePlayerController() {
    IsGamePlayActive = false;
    PlayerBehavior::DisablePlayerPhysics();
    if (UIPersistent* page = Page())
        if (JoystickAdapter* stick = page->Joystick()) stick->DisableMovementControl();
}

void LevelController::OnLevelCompleted() {
    DisablePlayerController();
    if (UIPersistent* page = Page()) page->HideInGameBanner();
}

void LevelController::ReviveSuccess() {
    // Set before AutoStartLevel, so the play_started trace already reports the run as revived.
    isRevived = true;
    ++reviveCount;
    if (instance) instance->AutoStartLevel();
    // Repeats what AutoStartLevel does, so control also returns when there is no instance to
    // start.
    EnablePlayerController();
    AudioSystem::PlaySFX("Hole_revive", 1.0f);
}

// Does not finish the level itself: it wakes the sleeping goal props, which then still have to be
// eaten.
void LevelController::OnCheatLevelComplete() {
    if (LevelBehavior) LevelBehavior->EnableAllProp();
}

void LevelController::ClearLevelWorld() {
    if (LevelBehavior) LevelBehavior->ClearLevel();
}

}  // namespace game
