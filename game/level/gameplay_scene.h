#pragma once
// The gameplay scene: builds the world of one level in the active scene (camera with its follow rig, the script
// holder with the game, level, score, upgrade, floating-text and shadow controllers, the level flow's controller,
// goal cards and in-level view, the hole) and starts the level. The program's `--level N` calls it; headless checks
// drive the hole through the template's control input.
//
// Contract:
// - The level database is the built-in "GameAssets/LevelDatabase"; the hole's stages and gravities come from
//   "GameAssets/HoleStages". Saved hole upgrades are ignored: every level starts at the first stage.
// - With `autoStart` the level starts (steering and clock) as soon as its world is loaded, as the first joystick
//   touch would start it.
// - The level is prepared once the clip loader, when one is placed, holds its priority clips (music, eat sounds).
// - A level that fails to load is logged by the level controller; `GameplayScene::failed()` then reads true.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace game {

class LevelDatabase;
class LevelController;
class PlayerBehavior;

// The running gameplay scene (on its root object).
class GameplayScene : public engine::Component {
  public:
    int levelIndex = 0;     // 0-based level to play
    bool autoStart = true;  // start steering and clock once loaded
    // Starts `levelIndex` once loaded; off in the main scene's gameplay scene, whose levels the level flow starts.
    bool playsLevel = true;

    // The scene built last, or null.
    static GameplayScene* instance();
    // True once the level's world is loaded and started.
    bool started() const { return started_; }
    // True when the level could not be loaded.
    bool failed() const { return failed_; }
    LevelController* levelController() const { return levelController_.get(); }
    PlayerBehavior* hole() const { return hole_.get(); }

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    friend GameplayScene* BuildGameplayScene(int, bool, std::shared_ptr<LevelDatabase>, bool);
    engine::Routine C_StartWhenLoaded();
    engine::Routine C_FollowLevels();
    bool following_ = false;
    engine::Ref<LevelController> levelController_;
    engine::Ref<PlayerBehavior> hole_;
    std::shared_ptr<LevelDatabase> database_;
    bool started_ = false;
    bool failed_ = false;
};

// Registers the scene "Gameplay" (build index 1) that builds the world of a 0-based level index (`--level N`
// registers N - 1 and loads it).
void RegisterGameplayScene(int levelIndex);

// Builds the gameplay world in the active scene for a 0-based level index and starts that level (unless not
// `playsLevel`: then each level the flow starts gets its walls once loaded); `database` replaces the built-in level
// database (tests, tools).
GameplayScene* BuildGameplayScene(int levelIndex, bool autoStart = true, std::shared_ptr<LevelDatabase> database = {},
                                  bool playsLevel = true);

}  // namespace game
