/*
 * Links the live events to the game's own systems: sounds, haptics, the store, the social client,
 * analytics and rewards. ConnectSocialLayer installs two functions in shared state; GetCurrentUser
 * and GetAroundUsers read them and use fake users when they are absent or yield too little.
 * CustomGameEventDelegate registers itself with GameEventManager in Awake to take tracking calls,
 * rewards, wait panels and named actions. Rewards arrive as name and quantity pairs and become one
 * AnimateResource, which the fly-in, the player's data and the analytics all take.
 */
#include "game/startup/live_events_adapters.h"

#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/tweens.h"
#include "game/analytics/game_event_log.h"
#include "game/analytics/resource_change_tracking.h"
#include "game/analytics/tracking_manager.h"
#include "game/audio/audio_system.h"
#include "game/audio/vibrate_manager.h"
#include "game/core/services/local_resource_manager.h"
#include "game/data/game_data.h"
#include "game/features/missionpass/mission_pass_game_event_data_manager.h"
#include "game/home/state_home.h"
#include "game/liveevents/game_event_claim_all_reward.h"
#include "game/liveevents/game_event_loading_panel.h"
#include "game/shop/iap_manager.h"
#include "game/social/client/leaderboard_manager.h"
#include "game/social/client/user_manager.h"
#include "game/social/profile/settings/plx_setting.h"
#include "game/social/profile/social_leaderboard_manager.h"
#include "game/ui/resources_animation_controller.h"
#include "game/ui/screens/popup_manager.h"
#include "game/ui/screens/screen_shield.h"

namespace game {

namespace {

// The two links to the social layer. Either may be empty, so the readers test it before calling.
struct AdapterState {
    AroundRanksRequest aroundRanks;
    std::function<std::optional<GameEventUserRecord>()> currentUser;
};

AdapterState& A() {
    // Built on first use, so a call made during static initialisation still finds a constructed
    // state.
    static AdapterState state;
    return state;
}
// Drops both functions together with what they captured. After a reset ConnectSocialLayer has to
// run again; until then users come from the fake ones.
engine::StaticReset s_reset{[] { A() = AdapterState{}; }};

constexpr const char* kPassName = "rizi_zezi";

// A parameter as analytics takes it; none for kinds analytics has no form for.
std::optional<TrackingValue> ToTracking(const std::any& v) {
    // The pointer form of any_cast answers null on a mismatch instead of throwing, and it matches
    // the exact type only: an unsigned value is not converted and falls through to nullopt, which
    // makes TrackEvent leave that parameter out.
    if (const auto* s = std::any_cast<std::string>(&v)) return *s;
    if (const auto* c = std::any_cast<const char*>(&v)) return std::string(*c);
    if (const auto* i = std::any_cast<int>(&v)) return static_cast<int32_t>(*i);
    if (const auto* l = std::any_cast<int64_t>(&v)) return *l;
    if (const auto* f = std::any_cast<float>(&v)) return *f;
    if (const auto* d = std::any_cast<double>(&v)) return *d;
    if (const auto* b = std::any_cast<bool>(&v)) return *b;
    return std::nullopt;
}

// Gives text for a string or an int; an absent key or another type gives an empty string.
// TrackEvent reads "index" through this and ParseIntText, so both 7 and "7" arrive as 7.
std::string TextParam(const GameEventParameters& p, const std::string& key) {
    auto it = p.find(key);
    if (it == p.end()) return "";
    if (const auto* s = std::any_cast<std::string>(&it->second)) return *s;
    if (const auto* c = std::any_cast<const char*>(&it->second)) return *c;
    if (const auto* i = std::any_cast<int>(&it->second)) return std::to_string(*i);
    return "";
}

// Reads numbers only: text such as "3" gives 0, the same as an absent key, so 0 cannot be told
// from no value. An int64_t is narrowed to int.
int IntParam(const GameEventParameters& p, const std::string& key) {
    auto it = p.find(key);
    if (it == p.end()) return 0;
    if (const auto* i = std::any_cast<int>(&it->second)) return *i;
    if (const auto* l = std::any_cast<int64_t>(&it->second)) return static_cast<int>(*l);
    return 0;
}

int ParseIntText(const std::string& text) {
    try {
        size_t used = 0;
        const int v = std::stoi(text, &used);
        // The whole text must be a number: "12" gives 12, while "12a" stops after two of three
        // characters and gives 0. Empty, non-numeric and out-of-range text makes stoi throw, which
        // also ends in 0.
        return used == text.size() ? v : 0;
    } catch (...) {
        return 0;
    }
}

// The running pass season's id ("yyyyMMdd" of its start); none until the pass runs a season.
std::optional<std::string> PassSeasonId() {
    // Each step can come back empty, from the manager to the season's start date, and the first
    // gap ends in nullopt. The pass must be initialised before its config and progress are read.
    GameEventManager* m = GameEventManager::I();
    GameEvent* pass = m ? m->GetGameEvent(GameEventConstant::MISSION_PASS) : nullptr;
    if (!pass || !pass->initialized) return std::nullopt;
    const MissionPass::MissionPassEventConfig* config = MissionPass::MissionPassGameEventDataManager::EventConfig();
    const MissionPass::MissionPassUserProgress* progress = MissionPass::MissionPassGameEventDataManager::UserProgress();
    if (!config || !progress) return std::nullopt;
    auto start = config->GetSeasonStartDate(progress->currentSeason);
    if (!start) return std::nullopt;
    char text[16];
    // The zero padding keeps the parts at a fixed width: month 3 and day 7 become 0307, where
    // plain %d would give 37. The size argument bounds the write to the buffer.
    std::snprintf(text, sizeof text, "%04d%02d%02d", start->Year(), start->Month(), start->Day());
    return std::string(text);
}

}  // namespace

// ---- audio ----

engine::GameObject* GEAudio_TamselLibsAdapter::PlaySound(const std::string& soundName, float volume) {
    return AudioSystem::playEffectGlobal(soundName, volume);
}
// The caller keeps the returned object to end the loop with RemoveEffect.
engine::GameObject* GEAudio_TamselLibsAdapter::PlaySoundLoop(const std::string& soundName, float volume) {
    return AudioSystem::playEffectLoop(soundName, volume);
}
void GEAudio_TamselLibsAdapter::RemoveEffect(engine::GameObject* removeObject) {
    if (removeObject) AudioSystem::RemoveEffect(removeObject);
}
void GEAudio_TamselLibsAdapter::PauseMusicInGame() { AudioSystem::PauseMusic(); }
void GEAudio_TamselLibsAdapter::ResumeMusicInGame() { AudioSystem::ResumeMusic(); }

// ---- haptics ----

void GEVibrate_TamselLibsAdapter::TriggerLightImpact() {
    TamselLibs::Vibrate::VibrateManager::Haptic(engine::HapticTypes::LightImpact);
}
void GEVibrate_TamselLibsAdapter::TriggerMediumImpact() {
    TamselLibs::Vibrate::VibrateManager::Haptic(engine::HapticTypes::MediumImpact);
}
void GEVibrate_TamselLibsAdapter::TriggerHeavyImpact() {
    TamselLibs::Vibrate::VibrateManager::Haptic(engine::HapticTypes::HeavyImpact);
}

// ---- store ----

void GEIAP_TamselLibsAdapter::UpdateLocalizationPrice(engine::Text* priceText, const std::string& purchaseID) {
    TamselLibs::IAPManager::SetPrice(priceText, purchaseID, "", nullptr);
}

void GEIAP_TamselLibsAdapter::PurchaseIAP(const std::string& purchaseID, std::function<void()> onPurchaseSucceeded) {
    // The store's one purchase path grants the pack (once per transaction); the event only hears of it.
    TamselLibs::IAPManager::BuyProduct(
        purchaseID, [done = std::move(onPurchaseSucceeded)](TamselLibs::PurchaseOutcome outcome) mutable {
            // Another outcome leaves the callback in place, so a later Granted on this purchase
            // can still report it.
            if (outcome != TamselLibs::PurchaseOutcome::Granted || !done) return;
            // Taken out and cleared before the call, so a second Granted, even one raised from
            // inside the callback, finds it empty and the event hears of the purchase once.
            auto once = std::move(done);
            done = nullptr;
            once();
        });
}

// ---- social ----

void GESocial_PlexaAdapter::SetAroundRanksRequest(AroundRanksRequest request) { A().aroundRanks = std::move(request); }

void GESocial_PlexaAdapter::SetCurrentUserSource(std::function<std::optional<GameEventUserRecord>()> source) {
    A().currentUser = std::move(source);
}

// Flattens one leaderboard entry into text fields. Nested maps and lists are left out, apart from
// a display name inside moreInfo: uid "u1" with moreInfo holding displayName "Ann" becomes the two
// fields uid and displayName. An entry that is not a map gives an empty result.
std::map<std::string, std::string> GESocial_PlexaAdapter::EntryFrom(const engine::Value& entry) {
    std::map<std::string, std::string> out;
    const engine::Value::Map* map = entry.AsMap();
    if (!map) return out;
    for (const auto& [key, value] : *map)
        if (!value.AsMap() && !value.AsList()) out.emplace(key, value.KeyText());
    // The index operator adds the key when it is absent, so the result for a map entry has a
    // displayName, if perhaps an empty one. The nested name is used only when the top level has
    // none.
    if (out["displayName"].empty())
        if (const engine::Value* more = entry.Find("moreInfo"))
            if (const engine::Value* name = more->Find("displayName")) out["displayName"] = name->KeyText();
    return out;
}

void GESocial_PlexaAdapter::ConnectSocialLayer() {
    // The user is read from UserManager at each call, not once here, so a later sign-in or a
    // changed profile is seen.
    SetCurrentUserSource([]() -> std::optional<GameEventUserRecord> {
        const auto& user = Plexa::UserManager::CurrentUser();
        if (!user || user->empty()) return std::nullopt;
        GameEventUserRecord record;
        // firebaseUserId is passed on for GetAroundUsers, which uses it to leave out the player's
        // own row. Absent fields are not added.
        for (const char* key : {"firebaseUserId", "displayName", "country"})
            if (auto it = user->find(key); it != user->end()) record[key] = it->second.KeyText();
        return record;
    });
    SetAroundRanksRequest(
        [](const std::string& leaderboardID, int count, std::function<void(AroundRanksAnswer)> answer) {
            Plexa::LeaderboardManager* client = Plexa::LeaderboardManager::instance();
            if (!client) {
                // The client is looked up per request. Without one the answer still has to come,
                // with no rows, or the caller's callback would never run.
                answer({});
                return;
            }
            client->GetAroundRanks(
                leaderboardID, count, "", false,
                [answer](bool isFaulted, const std::optional<std::string>& error, const engine::Value::Map&,
                         const Plexa::SocialResult& result) {
                    AroundRanksAnswer out;
                    // Rows are collected below even from a failed answer, but RecordsFrom reads
                    // them only when ok is true.
                    out.ok = !isFaulted;
                    if (isFaulted)
                        engine::Log::Warning("GESocial_PlexaAdapter: around ranks failed: " + error.value_or(""));
                    if (const engine::Value* list = result.value.Find("aroundPlayers"))
                        if (const auto* entries = list->AsList())
                            for (const auto& e : *entries) out.aroundPlayers.push_back(EntryFrom(e));
                    answer(std::move(out));
                });
        });
}

std::vector<GameEventLeaderboardData> GESocial_PlexaAdapter::GetLeaderboardIDs() {
    std::vector<GameEventLeaderboardData> boards;
    for (const auto& board : Plexa::SocialLeaderboardManager::Boards())
        if (board && !board->leaderboardID.empty()) boards.push_back({board->leaderboardID, board->leaderboardID});
    // Keeps the list from being empty, so a caller that takes the first board finds an entry.
    if (boards.empty()) boards.push_back({"Nope", "Nope from GESocial_PlexaAdapter"});
    return boards;
}

GameEventUserRecord GESocial_PlexaAdapter::GetCurrentUser() {
    engine::Log::Info("IGameEventSocialManager call GetCurrentUser from GESocial_PlexaAdapter");
    // The fake user is returned both when no source is installed and when the installed one yields
    // nobody.
    if (A().currentUser)
        if (auto user = A().currentUser()) {
            // Only what the events read leaves the user document.
            GameEventUserRecord record;
            for (const char* key : {"displayName", "country"})
                if (auto it = user->find(key); it != user->end()) record[key] = it->second;
            return record;
        }
    return GetFakeCurrentUser();
}

// Turns an answer into records for the events: real rows first, in the order received, then fake
// users for the gap. With 5 asked and 3 usable rows, 2 fakes are requested; a failed answer leaves
// all 5 to them.
std::vector<GameEventUserRecord> GESocial_PlexaAdapter::RecordsFrom(const AroundRanksAnswer& answer, int numberOfUser,
                                                                    const std::string& ownUid) {
    std::vector<GameEventUserRecord> records;
    if (numberOfUser <= 0) return records;
    if (answer.ok) {
        int number = 0;
        for (const auto& entry : answer.aroundPlayers) {
            ++number;
            auto get = [&](const char* key) {
                auto it = entry.find(key);
                return it == entry.end() ? std::string() : it->second;
            };
            engine::Log::Info("Around Rank " + std::to_string(number) + ": " + get("displayName") + " (" +
                              get("value") + ") " + get("filterValue"));
            // Rows past the limit are not taken, but the loop goes on so that they still reach the
            // log above.
            if (static_cast<int>(records.size()) >= numberOfUser) continue;
            // The empty test matters: without it a row that lacks a uid would equal an unknown own
            // id and be dropped.
            if (!ownUid.empty() && get("uid") == ownUid) continue;
            GameEventUserRecord record{{"displayName", get("displayName")}};
            // filterValue is used only when the row has no country key; a country that is present
            // but empty stays empty.
            record["country"] = entry.count("country") ? get("country") : get("filterValue");
            records.push_back(std::move(record));
        }
    }
    nlohmann::json names = nlohmann::json::array();
    for (const auto& r : records) names.push_back(r.at("displayName"));
    // Emitted before the fake users are added, so "real" counts rows from the answer and "names"
    // lists only those.
    engine::GameTrace::Emit("live_event_around_users",
                            {{"asked", numberOfUser}, {"real", static_cast<int>(records.size())}, {"names", names}});
    // The shortfall is computed once, before the loop starts adding, so the growing list does not
    // change the number requested.
    if (static_cast<int>(records.size()) < numberOfUser)
        for (auto& fake : GetFakeUsers(numberOfUser - static_cast<int>(records.size())))
            records.push_back(std::move(fake));
    return records;
}

// Answers through the callback, which may run before this method returns: at once for a count of
// zero or less or with no request installed, otherwise when the social layer replies. A null
// callback ends the call with no request made.
void GESocial_PlexaAdapter::GetAroundUsers(const std::string& leaderboardID, int numberOfUser,
                                           GameEventUsersCallback callBack) {
    engine::Log::Info("IGameEventSocialManager call GetAroundUsers from GESocial_PlexaAdapter");
    if (!callBack) return;
    if (numberOfUser <= 0) {
        callBack({});
        return;
    }
    std::string ownUid;
    if (A().currentUser)
        if (auto user = A().currentUser())
            if (auto it = user->find("firebaseUserId"); it != user->end()) ownUid = it->second;
    if (!A().aroundRanks) {
        callBack(RecordsFrom({}, numberOfUser, ownUid));
        return;
    }
    // Each request carries its own caller, so concurrent requests never take each other's answer.
    auto pending = std::make_shared<GameEventUsersCallback>(std::move(callBack));
    // One extra row is asked for because the player's own may be among them and is dropped: 5
    // wanted means 6 requested, up to kMaxAroundRanks. The shared pointer lets copies of this
    // lambda see one callback, so once used it is empty for all of them.
    A().aroundRanks(leaderboardID, std::min(numberOfUser + 1, kMaxAroundRanks),
                    [pending, numberOfUser, ownUid](AroundRanksAnswer answer) {
                        if (!*pending) return;
                        // Moved out and cleared before it runs, so a repeated answer returns at
                        // the test above, even one that comes from inside the callback.
                        auto cb = std::move(*pending);
                        *pending = nullptr;
                        cb(RecordsFrom(answer, numberOfUser, ownUid));
                    });
}

engine::SpritePtr GESocial_PlexaAdapter::GetFlagSprite(const std::string& countryCode) {
    engine::Log::Info("IGameEventSocialManager call GetFlagSprite from GESocial_PlexaAdapter");
    // The social layer's country table draws the flags the rest of the game shows.
    const std::string flag = Plexa::PlxCountry::GetFlagSpriteByCode(countryCode);
    // An empty flag name from the table and a sprite the atlas cannot supply both lead on to the
    // events' own country list.
    if (!flag.empty())
        if (auto sprite = LocalResourceManager::GetSprite(Plexa::PlxCountry::FLAG_ATLAS, flag)) return sprite;
    return GESocial_CountriesConfig::GetFlagSprite(countryCode);
}

// ---- the game's host ----

const std::map<std::string, int AnimateResource::*>& CustomGameEventDelegate::RewardFields() {
    // Maps an event's reward name to the field it fills, by member pointer. Timed rewards go to
    // separate fields: HeartTime with 15 sets HeartMinute to 15 and leaves Heart alone. A new
    // reward name needs a row here, or ToResource drops it.
    static const std::map<std::string, int AnimateResource::*> table{
        {"Coin", &AnimateResource::Coin},
        {"Heart", &AnimateResource::Heart},
        {"HeartTime", &AnimateResource::HeartMinute},
        {"Growth", &AnimateResource::Growth},
        {"Freeze", &AnimateResource::Freeze},
        {"Compass", &AnimateResource::Compass},
        {"Magnet", &AnimateResource::Magnet},
        {"Lightning", &AnimateResource::Lightning},
        {"LightningTime", &AnimateResource::LightningMinute},
        {"ExtraT", &AnimateResource::ExtraTime},
        {"ExtraTTime", &AnimateResource::ExtraTimeMinute},
        {"DoubleCollect", &AnimateResource::DoubleCollect},
    };
    return table;
}

AnimateResource CustomGameEventDelegate::ToResource(const GameEventRewardList& rewards) {
    AnimateResource r;
    for (const auto& [name, quantity] : rewards) {
        auto it = RewardFields().find(name);
        if (it == RewardFields().end()) continue;
        // Assigns rather than adds, so a name listed twice keeps its last quantity.
        r.*(it->second) = quantity;
    }
    return r;
}

void CustomGameEventDelegate::Awake() { GameEventManager::SetDelegate(this); }

void CustomGameEventDelegate::OnDestroy() {
    // Clears the registration only if it is still this object's; a newer delegate that has
    // registered since keeps its place.
    if (GameEventManager::Delegate() == this) GameEventManager::SetDelegate(nullptr);
}

int CustomGameEventDelegate::GetCurrentLevel() { return GameData::GetCurrentDisplayLevel(); }

// There are two routes. Names containing "cloud_quest" or "contest_" go to analytics unchanged,
// with the parameters it can represent; the rest become pass calls. A name that matches nothing
// below is only logged.
void CustomGameEventDelegate::TrackEvent(const std::string& eventName, const GameEventParameters& parameters) {
    if (eventName.find("cloud_quest") != std::string::npos || eventName.find("contest_") != std::string::npos) {
        TrackingParams params;
        for (const auto& [key, value] : parameters)
            if (auto v = ToTracking(value)) params.Set(key, *v);
        TrackingManager::TrackEvent(eventName, params);
        return;
    }
    engine::Log::Info("--- IGameEventManager.TrackEvent: " + eventName);
    auto id = PassSeasonId();
    // The pass calls below all carry the season id, so without one the event stops at the log line
    // above.
    if (!id || id->empty()) return;
    if (eventName == "OpenMainUI")
        GameEventLog::TrackLiveOpsPassView(kPassName, *id);
    else if (eventName == "OpenActivationUI")
        GameEventLog::TrackLiveOpsPassActivationView(kPassName, *id);
    else if (eventName == "Claim_Mission_Pass")
        GameEventLog::TrackLiveOpsPass(kPassName, ParseIntText(TextParam(parameters, "index")), *id);
    else if (eventName == "ClaimReward")
        GameEventLog::TrackLiveOpsPassClaim(kPassName, TextParam(parameters, "type"),
                                            IntParam(parameters, "checkpoint"), *id);
    else if (eventName == "FullBonusBank")
        GameEventLog::TrackLiveOpsPassBonus(kPassName, *id, "bonus_unlocked");
    else if (eventName == "UnlockBonusBank")
        GameEventLog::TrackLiveOpsPassBonus(kPassName, *id, "feature_unlocked");
    else if (eventName == "ClaimBonusBank")
        GameEventLog::TrackLiveOpsPassBonus(kPassName, *id, "claimed");
}

// The order matters: the fly-in gets the record before IncreaseResources adds it, so any totals it
// reads are still the old ones, and the home's pass display is refreshed after the grant. The
// grant itself needs neither a fly-in controller nor a home.
void CustomGameEventDelegate::OnGetRewards(const GameEventRewardList& rewards, GameEvent* fromGameEvent) {
    const AnimateResource record = ToResource(rewards);
    // A null event gives an empty id. Further down, an id other than the tournament's is tracked
    // under the MissionPass source.
    const std::string from = fromGameEvent ? fromGameEvent->GameEventType().Id : "";
    engine::GameTrace::Emit("live_event_reward", {{"id", from}, {"lines", rewards.size()}});
    if (auto* fly = ResourcesAnimationController::Instance()) {
        fly->SetResourceToAnimateAccordingToCurrentState(record);
        StateHome* home = StateHome::instance();
        // A claim-all screen grants when it opens: the fly-in waits for its tap (the screen starts it).
        if (home && home->isHome && !GameEventClaimAllReward::IsAnimating()) fly->StartAnimation();
    }
    GameData::IncreaseResources(record);
    if (StateHome* home = StateHome::instance()) home->UpdateMallPassUI();
    const bool tournament = from == GameEventConstant::TOURNAMENT.Id;
    EventTracking::ResourceChangeTracking::TrackSourceEvent(
        record, tournament ? EventTracking::ItemIDSource::StarContest : EventTracking::ItemIDSource::MissionPass);
}

void CustomGameEventDelegate::SetEnableBannerAds(bool enable) {
    engine::Log::Info(std::string("SetEnableBannerAds: ") + (enable ? "True" : "False"));
}

void CustomGameEventDelegate::ShowLoadingPanel(const std::string& message) {
    engine::Log::Info("CustomGameEventDelegate: wait panel: " + message);
    // The shield is used when no loading panel exists. It is enabled with this object, and
    // HideLoadingPanel disables it with the same one.
    if (GameEventLoadingPanel* panel = GameEventLoadingPanel::I())
        panel->Show(this, message);
    else if (ScreenShield* shield = ScreenShield::I())
        shield->EnableShield(gameObject());
}

void CustomGameEventDelegate::HideLoadingPanel() {
    // Both are released without asking which was used, since the panel may have come or gone
    // between the two calls.
    if (GameEventLoadingPanel* panel = GameEventLoadingPanel::I()) panel->Hide(this);
    if (ScreenShield* shield = ScreenShield::I()) shield->DisableShield(gameObject());
}

void CustomGameEventDelegate::OnAction(const std::string& actionName) {
    engine::Log::Info("--- CustomGameEventDelegate.OnAction: " + actionName);
    if (actionName == "OnBoughtPass") {
        if (PopupManager* popups = PopupManager::I()) popups->LoadPopup(PopupID::MissionPassCompleted);
    } else if (actionName == "OnOpenPopupBuyVipPassManual" || actionName == "OnOpenPopupBuyVipPassAuto") {
        // The source is stored before the show is tracked and keeps its value until something else
        // sets it.
        TrackingManager::IAPSource = actionName == "OnOpenPopupBuyVipPassManual" ? "manual" : "auto";
        GameEventLog::TrackIAPShow(kPassName, "Mission Pass", "");
    } else if (actionName == "ClaimReward") {
        // The function captures nothing, so the delayed call does not depend on this delegate
        // still being alive a second later.
        engine::Tweens::DelayedCall(
            1.0f, [] { ResourcesAnimationController::RequestUpdateCoinQuantity(); }, true);
    }
}

}  // namespace game
