/*
 * Publishes the scene's controllers through static pointers and starts them up. `Awake` fills the
 * pointers from components on the same object, then `Start` runs `InitialiseGame` over them. A
 * missing sibling is logged and stays null, and later calls skip it.
 */
#include "game/gameplay/level/game_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/template/floating_text.h"
#include "engine/template/save_controller.h"
#include "engine/template/ui_page.h"
#include "engine/template/upgrades_controller.h"
#include "game/gameplay/fx/shadow_distance_controller.h"
#include "game/gameplay/level/game_mode_ref_assistance.h"
#include "game/gameplay/level/level_controller.h"
#include "game/gameplay/level/score_controller.h"

namespace game {
namespace {
engine::Ref<GameController> g_instance;
// Statics outlive a scene, so a reset has to null each pointer along with the instance.
engine::StaticReset g_reset([] {
    g_instance = nullptr;
    GameController::upgradesController = nullptr;
    GameController::levelController = nullptr;
    GameController::floatingTextController = nullptr;
    GameController::scoreController = nullptr;
    GameController::shadowDistanceController = nullptr;
});

// `name` serves only the log message; the type alone decides what is found.
template <typename T>
T* Sibling(engine::GameObject* go, const char* name) {
    T* c = go->GetComponent<T>();
    if (!c) engine::Log::Error(std::string("Script Holder doesn't have ") + name + " script added to it");
    return c;
}
}  // namespace

GameController* GameController::instance() { return g_instance.get(); }

void GameController::Awake() {
    g_instance = this;
    engine::GameObject* go = gameObject();
    upgradesController = Sibling<engine::UpgradesController>(go, "UpgradesController");
    levelController = Sibling<LevelController>(go, "LevelController");
    floatingTextController = Sibling<engine::FloatingTextController>(go, "FloatingTextController");
    scoreController = Sibling<ScoreController>(go, "ScoreController");
    shadowDistanceController = Sibling<ShadowDistanceController>(go, "ShadowsDistanceController");
}

void GameController::OnDestroy() {
    // Guards against a newer controller: if one has already taken over `g_instance` in its
    // `Awake`, destroying the older one must not clear it.
    if (g_instance.get() == this) g_instance = nullptr;
}

void GameController::Start() { InitialiseGame(); }

// `pageController` is not looked up in `Awake`, so it must be assigned before `Start` or the pages
// are skipped here.
void GameController::InitialiseGame() {
    if (upgradesController) upgradesController->Initialise();
    if (floatingTextController) floatingTextController->Initialise();
    if (scoreController) scoreController->Initialise();
    if (pageController) pageController->Initialise();
    if (levelController) levelController->Initialise();
    if (shadowDistanceController) shadowDistanceController->Initialise();
    if (GameModeRefAssistance::IsInstanceValid()) GameModeRefAssistance::Instance()->Initialise();
}

void GameController::LoadLevel(int levelIndex) {
    // Does nothing when no level controller was found.
    if (levelController) levelController->LoadLevel(levelIndex);
}

void GameController::OnApplicationFocus(bool hasFocus) {
    // Saves on losing focus only; regaining it needs no work.
    if (hasFocus) return;
    if (engine::SaveController* save = engine::SaveController::instance()) save->Save();
}

}  // namespace game
