#pragma once
// `ClockController`: the countdown of a level. It does not run by itself: the level controller's frame tick calls
// `_Update` while the level runs. It keeps the time text ("MM:SS"), the time-left bar with its three star markers,
// the warning of the last 30 s, the ticking of the last 6 s, the freeze mode and time added by boosters and
// continues; the in-level view draws what it holds.
//
// Contract:
// - `_Update` counts down only once the start gate is open (the first joystick touch) and no add-time count-up runs.
//   A frozen clock does not count down; its freeze ends after 15 s of driven frames (shake and fade from 13 s).
// - At zero: a level already won (`GameRefManager::IsWin`) is left alone; otherwise the warning stops and, when the
//   goal-card row still holds a card (or the level has no goal at all), `OnTimeUp` (the game mode's time-out).
// - A maximum of zero or less leaves the bar at 0; bad times (negative, not finite) are clamped to 0 and logged.
#include <array>
#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class Component;
}

namespace game {

class ClockController {
  public:
    // Marker states of the bar ("Enable" / "Disable").
    static constexpr const char* kEnable = "Enable";
    static constexpr const char* kDisable = "Disable";
    static constexpr float kWarningSeconds = 30;  // the warning pulse from here
    static constexpr float kTickSeconds = 6;      // ticking at and below this
    static constexpr float kFreezeSeconds = 15;   // a freeze lasts this long
    static constexpr float kFreezeFadeSeconds = 13;

    // The object the clock's tweens belong to (the level controller).
    void SetOwner(engine::Component* owner) { owner_ = owner; }

    // Level start (time, time, true); continues (new remaining, current maximum, false).
    void Init(float current, float max, bool canResetFreeze);
    // Total time given to the level: starts over at `time`.
    void InitTotalTime(float time);
    // Adds to the total; a frozen clock restarts its freeze.
    void AddTotalTime(float time, bool isInit);
    // Shows 00:00 (the pre-level popups before a level).
    void _Reset();
    // One driven frame.
    void _Update(float deltaTime);
    // Time is about to be added: the countdown waits for `AddTime`.
    void PrepareAddTime() { _isAddingTime = true; }
    // Adds time: the remaining time counts up over 1 s, then the countdown goes on.
    void AddTime(float amount);
    void AddTimeImmediate(float amount);
    void StartFreeze();
    // The freeze booster's freeze, with its look.
    void StartFreezeWithEfx();
    void EndFreeze();
    void StartWarningEffect() { warningPulse_ = true; }
    void StopWarningEffect() { warningPulse_ = false; }
    void UpdateTimeLeftSlider();
    void UpdateStarRewardPos();
    void OnTimeUp();
    // The level ended: the freeze stops and the wait for the win popup starts.
    void OnClear();
    void UnlockPreventStartClock(bool canStart) { _canStartTimeClock = canStart; }
    // The start gate (opened by `GameRefManager::OnStartTimer`, closed when a level is prepared).
    void OpenStartGate() { _canStartTimeClock = true; }
    void CloseStartGate() { _canStartTimeClock = false; }

    // "MM:SS" of a number of seconds (65 -> "01:05", 5.7 -> "00:05"); without `padMinutes` "m:ss" ("1:05").
    static std::string FormatTime(float seconds, bool padMinutes = true);

    float RemainTime() const { return _remainTime; }
    float MAXTime() const { return _maxTime; }
    float TotalTime() const { return _totalTime; }
    bool IsFreeze() const { return _isFreeze; }
    bool IsWarning() const { return _isWarning; }
    bool IsAddingTime() const { return _isAddingTime; }
    bool CanStart() const { return _canStartTimeClock; }
    // What the view draws.
    const std::string& timeText() const { return timeText_; }
    float sliderValue() const { return sliderValue_; }
    const std::array<std::string, 3>& starMarkerStates() const { return markerStates_; }
    const std::array<float, 3>& starMarkerFractions() const { return markerFractions_; }
    bool starMarkersShown() const { return markersShown_; }
    bool warningPulse() const { return warningPulse_; }
    bool freezeLook() const { return freezeLook_; }
    bool handRotating() const { return handRotating_; }
    // Last whole-second text change within the ticking window (the view punches the text).
    int tickCount() const { return tickCount_; }
    float freezeCounter() const { return _freezeTimeCounter; }
    bool clockTimeoutEffect() const { return isClockTimeoutEffect; }
    bool freezeBgFadeOut() const { return isFreezeBGFadeOut; }

    // Older names the gameplay code uses.
    float remainingTime() const { return _remainTime; }
    float maxTime() const { return _maxTime; }
    float totalTime() const { return _totalTime; }

    // Raised at zero with cards left (before the game mode's time-out).
    engine::Event<> OnTimeOut;
    // Raised by `OnClear`.
    engine::Event<> OnCleared;

  private:
    void SetText();
    static float Clean(float seconds, const char* what);

    engine::Component* owner_ = nullptr;
    std::string timeText_ = "00:00";
    float sliderValue_ = 0;
    std::array<std::string, 3> markerStates_{kEnable, kEnable, kEnable};
    std::array<float, 3> markerFractions_{0, 0.2f, 0.4f};
    bool markersShown_ = true;
    bool warningPulse_ = false;
    bool freezeLook_ = false;
    bool handRotating_ = true;
    int tickCount_ = 0;

    bool _canStartTimeClock = false;
    float _remainTime = 0;
    float _maxTime = 0;
    bool _isFreeze = false;
    float _freezeTimeCounter = 0;
    bool _isWarning = false;
    bool _isAddingTime = false;
    float _totalTime = 0;
    float _perTimeTwoStar = 0.2f;
    float _perTimeThreeStar = 0.4f;
    bool isClockTimeoutEffect = false;
    bool isFreezeBGFadeOut = false;
    bool timedOut_ = false;
};

}  // namespace game
