#pragma once
// `StateLoading`: the start-up loading popup (`PopupID::Loading`), the first popup of every run. While it shows it
// settles what an interrupted run left behind (a level being played when the app was ended), prepares the current
// level's data, fills its bar for at least `minWaiting` seconds, waits for the consent step and then starts the very
// first level (display level 1) or shows the home view; 0.33 s later it closes itself.
//
// Contract:
// - Killed-level recovery, at start, each check on its own: the possible-lost-life flag takes one life and is
//   cleared; the quit flag updates the streaks (lose streak up, win streak reset), clears the harvest basket, marks
//   the first try failed, counts the win-streak life and records the heart loss of a quit game (time flag true
//   exactly when no life was taken), and is cleared.
// - The bar continues from the splash's value and reaches 1 after `minWaiting` seconds: value = r x t / min + 1 - r,
//   where r is the share still to fill when the popup took over.
// - `canStartMainSetup` is set once the remote fetch and the cloud-save sync are done and 3 s have passed, or once
//   `minWaiting` passed without them, and then `StateSetting::SyncLoadingSuccess` is cleared so that the first home
//   entry asks for a reload.
// - Mended: the bar completes once `minWaiting` passed and the priority sounds are loaded, or, without them, once
//   `kPrioritySoundsGrace` more seconds passed (logged): sounds are not needed to start.
// - The start decision waits for the gameplay scene when it is still loading (a level cannot start without it).
// - After the consent step, where the system may still ask for tracking (iOS 14.5 and later, not yet asked) and the
//   player has not confirmed it before, the tracking pre-prompt (`attController`, a panel of this popup) shows
//   first; its Next asks the system's question, and start-up goes on once that is answered. Elsewhere it never shows.
#include <memory>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/startup/shared_variables.h"
#include "game/ui/screens/game_view.h"

namespace engine {
class GameObject;
}
class ATTController;

namespace game {

class LoadingInfoController;

class StateLoading : public GamePopup {
  public:
    // Seconds the bar may wait for the priority sounds past `minWaiting` before start-up goes on without them.
    static constexpr float kPrioritySoundsGrace = 6;
    // Seconds between the start decision and the popup's close (unscaled).
    static constexpr float kCloseDelay = 0.33f;
    // Seconds after which the fetch and the sync count as in time.
    static constexpr float kSyncWindow = 3;

    static engine::Event<>& OnStateEnter();
    static bool DoneLoading() { return doneLoading; }
    // The tracking-prompt version test (no caller; the scene loader has the same test).
    static bool ConditionToShowAskingATT();

    engine::Ref<LoadingInfoController> loadingInfoController;
    std::shared_ptr<BoolVariable> stopLoad = StartupVariables::StopLoad();
    engine::Ref<engine::GameObject> loadingFigure;
    static inline bool canStartMainSetup = false;
    static inline bool doneLoading = false;
    float minWaiting = 4;
    float currWaiting = 0;
    float _realPercent = 1;
    bool _doneLoadingInternal = false;
    bool waitForGDPR = true;
    bool needToShowATT = false;
    engine::Ref<ATTController> attController;  // the tracking pre-prompt, hidden until it is due

    // Whether the tracking pre-prompt is due now (see the contract).
    bool TrackingPanelDue() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnter(bool isAnim, bool isSlide) override;
    void OnExit(bool isAnim, bool isSlide) override;

    // The killed-level recovery of step 1-3 (public for tests).
    static void RecoverInterruptedLevel();

  private:
    engine::Routine C_WaitForConsent();
    engine::Routine C_AskTracking();
    engine::Routine C_SetDone();
    void StartDecision();
    bool decisionTaken_ = false;
};

}  // namespace game
