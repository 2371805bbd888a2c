/*
 * Runs a tournament race from the home button to the final claim. InitRace settles on Open, Active
 * or Concluded once the clock is known, and ShowPopup opens the screen for that status. Joining
 * stores the season and time; C_SpawnNPCs then builds the field from real and fake opponents plus
 * the user and saves it. Later openings load that list, grow the opponents by elapsed time,
 * reorder it and save. Events on the shared popup data bring conclusion, closing and take-down,
 * which resets the race and destroys the button, the popup and this object.
 */
#include "game/features/tournament/tournament_popup_controller.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/tools/game_trace.h"
#include "game/features/tournament/tournament_data_manager.h"
#include "game/features/tournament/tournament_game_event.h"
#include "game/features/tournament/tournament_screens.h"
#include "game/liveevents/game_event_extensions.h"

namespace Tournament {

namespace {

// The generator lives in a function-local static, so it is shared by every controller and exists
// from the first use on.
std::unique_ptr<TournamentRandom>& RandomSlot() {
    static std::unique_ptr<TournamentRandom> slot;
    return slot;
}

TournamentDataManager* Manager() { return TournamentDataManager::I(); }

// Also shown while the race status is still undecided, not only when the connection is missing.
void NoInternet(game::GameEvent* event) { game::GameEventExtensions::ShowLoadingPanel(event, "NO INTERNET", 2); }

// A missing key gives an empty string, so callers need not check which fields a record carries.
std::string Text(const game::GameEventUserRecord& user, const char* key) {
    auto it = user.find(key);
    return it == user.end() ? std::string() : it->second;
}

}  // namespace

float TournamentRandom::Value() { return engine::Random::value(); }
float TournamentRandom::Range(float minInclusive, float maxInclusive) {
    return engine::Random::Range(minInclusive, maxInclusive);
}

// Creates the default generator on first use. The returned reference holds only until the next
// SetRandom, which destroys the old generator.
TournamentRandom& TournamentPopupController::Random() {
    if (!RandomSlot()) RandomSlot() = std::make_unique<TournamentRandom>();
    return *RandomSlot();
}

// Passing null is allowed: the next Random() call then creates the default generator again.
void TournamentPopupController::SetRandom(std::unique_ptr<TournamentRandom> random) {
    RandomSlot() = std::move(random);
}

// Rounds to whole tenths. With the default rounding mode 0.74 becomes 7.4, then 7, then 0.7, while
// 0.75 becomes 7.5, then 8, then 0.8.
float TournamentPopupController::GetRandomPercentage() {
    return static_cast<float>(std::nearbyint(Random().Value() * 10.0f)) / 10.0f;
}

TournamentGameEvent* TournamentPopupController::Event() const { return tourGameEvent.get(); }

// Null when there is no data manager; the race data belongs to the manager, not to this
// controller.
TournamentPopupData* TournamentPopupController::Data() const {
    TournamentDataManager* m = Manager();
    return m ? &m->PopupData() : nullptr;
}

void TournamentPopupController::Awake() {
    TournamentPopupData* data = Data();
    if (!data) return;
    // The order matters: OnDestroy unsubscribes by position, so token 0 must stay the disable
    // event, 1 the conclude event and 2 the close event. A fourth subscription also needs the
    // count check there changed.
    _tokens = {data->OnDisableEvent.Subscribe([this] { OnDisableEvent(); }),
               data->OnConcludeUIEvent.Subscribe([this] { OnConcludeEvent(); }),
               data->OnCloseUIEvent.Subscribe([this] { OnCloseUI(); })};
}

void TournamentPopupController::OnDestroy() {
    TournamentPopupData* data = Data();
    // A count other than three means Awake found no data and subscribed nothing, or the tokens
    // were already given back.
    if (!data || _tokens.size() != 3) return;
    data->OnDisableEvent.Unsubscribe(_tokens[0]);
    data->OnConcludeUIEvent.Unsubscribe(_tokens[1]);
    data->OnCloseUIEvent.Unsubscribe(_tokens[2]);
    _tokens.clear();
}

void TournamentPopupController::SetGameEvent(TournamentGameEvent* gameEvent) {
    // The event must be stored first, because InitRace reaches the home button through it.
    tourGameEvent = gameEvent;
    InitRace();
}

// ---- status ----

void TournamentPopupController::InitRace() {
    TournamentDataManager* m = Manager();
    TournamentPopupData* data = Data();
    if (!m || !data || !m->ConfigValueFromRemote()) return;
    if (!TournamentDataManager::IsTimeKnown()) {
        // The minimum date lies in no season: deciding now would read a running race as over.
        engine::Log::Info("Tournament: the race clock does not know the time yet; the race status waits for it");
        // While this is false, ShowPopup and HandleJoinEvent turn the player away, so nobody joins
        // or opens a race whose status is unknown.
        _raceDecided = false;
        StartRoutine(C_WaitForClock());
        return;
    }
    // Concluded is what remains when the other cases fail: a joined race with a stored field whose
    // season is over or is no longer the current one. For example, joined in season 4 with season
    // 5 running gives Concluded, so the old result is settled before a new join.
    RaceStatus status = RaceStatus::Concluded;
    if (!m->IsHasJoinRace() || !m->CheckIfExistLeaderboardData())
        status = RaceStatus::Open;
    else if (m->ConfigValueFromRemote()->IsInSeason(TournamentDataManager::CurrentDateTime()) &&
             m->GetSeasonJoin() == m->GetCurrentSeason())
        status = RaceStatus::Active;
    data->SetRaceStatus(status);
    _raceDecided = true;
    engine::GameTrace::Emit("tournament_race", {{"status", ToString(status)}, {"joined", m->IsHasJoinRace()}});
    switch (status) {
        case RaceStatus::Open:
            ProcessRaceOpen();
            break;
        case RaceStatus::Active:
            ProcessRaceActive();
            break;
        case RaceStatus::Concluded:
            ProcessRaceConclude();
            break;
    }
    TournamentGameEvent* event = Event();
    // InitRace can run more than once; the flag keeps one press from calling ShowPopup several
    // times. The callback tests its reference because the controller may be gone by the time of
    // the press.
    if (event && event->CurrentButton && !_buttonHooked) {
        _buttonHooked = true;
        event->CurrentButton->AddMethodToButtonPress([self = engine::Ref<TournamentPopupController>(this)] {
            if (self) self->ShowPopup();
        });
    }
}

engine::Routine TournamentPopupController::C_WaitForClock() {
    co_await engine::Wait::Until([] { return TournamentDataManager::IsTimeKnown(); });
    // Another InitRace may have decided the race during the wait, and deciding again would repeat
    // the status work.
    if (!_raceDecided) InitRace();
}

void TournamentPopupController::ProcessRaceOpen() {
    if (tourTimeController) tourTimeController->StartUpdateTimeOpen();
    if (TournamentGameEvent* event = Event(); event && event->CurrentButton) {
        event->CurrentButton->gameObject()->SetActive(true);
        event->CurrentButton->ShowButton(true);
    }
}

void TournamentPopupController::ProcessRaceActive() {
    if (tourTimeController) tourTimeController->StartUpdateTimeOpen();
    if (TournamentGameEvent* event = Event(); event && event->CurrentButton) event->CurrentButton->ShowButton(true);
}

void TournamentPopupController::ProcessRaceConclude() {
    // A concluded race shows a fixed text in place of the countdown that the other two states
    // start.
    if (TournamentDataManager* m = Manager()) m->PopupData().SetTimeValue(m->configFile.concludeText);
    if (TournamentGameEvent* event = Event(); event && event->CurrentButton) event->CurrentButton->ShowButton(true);
}

// ---- popup ----

void TournamentPopupController::ShowPopup() {
    engine::Log::Info("Button Home Press");
    TournamentGameEvent* event = Event();
    TournamentDataManager* m = Manager();
    if (!event || !m) return;
    if (!TournamentGameEvent::HasInternet() || !_raceDecided) {
        NoInternet(event);
        return;
    }
    // Opening the popup clears the score change gathered for the button since the last opening.
    event->CurrentScoreChangeBeforePopup = 0;
    game::GameEventPopup* shown =
        game::GameEventExtensions::Show(event, event->VariantPrefabPath(event->CurrentTheme + "/TournamentPopup"));
    // Only the first popup is taken over and wired. If the shown popup is of another type the cast
    // gives null, and the method ends below without opening a screen.
    if (!_tournamentPopup) SetTournamentPopup(dynamic_cast<TournamentPopup*>(shown));
    TournamentPopup* popup = _tournamentPopup.get();
    if (!popup) return;
    engine::GameTrace::Emit("tournament_popup", {{"status", ToString(m->PopupData().TournamentStatus)}});
    switch (m->PopupData().TournamentStatus) {
        case RaceStatus::Concluded:
            HandleDataWhenOpenConcludeState();
            event->Tracking_Contest_View();
            break;
        case RaceStatus::Active:
            if (m->CheckIfExistLeaderboardData()) {
                HandleDataWhenOpenLeaderboardButtonHome();
            } else if (popup->joinScene && popup->joinScene->OnOpenLeaderboardFromJoin) {
                popup->joinScene->OnOpenLeaderboardFromJoin();
            }
            event->Tracking_Contest_View();
            break;
        case RaceStatus::Open:
            if (popup->joinScene) popup->joinScene->ShowJoinScreen();
            event->Tracking_Contest_Show();
            break;
    }
}

void TournamentPopupController::SetTournamentPopup(TournamentPopup* popup) {
    _tournamentPopup = popup;
    InitWithTournamentPopup();
}

void TournamentPopupController::InitWithTournamentPopup() {
    TournamentPopup* popup = _tournamentPopup.get();
    // The callbacks are added to the buttons, so wiring a second time would run each of them twice
    // per press.
    if (!popup || _popupWired) return;
    _popupWired = true;
    engine::Ref<TournamentPopupController> self(this);
    if (popup->joinScene) {
        popup->joinScene->OnOpenLeaderboardFromJoin = [self] {
            if (self) self->HandleOpenLeaderboardJoinScene();
        };
        popup->joinScene->AddMethodToButtonJoin([self] {
            if (self) self->OnJoinButtonClick();
        });
    }
    if (popup->leaderboard) {
        popup->leaderboard->AddCallBackToCloseButton([self] {
            TournamentDataManager* m = Manager();
            // The reference time moves only if the opponents grew. Otherwise short visits would
            // keep resetting it: with a minimum of 30 minutes, visits 20 and 40 minutes after the
            // last mark leave it alone at the first and grow at the second.
            if (self && m && self->_isHaveUpdateLeaderboard)
                m->SetLastTimeOpenLeaderboard(TournamentDataManager::CurrentDateTime());
        });
        popup->leaderboard->AddMethodToContinueButton([self] {
            if (self) self->OnContinueButtonClick();
        });
    }
}

void TournamentPopupController::OnCloseUI() {
    if (_tournamentPopup) game::GameEventExtensions::HidePopup(Event(), _tournamentPopup.get());
}

// ---- joining and the field ----

void TournamentPopupController::HandleJoinEvent(bool bClickJoinButton) {
    TournamentGameEvent* event = Event();
    TournamentDataManager* m = Manager();
    if (!event || !m) return;
    if (!TournamentGameEvent::HasInternet() || !_raceDecided) {
        NoInternet(event);
        return;
    }
    // A repeated join of a running race stops here, before it is tracked again or its join time
    // and season are overwritten.
    if (m->IsHasJoinRace() && m->PopupData().TournamentStatus == RaceStatus::Active) return;
    event->TrackJoinEvent(bClickJoinButton);
    const engine::DateTime now = TournamentDataManager::CurrentDateTime();
    // The growth of the opponents is measured from this time, so it starts at the moment of
    // joining. The same reading serves as the join mark.
    m->SetLastTimeOpenLeaderboard(now);
    m->SetJoinTimeMarkPref(now);
    m->SetJoinSeason(m->GetCurrentSeason());
    // Written to file at once, so that the join survives the app closing before the next regular
    // save.
    game::GameEventPlayerPrefsExtensions::ForceSaveToFileNow(TournamentDataManager::Prefs());
    m->PopupData().SetRaceStatus(RaceStatus::Active);
    engine::GameTrace::Emit("tournament_joined",
                            {{"type", bClickJoinButton ? "manual" : "auto"}, {"season", m->GetCurrentSeason()}});
}

void TournamentPopupController::UpdateCurrentUser() {
    TournamentDataManager* m = Manager();
    if (!m) return;
    const game::GameEventUserRecord user = game::GameEventSocialManager::GetCurrentUser();
    // Name and country fall back separately: a profile with a name but an empty country keeps its
    // name and takes the default country code.
    std::string name = m->configFile.defaultUserName;
    std::string country = m->configFile.defaultCountryCode;
    if (!user.empty()) {
        if (auto it = user.find("displayName"); it != user.end() && !it->second.empty()) name = it->second;
        if (auto it = user.find("country"); it != user.end() && !it->second.empty()) country = it->second;
    }
    engine::Log::Info("TournamentCurrentUserData:" + name + "," + country);
    m->PopupData().UpdateCurrentUserData(name, country);
}

void TournamentPopupController::HandleOpenLeaderboardJoinScene() {
    // A second request while the field is being built would restart the shared list and loading
    // flag under the running routine.
    if (_spawning) return;
    UpdateCurrentUser();
    StartRoutine(C_CountDownToAllLocalNPCs());
    StartRoutine(C_SpawnNPCs());
}

// The time limit for real opponents. It shares IsFinishedLoading with C_SpawnNPCs: whichever comes
// first, the answer or the end of this countdown, ends the wait there.
engine::Routine TournamentPopupController::C_CountDownToAllLocalNPCs() {
    TournamentDataManager* m = Manager();
    float left = m ? m->configFile.waitTimeForRealUsers : 0;
    while (left > 0) {
        co_await engine::Wait::NextFrame();
        left -= engine::Time::deltaTime;
    }
    if (!IsFinishedLoading) IsFinishedLoading = true;
}

// Adds users to the field until it is full, both for the real answer and for fake users. It adds
// nothing once IsFinishedLoading is set, so an answer after the time limit cannot change the
// field, and a caller that wants to add more must clear the flag first.
void TournamentPopupController::OnGetAroundRanks(const std::vector<game::GameEventUserRecord>& users) {
    TournamentDataManager* m = Manager();
    if (!m || !m->ConfigValueFromRemote()) return;
    if (!tempList) {
        engine::Log::Info("In Get Around rank");
        tempList = ParticipantList{};
    }
    // One place is kept for the user: 50 allowed users leave 49 opponents. The lower bound turns a
    // limit of 0 into no opponents instead of -1.
    const int wanted = std::max(0, m->ConfigValueFromRemote()->MaxUsersAllow - 1);
    std::set<std::string> names;
    // Names from an earlier call count too, so the fake users that fill up the field cannot repeat
    // a real opponent.
    for (const auto& row : *tempList) names.insert(row.Name);
    for (const auto& user : users) {
        if (IsFinishedLoading || static_cast<int>(tempList->size()) >= wanted) break;
        std::string name = Text(user, "displayName");
        // A repeated neighbour would show twice: the field takes each name once.
        if (!names.insert(name).second) continue;
        tempList->push_back({std::move(name), Text(user, "country"), m->configFile.newNpcScore, false});
    }
    IsFinishedLoading = true;
}

// An id set on the controller wins, then the first configured board with a usable id; "Nope" marks
// an entry to pass over.
std::string TournamentPopupController::AroundBoard() const {
    if (!leaderboardId.empty()) return leaderboardId;
    for (const auto& board : game::GameEventSocialManager::GetLeaderboardIDs())
        if (!board.LeaderboardID.empty() && board.LeaderboardID != "Nope") return board.LeaderboardID;
    return "tournament";
}

engine::Routine TournamentPopupController::C_SpawnNPCs() {
    TournamentDataManager* m = Manager();
    TournamentGameEvent* event = Event();
    if (!m || !event || !m->ConfigValueFromRemote()) co_return;
    _spawning = true;
    game::GameEventExtensions::ShowLoadingPanel(event, TextWaitingForOpponents);
    // Flag and list are cleared before the request, because the answer handler reads both and may
    // be called at any point after it.
    IsFinishedLoading = false;
    tempList.reset();
    const int wanted = std::max(0, m->ConfigValueFromRemote()->MaxUsersAllow - 1);
    engine::Ref<TournamentPopupController> self(this);
    game::GameEventSocialManager::GetAroundUsers(AroundBoard(), wanted,
                                                 [self](std::vector<game::GameEventUserRecord> users) {
                                                     if (self) self->OnGetAroundRanks(users);
                                                 });
    co_await engine::Wait::Until([self] { return !self || self->IsFinishedLoading; });
    IsFinishedLoading = true;
    if (_tournamentPopup && _tournamentPopup->joinScene) _tournamentPopup->joinScene->HideJoinScreen();
    co_await engine::Wait::NextFrame();
    // No list at all means the answer did not arrive in time, so the whole field comes from fake
    // users.
    if (!tempList) {
        IsFinishedLoading = false;
        OnGetAroundRanks(game::GESocial_Adapter::GetFakeUsers(wanted));
    }
    // A short answer (failed, late or with repeats) is made up with fake users, so the field is whole.
    if (static_cast<int>(tempList->size()) < wanted) {
        // The flag is cleared so that the handler accepts more rows. Twice the number is asked for
        // because repeated names are dropped: with 49 wanted and 28 present, 98 are requested and
        // adding stops after 21 new names.
        IsFinishedLoading = false;
        OnGetAroundRanks(game::GESocial_Adapter::GetFakeUsers(wanted * 2));
    }
    TournamentPopupData& data = m->PopupData();
    // The user's row is dereferenced just below, so it has to exist by now.
    if (!data.CurrentUserData) UpdateCurrentUser();
    ParticipantList list = std::move(*tempList);
    list.push_back(*data.CurrentUserData);
    // A new field is ordered by name; ordering by score starts with the later refreshes.
    TournamentPopupData::SortByName(list);
    data.SetNewLeaderBoardData(std::move(list));
    tempList.reset();
    // InitRace reads a joined race without leaderboard data as Open, so the field must be stored
    // here for the race to continue as Active after a restart.
    m->SaveLeaderboard(data.ParticipantDataList);
    engine::GameTrace::Emit("tournament_field", {{"rows", static_cast<int>(data.ParticipantDataList->size())},
                                                 {"placement", data.GetUserPlacement()}});
    game::GameEventExtensions::HideLoadingPanel(event);
    if (_tournamentPopup && _tournamentPopup->leaderboard)
        _tournamentPopup->leaderboard->ShowLeaderboardInActiveState();
    _spawning = false;
}

// Last resort when neither the file nor memory has a list. The opponents start again at the
// new-opponent score while the user's row comes from the current user data. The caller must have
// checked the manager and the remote configuration, since both are used unchecked here.
void TournamentPopupController::RebuildFieldFromFakeUsers() {
    TournamentDataManager* m = Manager();
    const int wanted = std::max(0, m->ConfigValueFromRemote()->MaxUsersAllow - 1);
    ParticipantList list;
    for (const auto& user : game::GESocial_Adapter::GetFakeUsers(wanted))
        list.push_back({Text(user, "displayName"), Text(user, "country"), m->configFile.newNpcScore, false});
    TournamentPopupData& data = m->PopupData();
    if (!data.CurrentUserData) UpdateCurrentUser();
    list.push_back(*data.CurrentUserData);
    TournamentPopupData::SortByName(list);
    data.SetNewLeaderBoardData(std::move(list));
    engine::Log::Warning("Tournament: the field was rebuilt from fake users around the stored score");
    engine::GameTrace::Emit("tournament_field_rebuilt", {{"rows", static_cast<int>(data.ParticipantDataList->size())}});
}

// ---- refresh ----

bool TournamentPopupController::LoadListIntoRace() {
    TournamentDataManager* m = Manager();
    TournamentPopupData& data = m->PopupData();
    LeaderboardLoad load = m->LoadLeaderboard();
    if (load.Ok() && load.list && !load.list->empty()) {
        // A stored list without the user's row gives up its last row for it, so the number of rows
        // stays the same.
        if (std::none_of(load.list->begin(), load.list->end(), [](auto& p) { return p.IsUser; }) &&
            data.CurrentUserData) {
            load.list->pop_back();
            load.list->push_back(*data.CurrentUserData);
        }
        data.SetNewLeaderBoardData(std::move(*load.list));
        return true;
    }
    // Saving now would write the absent list over the field: keep what the race last showed.
    if (data.ParticipantDataList && !data.ParticipantDataList->empty()) {
        engine::Log::Error("Tournament: the leaderboard file gives no list; the last good list is kept, no growth");
        engine::GameTrace::Emit("tournament_file_unreadable", {{"kept", true}});
        return false;
    }
    engine::GameTrace::Emit("tournament_file_unreadable", {{"kept", false}});
    if (!m->ConfigValueFromRemote()) return false;
    RebuildFieldFromFakeUsers();
    return true;
}

// The order is fixed: the user's data goes into the loaded list first, then the opponents grow,
// and only then is the list sorted and saved, so the stored placement matches the final scores.
void TournamentPopupController::RefreshSequence() {
    TournamentDataManager* m = Manager();
    if (!m || !m->ConfigValueFromRemote()) return;
    UpdateCurrentUser();
    if (!LoadListIntoRace()) return;
    TournamentPopupData& data = m->PopupData();
    data.ApplyCurrentUserDataToList();
    UpdateScoreForNPCs();
    data.OrderDataThroughScore();
    m->SaveLeaderboard(data.ParticipantDataList);
    engine::GameTrace::Emit("tournament_refresh", {{"rows", static_cast<int>(data.ParticipantDataList->size())},
                                                   {"placement", data.GetUserPlacement()},
                                                   {"score", data.GetUserCurrentScore()},
                                                   {"grew", _isHaveUpdateLeaderboard}});
}

void TournamentPopupController::ForceUpdateDataWhenAtHome() {
    TournamentDataManager* m = Manager();
    // Without a stored field there is nothing to refresh, and going on would make LoadListIntoRace
    // rebuild one for a race that was not joined.
    if (m && m->CheckIfExistLeaderboardData()) RefreshSequence();
}

void TournamentPopupController::HandleDataWhenOpenLeaderboardButtonHome() {
    RefreshSequence();
    if (_tournamentPopup && _tournamentPopup->leaderboard)
        _tournamentPopup->leaderboard->ShowLeaderboardInActiveState();
}

void TournamentPopupController::HandleDataWhenOpenConcludeState() {
    TournamentDataManager* m = Manager();
    if (!m || !m->ConfigValueFromRemote()) return;
    UpdateCurrentUser();
    TournamentPopupData& data = m->PopupData();
    if (LoadListIntoRace()) {
        data.ApplyCurrentUserDataToList();
        // The closing growth is given once: if it already happened in the last hour of the season,
        // the final scores stay as they are.
        if (!m->IsHaveUpdatedScoreInLastHour()) UpdateScoreForNPCs();
        data.OrderDataThroughScore();
        if (_isHaveUpdateLeaderboard) m->SaveLeaderboard(data.ParticipantDataList);
    }
    if (_tournamentPopup && _tournamentPopup->leaderboard)
        _tournamentPopup->leaderboard->ShowLeaderboardConcludeState();
}

// Gives -1 without popup data, as GetCurrentScore does.
int TournamentPopupController::GetCurrentRank() const {
    TournamentPopupData* data = Data();
    return data ? data->GetUserPlacement() : -1;
}

int TournamentPopupController::GetCurrentScore() const {
    TournamentPopupData* data = Data();
    return data ? data->GetUserCurrentScore() : -1;
}

// ---- growth ----

void TournamentPopupController::UpdateScoreForNPCs() {
    TournamentDataManager* m = Manager();
    if (!m || !m->ConfigValueFromRemote()) return;
    TournamentPopupData& data = m->PopupData();
    if (!data.ParticipantDataList) return;
    engine::Log::Info("NPC in leaderboard:" + std::to_string(data.ParticipantDataList->size()));
    const TournamentEventConfig& config = *m->ConfigValueFromRemote();
    const engine::DateTime now = TournamentDataManager::CurrentDateTime();
    auto reference = m->GetLastTimeOpenLeaderboard();
    if (!reference) {
        engine::Log::Error("Error parsing time");
        _isHaveUpdateLeaderboard = false;
        return;
    }
    const engine::TimeSpan span = now - *reference;
    // Whole minutes, with leftover seconds dropped: 1 day, 2 hours and 5 minutes give 1565.
    const long long minutes = static_cast<long long>(span.Days()) * 1440 + span.Hours() * 60 + span.Minutes();
    const int u = m->configFile.minutesBeforeUpdate;
    // The absolute value lets a mark that lies in the future pass too, if it is far enough away; x
    // below then counts it as the minimum u.
    if (std::llabs(minutes) < u) {
        _isHaveUpdateLeaderboard = false;
        return;
    }
    auto end = config.GetSeasonEndDate(m->GetSeasonJoin());
    if (!end) {
        _isHaveUpdateLeaderboard = false;
        return;
    }
    // Also true after the end, when the difference is negative. That is how a race first opened
    // after its end still gets its one closing growth, while the stored flag blocks a second.
    if ((*end - now).TotalHours() <= 1) {
        if (m->IsHaveUpdatedScoreInLastHour()) {
            _isHaveUpdateLeaderboard = false;
            return;
        }
        m->SetHaveUpdateScoreInLastHour(true);
    }
    // The joined season's own length: a month or a "none" loop is not `loop.value` days.
    auto seasonMinutes = m->JoinedSeasonMinutes();
    if (!seasonMinutes) {
        engine::Log::Error("Tournament: the joined season has no length; the opponents do not grow");
        _isHaveUpdateLeaderboard = false;
        return;
    }
    // At least one minute, so the division below cannot be by zero.
    const long long d = std::max(1LL, std::llround(*seasonMinutes));
    const long long mp = config.MaximumPoint;
    const long long x = minutes < u ? u : std::min(minutes, d);
    // The score an even pace would bring in the elapsed time. A season of 10080 minutes with a
    // maximum of 1000 gives about 142.9 after 1440 minutes. Elapsed time is capped at the season
    // length, so y does not pass the maximum.
    const float y = static_cast<float>(x * mp) / static_cast<float>(d);
    for (ParticipantData& row : *data.ParticipantDataList) {
        if (row.IsUser) continue;
        const float p = GetRandomPercentage();
        // Rolls of 0.8, 0.9 and 1.0 skip the opponent this time, so the field does not move in
        // step. Both sides come from float values, so a roll of exactly 0.8 counts as a skip.
        if (static_cast<double>(p) >= static_cast<double>(0.8f)) {
            engine::Log::Info("NPC get skip:" + row.Name);
            continue;
        }
        // With y at 142.9 the increase lies between 72 and 186 points.
        const int inc = static_cast<int>(std::ceil(y * Random().Range(0.5f, 1.3f)));
        // The ceiling is rolled anew per row and update, from 0.8 to 1.21 times the maximum, so
        // some opponents may end above it: 800 to 1210 for a maximum of 1000.
        const int cap =
            static_cast<int>(std::ceil(Random().Range(static_cast<float>(mp) * 0.8f, static_cast<float>(mp) * 1.21f)));
        // At score 900 with an increase of 150, a ceiling of 1000 gives a gain of 100. A ceiling
        // of 850 gives -50, which is ignored below, so a low roll does not take points away. The
        // sum is done in 64 bits to avoid overflow.
        const long long gain = std::min<long long>(static_cast<long long>(row.Score) + inc, cap) - row.Score;
        engine::Log::Info("D:" + std::to_string(d) + " X:" + std::to_string(x) + " MP:" + std::to_string(mp) +
                          " Y:" + std::to_string(y) + " gain:" + std::to_string(gain));
        if (gain > 0) row.IncreaseScore(static_cast<int>(gain));
    }
    _isHaveUpdateLeaderboard = true;
}

// ---- end of the race ----

void TournamentPopupController::OnConcludeEvent() {
    TournamentPopupData* data = Data();
    if (!data) return;
    if (_tournamentPopup && _tournamentPopup->leaderboard && _tournamentPopup->leaderboard->IsShowing)
        _tournamentPopup->leaderboard->UpdateToFinishUI();
    data->SetRaceStatus(RaceStatus::Concluded);
    engine::GameTrace::Emit("tournament_concluded", {{"placement", data->GetUserPlacement()}});
}

void TournamentPopupController::OnContinueButtonClick() {
    TournamentDataManager* m = Manager();
    TournamentGameEvent* event = Event();
    if (!m || !event || _continuing) return;
    // Once: a second press while the claim screen shows would pay the pack twice.
    _continuing = true;
    TournamentPopupData& data = m->PopupData();
    // Placement and score are read now and copied into the callback, because EndOfTournament
    // resets the race data they come from.
    const int placement = data.GetUserPlacement();
    const int score = data.GetUserCurrentScore();
    engine::Ref<TournamentPopupController> self(this);
    if (const RewardPack* pack = data.GetUserReward()) {
        std::vector<game::RewardData> lines;
        nlohmann::json traced = nlohmann::json::array();
        for (const Reward& r : pack->RewardsList) {
            lines.emplace_back(r.Type, r.Amount, false, "");
            traced.push_back({{"type", r.Type}, {"amount", r.Amount}});
        }
        engine::GameTrace::Emit("tournament_claim", {{"placement", placement}, {"rewards", traced}});
        // The race ends only when the claim screen calls back, so the data stays in place while
        // the rewards are shown. Tracking comes before the reset.
        game::GameEventExtensions::ShowClaimAllReward(event, lines, "", [self, placement, score] {
            if (!self) return;
            if (TournamentGameEvent* e = self->Event()) e->TrackFinishEvent(placement, score);
            self->EndOfTournament();
        });
    } else {
        // No reward for this placement: there is no claim screen to wait for, so the race ends
        // right away.
        engine::GameTrace::Emit("tournament_claim", {{"placement", placement}, {"rewards", nlohmann::json::array()}});
        event->TrackFinishEvent(placement, score);
        EndOfTournament();
    }
    if (event->CurrentButton) event->CurrentButton->ShowRankText(false);
}

void TournamentPopupController::EndOfTournament() {
    TournamentDataManager* m = Manager();
    TournamentGameEvent* event = Event();
    if (!m) return;
    // The season is marked as finished before the event below leads to OnDisableEvent, which
    // resets the race.
    m->SetSeasonRaceFinish();
    engine::GameTrace::Emit("tournament_finished", {{"season", m->GetSeasonRaceFinish()}});
    // The wait starts before the take-down: without a popup the clean-up runs at once and must find it waiting.
    if (event) event->StartWaitingToRefreshButton();
    m->PopupData().OnDisableEvent.Raise();
}

// The last step of the take-down, run once the popup is out of the way. It ends the event's wait
// for the button refresh and then destroys this controller's own object, so nothing may be added
// after it that needs the controller.
void TournamentPopupController::TakeDownCleanUp() {
    engine::Log::Info("DisableEvent4");
    if (TournamentGameEvent* event = Event()) event->EndWaitingToRefreshButton();
    engine::Destroy(gameObject());
}

void TournamentPopupController::OnDisableEvent() {
    engine::Log::Info("DisableEvent");
    TournamentDataManager* m = Manager();
    TournamentGameEvent* event = Event();
    if (!m) return;
    m->ResetAllTournamentData();
    m->PopupData().ResetAllParameter();
    // Set after the reset, so the shared data ends as Open whatever the reset leaves there.
    m->PopupData().SetRaceStatus(RaceStatus::Open);
    engine::GameTrace::Emit("tournament_taken_down", {});
    if (tourTimeController) tourTimeController->IsFinishCountDownOpenTime = true;
    if (event && event->CurrentButton) engine::Destroy(event->CurrentButton->gameObject());
    engine::Ref<TournamentPopupController> self(this);
    // Handed to the closing screens, which may call it later; the reference is tested in case the
    // controller is gone by then.
    auto cleanUp = [self] {
        if (self) self->TakeDownCleanUp();
    };
    TournamentPopup* popup = _tournamentPopup.get();
    if (!popup) return cleanUp();
    // Set before either screen closes, so the popup is no longer kept for reuse once it hides.
    popup->SetDestroyWhenHide(true);
    if (popup->joinScene && popup->joinScene->IsShowing) {
        engine::Log::Info("DisableEvent2");
        popup->joinScene->HideJoinScreenWithCallback(cleanUp);
    } else if (popup->leaderboard && popup->leaderboard->IsShowing) {
        engine::Log::Info("DisableEvent3");
        popup->leaderboard->CloseLeaderboardWithCallBack(cleanUp);
    } else {
        // With neither screen showing there is no closing to wait for, so the popup is destroyed
        // directly and the clean-up follows at once.
        engine::Destroy(popup->gameObject());
        cleanUp();
    }
}

}  // namespace Tournament
