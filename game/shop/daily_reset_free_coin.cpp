/*
 * Runs a shop button that gives a limited number of uses, then shows a countdown until they come
 * back. Setup drops an expired use count and picks the button or the timer state; UpdateData then
 * switches between the two and feeds the countdown. A use enters through OnEventExecute, but it is
 * counted only when OnExecuteSuccess is called. The count is kept in Prefs, so it outlasts the
 * object, while the flags belong to this instance. The free-coin class puts the network clock in
 * front: until that answers, its Setup stops early and a routine tries again.
 */
#include "game/shop/daily_reset_free_coin.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "game/core/services/real_time_manager.h"
#include "game/level/booster_info.h"
#include "game/shop/shop_content_controller.h"
#include "game/shop/time_from_event_helper.h"
#include "game/ui/widgets/text_behaviours.h"

namespace game {

namespace {
constexpr double kSetupRetrySeconds = 5;
}  // namespace

// ---- base ----------------------------------------------------------------------------------------------------

void DailyResetButtonControl::Setup(const std::string& timeKey, const std::string& useCountKey, bool timeServer) {
    _timeKey = timeKey;
    _useCountKey = useCountKey;
    _timeServer = timeServer;
    // Must come before ValidateState: an expired count still in Prefs would pick the timer state.
    CheckAndReset();
    ValidateState();
    _init = true;
    _canUpdate = gameObject()->activeInHierarchy();
}

void DailyResetButtonControl::OnDisable() { _canUpdate = false; }
void DailyResetButtonControl::OnEnable() { _canUpdate = _init; }

// With maxCount 1, a count of 0 keeps the button and a count of 1 brings the timer.
bool DailyResetButtonControl::MustShowTimer() { return GetUseCount() >= maxCount; }
// A missing key reads as 0, which is why deleting the key is enough to give the uses back.
int DailyResetButtonControl::GetUseCount() { return engine::Prefs::GetInt(_useCountKey, 0); }
void DailyResetButtonControl::SetUseCount(int amount) { engine::Prefs::SetInt(_useCountKey, amount); }

// Calls the state's handler even if the state has not changed, unlike UpdateData, which calls it
// on a change only.
void DailyResetButtonControl::ValidateState() {
    if (MustShowTimer()) {
        _stateNoTimer = false;
        OnStateTimer();
    } else {
        _stateNoTimer = true;
        OnStateNoTimer();
    }
}

void DailyResetButtonControl::UpdateData() {
    if (!_canUpdate) return;
    if (MustShowTimer()) {
        if (_stateNoTimer) {
            _stateNoTimer = false;
            OnStateTimer();
        }
        engine::TimeSpan t = GetTimeTillNextEvent();
        // Zero still counts as running; only a negative rest ends the period.
        if (t.Ticks() >= 0) {
            if (timerUpdater) timerUpdater->UpdateTime(t);
            return;
        }
        _stateNoTimer = true;
        // GetTimeTillNextEvent and CheckAndReset must agree on when the period ends. If the count
        // survived here, the next call would find the timer due again and switch back.
        CheckAndReset();
        OnStateNoTimer();
        return;
    }
    if (!_stateNoTimer) {
        _stateNoTimer = true;
        OnStateNoTimer();
    }
}

engine::TimeSpan DailyResetButtonControl::GetTimeTillNextEvent() {
    return TimeFromEventHelper::TimeToNewDay(_timeKey, _timeServer);
}

void DailyResetButtonControl::CheckAndReset() {
    if (TimeFromEventHelper::MeetConditionToExecuteNextEvent(_timeKey, std::function<void()>{}, _timeServer))
        engine::Prefs::DeleteKey(_useCountKey);
}

void DailyResetButtonControl::OnEventExecute(const std::function<void()>& callback) {
    if (callback && !MustShowTimer()) callback();
}

// Both the count and the stamp are written before the state is chosen. Each use stamps anew, so
// the wait runs from the last use, not the first.
void DailyResetButtonControl::OnExecuteSuccess() {
    SetUseCount(GetUseCount() + 1);
    TimeFromEventHelper::OnEventExecute(_timeKey, _timeServer);
    ValidateState();
}

// ---- free coins ----------------------------------------------------------------------------------------------

void DailyResetFreeCoin::Start() {
    engine::Log::Info("start setup free coin");
    if (shopContentController) shopContentController->SetupFreeCoin();
}

void DailyResetFreeCoin::Setup(const std::string& timeKey, const std::string& useCountKey, bool timeServer) {
    _timeKey = timeKey;
    _useCountKey = useCountKey;
    _useTimeServer = timeServer;
    // The keys are stored before this exit because C_WaitAndSetup needs them for its retry; _init
    // stays false until the base Setup has run.
    if (!CheckAvailability()) return;
    DailyResetButtonControl::Setup(timeKey, useCountKey, timeServer);
}

namespace {
void SetGrey(const engine::Ref<engine::Graphic>& graphic, float factor) {
    if (graphic) graphic->materialEffectAmount = factor;
}
}  // namespace

bool DailyResetFreeCoin::CheckAvailability() {
    const bool available = WeeklyChallenge::RealTimeManager::IsRealTimeAvailable();
    if (button) button->SetInteractable(available);
    SetGrey(coinGrayScale, available ? 0.f : 1.f);
    SetGrey(buttonGrayScale, available ? 0.f : 1.f);
    if (noWifiImg) noWifiImg->SetActive(!available);
    if (textFree) textFree->SetActive(available);
    // Only ever hides the notification; showing it is left to OnStateNoTimer.
    if (!available && notification) notification->SetActive(false);
    return available;
}

void DailyResetFreeCoin::PlaceInstruction(float x) {
    if (std::isnan(x) || !instruction) return;
    if (auto* rt = instruction->gameObject()->GetComponent<engine::RectTransform>()) rt->SetAnchoredPositionX(x);
}

void DailyResetFreeCoin::OnEnable() {
    _canUpdate = _init;
    if (!_init) {
        // Until the network clock answers: the usable look, greyed with the no-connection sign, never a blank button.
        if (instruction && instruction->text().empty()) {
            instruction->SetText(BoosterInfoExtensions::WithLineBreaks(onAvailableInstruction));
            instruction->SetFontSize(availableFontSize);
            PlaceInstruction(availablePosX);
        }
        CheckAvailability();
    }
    if (_init) {
        engine::Log::Info(std::string("DailyResetFreeCoin: ") + (_init ? "true" : "false"));
        return;
    }
    // Stops a wait left from an earlier enable, so that two retry loops never run side by side.
    StopRoutine(_waitRoutine);
    _waitRoutine = StartRoutine(C_WaitAndSetup());
}

void DailyResetFreeCoin::OnDisable() {
    _canUpdate = false;
    StopRoutine(_waitRoutine);
}

engine::Routine DailyResetFreeCoin::C_WaitAndSetup() {
    while (true) {
        co_await engine::Wait::RealSeconds(kSetupRetrySeconds);
        // The shop may have completed Setup during the wait.
        if (_init) co_return;
        // Empty keys mean that no Setup call has supplied them yet, so the loop goes on waiting.
        if (WeeklyChallenge::RealTimeManager::IsRealTimeAvailable() && !_timeKey.empty() && !_useCountKey.empty()) {
            Setup(_timeKey, _useCountKey, _useTimeServer);
            co_return;
        }
    }
}

engine::TimeSpan DailyResetFreeCoin::GetTimeTillNextEvent() {
    // Hours allowed minus hours since the stamp: with 24, a use 20 h ago leaves 4 h, and one 25 h
    // ago gives -1 h, which makes UpdateData reset.
    return engine::TimeSpan::FromHours(hourToReset) -
           (TimeFromEventHelper::Now(_timeServer) - TimeFromEventHelper::GetDateTimeExecuteEvent(_timeKey));
}

void DailyResetFreeCoin::CheckAndReset() {
    if (TimeFromEventHelper::MeetConditionToExecuteNextEvent(_timeKey, static_cast<double>(hourToReset), _timeServer))
        engine::Prefs::DeleteKey(_useCountKey);
}

void DailyResetFreeCoin::OnEventExecute(const std::function<void()>& callback) {
    if (MustShowTimer() || !_init) return;
    // Blocks a second tap while the callback's work is pending. If uses remain after a success,
    // OnStateNoTimer makes the button usable again through CheckAvailability.
    if (button) button->SetInteractable(false);
    if (callback) callback();
}

void DailyResetFreeCoin::OnStateNoTimer() {
    if (timerParent) timerParent->SetActive(false);
    if (buttonParent) buttonParent->SetActive(true);
    if (instruction) {
        instruction->SetText(BoosterInfoExtensions::WithLineBreaks(onAvailableInstruction));
        instruction->SetFontSize(availableFontSize);
        PlaceInstruction(availablePosX);
    }
    CheckAvailability();
    if (notification) notification->SetActive(true);
}

void DailyResetFreeCoin::OnStateTimer() {
    if (timerParent) timerParent->SetActive(true);
    if (buttonParent) buttonParent->SetActive(false);
    if (instruction) {
        instruction->SetText(BoosterInfoExtensions::WithLineBreaks(onUnavailableInstruction));
        instruction->SetFontSize(unavailableFontSize);
        PlaceInstruction(unavailablePosX);
    }
    // The button needs no grey here, as its parent is hidden; CheckAvailability takes the coin's
    // grey off again.
    SetGrey(coinGrayScale, 1);
    if (notification) notification->SetActive(false);
}

}  // namespace game
