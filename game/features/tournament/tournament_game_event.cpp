/*
 * Runs the tournament as a live event: it settles on one configuration, puts the button and the
 * popup controller on the home screen, decides when the popup opens by itself, and turns earned
 * stars into score. Settings and stored progress live in TournamentDataManager; this class keeps
 * the button, the controller and the counters for pending effects. The first fetch has to finish
 * before a home refresh does anything, and that fetch triggers the refresh itself. The popup
 * controller is the gate for the rest: without it there is no scoring, no auto-show and no popup.
 */
#include "game/features/tournament/tournament_game_event.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/tools/game_trace.h"
#include "game/features/tournament/tournament_data_manager.h"
#include "game/features/tournament/tournament_popup_controller.h"
#include "game/features/tournament/tournament_screens.h"
#include "game/liveevents/game_event_extensions.h"
#include "game/liveevents/game_event_info.h"
#include "game/liveevents/time_server_manager.h"

namespace Tournament {

namespace {

// Can be null, so callers look it up afresh and test it rather than keeping it between calls.
TournamentDataManager* Manager() { return TournamentDataManager::I(); }

// "yyyyMMdd" of a season's start; empty outside the schedule.
std::string SeasonId(const std::optional<engine::DateTime>& start) {
    return start ? start->ToString("yyyyMMdd") : std::string();
}

}  // namespace

const game::GameEventInfo& TournamentGameEvent::GameEventType() const { return game::GameEventConstant::TOURNAMENT; }

bool TournamentGameEvent::HasInternet() { return TimeServer::TimeServerManager::CheckInternetConnection(); }

void TournamentGameEvent::OnDestroy() {
    // Clears the manager's link only if it still points here, so destroying an old event cannot
    // unhook one that registered later.
    if (TournamentDataManager* m = Manager(); m && m->gameEvent.get() == this) m->gameEvent = nullptr;
}

// ---- configuration ----

void TournamentGameEvent::FetchConfig() {
    // The callbacks can run long after this call, so they hold a Ref and test it before touching
    // the event.
    engine::Ref<TournamentGameEvent> self(this);
    TimeServer::TimeServerManager::WaitUntilInitialized(
        [self](bool) {
            // The result of the first wait is ignored: a joined race or a cached list can be put
            // in place even while the time is unknown.
            if (!self) return;
            self->FetchDataFromConfig();
            if (TournamentDataManager::IsTimeKnown()) return;
            // No season contains the unknown time: choose again once the clock knows it.
            TimeServer::TimeServerManager::WaitUntilInitialized(
                [self](bool known) {
                    if (self && known) self->FetchDataFromConfig();
                },
                120);
        },
        2);
}

// Someone in a race stays on the stored configuration they joined with, whatever the fetched list
// says. Everyone else, and a joined player with no stored configuration, goes through the season
// choice. If that finds nothing, the manager keeps the configuration it had.
void TournamentGameEvent::FetchDataFromConfig() {
    TournamentDataManager* m = Manager();
    if (!m) return;
    // Read before the flag is set below. RefreshInHomeButton can call this method again, and the
    // check on `first` keeps the two from calling each other without end.
    const bool first = !_isHaveFirstFetchComplete;
    std::optional<TournamentEventConfig> latest = m->IsHasJoinRace() ? m->GetLatestConfigValuePref() : std::nullopt;
    if (latest) {
        m->SetRemoteConfigData(std::move(latest));
        m->SetRewardTable();
    } else {
        game::GameEventManager* manager = game::GameEventManager::I();
        if (manager && manager->Config()) {
            // A fetched list, even one without a usable season, is the answer: the cache serves only without one.
            FindValidConfig(game::GameEventExtensions::FetchEvents<TournamentEventConfig>(
                                this, game::GameEventConstant::TOURNAMENT.Id),
                            true);
        } else if (auto cached = m->LoadCache()) {
            // Passes false because this list came from the cache and need not be written back.
            FindValidConfig(std::move(*cached), false);
        }
    }
    // Must be set before the refresh at the end, which returns at once while this is false.
    _isHaveFirstFetchComplete = true;
    const auto& chosen = m->ConfigValueFromRemote();
    engine::GameTrace::Emit("tournament_config", {{"chosen", chosen ? chosen->ConfigKey : std::string()},
                                                  {"level_unlock", chosen ? chosen->LevelUnlock : 0}});
    // A fetch that lands after the home entry still shows the button.
    if (first) RefreshInHomeButton();
}

// Picks the season to run and stores the choice. The loop does not stop at a match, so the last
// qualifying entry wins: if entries 0 and 2 both qualify, 2 is used.
void TournamentGameEvent::FindValidConfig(std::vector<TournamentEventConfig> configs, bool isSaveCache) {
    TournamentDataManager* m = Manager();
    if (!m || configs.empty()) return;
    const engine::DateTime now = TournamentDataManager::CurrentDateTime();
    int chosen = -1;
    bool cached = false;
    for (size_t i = 0; i < configs.size(); ++i) {
        TournamentEventConfig& config = configs[i];
        if (config.ConfigKey.empty()) config.ConfigKey = config.Key();
        if (!config.IsValid()) continue;
        // Saves the whole list once, at the first valid entry and before the enable and season
        // tests, so seasons that have yet to start are cached too. A list with no valid entry
        // leaves the old cache alone.
        if (isSaveCache && !cached) {
            cached = true;
            for (auto& c : configs) c.ConfigKey = c.Key();
            m->SaveCache(configs);
        }
        if (!config.enable || !config.IsInSeason(now)) continue;
        if (config.ConfigKey != m->GetPreviousChosenConfigKey()) {
            chosen = static_cast<int>(i);
            continue;
        }
        // The entry chosen last time is taken again if the player has not joined, if its start
        // date changed, or if a newer season has begun. For a joined player with finished season
        // 3, current season 4 qualifies; with finished season 4 it does not.
        const bool notJoined = !m->IsHasJoinRace();
        if (notJoined || m->GetPreviousChosenStartDate() != config.startDate ||
            m->GetSeasonRaceFinish() < config.GetSeason(now))
            chosen = static_cast<int>(i);
    }
    if (chosen < 0) return;
    TournamentEventConfig& config = configs[chosen];
    config.Log();
    m->SetPreviousChosenConfigKey(config.ConfigKey);
    m->SetPreviousChosenStartDate(config.startDate);
    m->SetLatestConfigValuePref(config);
    // The entry is moved away here, so its key, date and stored copy have to be written before
    // this line.
    m->SetRemoteConfigData(std::move(config));
    m->SetRewardTable();
}

// ---- home ----

void TournamentGameEvent::RefreshInHomeButton() {
    if (!_isHaveFirstFetchComplete) return;
    if (IsEnableInHomeUI()) {
        GameEvent::RefreshInHomeButton();
        return;
    }
    // While the button is not fully enabled, the first pass only sets the flag; later passes fetch
    // again, which lets a season that has since started be picked up.
    if (_isFirstTimeRefreshButton)
        FetchDataFromConfig();
    else
        _isFirstTimeRefreshButton = true;
    if (!CheckPreConditionToTournament()) {
        if (InHomeButton) InHomeButton->SetActive(false);
        return;
    }
    if (!CurrentButton) {
        LoadUIElement();
    } else {
        // An existing button may have been built in its locked state. Once the level is reached it
        // is unlocked here and the missing popup controller is created.
        const bool enough = IsEnoughLevel();
        CurrentButton->ShowButton(enough);
        if (enough && !CurrentPopupController) LoadPopup();
    }
    // A locked button has no popup controller, so the event does not count as enabled; the
    // container is then shown just because a button exists.
    if (IsEnableInHomeUI())
        GameEvent::RefreshInHomeButton();
    else if (InHomeButton)
        InHomeButton->SetActive(CurrentButton != nullptr);
}

void TournamentGameEvent::LoadUIElement() {
    TournamentDataManager* m = Manager();
    if (!m) return;
    // A race without its file counts as not joined.
    if (!m->CheckIfExistLeaderboardData()) m->ResetWhenLeaderboardDataInvalid();
    if (IsEnoughLevel()) {
        LoadButton();
        LoadPopup();
    } else if (m->configFile.buttonShowLockedState) {
        LoadButton();
    }
}

void TournamentGameEvent::LoadButton() {
    TournamentDataManager* m = Manager();
    if (!m || !m->ConfigValueFromRemote()) return;
    std::string theme = m->ConfigValueFromRemote()->Theme;
    // A theme that is empty or has no button prefab falls back to the default, and CurrentTheme
    // records the one really used.
    if (theme.empty() || !engine::Prefabs::Has(VariantPrefabPath(theme + "/TournamentButton"))) theme = DefaultTheme;
    CurrentTheme = theme;
    engine::GameObject* go = engine::InstantiatePrefab(VariantPrefabPath(theme + "/TournamentButton"),
                                                       InHomeButton ? InHomeButton->transform() : transform());
    if (go) go->name = "TournamentButton";  // scripts and tests find it by name
    CurrentButton = go ? go->GetComponent<TournamentButton>() : nullptr;
    if (!CurrentButton) {
        engine::Log::Error("TournamentGameEvent: the home button template builds no button");
        // An instance without the button component is removed, so failed attempts do not pile up
        // under the parent.
        if (go) engine::Destroy(go);
        return;
    }
    if (m->configFile.buttonShowLockedState && !IsEnoughLevel()) CurrentButton->ShowButton(false);
}

void TournamentGameEvent::LoadPopup() {
    if (CurrentPopupController) return;
    engine::GameObject* go = engine::GameObject::Create("TournamentPopupController", transform());
    auto* timer = go->AddComponent<TourTimeController>();
    auto* controller = go->AddComponent<TournamentPopupController>();
    controller->tourTimeController = timer;
    // Set before SetGameEvent, so code reached from that call already finds the controller and its
    // timer in place.
    CurrentPopupController = controller;
    controller->SetGameEvent(this);
}

bool TournamentGameEvent::IsEnableInHomeUI() { return CheckPreConditionToTournament() && CurrentPopupController; }

bool TournamentGameEvent::CheckPreConditionToTournament() const {
    TournamentDataManager* m = Manager();
    return m && m->ConfigValueFromRemote() && HasInternet();
}

bool TournamentGameEvent::IsEnoughLevel() const {
    TournamentDataManager* m = Manager();
    // The unlock level itself is enough: with LevelUnlock 20, level 20 passes and 19 does not.
    return m && m->ConfigValueFromRemote() &&
           game::GameEventExtensions::GetCurrentLevel(this) >= m->ConfigValueFromRemote()->LevelUnlock;
}

bool TournamentGameEvent::IsActiveTournament() const {
    TournamentDataManager* m = Manager();
    return CurrentPopupController && m && m->IsHasJoinRace();
}

// Not a plain query: a true answer also records that the popup was shown, so call it only when the
// popup will really open.
bool TournamentGameEvent::CheckAutoShow(int /*inHomeCount*/) {
    TournamentDataManager* m = Manager();
    if (!HasInternet() || !CurrentPopupController || !m) return false;
    bool show = false;
    switch (m->PopupData().TournamentStatus) {
        case RaceStatus::Concluded:
            // Shown once per concluded race, and returned directly so that it does not add to the
            // auto-show count.
            if (m->IsHasShowBeforePressedContinue()) return false;
            m->SetHasShowBeforePressContinue(true);
            return true;
        case RaceStatus::Active: {
            const engine::DateTime now = TournamentDataManager::CurrentDateTime();
            auto last = m->GetLastDayShowPopup();
            if (!last) {
                m->SetLastDayShowPopup(now);
                show = true;
            } else if (last->Date() != now.Date()) {
                m->ResetAutoShowDataPrefs();
                m->SetLastDayShowPopup(now);
                show = true;
            } else {
                // Later shows on the same day need both room under the daily limit and enough
                // score gained. With a limit of 3 and a need of 10, a count of 2 and 10 points
                // shows the popup; the count then becomes 3 and blocks the next.
                show = m->GetAmountHasShowAutoPopup() < m->configFile.timeShowPopupInADay &&
                       CurrentScoreChangeBeforePopup >= m->configFile.scoreIncreaseNeedToAutoShow;
            }
            break;
        }
        case RaceStatus::Open:
            if (m->IsHasShowAutoShowJoinScene()) return false;
            m->SetHasShowAutoShowJoinScene(true);
            show = true;
            break;
    }
    if (show) m->IncreaseTimeShowPopup();
    return show;
}

bool TournamentGameEvent::CheckRewardsOnButtonAtHome() {
    return CurrentButton && _increaseAmountForEffect != 0 && WaitForEffect;
}

void TournamentGameEvent::Show() {
    if (HasInternet() && CurrentPopupController) CurrentPopupController->ShowPopup();
}

void TournamentGameEvent::PlayButtonIncreaseAnimation() {
    // Clearing the pending amount makes CheckRewardsOnButtonAtHome false until more score arrives,
    // so one gain is celebrated once.
    _increaseAmountForEffect = 0;
    if (CurrentButton) CurrentButton->PlayCelebrateAnimation();
}

// Call this before EndWaitingToRefreshButton: it clears the flag that the other sets, and in the
// reverse order the routine would go on waiting.
void TournamentGameEvent::StartWaitingToRefreshButton() {
    _isWaitForCompleteDestroy = false;
    StartRoutine(WaitForCompleteDestroyToRefresh());
}

void TournamentGameEvent::EndWaitingToRefreshButton() {
    _isWaitForCompleteDestroy = true;
    // With both pointers null, the refresh that follows builds a new button and controller instead
    // of reusing the ones being destroyed.
    CurrentButton = nullptr;
    CurrentPopupController = nullptr;
}

engine::Routine TournamentGameEvent::WaitForCompleteDestroyToRefresh() {
    co_await engine::Wait::Until([this] { return _isWaitForCompleteDestroy; });
    // The controller and button are destroyed at the end of this frame.
    co_await engine::Wait::NextFrame();
    RefreshInHomeButton();
}

// ---- progress ----

void TournamentGameEvent::SetData(const std::string& data) {
    // Empty data is the signal that the event is switched off; other data is ignored.
    if (data.empty() && CurrentPopupController)
        if (TournamentDataManager* m = Manager()) m->PopupData().OnDisableEvent.Raise();
}

void TournamentGameEvent::OnAddProgress(const std::string& eventName, int valueToAdd) {
    // Only stars count, and only while the player is in a race.
    if (eventName != "star" || !IsActiveTournament()) return;
    IncreaseScore(valueToAdd, 0);
}

void TournamentGameEvent::IncreaseScore(int scoreIncrease, int customMultiplier) {
    TournamentDataManager* m = Manager();
    if (!CurrentPopupController || !m) return;
    // Read before IncreaseWinStreak below, so this gain uses the streak as it stood before the
    // win.
    const int multiplier = m->GetCurrentWinStreakValue();
    // The two multipliers are added, not multiplied: 5 stars with a streak value of 3 and a custom
    // 2 give 25. The product is computed in 64 bits and then clamped, so 1,000,000,000 times 3
    // becomes 2,147,483,647, and a negative result goes no lower than -1.
    const long long amount = static_cast<long long>(scoreIncrease) * (customMultiplier + multiplier);
    const int added = m->PopupData().IncreaseScore(static_cast<int>(std::clamp<long long>(amount, -1, INT32_MAX)));
    // Both counters grow by what the popup data reports as added, which need not equal the amount
    // requested.
    CurrentScoreChangeBeforePopup += added;
    _increaseAmountForEffect += added;
    m->IncreaseWinStreak();
    engine::GameTrace::Emit("tournament_score", {{"points", scoreIncrease},
                                                 {"multiplier", multiplier},
                                                 {"added", added},
                                                 {"score", m->GetCurrentScorePrefs()},
                                                 {"streak", m->GetWinStreakIndex()}});
}

void TournamentGameEvent::LevelFail() {
    GameEvent::LevelFail();
    if (TournamentDataManager* m = Manager()) {
        // The streak is reset on a failed level even when no race is joined.
        m->ResetWinStreak();
        engine::GameTrace::Emit("tournament_streak_reset", {});
    }
}

// ---- analytics ----

void TournamentGameEvent::TrackJoinEvent(bool bClickJoinButton) {
    TournamentDataManager* m = Manager();
    if (!m) return;
    // Joining reports the current season, while the finish and view events report the joined one,
    // which may already be over by then.
    TrackEvent(m->configFile.eventNameJoinEvent, bClickJoinButton, SeasonId(m->GetStartDaySeason()));
}

void TournamentGameEvent::TrackFinishEvent(int placement, int score) {
    TournamentDataManager* m = Manager();
    // An empty event name in the configuration turns this event off.
    if (!m || m->configFile.eventNameFinishedEvent.empty()) return;
    game::GameEventExtensions::TrackEvent(this, m->configFile.eventNameFinishedEvent,
                                          {{"rank", placement},
                                           {"score", score},
                                           {"id", SeasonId(m->GetStartDaySeasonJoined())},
                                           {"level", game::GameEventExtensions::GetCurrentLevel(this)}});
}

void TournamentGameEvent::Tracking_Contest_Show() {
    TournamentDataManager* m = Manager();
    if (!m) return;
    game::GameEventExtensions::TrackEvent(
        this, "contest_show",
        {{"level", game::GameEventExtensions::GetCurrentLevel(this)}, {"id", SeasonId(m->GetStartDaySeason())}});
}

void TournamentGameEvent::Tracking_Contest_View() {
    TournamentDataManager* m = Manager();
    if (!m || m->configFile.eventNameShowEvent.empty()) return;
    game::GameEventExtensions::TrackEvent(this, m->configFile.eventNameShowEvent,
                                          {{"level", game::GameEventExtensions::GetCurrentLevel(this)},
                                           {"rank", m->PopupData().GetUserPlacement()},
                                           {"score", m->PopupData().GetUserCurrentScore()},
                                           {"id", SeasonId(m->GetStartDaySeasonJoined())}});
}

void TournamentGameEvent::TrackEvent(const std::string& name, bool clicked, const std::string& id) {
    // Covers the join event, whose configured name may be empty to disable it.
    if (name.empty()) return;
    game::GameEventExtensions::TrackEvent(this, name,
                                          {{"level", game::GameEventExtensions::GetCurrentLevel(this)},
                                           {"id", id},
                                           {"type", std::string(clicked ? "manual" : "auto")}});
}

}  // namespace Tournament
