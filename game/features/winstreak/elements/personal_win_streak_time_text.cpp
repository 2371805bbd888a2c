/*
 * Polls the shared countdown string each frame and writes it to the label only when it changed.
 * `_isStop` gates the polling and begins true, so nothing is followed before `StartAnimation`.
 */
#include "game/features/winstreak/elements/personal_win_streak_time_text.h"

#include "engine/ui/text.h"
#include "game/features/winstreak/personal_win_streak_button.h"

namespace PersonalWinStreak {

void PersonalWinStreakTimeText::Show(const std::string& value) {
    if (text) text->SetText(value);
}

std::string PersonalWinStreakTimeText::Text() const { return text ? text->text() : ""; }

void PersonalWinStreakTimeText::StartAnimation() {
    _isStop = false;
    _timeValue = "Loading";
    Show(_timeValue);
}

void PersonalWinStreakTimeText::Update() {
    if (_isStop) return;
    const std::string& now = PersonalWinStreakTimeController::TimeDisplay;
    // An empty countdown is skipped, which keeps "Loading" on the label until there is a text.
    if (now.empty() || now == _timeValue) return;
    _timeValue = now;
    Show(now);
}

void PersonalWinStreakTimeText::StopAnimation() {
    _isStop = true;
    Show("End");
}

void PersonalWinStreakTimeText::StopAndReplaceText(const std::string& replacement) {
    _isStop = true;
    Show(replacement);
}

}  // namespace PersonalWinStreak
