#pragma once
// The start-up scenes' own components: the splash scene's fake progress and buffer load (`SplashLoading`), the buffer
// scene's deep-link registration and main-scene load (`SceneLoader`), and the main scene's back-end module start
// (`FirebaseInitManager`).
//
// Contract:
// - Build order: 0 splash, 1 buffer, 2 main, 3 gameplay (loaded additively into main by the view manager).
// - Each scene switch (`C_LoadSceneHeld`) loads the next scene with activation held back and allows it only once at
//   least 1 s of smoothed frame time has passed and the load reports at least 0.9; no time-out.
// - The splash bar fills by time to `MaxPercent` x t / `MaxTime`, a third as fast once it passed 0.4, and never
//   beyond `MaxPercent`; it stops (and the splash object goes) once the stop flag is raised, clearing the flag.
// - `FirebaseInitManager` switches its child module objects on in child order, the n-th 0.15 x n s after start.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/startup/shared_variables.h"

namespace engine {
class GameObject;
}

namespace game {

class LoadingInfoController;

// Build indexes of the start-up scenes.
struct StartupScenes {
    static constexpr int kSplash = 0;
    static constexpr int kBuffer = 1;
    static constexpr int kMain = 2;
    static constexpr int kGameplay = 3;
    // Least time a scene switch takes, seconds of smoothed frame time.
    static constexpr float kLeastSwitchSeconds = 1;
    // Load progress at which a held scene counts as loaded.
    static constexpr float kLoadedProgress = 0.9f;
};

// Loads scene `buildIndex` in place of the current one, holding its activation until the least time has passed and
// it reports loaded; logs "Active scene" when it lets it activate.
engine::Routine C_LoadSceneHeld(int buildIndex);

// The iOS version test of the tracking prompt: true from version 14.5 on ("14.5" -> 14500). The text before the first
// blank, split at dots, parts weighted 1000, 100, 10, 10, ...; an empty text or a part that is not a whole number is
// false. `log` writes the two warning lines of the original check.
bool IsIosVersionForTrackingPrompt(const std::string& versionText, bool log = false);

class SplashLoading : public engine::Component {
  public:
    engine::Ref<LoadingInfoController> loadingInfoController;
    float MaxPercent = 0.5f;
    float MaxTime = 5;
    std::shared_ptr<BoolVariable> stopLoad = StartupVariables::StopLoad();
    float _lastPercent = 0;

    void Start() override;
    engine::Routine C_FakeLoad();
    engine::Routine LoadBuffer();
};

class SceneLoader : public engine::Component {
  public:
    void Start() override;
    engine::Routine LoadMainScene();
    // Waits 0.5 s, then loads the main scene (no caller).
    engine::Routine WaitToLoadScene();
    // Marks the first splash as seen (no caller).
    void AcceptClicked();
    // The tracking-prompt version test on the device's iOS version text (no caller).
    bool ConditionToShowAskingATT() const;
};

class FirebaseInitManager : public engine::Component {
  public:
    static constexpr float kModuleStep = 0.15f;  // seconds between two module starts
    std::vector<engine::Ref<engine::GameObject>> firebaseSubModules;

    void Awake() override;
    void Start() override;
    // Runs the activation sequence again.
    void StartInitSequence();

  private:
    engine::Routine C_Activate();
};

}  // namespace game
