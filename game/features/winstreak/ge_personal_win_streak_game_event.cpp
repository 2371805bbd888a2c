/*
 * Ties the win streak to the game's event system: it picks the season's config, builds the home
 * button and popup controller, and trades progress with the account's cloud field. `FetchConfig`
 * waits for the clock, then `FetchDataFromConfig` restores the saved config or searches the
 * fetched list; `RefreshInHomeButton` later fetches again and builds the interface. Season state
 * lives in the manager that `Data()` returns, and methods that use it check it for null first.
 * Cloud text arrives through `TakeCloudText`, which holds it back until a config and an unlocked
 * button exist.
 */
#include "game/features/winstreak/ge_personal_win_streak_game_event.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/static_reset.h"
#include "engine/io/prefs.h"
#include "engine/tools/game_trace.h"
#include "game/features/winstreak/personal_win_streak_button.h"
#include "game/features/winstreak/personal_win_streak_data_manager.h"
#include "game/features/winstreak/popup/personal_win_streak_popup_controller.h"
#include "game/liveevents/game_event_extensions.h"
#include "game/liveevents/time_server_manager.h"
#include "game/social/profile/zv_social_account_data.h"

using PersonalWinStreak::PersonalWinStreakEventConfig;
using PersonalWinStreak::UserProgressData;
using PersonalWinStreak::WinStreakDataSocial;

namespace {

PersonalWinStreakDataManager* Data() { return PersonalWinStreakDataManager::I(); }

bool Online() { return TimeServer::TimeServerManager::CheckInternetConnection(); }

std::string Yyyymmdd(std::optional<engine::DateTime> d) { return d ? d->ToString("yyyyMMdd") : ""; }

}  // namespace

void GEPersonalWinStreakGameEvent::Awake() {
    // The first instance wins: a second one subscribes to nothing, and `OnDestroy` matches this by
    // leaving the shared hooks alone unless the owner is going.
    if (instance_) return;
    instance_ = this;
    engine::Ref<GEPersonalWinStreakGameEvent> self(this);
    // An account switch or deletion: the old account's streak goes with its pending cloud copy.
    _deleteAccountToken = game::ZvSocialAccountData::CallDeleteAccountDataOnDependencies().Subscribe([] {
        engine::Prefs::DeleteKey(kPendingCloudKey);
        if (auto* data = Data()) data->ResetDataToStartNew();
        engine::GameTrace::Emit("win_streak_wiped", {});
    });
    game::ZvSocialAccountData::SetFeatureField(
        game::ZvSocialAccountData::WinStreakField,
        [self] { return self ? self->GetData().value_or("") : std::string(); },
        [self](const std::string& text) {
            if (self) self->TakeCloudText(text);
        });
}

void GEPersonalWinStreakGameEvent::OnDestroy() {
    if (instance_.get() != this) return;
    instance_.reset();
    game::ZvSocialAccountData::CallDeleteAccountDataOnDependencies().Unsubscribe(_deleteAccountToken);
    _deleteAccountToken = 0;
    game::ZvSocialAccountData::ClearFeatureField(game::ZvSocialAccountData::WinStreakField);
}

// A non-empty text gets past the checks in `SetData` only under these conditions; otherwise it
// would be dropped there without a trace. `TakeCloudText` and `ApplyPendingCloud` therefore ask
// here first.
bool GEPersonalWinStreakGameEvent::CanCompareCloudText() {
    auto* data = Data();
    return data && data->ConfigValueFromRemote && IsEnableInHomeUI();
}

void GEPersonalWinStreakGameEvent::TakeCloudText(const std::string& text) {
    // An account without a streak stores an empty text, since the registered getter turns a
    // missing `GetData` into "". It has to stop here, because `SetData` reads an empty text as the
    // order to wipe the season.
    if (text.empty()) return;
    if (!CanCompareCloudText()) {
        engine::Prefs::SetString(kPendingCloudKey, text);
        engine::GameTrace::Emit("win_streak_cloud_kept", {});
        return;
    }
    // A copy that can be compared now supersedes any waiting one, which would otherwise be applied
    // over it after a later fetch.
    engine::Prefs::DeleteKey(kPendingCloudKey);
    SetData(text);
}

void GEPersonalWinStreakGameEvent::ApplyPendingCloud() {
    if (!engine::Prefs::HasKey(kPendingCloudKey) || !CanCompareCloudText()) return;
    const std::string text = engine::Prefs::GetString(kPendingCloudKey, "");
    // Deleted before the comparison, so a copy that `SetData` refuses isn't offered again on each
    // fetch.
    engine::Prefs::DeleteKey(kPendingCloudKey);
    SetData(text);
}

const game::GameEventInfo& GEPersonalWinStreakGameEvent::GameEventType() const {
    return game::GameEventConstant::PERSONAL_WINSTREAK_CHALLENGE;
}

void GEPersonalWinStreakGameEvent::FetchConfig() {
    TurnOffInHomeButton();
    engine::Ref<GEPersonalWinStreakGameEvent> self(this);
    TimeServer::TimeServerManager::WaitUntilInitialized(
        [self](bool known) {
            // The component may be destroyed during the wait. An unknown clock doesn't hold back
            // the fetch: `known` only goes to the trace.
            if (!self) return;
            engine::GameTrace::Emit("win_streak_fetch", {{"clockKnown", known}});
            // Hidden until the next home entry builds it.
            self->FetchDataFromConfig();
        },
        kClockWaitSeconds);
}

void GEPersonalWinStreakGameEvent::FetchDataFromConfig() {
    auto* data = Data();
    if (!data) return;
    data->gameEvent = this;
    // A streak in progress keeps the config saved when it was chosen, even if the fetched list has
    // changed; the search runs only without progress or when no saved config can be read.
    if (data->IsHaveProgress()) {
        if (auto last = data->GetLatestConfigValuePref()) {
            data->SetRemoteConfigData(std::move(*last));
            data->InitLocalData();
            _isHaveFirstFetchComplete = true;
            ApplyPendingCloud();
            return;
        }
    }
    FindValidConfig(game::GameEventExtensions::FetchEvents<PersonalWinStreakEventConfig>(this, GameEventType().Id),
                    true);
    // Set even when the search found nothing, as `RefreshInHomeButton` does nothing before this
    // flag is set and is what tries again later.
    _isHaveFirstFetchComplete = true;
    ApplyPendingCloud();
}

// Goes through the whole list and adopts the last config that qualifies, so later entries win over
// earlier ones. The outcome isn't just returned: a match is written to the manager and its stored
// keys, and the local data is set up from it. False means that no entry qualified or there is no
// manager, and the season choice is left as it was.
bool GEPersonalWinStreakGameEvent::FindValidConfig(std::vector<PersonalWinStreakEventConfig> configs,
                                                   bool isSaveCache) {
    auto* data = Data();
    if (!data) return false;
    const engine::DateTime now = PersonalWinStreakDataManager::CurrentDateTime();
    const engine::DateTime deviceNow = PersonalWinStreakDataManager::DateTimeNow();
    const std::string previousKey = data->GetPreviousChosenConfigKey();
    const std::string previousStart = data->GetPreviousChosenStartDate();
    const int finished = data->GetSeasonRaceFinish();
    int chosen = -1;
    bool cached = false;
    for (size_t i = 0; i < configs.size(); ++i) {
        PersonalWinStreakEventConfig& c = configs[i];
        if (!c.IsValid()) continue;
        // The whole list is cached once, at the first valid entry and before the season test, so
        // entries that are disabled or not yet running are stored too. Keys are filled in first,
        // so that the cached copies carry them.
        if (isSaveCache && !cached) {
            for (auto& each : configs) each.ConfigKey = each.Key();
            data->SaveCache(configs);
            cached = true;
        }
        if (!c.enable || !c.IsInSeason(now)) continue;
        if (c.ConfigKey.empty()) c.ConfigKey = c.Key();
        // A key other than the last chosen one counts as a new event, so the finished season
        // number isn't compared.
        if (c.ConfigKey != previousKey) {
            chosen = static_cast<int>(i);
            data->SetRemoteConfigData(c);
            continue;
        }
        const int s = c.GetSeason(deviceNow);
        // For the same key the season number decides: with season 3 finished, season 3 is skipped,
        // while season 4 passes through `finished < s`. Any other season is also taken when there
        // is no progress or the start date has changed.
        if (finished == s) continue;
        const bool choose = !data->IsHaveProgress() || previousStart != c.startDate || finished < s;
        if (choose) {
            chosen = static_cast<int>(i);
            data->SetRemoteConfigData(c);
            data->SetJoinTimeStampPref(now);
        }
    }
    if (chosen < 0) return false;
    PersonalWinStreakEventConfig& c = configs[chosen];
    data->SetRemoteConfigData(c);
    // Storing the key and start date sends the next search into the same-key branch above, where a
    // season finished by then is passed over.
    data->SetPreviousChosenConfigKey(c.ConfigKey);
    data->SetPreviousChosenStartDate(c.startDate);
    data->SetSelectCurrentSeasonIndex(c.GetSeason(deviceNow));
    data->SetLatestConfigValuePref(c);
    data->InitLocalData();
    data->SaveProgress();
    engine::GameTrace::Emit("win_streak_config", {{"key", c.ConfigKey}, {"season", c.GetSeason(deviceNow)}});
    return true;
}

bool GEPersonalWinStreakGameEvent::CheckPreConditionToStartChallenge() const {
    auto* data = Data();
    return data && data->ConfigValueFromRemote && Online();
}

void GEPersonalWinStreakGameEvent::RefreshInHomeButton() {
    if (!_isHaveFirstFetchComplete) return;
    // The first refresh after a completed fetch uses that result; each later one fetches again, so
    // a season that opened meanwhile can be picked up.
    if (!_isFirstTimeRefreshButton)
        _isFirstTimeRefreshButton = true;
    else
        FetchDataFromConfig();
    if (!CheckPreConditionToStartChallenge()) return;
    if (!CurrentButton) {
        LoadUIElement();
        return;
    }
    CurrentButton->UpdateButton(game::GameEventExtensions::GetCurrentLevel(this), false);
    // The button may have been built while locked, without a controller; this adds one once the
    // level unlocks it, and does nothing if it exists.
    if (!CurrentButton->IsLockedState) LoadPopup();
}

WinStreakTournamentPort& WinStreakTournamentPort::Get() {
    static WinStreakTournamentPort port;
    static engine::StaticReset reset{[] { port = WinStreakTournamentPort{}; }};
    return port;
}

void GEPersonalWinStreakGameEvent::LoadUIElement() {
    auto* data = Data();
    if (!data || !data->ConfigValueFromRemote) return;
    // The tournament's board is made again when its stored data is missing.
    const WinStreakTournamentPort& tournament = WinStreakTournamentPort::Get();
    if (tournament.CheckIfExistLeaderboardData && !tournament.CheckIfExistLeaderboardData()) {
        engine::GameTrace::Emit("win_streak_tournament_reset", {});
        if (tournament.ResetWhenLeaderboardDataInvalid) tournament.ResetWhenLeaderboardDataInvalid();
    }
    // With `levelToShow` 20, level 20 gets the button and the controller. Level 19 gets at most
    // the button, when `isShowBeforeUnlocked` is set, so no controller is made here and its
    // results don't count as progress.
    if (IsEnoughLevel()) {
        LoadButton();
        LoadPopup();
    } else if (data->configFile.isShowBeforeUnlocked) {
        LoadButton();
    } else {
        TurnOffInHomeButton();
    }
}

void GEPersonalWinStreakGameEvent::LoadButton() {
    auto* data = Data();
    if (!data || !data->ConfigValueFromRemote || !InHomeButton) return;
    if (!CurrentButton) {
        for (auto* b : InHomeButton->GetComponentsInChildren<PersonalWinStreak::PersonalWinStreakButton>(true))
            if (b) {
                CurrentButton = b;
                break;
            }
    }
    if (!CurrentButton) {
        // The remote theme names a folder: only a plain name of an existing theme, else the default one.
        CurrentTheme = PersonalWinStreak::SafeTheme(data->ConfigValueFromRemote->theme);
        engine::GameObject* go = engine::InstantiatePrefab(VariantPrefabPath(CurrentTheme + "/PersonalWinStreakButton"),
                                                           InHomeButton->transform());
        if (!go) {
            CurrentTheme = DefaultTheme;
            go = engine::InstantiatePrefab(VariantPrefabPath(CurrentTheme + "/PersonalWinStreakButton"),
                                           InHomeButton->transform());
        }
        if (go) CurrentButton = go->GetComponent<PersonalWinStreak::PersonalWinStreakButton>();
        if (!CurrentButton) {
            engine::Log::Error("PersonalWinStreak: the home button template builds nothing");
            return;
        }
    }
    InHomeButton->SetActive(true);
    CurrentButton->UpdateButton(game::GameEventExtensions::GetCurrentLevel(this), false);
}

void GEPersonalWinStreakGameEvent::LoadPopup() {
    if (CurrentPopupController) return;
    engine::GameObject* go = engine::GameObject::Create("PersonalWinStreakPopupController", transform());
    CurrentPopupController = go->AddComponent<PersonalWinStreak::PersonalWinStreakPopupController>();
    CurrentPopupController->SetGameEvent(this);
}

bool GEPersonalWinStreakGameEvent::IsEnableInHomeUI() { return CurrentButton && !CurrentButton->IsLockedState; }

bool GEPersonalWinStreakGameEvent::CheckAutoShow(int /*inHomeCount*/) {
    auto* data = Data();
    if (!Online() || !CurrentPopupController || !data) return false;
    // Reasons to open are tried in order: a concluded season not yet shown as finished, a streak
    // without progress not yet shown at its base, then a checkpoint beyond the last one shown.
    // With checkpoint 2 reached and 1 last shown the popup opens; with 2 and 2 it doesn't.
    if (PersonalWinStreak::PersonalWinStreakTimeController::IsTickConclude && !data->HasAutoShowInFinishState())
        return true;
    if (!data->IsHaveProgress() && !data->HasAutoShowAtBase()) return true;
    return data->CheckPointHasAutoShow() < data->UserProgress.CheckPointIndex;
}

void GEPersonalWinStreakGameEvent::Show() {
    if (Online() && CurrentPopupController) CurrentPopupController->ShowPopup();
}

void GEPersonalWinStreakGameEvent::SetData(const std::string& data) {
    auto* manager = Data();
    if (!manager) return;
    if (data.empty()) {
        // The event is wiped: its listeners drop the season's progress and state keys and rebuild the home entry.
        if (CurrentPopupController) {
            manager->InvokeOnDisable();
            return;
        }
        // Without a controller (a locked or missing button) nobody drops the season: do it here.
        manager->ResetDataToStartNew();
        manager->InvokeOnDisable();
        manager->RefreshLoadEvent();
        engine::GameTrace::Emit("win_streak_wiped", {});
        return;
    }
    if (!IsEnableInHomeUI() || !manager->ConfigValueFromRemote) return;
    WinStreakDataSocial social(manager->UserProgress, *manager->ConfigValueFromRemote);
    if (!social.CompareFromEncryptString(data)) {
        engine::Log::Info("PersonalWinStreak: the cloud copy is refused (another season, or behind this device)");
        engine::GameTrace::Emit("win_streak_cloud_refused", {});
        return;
    }
    if (auto progress = WinStreakDataSocial::ExtractUserProgress(data)) {
        // Read before the next statement moves `*progress` away. The trace's `kept` is the growth
        // in claims: 2 in the cloud copy and 3 after joining this device's claims give 1.
        const size_t before = progress->CheckPointHasClaimed.size();
        UserProgressData adopted =
            PersonalWinStreak::WithClaimsOf(std::move(*progress), manager->UserProgress.CheckPointHasClaimed);
        manager->SetUserProgressDataFromSocial(adopted);
        engine::GameTrace::Emit("win_streak_cloud_adopted", {{"checkpoint", adopted.CheckPointIndex},
                                                             {"step", adopted.ProgressInCheckPoint},
                                                             {"claimed", adopted.CheckPointHasClaimed},
                                                             {"kept", adopted.CheckPointHasClaimed.size() - before}});
    }
}

void GEPersonalWinStreakGameEvent::WipeData() { SetData(""); }

// An empty optional means there is nothing to store: no progress, or no config, which the
// encrypted text is built from together with the progress.
std::optional<std::string> GEPersonalWinStreakGameEvent::GetData() {
    auto* data = Data();
    if (!data || !data->IsHaveProgress() || !data->ConfigValueFromRemote) return std::nullopt;
    return WinStreakDataSocial(data->UserProgress, *data->ConfigValueFromRemote).ConvertToEncryptString();
}

void GEPersonalWinStreakGameEvent::LevelFail() {
    if (!IsEnableForProgress()) return;
    // An exception while taking a life is logged and stops here, so it doesn't reach the code that
    // reports the failed level.
    try {
        if (auto* data = Data()) data->DecreaseLive();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("LevelFail: ") + e.what());
    }
}

void GEPersonalWinStreakGameEvent::OnAddProgress(const std::string& progressType, int valueToAdd) {
    if (progressType != "level" || !IsEnableForProgress()) return;
    // Only gathers the amount for the button's effect; `PlayButtonIncreaseAnimation` sets it back
    // to 0.
    IncreaseAmountForEffect += valueToAdd;
}

bool GEPersonalWinStreakGameEvent::IsInSeason() const {
    auto* data = Data();
    return data && data->ConfigValueFromRemote &&
           data->ConfigValueFromRemote->IsInSeason(PersonalWinStreakDataManager::CurrentDateTime());
}

// Asking has effects: when a config qualifies, `FindValidConfig` has already adopted and saved it
// by the time this returns true.
bool GEPersonalWinStreakGameEvent::IsNextSeasonOpen() {
    return FindValidConfig(
        game::GameEventExtensions::FetchEvents<PersonalWinStreakEventConfig>(this, GameEventType().Id), true);
}

bool GEPersonalWinStreakGameEvent::IsEnoughLevel() const {
    auto* data = Data();
    return data && data->ConfigValueFromRemote &&
           game::GameEventExtensions::GetCurrentLevel(this) >= data->ConfigValueFromRemote->levelToShow;
}

// The level alone isn't enough: until `LoadPopup` has made the controller, failed levels and added
// progress are ignored.
bool GEPersonalWinStreakGameEvent::IsEnableForProgress() const { return CurrentPopupController && IsEnoughLevel(); }

void GEPersonalWinStreakGameEvent::PlayButtonIncreaseAnimation() {
    if (CurrentButton) CurrentButton->PlayIncreaseEffect();
    IncreaseAmountForEffect = 0;
}

void GEPersonalWinStreakGameEvent::TurnOffInHomeButton() {
    if (InHomeButton) InHomeButton->SetActive(false);
}

void GEPersonalWinStreakGameEvent::UpdateUnclaimedAmountInButton() {
    if (CurrentButton)
        if (auto* data = Data()) CurrentButton->UpdateUnclaimedRewardText(data->AmountOfUnclaimedReward());
}

void GEPersonalWinStreakGameEvent::UpdateTextToFinish() {
    if (CurrentButton) CurrentButton->UpdateTextToFinish();
}

bool GEPersonalWinStreakGameEvent::IsMultipleLives() const {
    auto* data = Data();
    return data && data->IsMultipleLives();
}

void GEPersonalWinStreakGameEvent::ResetEntities() {
    CurrentButton.reset();
    CurrentPopupController.reset();
    IncreaseAmountForEffect = 0;
}

// ---- analytics ----

std::string GEPersonalWinStreakGameEvent::CreateEventIdForTracking() const {
    auto* data = Data();
    // The id is the season's first and last day joined by a bar. Without a config only the bar is
    // left, and a missing date leaves its own side empty.
    if (!data || !data->ConfigValueFromRemote) return "|";
    const auto& c = *data->ConfigValueFromRemote;
    const int season = c.GetSeason(PersonalWinStreakDataManager::DateTimeNow());
    return Yyyymmdd(c.GetSeasonStartDate(season)) + "|" + Yyyymmdd(c.GetSeasonEndDate(season));
}

void GEPersonalWinStreakGameEvent::TrackingShowEvent() {
    auto* data = Data();
    if (!data) return;
    game::GameEventExtensions::TrackEvent(this, data->configFile.eventNameShowEvent,
                                          {{"id", CreateEventIdForTracking()}});
}

void GEPersonalWinStreakGameEvent::TrackingCompleteCheckpoint() {
    auto* data = Data();
    if (!data) return;
    // Reports count from 1: index 0 is sent as checkpoint 1, and `TrackingClaimChest` shifts its
    // index in the same way.
    const int checkpoint = data->UserProgress.CheckPointIndex + 1;
    engine::Log::Info("cloud_quest_pass:" + std::to_string(checkpoint));
    game::GameEventExtensions::TrackEvent(this, "cloud_quest_pass",
                                          {{"id", CreateEventIdForTracking()},
                                           {"checkpoint", checkpoint},
                                           {"level", game::GameEventExtensions::GetCurrentLevel(this)}});
}

void GEPersonalWinStreakGameEvent::TrackingTutorial() {
    game::GameEventExtensions::TrackEvent(
        this, "cloud_quest_tutorial_show",
        {{"level", game::GameEventExtensions::GetCurrentLevel(this)}, {"id", CreateEventIdForTracking()}});
}

void GEPersonalWinStreakGameEvent::TrackingClaimChest(int selfCheckpointIndex) {
    engine::Log::Info("cloud_quest_claim:" + std::to_string(selfCheckpointIndex + 1));
    game::GameEventExtensions::TrackEvent(this, "cloud_quest_claim",
                                          {{"id", CreateEventIdForTracking()},
                                           {"checkpoint", selfCheckpointIndex + 1},
                                           {"level", game::GameEventExtensions::GetCurrentLevel(this)}});
}
