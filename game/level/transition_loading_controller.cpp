/*
 * Runs the loading overlay as a chain of coroutines: `C_Show` steps the look and waits for the
 * level, then starts `C_Mascot`, whose callback goes through `OnCloseTransitionLoading` to
 * `C_Close`. The steps only write plain state (iris, backdrop, banner phase, items); nothing here
 * draws. Each started routine is kept in `running_`, so a reset or the destruction can cut the
 * chain wherever it stands. `SetupGoalCardDataAndTime` has to run before the show, because the
 * first-level flag and the shown items set its timing.
 */
#include "game/level/transition_loading_controller.h"

#include <algorithm>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/core/time.h"
#include "engine/tools/game_trace.h"
#include "game/audio/audio_system.h"
#include "game/gameplay/level/game_play_state_manager.h"
#include "game/gameplay/level/level_controller.h"

namespace game {
namespace {
// Static, so it outlives any one controller: a subscriber stays attached until it unsubscribes or
// the static reset clears the event.
engine::Event<> g_done;
engine::StaticReset g_reset([] { g_done.Clear(); });

// A missing controller counts as not loaded, so a wait on this predicate simply goes on.
bool LevelLoaded() {
    LevelController* lc = LevelController::instance.get();
    return lc && lc->IsLoadingComplete();
}
bool PropsLoaded() {
    LevelController* lc = LevelController::instance.get();
    return lc && lc->IsLoadingComplete() && lc->IsLoadingPropComplete();
}
}  // namespace

engine::Event<>& TransitionLoadingController::OnDoneCloseTransLoading() { return g_done; }

void TransitionLoadingController::Awake() { GamePlayStateManager::Subscribe(this); }

void TransitionLoadingController::OnDestroy() {
    GamePlayStateManager::Unsubscribe(this);
    // The predicates made by `Hold` capture `this`, so no routine may outlive the controller.
    StopAll();
}

void TransitionLoadingController::StopAll() {
    for (engine::Routine& r : running_) StopRoutine(r);
    running_.clear();
}

engine::WaitSpec TransitionLoadingController::Hold(float seconds) {
    // The remaining time sits behind a shared pointer so that copies of the predicate count down
    // the same value. Paused frames subtract nothing; a wait of 0 is over at its first check.
    auto left = std::make_shared<float>(seconds);
    return engine::Wait::Until([this, left] {
        if (!_isSystemPaused) *left -= engine::Time::unscaledDeltaTime;
        return *left <= 1e-6f;
    });
}

void TransitionLoadingController::ResetTransLoading() {
    // Routines stop first; one still running could write its next step over the values reset
    // below.
    StopAll();
    for (IntroItem& item : items_) {
        item.shown = false;
        item.scale = 0;
    }
    _hasCloseTransScreenOnce = false;
    _isSystemPaused = false;
    irisScale_ = 30;
    backdropAlpha_ = 0;
    bannerPhase_ = BannerPhase::Start;
    canvasOn_ = false;
}

void TransitionLoadingController::SetupGoalCardDataAndTime(const OrderedMap<int>& goalCount, const std::string& time,
                                                           int currentLevel, bool showGoalCount) {
    if (LevelController* lc = LevelController::instance.get()) lc->MarkDataAsDirty();
    isFirstLevel_ = currentLevel < 1;
    timeText_ = isFirstLevel_ ? "Free" : time;
    // Up to three goals get 86-unit cells, four or more get 73. Goals beyond the sixth are dropped
    // in the map's order, and unused items stay hidden.
    cellSize_ = goalCount.size() < 4 ? 86.0f : 73.0f;
    items_.assign(kGoalItems, IntroItem{});
    size_t i = 0;
    for (const auto& [id, count] : goalCount) {
        if (i >= items_.size()) break;
        items_[i].goalId = id;
        items_[i].countText = showGoalCount ? std::to_string(count) : std::string();
        items_[i].shown = true;
        items_[i].scale = 0;
        ++i;
    }
}

void TransitionLoadingController::OnShowTransitionLoading() { running_.push_back(StartRoutine(C_Show())); }

engine::Routine TransitionLoadingController::C_Show() {
    canvasOn_ = true;
    bannerPhase_ = BannerPhase::Start;
    engine::GameTrace::Emit("transition_shown", {{"time", timeText_}});
    // On the first level this wait and the extra 0.2 s below are zero, so the banner arrives after
    // 0.45 s instead of 0.35 + 0.65 = 1 s.
    float fade = isFirstLevel_ ? 0.0f : fadeInDuration;
    co_await Hold(fade);
    irisScale_ = 0;
    backdropAlpha_ = 0.9f;
    AudioSystem::PlaySFX("Trans_Appear", 1.0f);
    AudioSystem::PlaySFX("Trans_SwishSoft", 1.0f);
    co_await Hold((isFirstLevel_ ? 0.0f : 0.2f) + flyInBannerDuration);
    bannerPhase_ = BannerPhase::Middle;
    int shown = 0;
    for (IntroItem& item : items_)
        if (item.shown) ++shown;
    // The wait grows with the goals: three shown items give 3 * 0.15 + 0.35 = 0.8 s.
    co_await Hold(static_cast<float>(shown) * 0.15f + 0.35f);
    for (IntroItem& item : items_)
        if (item.shown) item.scale = 1;
    float delay = 0;
    // Without a level controller the load waits would never end, so they are skipped and `delay`
    // stays 0, which gives the banner its full 2.4 s.
    if (!LevelController::instance) {
        engine::Log::Warning("TransitionLoadingController: no level runtime");
    } else {
        co_await engine::Wait::Until(LevelLoaded);
        float loadedAt = engine::Time::time;
        co_await engine::Wait::Until(PropsLoaded);
        // Only the time the props took after the level itself is passed on, to be deducted from
        // the banner's stay.
        delay = engine::Time::time - loadedAt;
    }
    PlayMascotAnimation([this] { OnCloseTransitionLoading(); }, delay);
}

void TransitionLoadingController::PlayMascotAnimation(std::function<void()> callback, float delayTime) {
    running_.push_back(StartRoutine(C_Mascot(std::move(callback), delayTime)));
}

engine::Routine TransitionLoadingController::C_Mascot(std::function<void()> callback, float delayTime) {
    // Time already spent on props shortens the stay: 1.5 s leaves 0.9 s, and anything from 2 s up
    // leaves the minimum of 0.4 s.
    co_await Hold(std::max(0.4f, 2.4f - delayTime));
    AudioSystem::PlaySFX("Trans_SwishSoft", 1.0f);
    co_await Hold(flyInBannerDuration);
    bannerPhase_ = BannerPhase::End;
    if (callback) callback();
}

void TransitionLoadingController::OnCloseTransitionLoading() {
    // The flag is set before the routine starts, so a tap and the mascot callback cannot both
    // close; only `ResetTransLoading` clears it.
    if (_hasCloseTransScreenOnce) return;
    _hasCloseTransScreenOnce = true;
    running_.push_back(StartRoutine(C_Close()));
}

engine::Routine TransitionLoadingController::C_Close() {
    AudioSystem::PlaySFX("Trans_swoosh 03_1", 1.0f);
    backdropAlpha_ = 0;
    co_await Hold(fadeOutDuration);
    irisScale_ = 30;
    canvasOn_ = false;
    engine::GameTrace::Emit("transition_closed", {});
    // Raised last, so subscribers already find the canvas off and `IsTransitionVisualsHidden`
    // true.
    g_done.Raise();
}

void TransitionLoadingController::ForceSetDoneCloseTrigger() { running_.push_back(StartRoutine(C_ForceDone())); }

engine::Routine TransitionLoadingController::C_ForceDone() {
    // With no controller there is nothing to wait for and only the one-frame delay remains.
    if (LevelController::instance) co_await engine::Wait::Until(PropsLoaded);
    co_await engine::Wait::NextFrame();
    if (GamePlayStateManager::CurrentGamePlayState() == GamePlayState::Pause) {
        engine::Log::Warning("TransitionLoadingController: level done while paused, waiting for Play");
        co_await engine::Wait::Until(
            [] { return GamePlayStateManager::CurrentGamePlayState() == GamePlayState::Play; });
    }
    // Marks the close as done, so a later `OnCloseTransitionLoading` does nothing until the next
    // reset.
    _hasCloseTransScreenOnce = true;
    canvasOn_ = false;
    irisScale_ = 30;
    backdropAlpha_ = 0;
    g_done.Raise();
}

void TransitionLoadingController::ReactOnState(GamePlayState prev, GamePlayState curr) {
    (void)prev;
    // Only `Pause` and `Play` move the flag; a change to any other state leaves the countdowns in
    // `Hold` as they were.
    if (curr == GamePlayState::Pause && !_isSystemPaused)
        _isSystemPaused = true;
    else if (curr == GamePlayState::Play && _isSystemPaused)
        _isSystemPaused = false;
}

}  // namespace game
