/*
 * Works through queued entries held in three parallel lists: start actions, busy tests and minimum
 * durations. StartNext takes the front action off its list and runs it, while the matching test
 * and duration stay in front until the entry ends, so the action list runs one shorter during an
 * entry. C_CheckStatus then polls the front test once a frame and, when the entry is over, drops
 * its test and duration and calls StartNext again. AddAnimation only appends; nothing runs until
 * StartAnimation is called.
 */
#include "game/ui/rewards/animation_queue_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/screen_shield.h"

namespace game {

bool AnimationQueueController::AddAnimation(BusyTest busy, StartAction start, float interval) {
    _animationAction.push_back(std::move(start));
    // A missing test becomes one that reports done at once, so such an entry lasts just for its
    // minimum duration.
    _animationStatus.push_back(busy ? std::move(busy) : BusyTest([] { return false; }));
    _interval.push_back(interval);
    return true;
}

bool AnimationQueueController::StartAnimation() {
    if (running_) {
        engine::Log::Warning("AnimationQueueController: already playing; new entries run after the queued ones");
        return false;
    }
    return StartNext();
}

bool AnimationQueueController::StartNext() {
    if (_animationAction.empty()) {
        running_ = false;
        return false;
    }
    running_ = true;
    // An action that clears and restarts the queue raises started_ again, so a number that no
    // longer matches after the call reveals the nested start.
    const int mine = ++started_;
    // Moved out and erased before the call, because the action may itself add entries or clear the
    // list it came from.
    StartAction action = std::move(_animationAction.front());
    _animationAction.erase(_animationAction.begin());
    if (action) action();
    // The action restarted the queue (cleared it and started again): that start watches the queue now.
    if (started_ != mine) return true;
    // The action may have cleared the queue.
    if (_animationStatus.empty()) {
        running_ = false;
        return true;
    }
    check_ = StartRoutine(C_CheckStatus());
    return true;
}

engine::Routine AnimationQueueController::C_CheckStatus() {
    float t = 0;
    if (_animationStatus.empty()) co_return;
    const int entry = started_;
    co_await engine::Wait::NextFrame();
    float stuck = 0;
    while (!_animationStatus.empty()) {
        t += engine::Time::deltaTime;
        bool busy = _animationStatus.front() && _animationStatus.front()();
        // A popup on screen is a step the player is reading: it holds its entry as long as it shows. Only time with
        // no popup counts toward the watchdog.
        auto* popups = PopupManager::I();
        if (busy && !(popups && popups->CurrentFrontPopup())) stuck += engine::Time::deltaTime;
        if (busy && stuck > watchdogSeconds) {
            engine::Log::Warning("AnimationQueueController: entry " + std::to_string(entry) + " stuck for " +
                                 std::to_string(static_cast<int>(stuck)) + " s, moving on");
            busy = false;
        }
        if (!busy) {
            auto* shield = ScreenShield::instance();
            if (!_preventTouch && shield) {
                shield->EnableShield(gameObject());
                _preventTouch = true;
            }
            // With an interval of 0 the entry can end on the first checked frame, provided that
            // frame's delta time is above 0; while game time stands still, t does not grow and the
            // entry stays.
            if (t > _interval.front()) {
                ReleaseTouch();
                _animationStatus.erase(_animationStatus.begin());
                _interval.erase(_interval.begin());
                running_ = false;
                StartNext();
                co_return;
            }
        }
        co_await engine::Wait::NextFrame();
    }
}

void AnimationQueueController::ReleaseTouch() {
    if (!_preventTouch) return;
    _preventTouch = false;
    if (auto* shield = ScreenShield::instance()) shield->DisableShield(gameObject());
}

void AnimationQueueController::Clear() {
    StopRoutine(check_);
    check_ = {};
    _animationStatus.clear();
    _animationAction.clear();
    _interval.clear();
    running_ = false;
    ReleaseTouch();
}

void AnimationQueueController::OnDestroy() { ReleaseTouch(); }

}  // namespace game
