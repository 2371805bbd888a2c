/*
 * Takes the game from the loading popup to its first playable screen. Start settles what an
 * interrupted level left behind and sets up the level controller, then Update fills the bar until
 * the minimum time has passed and the priority sounds are ready or overdue. From there control
 * moves through a chain of routines: consent, an optional tracking question, then the final step
 * that picks the first level or the home view and closes the popup. `_doneLoadingInternal` keeps
 * Update from starting that chain twice, and `decisionTaken_` does the same for the choice of
 * screen.
 */
#include "game/startup/state_loading.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/tween/tweens.h"
#include "game/analytics/att_controller.h"
#include "game/analytics/heart_tracking_helper.h"
#include "game/audio/audio_load_helper.h"
#include "game/core/config/dev_setting.h"
#include "game/core/services/real_time_manager.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/data/game_data.h"
#include "game/data/heart.h"
#include "game/home/state_home.h"
#include "game/level/game_ref_manager.h"
#include "game/level/screens/state_prebooster.h"
#include "game/level/transition_loading_controller.h"
#include "game/shop/piggy_bank_controller.h"
#include "game/social/profile/zv_social_account_data.h"
#include "game/startup/loading_info_controller.h"
#include "game/startup/scene_loading.h"
#include "game/startup/ump_manager.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/state_manager.h"
#include "game/ui/screens/state_setting.h"
#include "game/ui/screens/view_manager.h"
#include "services/consent/consent.h"
#include "services/core/service_port.h"
#include "services/device/device_info.h"

namespace game {
namespace {

// The scene's level controller, never made here (tests and scenes without one).
GameRefManager* Flow() {
    // Validity is tested before `I()` is used; the scene search can still find nothing, so callers
    // must handle null.
    return GameRefManager::IsInstanceValid() ? GameRefManager::I() : engine::FindObjectOfType<GameRefManager>();
}

}  // namespace

engine::Event<>& StateLoading::OnStateEnter() {
    // Built on first use and shared by all instances, so listeners can subscribe before a loading
    // popup exists.
    static engine::Event<> e;
    return e;
}

bool StateLoading::ConditionToShowAskingATT() {
    const services::DeviceInfo& device = services::ServicePort<services::IDeviceInfo>::Get().Info();
    // Other platforms pass an empty string, so their own version text is never read as an iOS
    // version.
    return IsIosVersionForTrackingPrompt(device.platform == "iOS" ? device.operatingSystem : std::string());
}

void StateLoading::Awake() {
    if (stopLoad) stopLoad->Value = true;
    if (loadingInfoController) {
        loadingInfoController->UpdateInfo();
        // The share of the bar still to fill. If the bar already stands at 0.3, this becomes 0.7
        // and Update continues from 0.3 instead of jumping back to zero.
        _realPercent = 1 - loadingInfoController->GetLoadingPercent();
    }
}

// Settles two independent marks left by the last run: one costs a life, the other costs streaks
// and progress. Each mark is cleared once handled, so the next start does not charge the player
// again.
void StateLoading::RecoverInterruptedLevel() {
    // Both marks are read before anything is cleared, because the tracking call at the end still
    // needs to know whether a life was taken here.
    const bool quit = GameData::IsQuitFromTaskManager();
    const bool loseHeart = GameData::IsPossibleLoseHeart();
    if (loseHeart) {
        engine::Log::Info("StateLoading: the last run ended in a level; one life is taken");
        Heart::IncreaseHeart(-1);
        GameData::ClearPossibleLoseHeart();
    }
    if (quit) {
        engine::Log::Info("StateLoading: the last run quit a level; the streaks are updated");
        GameData::ClearCrownRushProgress();
        GameData::UpdateLoseAndWinStreakWhenLoseGame();
        GameData::ClearQuitFromTaskManager();
        GameData::FirstTryFail();
        GameData::CloudQuestSubtractLiveTemp();
        HeartTrackingHelper::TrackTerminate(1, GameData::GetCurrentDisplayLevel(), !loseHeart);
    }
}

// The order matters: the interrupted level is settled before the lives are displayed, so the
// display starts from the reduced count, and `MainSetup` runs last, on data that is already
// corrected.
void StateLoading::Start() {
    const bool firstOpen = GameData::FirstOpen();
    RecoverInterruptedLevel();
    if (Heart* heart = Heart::instance()) heart->DisplayHeartFromStart();
    Heart::AllowStart = true;
    if (GameData::GetCurrentLevel() == 0) GameData::SetHasLogicPseudoRandom();
    // Stored only when real time is available and no first day exists yet, so later starts keep
    // the first recorded value.
    if (WeeklyChallenge::RealTimeManager::IsRealTimeAvailable() && !GameData::FirstDayGetTimeServerExist())
        GameData::SetFirstDayGetTimeServer(WeeklyChallenge::RealTimeManager::GetRealCurrentTime());
    if (firstOpen) {
        GameData::SetNotFirstOpen();
        HeartTrackingHelper::TrackHeartRefresh(5, 1);
    }
    PiggyBankController::ApplyTempProgress();
    if (GameRefManager* flow = Flow()) flow->MainSetup();
}

void StateLoading::Update() {
    if (_doneLoadingInternal) return;
    float dt = engine::Time::deltaTime;
    if (DevSetting::isUse_Faster_Loading) {
        // The faster mode runs the wait at ten times the speed and marks the sounds as loaded, so
        // neither condition holds up start-up.
        dt *= 10;
        AudioLoadHelper::isLoadedPriority = true;
    }
    currWaiting += dt;
    // Bounds the wait for sounds: past the minimum time plus this grace, loading goes on without
    // them rather than hanging.
    const bool soundsLate = currWaiting >= minWaiting + kPrioritySoundsGrace;
    if (currWaiting >= minWaiting && (AudioLoadHelper::isLoadedPriority || soundsLate)) {
        if (!AudioLoadHelper::isLoadedPriority)
            engine::Log::Warning("StateLoading: the priority sounds are not loaded after " +
                                 std::to_string(static_cast<int>(currWaiting)) + " s; starting without them");
        if (loadingInfoController) {
            loadingInfoController->SetLoadingPercent(1);
            loadingInfoController->UpdateInfo();
        }
        // Set before the routine starts; the early return at the top then stops later frames from
        // starting a second one.
        _doneLoadingInternal = true;
        StartRoutine(C_WaitForConsent());
        return;
    }
    if (FirebaseRemoteConfigMgr::fetchComplete && ZvSocialAccountData::IsFinishSync && currWaiting >= kSyncWindow)
        canStartMainSetup = true;
    // Reached past the minimum time only while the priority sounds are still pending, since the
    // branch above returns otherwise. The setting screen is then told that the sync did not
    // succeed.
    if (currWaiting > minWaiting && !canStartMainSetup) {
        canStartMainSetup = true;
        StateManager* registry = StateManager::I();
        if (registry && registry->StateSetting) registry->StateSetting->SyncLoadingSuccess = false;
    }
    if (loadingInfoController) {
        // Maps elapsed time onto the unfilled share. With `_realPercent` 0.7, half the minimum
        // time gives 0.7 * 0.5 + 0.3 = 0.65, and the full time gives 1.
        loadingInfoController->SetLoadingPercent(_realPercent * (currWaiting / minWaiting) + 1 - _realPercent);
        loadingInfoController->UpdateInfo();
    }
}

// Asks again at the end of each frame until consent no longer has to be waited for, then starts
// exactly one of the two follow-up routines.
engine::Routine StateLoading::C_WaitForConsent() {
    while (true) {
        co_await engine::Wait::EndOfFrame();
        waitForGDPR = UmpManager::WaitForConsentIfNeeded();
        if (!waitForGDPR) break;
    }
    if (TrackingPanelDue()) {
        StartRoutine(C_AskTracking());
    } else {
        StartRoutine(C_SetDone());
    }
}

bool StateLoading::TrackingPanelDue() const {
    // The null test comes first because the last condition dereferences the controller.
    return attController && ConditionToShowAskingATT() &&
           services::ServicePort<services::ITrackingPrompt>::Get().CanAsk() && !attController->UsedToShowATTNative();
}

engine::Routine StateLoading::C_AskTracking() {
    engine::Log::Info("StateLoading: the tracking pre-prompt shows before the system asks");
    // Cleared before the panel shows, otherwise an earlier confirmation would end the wait at
    // once.
    attController->onNextConfirm = false;
    attController->gameObject()->SetActive(true);
    engine::Ref<ATTController> panel = attController;
    // A destroyed panel counts as confirmed, so start-up cannot get stuck on it.
    auto isConfirmed = [panel] { return !panel || panel->onNextConfirm; };
    co_await engine::Wait::Until(isConfirmed);
    // The system's own question; start-up goes on with whatever the player answers there.
    auto answered = std::make_shared<bool>(false);
    services::ServicePort<services::ITrackingPrompt>::Get().RequestAuthorization(
        [answered](services::TrackingStatus) { *answered = true; });
    // Named, not a temporary in the co_await: a lambda holding a shared_ptr in that expression is destroyed twice by
    // the compiler's coroutine lowering (GCC 12).
    auto isAnswered = [answered] { return *answered; };
    co_await engine::Wait::Until(isAnswered);
    if (panel) panel->gameObject()->SetActive(false);
    StartRoutine(C_SetDone());
}

engine::Routine StateLoading::C_SetDone() {
    // A level cannot start before its world exists: wait for the gameplay scene while it is still loading.
    ViewManager* views = ViewManager::I();
    // Only display level 1 goes straight into play, so other levels skip this wait. A negative
    // build index means there is no scene to wait for.
    if (views && views->gameSceneBuildIndex >= 0 && GameData::GetCurrentDisplayLevel() == 1) {
        const int scene = views->gameSceneBuildIndex;
        // Loaded, and gathered under the view manager's root.
        co_await engine::Wait::Until([views, scene] {
            return engine::SceneManager::IsSceneLoaded(scene) && views->GameSceneRoot &&
                   views->GameSceneRoot->transform()->childCount() > 0;
        });
    }
    // The next screen is started while the loading popup still covers it; the popup closes only
    // after the delay.
    StartDecision();
    engine::Tweens::DelayedCall(
        kCloseDelay,
        [] {
            if (PopupManager* popups = PopupManager::I()) popups->ClosePopup(PopupID::Loading, true);
        },
        true);
    if (loadingInfoController) loadingInfoController->SetLoadingPercent(0);
    SetEnabled(false);
    doneLoading = true;
}

void StateLoading::StartDecision() {
    if (decisionTaken_) return;
    decisionTaken_ = true;
    GameRefManager* flow = Flow();
    // Without a level controller even level 1 falls through to the home view.
    if (GameData::GetCurrentDisplayLevel() == 1 && flow) {
        engine::Log::Info("StateLoading: first level, straight into play");
        // The level is prepared before the play click is simulated, since that click starts it.
        flow->PrepareLevel(false);
        // Play of the pre-level popup for the tutorial placement (the popup itself is never shown).
        if (StatePrebooster* prebooster = StatePrebooster::Get())
            prebooster->OnPlayClicked(LevelStartPlacement::Tutorial, true);
        else
            engine::Log::Error("StateLoading: no pre-level popup to start the first level");
        return;
    }
    if (StateHome* home = StateHome::instance()) home->OnFirstLoad();
    if (ViewManager* views = ViewManager::I()) views->ChangeToHomeView(true, false);
}

void StateLoading::OnEnter(bool isAnim, bool isSlide) {
    OnStateEnter().Raise();
    GamePopup::OnEnter(isAnim, isSlide);
}

void StateLoading::OnExit(bool isAnim, bool isSlide) {
    (void)isAnim;
    (void)isSlide;
    // Stops a running tween first, so it does not keep moving the panel once hidden.
    if (moveablePanel) engine::Tweens::Kill(moveablePanel.get());
    SetVisible(false);
    if (loadingFigure) loadingFigure->SetActive(false);
}

}  // namespace game
