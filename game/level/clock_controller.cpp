/*
 * Counts a level's remaining time down and derives the text, the bar value and the marker states a
 * view reads back. `_remainTime` is the source; `SetText` and `UpdateTimeLeftSlider` copy it out,
 * so code that changes it has to refresh those copies. `_Update` does the counting, and the flags
 * for the start gate, added time and freeze decide whether a frame counts. Times handed to `Init`
 * and the adding methods pass through `Clean` first.
 */
#include "game/level/clock_controller.h"

#include <cmath>
#include <cstdio>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/tweens.h"
#include "game/analytics/game_event_log.h"
#include "game/audio/audio_system.h"
#include "game/gameplay/level/level.h"
#include "game/level/game_ref_manager.h"
#include "game/level/state_game.h"

namespace game {

std::string ClockController::FormatTime(float seconds, bool padMinutes) {
    // The negated test also catches NaN, which becomes 0 before the cast. Fractions are cut off,
    // and minutes run on past 59: 3700 s gives "61:40".
    if (!(seconds > 0)) seconds = 0;
    long whole = static_cast<long>(seconds);
    char buf[32];
    std::snprintf(buf, sizeof buf, padMinutes ? "%02ld:%02ld" : "%ld:%02ld", whole / 60, whole % 60);
    return buf;
}

float ClockController::Clean(float seconds, const char* what) {
    if (std::isfinite(seconds) && seconds >= 0) return seconds;
    engine::Log::Warning(std::string("ClockController: ") + what + " " + std::to_string(seconds) +
                         " is not a time, using 0");
    return 0;
}

void ClockController::SetText() { timeText_ = FormatTime(_remainTime); }

void ClockController::Init(float current, float max, bool canResetFreeze) {
    current = Clean(current, "remaining time");
    max = Clean(max, "maximum time");
    _isWarning = false;
    warningPulse_ = false;
    if (canResetFreeze) {
        _isFreeze = false;
        handRotating_ = true;
    }
    freezeLook_ = false;
    _remainTime = current;
    _maxTime = max;
    timedOut_ = false;
    SetText();
    // Has to come before the bar update: it loads the star thresholds and sets the markers to
    // `kEnable`, and the bar update then disables those whose threshold lies above the new
    // fraction.
    UpdateStarRewardPos();
    UpdateTimeLeftSlider();
}

void ClockController::InitTotalTime(float time) {
    _totalTime = 0;
    AddTotalTime(time, false);
}

void ClockController::AddTotalTime(float time, bool isInit) {
    (void)isInit;
    _totalTime += Clean(time, "added time");
    if (_isFreeze) GameRefManager::I()->PauseClock();
}

void ClockController::_Reset() {
    timeText_ = FormatTime(0);
    UpdateTimeLeftSlider();
}

void ClockController::AddTime(float amount) {
    amount = Clean(amount, "added time");
    AddTotalTime(amount, false);
    float from = _remainTime, to = _remainTime + amount;
    _isAddingTime = true;
    timedOut_ = false;
    if (!owner_) {
        // The total already holds the amount, and this call adds to the remaining time alone, so
        // nothing is counted twice.
        AddTimeImmediate(amount);
        return;
    }
    // Both ends are fixed before the tween starts, and `_isAddingTime` keeps `_Update` from
    // subtracting meanwhile. With 12 s left and 30 s added, the text climbs from "00:12" to
    // "00:42".
    engine::Tweens::To<float>([from] { return from; },
                              [this](float v) {
                                  _remainTime = v;
                                  SetText();
                                  UpdateTimeLeftSlider();
                              },
                              to, 1.0f)
        .SetTarget(owner_)
        .OnComplete([this, to] {
            _remainTime = to;
            SetText();
            _isAddingTime = false;
        });
    engine::GameTrace::Emit("clock_time_added", {{"seconds", amount}, {"remaining", to}});
}

void ClockController::AddTimeImmediate(float amount) {
    _remainTime += Clean(amount, "added time");
    timedOut_ = false;
    SetText();
    _isAddingTime = false;
}

void ClockController::StartFreeze() {
    _isFreeze = true;
    handRotating_ = false;
    // Starting again during a freeze puts the counter back to 0, so the freeze runs its full
    // length from here.
    _freezeTimeCounter = 0;
}

void ClockController::StartFreezeWithEfx() {
    // `_isWarning` itself stays set, which is how `EndFreeze` knows to bring the pulse back.
    if (_isWarning) warningPulse_ = false;
    freezeLook_ = true;
    if (StateGame* view = StateGame::instance()) view->OnStartFreezeFx();
    StartFreeze();
}

void ClockController::EndFreeze() {
    isClockTimeoutEffect = false;
    isFreezeBGFadeOut = false;
    if (_isWarning) warningPulse_ = true;
    freezeLook_ = false;
    if (StateGame* view = StateGame::instance()) view->OnStopFreezeFx();
    _isFreeze = false;
    handRotating_ = true;
}

void ClockController::UpdateTimeLeftSlider() {
    if (_remainTime <= 0 || _maxTime <= 0) {
        sliderValue_ = 0;
        return;
    }
    sliderValue_ = _remainTime / _maxTime;
    // With a maximum of 100 s and a three-star threshold of 0.4, 39 s left gives 0.39 and disables
    // marker 2; exactly 0.4 would keep it.
    markerStates_[2] = sliderValue_ < _perTimeThreeStar ? kDisable : kEnable;
    markerStates_[1] = sliderValue_ < _perTimeTwoStar ? kDisable : kEnable;
}

void ClockController::UpdateStarRewardPos() {
    GameRefManager* flow = GameRefManager::I();
    bool bonus = flow->CurrentLevelData && flow->CurrentLevelData->levelDifficulty == LevelDifficulty::Bonus;
    markersShown_ = !bonus;
    if (bonus) return;
    flow->GetTimePerThreeStarReward(_perTimeThreeStar, _perTimeTwoStar);
    markerFractions_ = {0, _perTimeTwoStar, _perTimeThreeStar};
    markerStates_ = {kEnable, kEnable, kEnable};
}

void ClockController::OnTimeUp() {
    engine::GameTrace::Emit("time_up", {{"total", _totalTime}});
    OnTimeOut.Raise();
}

void ClockController::OnClear() {
    _isFreeze = false;
    handRotating_ = true;
    engine::GameTrace::Emit("clock_cleared", {{"remaining", _remainTime}, {"max", _maxTime}});
    // Raised before the warning flags are cleared, so a subscriber can still read whether the
    // level ended during the warning.
    OnCleared.Raise();
    _isWarning = false;
    warningPulse_ = false;
}

void ClockController::_Update(float deltaTime) {
    if (!_canStartTimeClock || _isAddingTime) return;
    if (_isFreeze) {
        _freezeTimeCounter += deltaTime;
        if (_freezeTimeCounter >= kFreezeFadeSeconds) {
            isClockTimeoutEffect = true;
            isFreezeBGFadeOut = true;
        }
        if (_freezeTimeCounter > kFreezeSeconds) EndFreeze();
        return;
    }
    GameEventLog::TimeToComplete += deltaTime;
    std::string before = timeText_;
    _remainTime = std::max(_remainTime - deltaTime, 0.0f);
    SetText();
    if (_remainTime < kWarningSeconds && !_isWarning) {
        _isWarning = true;
        StartWarningEffect();
        engine::GameTrace::Emit("clock_warning", {{"remaining", _remainTime}});
    }
    // A tick needs a change of the visible text, so it comes once a second, not once a frame.
    // Falling from 6.01 to 5.99 changes "00:06" to "00:05", and the odd 5 picks "Clock 2".
    if (timeText_ != before && _remainTime > 0 && _remainTime <= kTickSeconds) {
        ++tickCount_;
        int whole = static_cast<int>(_remainTime);
        AudioSystem::PlaySFX(whole % 2 == 1 ? "Clock 2" : "Clock 1", 0.9f);
        engine::GameTrace::Emit("clock_tick", {{"text", timeText_}});
    }
    if (_remainTime <= 0) {
        GameRefManager* flow = GameRefManager::I();
        if (flow->IsWin) return;
        _isWarning = false;
        warningPulse_ = false;
        // An emptied card row on a level with goals means no time-out. Without a card controller
        // both calls answer so that the time-out still fires.
        if ((!flow->IsCardRemoveAll() || !flow->LevelHasGoals()) && !timedOut_) {
            // Set before the event goes out: a subscriber that adds time or calls `Init` clears
            // the latch, and that must not be overwritten afterwards.
            timedOut_ = true;
            OnTimeUp();
        }
    }
    UpdateTimeLeftSlider();
}

}  // namespace game
