/*
 * Runs the weekly challenge from set-up to season end. Set-up picks a configuration from the
 * fetched or cached list, restores or resets the saved progress and marks the manager valid;
 * nearly every question answered here then rests on `_isValid` and the chosen processor. In a
 * level, objects gather in a temporary count that reaches the check points, and the saved record,
 * when the level is won. Season and pause ends arrive as events that wait as pending flags until
 * the home screen can handle them, and handling one resets the state and runs set-up again. A
 * routine refreshes the home UI while the player is there.
 */
#include "game/features/weekly/weekly_challenge_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/io/json_record.h"
#include "engine/io/prefs.h"
#include "engine/io/resources.h"
#include "engine/net/reachability.h"
#include "engine/tools/game_trace.h"
#include "engine/ui/text.h"
#include "game/core/services/connectivity_manager.h"
#include "game/core/services/real_time_manager.h"
#include "game/core/util/time_from_event_helper.h"
#include "game/core/util/util_helper.h"
#include "game/data/game_data.h"
#include "game/data/minute_booster_data.h"
#include "game/features/weekly/weekly_challenge_action_implement.h"
#include "game/features/weekly/weekly_check_points.h"
#include "game/features/weekly/weekly_collect_ui.h"
#include "game/features/weekly/weekly_events.h"
#include "game/features/weekly/weekly_home.h"
#include "game/features/weekly/weekly_popups.h"
#include "game/gameplay/fx/sprite_manager.h"
#include "game/gameplay/props/triggerable_prop.h"
#include "game/home/state_home.h"
#include "game/social/profile/zv_social_account_data.h"
#include "game/ui/screens/view_manager.h"

namespace WeeklyChallenge {

using Hooks = WeeklyChallengeActionImplement;

// A function-local static is built on the first call, so a subscriber can register before any
// manager exists, and all callers share the one event.
engine::Event<>& WeeklyChallengeManager::OnUISetupCompletely() {
    static engine::Event<> e;
    return e;
}

// Static, so a link can arrive before the manager exists. Another destination leaves the flag as
// it was; nothing here sets it back to false.
void WeeklyChallengeManager::OnDeepLinked(const std::string& destination) {
    if (destination == "general_weekly_challenge") _deepLinkShowNotification = true;
}

void WeeklyChallengeManager::Awake() {
    // Themes already placed in the holder win over the asset. When neither gives any, the list
    // stays empty and `GetCurrentWeeklyObject` has no theme to build from.
    if (weeklyDataHolder.empty()) {
        if (auto list = engine::Resources::Load<ThemeList>(kThemesAsset))
            weeklyDataHolder = list->themes;
        else
            engine::Log::Error(std::string("WeeklyChallengeManager: no themes at ") + kThemesAsset);
    }
}

void WeeklyChallengeManager::OnEnable() {
    // The callbacks capture this reference rather than a bare `this` and test it before use, since
    // the channels are static and can outlive the manager.
    engine::Ref<WeeklyChallengeManager> self(this);
    _deleteAccountToken = game::ZvSocialAccountData::CallDeleteAccountDataOnDependencies().Subscribe([self] {
        if (self) self->OnDeleteAccountData();
    });
    // Registers both directions of the cloud exchange: the first function hands out the saved
    // progress text, the second takes in a pulled one.
    game::ZvSocialAccountData::SetFeatureField(
        game::ZvSocialAccountData::WeeklyField, [] { return WeeklyProgressManager::GetSavedData(); },
        [self](const std::string& text) {
            if (self) self->TakeCloudProgress(text);
        });
    // The order of these pushes is relied on by `OnDisable`, which finds tokens by position: 0
    // claimed reward, 1 home animation step, 2 progress bar, 3 season end, 4 pause end. A new
    // subscription belongs after them, or both methods must change together.
    _tokens.push_back(HomeRewardAnimator::OnClaimedRewardChannel().Subscribe([self](const WeeklyReward& r) {
        if (self) self->OnClaimReward(r);
    }));
    _tokens.push_back(HomeRewardAnimator::OnDoneAnimationChannel().Subscribe([self](int step) {
        if (self) self->RoutingHomeRewardAnimatorAnim(step);
    }));
    _tokens.push_back(WeeklyProgress::OnDoneAnimationChannel().Subscribe([self](bool transition) {
        if (self) self->RoutingWeeklyProgressAnim(transition);
    }));
    // Without an event manager the list ends at three tokens, and no season or pause end reaches
    // this object through these subscriptions.
    if (WeeklyDateTimeEventManager* q = WeeklyDateTimeEventManager::instance()) {
        _tokens.push_back(q->onEndChallenge.Subscribe([self] {
            if (self) self->OnEndChallenge();
        }));
        _tokens.push_back(q->onEndInterval.Subscribe([self] {
            if (self) self->OnEndInterval();
        }));
    }
}

// Undoes `OnEnable`. Each token goes back to the channel that issued it, by its position in
// `_tokens`; the account deletion token has its own field and is not counted in those positions.
void WeeklyChallengeManager::OnDisable() {
    game::ZvSocialAccountData::CallDeleteAccountDataOnDependencies().Unsubscribe(_deleteAccountToken);
    _deleteAccountToken = 0;
    game::ZvSocialAccountData::ClearFeatureField(game::ZvSocialAccountData::WeeklyField);
    HomeRewardAnimator::OnClaimedRewardChannel().Unsubscribe(_tokens.size() > 0 ? _tokens[0] : 0);
    HomeRewardAnimator::OnDoneAnimationChannel().Unsubscribe(_tokens.size() > 1 ? _tokens[1] : 0);
    WeeklyProgress::OnDoneAnimationChannel().Unsubscribe(_tokens.size() > 2 ? _tokens[2] : 0);
    if (WeeklyDateTimeEventManager* q = WeeklyDateTimeEventManager::instance()) {
        // The size is checked because positions 3 and 4 are filled only if the event manager
        // existed when `OnEnable` ran.
        if (_tokens.size() > 3) q->onEndChallenge.Unsubscribe(_tokens[3]);
        if (_tokens.size() > 4) q->onEndInterval.Unsubscribe(_tokens[4]);
    }
    _tokens.clear();
}

// ---- small questions ----

int WeeklyChallengeManager::Level() const { return Hooks::CurrentLevel(); }

// `_current` is an index rather than a pointer, so it is checked against the list on each call.
// Null means that no configuration is chosen.
const WeeklyDataProcessor* WeeklyChallengeManager::CurrentProcessor() const {
    return _current && *_current < _weeklyDataProcessors.size() ? &_weeklyDataProcessors[*_current] : nullptr;
}

// `_isValid` is tested as well as the processor, because a set-up can choose a processor and still
// end invalid, for example when its season was already concluded.
bool WeeklyChallengeManager::DuringChallenge() const {
    const WeeklyDataProcessor* p = CurrentProcessor();
    return _isValid && p && p->DuringChallenge();
}

bool WeeklyChallengeManager::DuringDelay() const {
    const WeeklyDataProcessor* p = CurrentProcessor();
    return _isValid && p && p->DuringDelay();
}

bool WeeklyChallengeManager::IsComplete() const { return checkPointManager && checkPointManager->IsCompleteAll(); }

bool WeeklyChallengeManager::IsConnected() const {
    // Network time comes first: without it the answer is false even when the `isConnected`
    // override would say true. After that the override wins, then the connectivity manager, and
    // plain reachability serves when there is no manager.
    if (!RealTimeManager::IsRealTimeAvailable()) return false;
    if (isConnected) return isConnected();
    game::ConnectivityManager* probe = game::ConnectivityManager::Instance();
    return probe ? probe->IsConnected() : engine::Reachability::IsReachable();
}

bool WeeklyChallengeManager::IsInWeeklyChallenge() const { return DuringChallenge(); }

// A finished chain counts as inactive although its season still runs, so this can be false while
// `IsInWeeklyChallenge` is true.
bool WeeklyChallengeManager::IsWeeklyChallengeActive(bool withInternet) const {
    if (!DuringChallenge() || IsComplete()) return false;
    return !withInternet || IsConnected();
}

bool WeeklyChallengeManager::CanSpawnWeeklyObject() const {
    // `Level()` counts from zero and the unlock level is the shown number. Index 11 gives 12 > 11
    // and spawns; index 10 gives 11 > 11 and does not.
    return IsWeeklyChallengeActive(true) && Level() + 1 > kUnlockDisplayLevel - 1;
}

// Gives the number of objects for the current level and remembers it with the level index, so a
// retry of the same level gets the same number instead of a new draw. `OnCompleteLevel` stores a
// zero, which ends that memory.
int WeeklyChallengeManager::GetObjectCountToSpawn() {
    constexpr int kFixedLevelIndex = 11, kFixedCount = 3, kMinCount = 1, kMaxCount = 5;
    const int level = Level();
    int count = 0;
    // Index 11 is shown level 12, the first one where objects spawn. Its count is fixed at 3 and
    // replaces whatever was stored.
    if (level == kFixedLevelIndex) {
        WeeklyProgressManager::SetTempObject(kFixedCount, kFixedLevelIndex);
        count = kFixedCount;
    } else {
        auto [stored, storedLevel] = WeeklyProgressManager::GetTempObject();
        // A count stored under level 0 is tied to no later level yet: it is taken over as it is
        // and stored again under the current one. With 4 stored for level 0 and the player at
        // index 15, the result is 4, now kept for 15.
        if (stored >= 1 && storedLevel == 0) {
            WeeklyProgressManager::SetTempObject(stored, level);
            count = stored;
        } else if (stored >= 1 && storedLevel == level) {
            count = stored;
        } else {
            // Reached when nothing is stored, when the stored count is 0 after a win, or when it
            // belongs to another level.
            count = engine::Random::Range(kMinCount, kMaxCount + 1);
            WeeklyProgressManager::SetTempObject(count, level);
        }
    }
    engine::GameTrace::Emit("weekly_objects_spawned", {{"level", level + 1}, {"count", count}});
    return count;
}

// Returns the template for the season's object, built on first request and kept in a slot per
// object index, so a later season with another object does not replace an earlier template. Null
// when there is no theme, the theme names no model, or the prefab cannot be built; a failed build
// leaves the slot empty and is tried again on the next call.
engine::GameObject* WeeklyChallengeManager::GetCurrentWeeklyObject() {
    const ThemeData* t = Theme();
    if (!t || t->WeeklyChallengeObject.empty()) return nullptr;
    const size_t i = static_cast<size_t>(_objectIndex);
    if (_objectTemplates.size() <= i) _objectTemplates.resize(i + 1);
    if (!_objectTemplates[i]) {
        // Kept inactive under the manager: the level's pool hands out its clones.
        engine::GameObject* templ = engine::InstantiatePrefab(t->WeeklyChallengeObject, transform());
        if (!templ) {
            engine::Log::Error("WeeklyChallengeManager: no prop model " + t->WeeklyChallengeObject +
                               " for the weekly object");
            return nullptr;
        }
        templ->SetActive(false);
        templ->name = "WeeklyObject" + std::to_string(_objectIndex + 1);
        // Marks the prop as a collectable on the template, before any clone is taken from it.
        if (auto* prop = templ->GetComponent<game::TriggerableProp>()) prop->propType = game::PropType::CollectObject;
        _objectTemplates[i] = templ;
    }
    return _objectTemplates[i].get();
}

std::optional<engine::TimeSpan> WeeklyChallengeManager::GetTimeLeft() const {
    if (!DuringChallenge()) return std::nullopt;
    // The processor needs no null check here, as `DuringChallenge` is true only when there is one.
    return CurrentProcessor()->GetTimeTillEndSeason();
}

// `MinValue` stands for "no date", both when the challenge is not valid and when the processor has
// none to give. Callers should test for it before they count down to the result.
engine::DateTime WeeklyChallengeManager::GetNextSeasonStartDate() const {
    const WeeklyDataProcessor* p = CurrentProcessor();
    auto d = _isValid && p ? p->GetNextSeasonStartDate() : std::nullopt;
    return d ? *d : engine::DateTime::MinValue();
}

engine::DateTime WeeklyChallengeManager::GetSeasonStartDate() const {
    const WeeklyDataProcessor* p = CurrentProcessor();
    auto d = _isValid && p ? p->GetSeasonStartDate() : std::nullopt;
    return d ? *d : engine::DateTime::MinValue();
}

// ---- level flow ----

void WeeklyChallengeManager::OnStartLevel() {
    // Objects picked up in an abandoned attempt are dropped here, since only `OnCompleteLevel`
    // turns them into progress.
    _tempCollected = 0;
    // The icon and position go out before the zero count at the end, so a listener has the
    // season's look by the time it is told a number.
    Hooks::SetWillLoseObjectIcon().Raise(GetWillLoseObjectIcon());
    Hooks::SetWillLoseObjectPosition().Raise(GetWillLoseObjectIconPosition());
    if (WeeklyCollectUI* ui = WeeklyCollectUI::I()) {
        ui->ResetCollect();
        ui->InitUI(GetGameplayObjectIcon());
        const engine::Vector2 at = GetGameplayObjectIconPosition();
        ui->SetPosition(at.x, at.y);
        ui->UpdateUI();
    }
    Hooks::NotifyWillLoseObject().Raise(0);
}

void WeeklyChallengeManager::IncreaseCollected(int amount) {
    // The new total is announced, not the amount added. Unlike the two methods below, this one
    // sets no floor at zero.
    _tempCollected += amount;
    engine::GameTrace::Emit("weekly_object_collected", {{"collected", _tempCollected}});
    Hooks::NotifyWillLoseObject().Raise(_tempCollected);
}

void WeeklyChallengeManager::DecreaseCollected(int amount) {
    // Losing more than was collected stops at zero: 2 collected minus 5 gives 0, not -3.
    _tempCollected = std::max(0, _tempCollected - amount);
    Hooks::NotifyWillLoseObject().Raise(_tempCollected);
}

void WeeklyChallengeManager::SetCollected(int amount) {
    _tempCollected = std::max(0, amount);
    Hooks::NotifyWillLoseObject().Raise(_tempCollected);
}

void WeeklyChallengeManager::OnCompleteLevel(int multiplyAddition, int tagDifficulty) {
    // Progress is booked first because it reads `_tempCollected`, which is cleared below.
    IncreaseProgress(_tempCollected, multiplyAddition, tagDifficulty);
    // A stored 0 fails both `stored >= 1` tests in `GetObjectCountToSpawn`, so the next level
    // draws its own count.
    WeeklyProgressManager::SetTempObject(0, Level());
    _tempCollected = 0;
    Hooks::NotifyWillLoseObject().Raise(0);
}

// Adds the won objects, multiplied, to the check point chain and saves the result at once. Nothing
// happens for an amount of zero or less, without a valid challenge, or once the whole chain is
// complete.
void WeeklyChallengeManager::IncreaseProgress(int amount, int multiplyAddition, int tagDifficulty) {
    if (amount <= 0 || !_isValid || !checkPointManager) return;
    const CheckPoint* currentBefore = checkPointManager->CurrentCheckPoint();
    // The index is taken before the progress is added, so that the end of the method can tell
    // whether the chain moved on. -1 means there was no current check point.
    const int before = currentBefore ? currentBefore->Index : -1;
    if (checkPointManager->IsCompleteAll()) return;
    // The two multipliers add up rather than multiply. A level multiplier of 3 with the booster
    // gives 3 + 2 = 5; the booster alone gives 2. A level multiplier below 2 counts as 0, so 1
    // without the booster gives 0, which the next line lifts to 1.
    int m = (multiplyAddition >= 2 ? multiplyAddition : 0) +
            (MinuteBoosterData::IsBoosterMinute(BoosterName::RewardTypeDoubleCollect) ? 2 : 0);
    if (m < 2) m = 1;
    checkPointManager->IncreaseProgress(amount * m);
    // The animator gets the plain amount and the multiplier separately, while the check points
    // received their product.
    if (homeRewardAnimator) homeRewardAnimator->InitData(amount, m, 0, tagDifficulty);
    // Has to run after the progress is added and before the record is updated, so that the saved
    // data and the index compared below reflect the new current check point.
    checkPointManager->UpdateCurrentCheckPoint();
    WeeklyProgressRecord* record = WeeklyProgressManager::Instance();
    WeeklyProgressManager::UpdateData(checkPointManager.get(), record ? record->_currentSeason : 0);
    WeeklyProgressManager::SaveData();
    const CheckPoint* now = checkPointManager->CurrentCheckPoint();
    engine::GameTrace::Emit("weekly_progress", {{"objects", amount},
                                                {"multiplier", m},
                                                {"checkpoint", now ? now->Index + 1 : -1},
                                                {"current", now ? now->CurrentValue() : 0},
                                                {"target", now ? now->TargetValue() : 0}});
    // Raised only on a move to a different check point, with the number counted from 1. Progress
    // within the same check point raises nothing.
    if (before != -1 && now && now->Index != before) Hooks::OnTrackEventNewCheckpointProgress().Raise(now->Index + 1);
}

// ---- set-up ----

bool WeeklyChallengeManager::TryList(const std::vector<WeeklyChallengeEventConfig>* list,
                                     const std::vector<std::string>* texts) {
    // Rebuilds the processor list from a set of configurations. A null list leaves the old
    // processors alone; any other list replaces them even if the answer is false. True needs at
    // least one valid processor.
    if (!list) return false;
    _weeklyDataProcessors.clear();
    // The old index would point into a list that no longer exists, so the choice has to be made
    // again after each call.
    _current.reset();
    _weeklyDataProcessors.reserve(list->size());
    for (size_t i = 0; i < list->size(); ++i)
        _weeklyDataProcessors.emplace_back((*list)[i], static_cast<int>(i),
                                           texts && i < texts->size() ? &(*texts)[i] : nullptr);
    if (_weeklyDataProcessors.empty()) return false;
    return std::any_of(_weeklyDataProcessors.begin(), _weeklyDataProcessors.end(),
                       [](const WeeklyDataProcessor& p) { return p.IsValid(); });
}

namespace {

std::string ConcludedKey(const std::string& configKey) { return "WeeklyConcludedSeason_" + configKey; }

}  // namespace

void WeeklyChallengeManager::ConcludeSeason(const std::string& configKey, int season) {
    // The stored number only rises. With 7 stored, concluding 5 changes nothing and concluding 8
    // writes 8; the default of -1 lets season 0 be stored.
    if (engine::Prefs::GetInt(ConcludedKey(configKey), -1) >= season) return;
    engine::Prefs::SetInt(ConcludedKey(configKey), season);
}

bool WeeklyChallengeManager::IsSeasonConcluded(const std::string& configKey, int season) {
    // With 7 stored, seasons 6 and 7 are concluded and 8 is not. The `season >= 0` test matters
    // because -1 would otherwise match the default of an unused key.
    return season >= 0 && engine::Prefs::GetInt(ConcludedKey(configKey), -1) >= season;
}

WeeklyDataProcessor* WeeklyChallengeManager::ChooseInSeason() {
    // Walks from the back, so among several running configurations the one latest in the list
    // wins. The decrement sits inside the condition because the index is unsigned and could not go
    // below zero to end the loop.
    for (size_t i = _weeklyDataProcessors.size(); i-- > 0;) {
        WeeklyDataProcessor& p = _weeklyDataProcessors[i];
        if (p.IsValid() && p.Config() && p.Config()->enable && p.DuringChallenge()) return &p;
    }
    return nullptr;
}

WeeklyDataProcessor* WeeklyChallengeManager::ChooseInPause() {
    for (size_t i = _weeklyDataProcessors.size(); i-- > 0;) {
        WeeklyDataProcessor& p = _weeklyDataProcessors[i];
        if (p.IsValid() && p.Config() && p.Config()->enable && p.DuringDelay()) return &p;
    }
    return nullptr;
}

// Pointer arithmetic, so `p` must point into the current `_weeklyDataProcessors`. Null gives -1,
// which equals no list index.
int WeeklyChallengeManager::IndexOf(const WeeklyDataProcessor* p) const {
    return p ? static_cast<int>(p - _weeklyDataProcessors.data()) : -1;
}

// A running season goes before one in its pause, wherever each stands in the list. The chosen
// index is also put in the progress record, where the next set-up looks for it, and the processor
// places its end events in the queue.
bool WeeklyChallengeManager::ChooseProcessor() {
    WeeklyDataProcessor* p = ChooseInSeason();
    if (!p) p = ChooseInPause();
    if (!p) return false;
    _current = static_cast<size_t>(IndexOf(p));
    WeeklyProgressManager::SetChallengeConfigIndex(IndexOf(p));
    p->SetEvents(WeeklyDateTimeEventManager::instance());
    return true;
}

// Decides which configuration and season apply and whether the saved progress survives. It works
// in stages: get a usable list, require network time, try to keep the saved season, otherwise
// start afresh, then work out the object index. Each early return after the fetch has answered
// sets `_isValid` to false, so a valid manager has a current processor.
void WeeklyChallengeManager::SetupChallengeData() {
    const FetchConfigResult result = WeeklyChallengeConfigDataHandler::Result();
    // Returning before `_isInitialized` is set lets `TryToUpdate` ask again later. Once the fetch
    // has answered, set-up counts as done even if it ends invalid, and runs again only after the
    // flag is cleared.
    if (result == FetchConfigResult::Pending) return;
    _isInitialized = true;
    WeeklyChallengeConfigDataHandler* handler = WeeklyChallengeConfigDataHandler::instance();
    // Reads the cached list, parsing it only if the stored text differs from the last one read.
    // Null means no text or text that is not a JSON array.
    auto cached = [&]() -> const CacheRead* {
        std::string text = engine::Prefs::GetString(WeeklyChallengePlayerPrefs::GetCacheConfigPref(), "");
        if (text.empty()) return nullptr;
        if (_cacheRead && _cacheRead->text == text) return &*_cacheRead;
        _cacheRead.reset();
        // With exceptions turned off, a bad text gives a discarded value, which the next line
        // tests.
        const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
        if (list.is_discarded() || !list.is_array()) {
            engine::Log::Error("Setup Challenge Data: " + WeeklyChallengePlayerPrefs::GetCacheConfigPref() +
                               " does not read; ignored");
            return nullptr;
        }
        CacheRead read;
        for (const auto& item : list) {
            WeeklyChallengeEventConfig c;
            // An entry that does not read is skipped before either list grows, so `configs` and
            // `texts` keep the same length and `TryList` can pair them by index.
            if (!c.FromJson(item)) continue;
            if (item.contains("Key") && item["Key"].is_string()) c.SetKey(item["Key"].get<std::string>());
            // The cache holds each configuration as saved, so its text is the saved form (a differing one only
            // takes the longer compare).
            read.texts.push_back(item.dump());
            read.configs.push_back(std::move(c));
        }
        read.text = std::move(text);
        _cacheRead = std::move(read);
        return &*_cacheRead;
    };
    const std::vector<WeeklyChallengeEventConfig>* fetched =
        result == FetchConfigResult::Success && handler ? handler->Configs() : nullptr;
    bool ok = false;
    // The cache is overwritten only after the fetched list has proved usable, so a bad fetch
    // leaves the last good list in place for the branch below.
    if (fetched && TryList(fetched)) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& c : *fetched) list.push_back(c.ToJson());
        engine::Prefs::SetString(WeeklyChallengePlayerPrefs::GetCacheConfigPref(), list.dump());
        engine::Log::Warning("Setup Challenge Data use configs success");
        ok = true;
    } else {
        const CacheRead* list = cached();
        ok = list && TryList(&list->configs, &list->texts);
        if (!ok) engine::Log::Info("Setup Challenge Data use cache failed");
    }
    if (!ok) {
        _isValid = false;
        engine::GameTrace::Emit("weekly_setup", {{"valid", false}, {"why", "no usable configuration"}});
        return;
    }
    if (!RealTimeManager::IsRealTimeAvailable()) {
        engine::Log::Info("Setup Challenge Data real time is not available");
        _isValid = false;
        engine::GameTrace::Emit("weekly_setup", {{"valid", false}, {"why", "no network time"}});
        return;
    }
    WeeklyDateTimeEventManager* queue = WeeklyDateTimeEventManager::instance();
    auto clearEvents = [queue] {
        if (!queue) return;
        queue->ClearSavedEvent();
        queue->ClearEvent();
    };
    bool kept = false;
    // Tries to carry on with the saved season. `kept` stays false unless the record loads, its
    // configuration index still names a valid processor, and the checks on season and
    // configuration pass.
    if (WeeklyProgressManager::HasSavedData() && WeeklyProgressManager::LoadData()) {
        WeeklyProgressRecord* record = WeeklyProgressManager::Instance();
        const int s = record->_challengeConfigIndex;
        bool migrated = false;
        if (s >= 0 && static_cast<size_t>(s) < _weeklyDataProcessors.size() &&
            _weeklyDataProcessors[static_cast<size_t>(s)].IsValid()) {
            WeeklyDataProcessor& p = _weeklyDataProcessors[static_cast<size_t>(s)];
            // A clock behind the saved season (set back): that season is over for this player and an older one
            // never opens again; the saved progress stays for when the clock catches up.
            if (record->_currentSeason > p.GetCurrentSeason() && p.GetCurrentSeason() >= 0) {
                engine::Log::Warning("Weekly Challenge: the clock is behind season " +
                                     std::to_string(record->_currentSeason) + "; no older season opens");
                _isValid = false;
                engine::GameTrace::Emit("weekly_setup", {{"valid", false}, {"why", "clock behind the saved season"}});
                return;
            }
            // The clock has moved past the saved season, so that season is marked as concluded
            // before its progress can be discarded. Saved season 4 with the current one at 6
            // stores 4.
            if (record->_currentSeason < p.GetCurrentSeason())
                ConcludeSeason(p.Config()->Key(), record->_currentSeason);
            _current = static_cast<size_t>(s);
            // Applies when the handler carries an end date equal to this season's. The record then
            // takes on the current season before `sameSeason` is worked out, and clearing the date
            // keeps this branch from running again for it.
            if (handler && handler->EndDate && p.GetSeasonEndDate() == handler->EndDate) {
                handler->EndDate.reset();
                WeeklyProgressManager::UpdateCurrentSeason(p.GetCurrentSeason());
                game::GameData::SetNewWeeklyChallenge();
                engine::Prefs::SetString(WeeklyChallengePlayerPrefs::GetLegacyDayPref(), "");
                migrated = true;
            }
            const bool sameSeason = record->_currentSeason == p.GetCurrentSeason();
            // The saved configuration is in its pause or has moved to another season, so a running
            // season is looked for. If the search finds another entry or none (index -1), the
            // current choice is dropped and the saved progress is not kept.
            if ((sameSeason && p.Config()->IsInDelayTime(WeeklyNow())) || !sameSeason) {
                WeeklyDataProcessor* choice = ChooseInSeason();
                if (IndexOf(choice) != s) _current.reset();
            }
            const WeeklyDataProcessor* cur = CurrentProcessor();
            // Progress carries over only for the same season of an unchanged configuration; after
            // a change, the saved values could belong to different check points.
            kept = cur && !cur->DataConfigChanged() && record->_currentSeason == cur->GetCurrentSeason();
            if (kept) {
                // After a migration the queue is filled anew from the processor; otherwise the
                // saved events are loaded back.
                if (migrated) {
                    clearEvents();
                    cur->SetEvents(queue);
                } else if (queue) {
                    queue->LoadEvent();
                }
            }
        }
    }
    if (!kept) {
        // Noted before the data is cleared, as the answer is needed further down to tell a player
        // without a record from one whose season changed.
        const bool had = WeeklyProgressManager::HasSavedData();
        if (had) WeeklyProgressManager::ClearSavedData();
        // Record and events are cleared before `ChooseProcessor`, which writes the new
        // configuration index and queues new events; clearing afterwards would wipe both.
        WeeklyProgressManager::ResetData();
        clearEvents();
        engine::Log::Info("Setup Challenge Data will assign new processor");
        if (!ChooseProcessor()) {
            _isValid = false;
            engine::GameTrace::Emit("weekly_setup", {{"valid", false}, {"why", "no season running or in its pause"}});
            return;
        }
        // A clock set back can make an ended season look current again. The choice is then
        // refused, though the processor stays selected, which is why callers must look at
        // `_isValid` too.
        if (IsSeasonConcluded(CurrentProcessor()->Config()->Key(), CurrentProcessor()->GetCurrentSeason())) {
            engine::Log::Warning("Weekly Challenge: season " + std::to_string(CurrentProcessor()->GetCurrentSeason()) +
                                 " of " + CurrentProcessor()->Config()->Key() +
                                 " was concluded; it does not open again");
            _isValid = false;
            engine::GameTrace::Emit("weekly_setup", {{"valid", false}, {"why", "season concluded before"}});
            return;
        }
        // Announces check point 1 only to a player who had no saved progress; a change of season
        // for a returning player does not raise it.
        if (!had) Hooks::OnTrackEventNewCheckpointProgress().Raise(1);
    }
    const WeeklyChallengeEventConfig* c = CurrentProcessor()->Config();
    if (c->IsLoop()) {
        const int season = c->GetSeason(WeeklyNow());
        const int count = static_cast<int>(c->Objects.size());
        // Seasons count from 1 and cycle through the objects. With 3 objects, season 5 gives 4 % 3
        // = 1, the second entry. Adding `count` covers negative remainders: season 0 gives -1,
        // then 2, the last entry.
        const int pos = count ? (((season - 1) % count) + count) % count : 0;
        // `Objects` counts from 1 and themes from 0, so entry 3 becomes index 2. The floor at 0
        // lets the index be cast to an unsigned type elsewhere.
        _objectIndex = std::max(0, c->Objects[static_cast<size_t>(pos)] - 1);
    } else {
        _objectIndex = std::max(c->Objects.front() - 1, 0);
    }
    engine::Log::Info("Setup Challenge Data WC object index: " + std::to_string(_objectIndex));
    // Only logged: the challenge still becomes valid, and the theme lookups answer with nothing
    // for such an index.
    if (static_cast<size_t>(_objectIndex) >= weeklyDataHolder.size())
        engine::Log::Error("Setup Challenge Data: " + c->Key() + ": Objects names object " +
                           std::to_string(_objectIndex + 1) + ", beyond the " +
                           std::to_string(weeklyDataHolder.size()) + " themes");
    if (queue) queue->Start_ = true;
    WeeklyProgressManager::UpdateCurrentSeason(CurrentProcessor()->GetCurrentSeason());
    WeeklyProgressManager::SaveData();
    _isValid = true;
    engine::GameTrace::Emit("weekly_setup", {{"valid", true},
                                             {"key", c->Key()},
                                             {"season", CurrentProcessor()->GetCurrentSeason()},
                                             {"object", _objectIndex + 1},
                                             {"running", CurrentProcessor()->DuringChallenge()},
                                             {"kept", kept}});
    if (game::StateHome* home = game::StateHome::instance()) home->HandleButtonContainerSizeAndPosByScreenSize();
}

// Runs set-up if it is still due, loads the check points once per reset, saves, and redraws the
// ladder and home UI. While the fetch is pending it only refreshes the UI, and a later call tries
// again.
void WeeklyChallengeManager::UpdateChallenge() {
    if (!_isInitialized) SetupChallengeData();
    if (!_isInitialized) {
        GenerateCheckPointUI();
        UpdateHomeUI(false);
        return;
    }
    if (_isValid && checkPointManager) {
        // Done once after each `ResetState`. The chain must first be built from the configuration
        // before the saved values are loaded into it, and the bars are filled last because they
        // read the result.
        if (_firstInit) {
            checkPointManager->InitData(&CurrentProcessor()->Config()->Checkpoints);
            if (WeeklyProgressRecord* r = WeeklyProgressManager::Instance()) checkPointManager->LoadData(*r);
            InitWeeklyProgress();
            _firstInit = false;
            const CheckPoint* c = checkPointManager->CurrentCheckPoint();
            engine::GameTrace::Emit("weekly_chain", {{"checkpoints", checkPointManager->GetTotalCheckPointCount()},
                                                     {"checkpoint", c ? c->Index + 1 : -1},
                                                     {"current", c ? c->CurrentValue() : 0},
                                                     {"target", c ? c->TargetValue() : 0}});
        }
        WeeklyProgressRecord* r = WeeklyProgressManager::Instance();
        WeeklyProgressManager::UpdateData(checkPointManager.get(), r ? r->_currentSeason : 0);
        WeeklyProgressManager::SaveData();
    }
    GenerateCheckPointUI();
    UpdateHomeUI(false);
}

// Puts the manager back to its state before set-up, pending end events included. The home screen
// flag, the processor list and the cached read are left as they are; `Start_` stays false until a
// set-up ends valid.
void WeeklyChallengeManager::ResetState() {
    _current.reset();
    _isInitialized = false;
    _isValid = false;
    _animating = false;
    _endChallengeEventPending = _endIntervalPending = false;
    _firstInit = true;
    _objectIndex = 0;
    if (WeeklyDateTimeEventManager* q = WeeklyDateTimeEventManager::instance()) q->Start_ = false;
}

void WeeklyChallengeManager::HandleNewChallenge() {
    ResetState();
    UpdateChallenge();
    // The refresh routine is started only for a usable challenge; an invalid result leaves it as
    // it was.
    if (_isInitialized && _isValid) UpdateConnectivityStatus();
}

// The cheap call to repeat: it does nothing once set-up is done, and leaves a pending season or
// pause end to `CheckAndHandleEndEvent`, which runs set-up itself.
void WeeklyChallengeManager::TryToUpdate() {
    if (_endChallengeEventPending || _endIntervalPending || _isInitialized) return;
    UpdateChallenge();
}

void WeeklyChallengeManager::UpdateImmediately() {
    engine::Log::Info("Weekly Challenge Update Immediately Called");
    HandleNewChallenge();
}

void WeeklyChallengeManager::ClearAll() {
    WeeklyProgressManager::ClearSavedData();
    // Lets the next `TryToUpdate` or `UpdateChallenge` run set-up again. `_isValid` is left alone
    // until then.
    _isInitialized = false;
}

void WeeklyChallengeManager::OnDeleteAccountData() {
    ClearAll();
    WeeklyProgressManager::Drop();
    engine::GameTrace::Emit("weekly_wiped", {});
}

void WeeklyChallengeManager::TakeCloudProgress(const std::string& text) {
    // The text is parsed only as a test, before anything is written, so an unreadable cloud record
    // cannot replace the local one.
    if (!engine::Json::FromJson<WeeklyProgressRecord>(text)) {
        engine::Log::Warning("WeeklyChallengeManager: the cloud progress does not read; the local progress is kept");
        return;
    }
    engine::Prefs::SetString(WeeklyChallengePlayerPrefs::GetUserProgressDataPref(), text);
    // The record held in memory is dropped after the new text is stored, so that the next set-up
    // works from the stored text.
    WeeklyProgressManager::Drop();
    _isInitialized = false;
    engine::GameTrace::Emit("weekly_cloud_taken", {});
}

// Fills the bars from the first check point whose reward is not claimed, which can lie behind the
// current one when a full check point still waits for its claim. None left means the bars show the
// completed chain.
void WeeklyChallengeManager::InitWeeklyProgress() {
    CheckPoint* first = checkPointManager ? checkPointManager->GetFirstNotClaimedCheckPoint() : nullptr;
    if (!first) {
        engine::Log::Warning("check point to init weekly progress is null");
        ShowCompletedWeeklyProgress();
        return;
    }
    for (auto& bar : weeklyProgresses)
        if (bar) bar->InitData(first->Progress, first->Reward, GetObjectIcon());
}

void WeeklyChallengeManager::ShowCompletedWeeklyProgress() {
    const int total = checkPointManager ? checkPointManager->GetTotalCheckPointCount() : 0;
    const CheckPoint* last = total > 0 ? checkPointManager->GetCheckPointByIndex(total - 1) : nullptr;
    if (!last) return;
    for (auto& bar : weeklyProgresses)
        if (bar) bar->ShowCompleted(last->TargetValue(), GetObjectIcon());
}

void WeeklyChallengeManager::GenerateCheckPointUI() {
    // Without a valid challenge no rows are built and the event is not raised, so listeners must
    // not wait for it.
    if (!_isValid || !checkPointManager) return;
    checkPointManager->GenerateUI(GetPopupWeeklyChallengeNormalButton(), GetPopupWeeklyChallengeCurrentButton(),
                                  GetPopupWeeklyChallengePole(), GetPopupWeeklyChallengeNormalNumberBox(),
                                  GetPopupWeeklyChallengeCurrentNumberBox(), IsSpecialDecorate());
    OnUISetupCompletely().Raise();
}

// ---- end events ----

void WeeklyChallengeManager::OnEndChallenge() {
    // The flag is set first and stays set if the player is in a level or an animation is running;
    // a later `CheckAndHandleEndEvent` then picks it up.
    _endChallengeEventPending = true;
    if (!_animating && _inHomeScreen) CheckAndHandleEndEvent();
}

void WeeklyChallengeManager::OnEndInterval() {
    _endIntervalPending = true;
    if (!_animating && _inHomeScreen) CheckAndHandleEndEvent();
}

// Handles a waiting season or pause end, both in one pass if both are set. True means one was
// handled and set-up has run again; false means nothing was waiting, and the refresh routine is
// restarted if the player is at home.
bool WeeklyChallengeManager::CheckAndHandleEndEvent() {
    StopUpdateConnectivity();
    if (!_endChallengeEventPending && !_endIntervalPending) {
        if (_inHomeScreen) UpdateConnectivityStatus();
        return false;
    }
    // Touches are blocked while the season is swapped, and the matching call at the end releases
    // them. Any return added in between would leave the screen blocked.
    Hooks::OnTogglePreventTouch().Raise(true);
    engine::Log::Info(_endChallengeEventPending ? "Weekly Challenge handles the end of the season"
                                                : "Weekly Challenge handles the end of the pause");
    UpdateHomeUI(false);
    engine::Log::Info("Weekly Challenge On End Event");
    // Open popups are told before `HandleNewChallenge`, while the ending season's data is still in
    // place.
    if (popupWeeklyChallenge && popupWeeklyChallenge->IsShown()) popupWeeklyChallenge->OnChallengeEnd();
    if (popupWeeklyOffer && popupWeeklyOffer->IsShown()) popupWeeklyOffer->OnEventEnd();
    // `ResetState` in here clears both pending flags, so the same end is not handled twice.
    HandleNewChallenge();
    Hooks::OnTogglePreventTouch().Raise(false);
    return true;
}

// Records entering or leaving the home screen; `_enterHomeCount` rises on both. On entry, end
// events that waited during a level are handled, unless an animation is pending.
void WeeklyChallengeManager::EnterHomeScreen(bool value) {
    _inHomeScreen = value;
    _enterHomeCount += 1;
    if (value && !CheckIfAnimationPending()) CheckAndHandleEndEvent();
    if (checkPointManager) checkPointManager->SetVisible(value);
    // The end handling above may have started the routine already; a second start does nothing.
    if (_isValid && value)
        UpdateConnectivityStatus();
    else
        StopUpdateConnectivity();
}

// ---- pause and the refresh ----

void WeeklyChallengeManager::OnApplicationPause(bool paused) {
    if (paused) {
        _appPause = true;
        // A pause soon after a resume stops the waiting resume routine, which would otherwise
        // clear `_appPause` while the app is paused again.
        if (_waitToSetAppResume) StopRoutine(_waitToSetAppResume);
        if (_inHomeScreen && DuringChallenge() && Level() + 1 >= kUnlockDisplayLevel) {
            if (!_endChallengeEventPending && !_endIntervalPending) StopUpdateConnectivity();
            if (!IsComplete()) ShowOfflineUIHome();
        }
        return;
    }
    _waitToSetAppResume = StartRoutine(ResumeRoutine());
}

engine::Routine WeeklyChallengeManager::ResumeRoutine() {
    // The pause flag outlives the resume by a second. The conditions are read after the wait,
    // because the player may have left the home screen or the season may have ended in the
    // meantime.
    co_await engine::Wait::Seconds(1.0);
    _appPause = false;
    if (_inHomeScreen && !_endChallengeEventPending && !_endIntervalPending && Level() + 1 > 11 && DuringChallenge() &&
        !IsComplete()) {
        UpdateHomeUI(false);
        UpdateConnectivityStatus();
    }
    _waitToSetAppResume = {};
}

void WeeklyChallengeManager::UpdateConnectivityStatus() {
    // The handle doubles as the "running" mark, so repeated calls never start a second loop beside
    // the first.
    if (_updateConnectivityStatus) return;
    _updateConnectivityStatus = StartRoutine(ConnectivityRoutine());
}

void WeeklyChallengeManager::StopUpdateConnectivity() {
    if (_updateConnectivityStatus) StopRoutine(_updateConnectivityStatus);
    // The handle must be emptied as well as stopped, or `UpdateConnectivityStatus` would take the
    // loop for running and not start it again.
    _updateConnectivityStatus = {};
}

// Has no end of its own and runs until `StopUpdateConnectivity`. The first refresh comes at once,
// the next ones five seconds apart; outside the home screen or a running season it only waits.
engine::Routine WeeklyChallengeManager::ConnectivityRoutine() {
    while (true) {
        if (_inHomeScreen && IsInWeeklyChallenge()) UpdateHomeUI(false);
        co_await engine::Wait::Seconds(5.0);
    }
}

}  // namespace WeeklyChallenge
