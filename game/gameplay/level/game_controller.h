#pragma once
// `GameController`: on the gameplay scene's script holder; finds its sibling controllers, initialises them in a
// fixed order when it starts and is the one entry by which the level flow starts a level. It asks the save
// controller to save when the app loses focus.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
class UpgradesController;
class FloatingTextController;
class UIPageController;
}  // namespace engine

namespace game {

class LevelController;
class ScoreController;
class ShadowDistanceController;

class GameController : public engine::Component {
  public:
    // The controller of the gameplay scene, or null.
    static GameController* instance();
    static inline engine::UpgradesController* upgradesController = nullptr;
    static inline game::LevelController* levelController = nullptr;
    static inline engine::FloatingTextController* floatingTextController = nullptr;
    static inline game::ScoreController* scoreController = nullptr;
    static inline game::ShadowDistanceController* shadowDistanceController = nullptr;

    engine::Camera* GameCam = nullptr;
    engine::UIPageController* pageController = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;

    // Initialises the siblings in order: upgrades, floating texts, score, pages, level, shadows, mode holder.
    void InitialiseGame();
    // Starts loading a 0-based level index (not waited for).
    void LoadLevel(int levelIndex);
};

}  // namespace game
