#include "game/features/tournament/tour_time_controller.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/tools/game_trace.h"
#include "game/features/tournament/tour_screens_support.h"
#include "game/features/tournament/tournament_data_manager.h"

namespace Tournament {

using namespace ScreensSupport;

namespace {

std::string Two(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

}  // namespace

void TourTimeController::StartUpdateTimeOpen() {
    IsFinishCountDownOpenTime = false;
    StopRoutine(_routine);
    _routine = StartRoutine(UpdateTimeOpen());
}

engine::Routine TourTimeController::UpdateTimeOpen() {
    while (!IsFinishCountDownOpenTime) {
        Tick();
        co_await engine::Wait::Seconds(1);
    }
}

void TourTimeController::Tick() {
    TournamentDataManager* m = Manager();
    if (IsFinishCountDownOpenTime || !m || !m->ConfigValueFromRemote()) return;
    // An unknown time would read as long past the season: wait for the clock.
    if (!TournamentDataManager::IsTimeKnown()) return;
    const engine::DateTime now = TournamentDataManager::CurrentDateTime();
    const engine::DateTime reference = m->GetJoinTimeMarkPref().value_or(now);
    const auto& config = *m->ConfigValueFromRemote();
    auto end = config.GetSeasonEndDate(config.GetSeason(reference));
    std::optional<engine::TimeSpan> remaining;
    if (end) remaining = *end - now;
    m->PopupData().SetTimeValue(DisplayTime(remaining));
}

std::string TourTimeController::Format(engine::TimeSpan remaining, TourTimeFormat format) {
    const int d = remaining.Days(), h = remaining.Hours(), m = remaining.Minutes(), s = remaining.Seconds();
    if (format == TourTimeFormat::xDays) {
        if (d >= 1) return std::to_string(d) + " DAYS";
        return Two(h) + ":" + Two(m) + ":" + Two(s);
    }
    // With a day or more left the day form always shows (a whole number of days read "0m 30s").
    if (d >= 1)
        return h >= 1 ? std::to_string(d) + "d " + std::to_string(h) + "h"
                      : std::to_string(d) + "d " + std::to_string(m) + "m";
    if (h >= 1) return std::to_string(h) + "h " + std::to_string(m) + "m";
    return std::to_string(m) + "m " + std::to_string(s) + "s";
}

std::string TourTimeController::DisplayTime(std::optional<engine::TimeSpan> remaining) {
    TournamentDataManager* m = Manager();
    if (!remaining || !m) return "";
    auto seasonMinutes = m->JoinedSeasonMinutes();
    if (seasonMinutes && remaining->TotalMinutes() > *seasonMinutes) {
        // More left than a season lasts: no race of this configuration can be that long. The network clock never
        // runs back, so this is a changed configuration: its data is dropped and the button goes down.
        engine::Log::Warning("Tournament: the remaining time exceeds the season; the tournament's data is reset");
        engine::GameTrace::Emit("tournament_clock_anomaly", {{"remaining_minutes", remaining->TotalMinutes()}});
        IsFinishCountDownOpenTime = true;
        m->ResetAllTournamentData();
        m->PopupData().OnDisableEvent.Raise();
        return "";
    }
    if (remaining->Ticks() < 0) {
        IsFinishCountDownOpenTime = true;
        if (m->IsHasJoinRace() && m->CheckIfExistLeaderboardData()) {
            m->PopupData().OnConcludeUIEvent.Raise();
            return m->configFile.concludeText;
        }
        m->PopupData().OnDisableEvent.Raise();
        return "";
    }
    return Format(*remaining, tourTimeFormat);
}

}  // namespace Tournament
