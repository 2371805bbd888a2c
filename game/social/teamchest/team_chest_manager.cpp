/*
 * Keeps the player's side of a team event: the season window, the points not yet accepted, and the
 * team document as the server last sent it. Update looks up the season once the player is signed
 * in. A win adds points, ReportScoreInSilent registers the player if needed, and SendPending turns
 * the held points into one report with its own id. Backend answers pass through Call, and
 * successful ones reach TakeDocument, which refreshes the caches and raises changed_. Window,
 * points and open report live in Prefs and outlast a restart; the document is held in memory only.
 */
#include "game/social/teamchest/team_chest_manager.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/prefs.h"
#include "engine/time/clock.h"
#include "engine/tools/game_trace.h"
#include "game/core/config/cheat_keys.h"
#include "game/data/game_data.h"
#include "game/social/client/firebase_manager.h"
#include "game/social/client/firestore_manager.h"
#include "game/social/client/guild_manager.h"
#include "game/social/client/login_manager.h"
#include "game/social/profile/account/state_setting_social.h"
#include "game/social/profile/gpx_profile_manager.h"
#include "services/backend/auth_service.h"
#include "services/backend/team_chest_rules.h"
#include "services/backend/wire_value.h"

namespace Plexa {
namespace {

using Json = nlohmann::json;

// ClearCached removes these keys, the report keys through ClearReport. A new key that belongs to
// one season has to be added there, or it outlives a change of team.
constexpr char kCountDownOpen[] = "TeamChestCountDownOpenDate";
constexpr char kStart[] = "TeamChestStartDate";
constexpr char kEnd[] = "TeamChestEndDate";
constexpr char kClose[] = "TeamChestCloseTime";
constexpr char kRegisterTime[] = "TeamChestRegisterTime";
constexpr char kScoreOffline[] = "TeamChestScoreOffline";
constexpr char kScoreSeason[] = "TeamChestScoreSeason";
constexpr char kReportId[] = "TeamChestReportId";
constexpr char kReportPoints[] = "TeamChestReportPoints";
constexpr char kReportSeason[] = "TeamChestReportSeason";
constexpr char kGuildIdCached[] = "guildIdCached";
constexpr char kSeasonIdCached[] = "seasonIdCached";
constexpr char kSeasonOrderCached[] = "seasonOrderCached";
constexpr char kSeasonCompleted[] = "seasonCompleted";
// A tick is 100 ns; the cached window and the registration time use this unit.
constexpr int64_t kTicksPerSecond = 10'000'000;

TeamChestManager* g_instance = nullptr;

// Ticks are kept as decimal text because present-day values, around 6.4e17, do not fit a 32-bit
// int. A missing or unreadable entry gives 0, which callers take as not set.
int64_t ReadTicks(const char* key) {
    std::string s = engine::Prefs::GetString(key, "");
    long long v = 0;
    return !s.empty() && std::sscanf(s.c_str(), "%lld", &v) == 1 ? v : 0;
}

void WriteTicks(const char* key, int64_t ticks) { engine::Prefs::SetString(key, std::to_string(ticks)); }

// The pattern has to hold exactly two %lld, matching the casts. Output beyond 63 characters is
// cut.
std::string Format2(const char* pattern, int64_t a, int64_t b) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, static_cast<long long>(a), static_cast<long long>(b));
    return buf;
}

// Refusals that make the held points void: the chest is full, the season is over, or the report is malformed.
bool DropsPoints(const std::string& code) { return code == "out-of-range" || code == "invalid-argument"; }

// The three keys describe one report and go together; the presence of kReportId marks a report as
// open. Saving is left to the caller.
void ClearReport() {
    engine::Prefs::DeleteKey(kReportId);
    engine::Prefs::DeleteKey(kReportPoints);
    engine::Prefs::DeleteKey(kReportSeason);
}

}  // namespace

TeamChestManager* TeamChestManager::instance() { return g_instance; }

const PlxTeamChestSetting& TeamChestManager::Texts() { return PlxEventSetting::I().TeamChest; }

int64_t TeamChestManager::NowTicks() { return engine::Clock::UtcNow().Ticks(); }

// The result rests on close alone. All four outputs are filled either way, with 0 for a missing
// key, so IsInEventShowing can ignore the result and test start and end itself.
bool TeamChestManager::GetEventTime(int64_t& countDownOpen, int64_t& start, int64_t& end, int64_t& close) {
    countDownOpen = ReadTicks(kCountDownOpen);
    start = ReadTicks(kStart);
    end = ReadTicks(kEnd);
    close = ReadTicks(kClose);
    return close != 0;
}

void TeamChestManager::CachedEventTime(int64_t countDownOpen, int64_t start, int64_t end, int64_t close) {
    WriteTicks(kCountDownOpen, countDownOpen);
    WriteTicks(kStart, start);
    WriteTicks(kEnd, end);
    WriteTicks(kClose, close);
    engine::Prefs::Save();
}

// Shows two units, chosen by size: 93784 s gives "1d 2h", 86700 s gives "1d 5m", 3725 s gives "1h
// 2m" and 59 s gives "0m 59s". Negative input counts as 0.
std::string TeamChestManager::ConvertTimer(int64_t s) {
    if (s < 0) s = 0;
    int64_t days = s / 86400, hours = (s % 86400) / 3600, minutes = (s % 3600) / 60, seconds = s % 60;
    if (days >= 1 && hours >= 1) return Format2("%lldd %lldh", days, hours);
    if (days >= 1 && minutes >= 1) return Format2("%lldd %lldm", days, minutes);
    // Whole days with neither hours nor minutes still read as days.
    if (days >= 1) return Format2("%lldd %lldh", days, 0);
    if (hours >= 1) return Format2("%lldh %lldm", hours, minutes);
    return Format2("%lldm %llds", minutes, seconds);
}

// The phases follow each other as start, cd, close, end, and each text counts down to the limit
// that ends its phase. The End phase exists only when close lies before end.
TeamChestStatus TeamChestManager::GetTimeAndStatusEvent(int64_t now) {
    int64_t cd = 0, start = 0, end = 0, close = 0;
    if (!GetEventTime(cd, start, end, close)) return {EventStatus::None, "", ""};
    const PlxTeamChestSetting& t = Texts();
    // Whole seconds only: 25,000,000 ticks left are shown as 2 s.
    auto left = [now](int64_t to) { return ConvertTimer((to - now) / kTicksPerSecond); };
    if (start < now && now < cd) return {EventStatus::CountDown, left(cd), t.event_countdownToOpen_text};
    if (cd <= now && now <= close) return {EventStatus::Open, left(close), t.event_countdownToEnd_text};
    if (close < now && now < end) return {EventStatus::End, left(end), t.event_endTime_text};
    if (now > end) return {EventStatus::Close, ConvertTimer(0), t.event_close_text};
    return {EventStatus::None, ConvertTimer(0), ""};
}

// Decides whether a win earns points: only strictly between cd and close, and never without a
// cached window.
bool TeamChestManager::IsInEventTime(int64_t now) {
    int64_t cd = 0, start = 0, end = 0, close = 0;
    return GetEventTime(cd, start, end, close) && cd < now && now < close;
}

// Wider than IsInEventTime: it also covers the countdown before opening and the time from close to
// end.
bool TeamChestManager::IsInEventShowing(int64_t now) {
    int64_t cd = 0, start = 0, end = 0, close = 0;
    GetEventTime(cd, start, end, close);
    return start != 0 && end != 0 && start <= now && now <= end;
}

bool TeamChestManager::IsHaveEventTimeCached() { return engine::Prefs::HasKey(kCountDownOpen); }

// This query also deletes: a registration time from another season, or any once close has passed,
// is removed on the spot. With start 100, close 190 and end 200, a registration at 150 holds until
// 190, while one at 90 is dropped at once.
bool TeamChestManager::IsRegisterEvent(int64_t now) {
    if (!engine::Prefs::HasKey(kRegisterTime)) return false;
    int64_t cd = 0, start = 0, end = 0, close = 0, reg = ReadTicks(kRegisterTime);
    GetEventTime(cd, start, end, close);
    if (now < close && start <= reg && reg < end) return true;
    engine::Prefs::DeleteKey(kRegisterTime);
    engine::Prefs::Save();
    return false;
}

// Opening is counted from the start date and closing from the end date. An hourCountDownToOpen of
// 24 puts the opening 864,000,000,000 ticks after the start. hourCountDownToClose is added, so
// only a negative value puts close before end.
void TeamChestManager::CacheSeason(const GameEventItemData& e) {
    const PlxTeamChestSetting& t = Texts();
    int64_t hour = 3600 * kTicksPerSecond;
    CachedEventTime(e.startDate + t.hourCountDownToOpen * hour, e.startDate, e.endDate,
                    e.endDate + t.hourCountDownToClose * hour);
    engine::Prefs::SetString(kSeasonIdCached, e.seasonId);
    engine::Prefs::SetInt(kSeasonOrderCached, e.seasonOrder);
    engine::Prefs::Save();
}

// The level in the team document wins over the local setting, so the limit can change once a
// document has arrived.
int TeamChestManager::LevelCanJoin() {
    const TeamChestManager* m = instance();
    return m && m->Document() ? m->Document()->info.levelCanJoin : Texts().levelCanJoin;
}

bool TeamChestManager::IsLevelEnough() { return game::GameData::GetCurrentDisplayLevel() >= LevelCanJoin(); }

// The index is zero-based: 0 to 2 have their own texts, and 3 gives "4" followed by chest_n_text.
std::string TeamChestManager::ChestName(int index) {
    const PlxTeamChestSetting& t = Texts();
    if (index == 0) return t.chest_first_text;
    if (index == 1) return t.chest_second_text;
    if (index == 2) return t.chest_third_text;
    return std::to_string(index + 1) + " " + t.chest_n_text;
}

std::string TeamChestManager::seasonIdCached() { return engine::Prefs::GetString(kSeasonIdCached, ""); }
int TeamChestManager::seasonOrderCached() { return engine::Prefs::GetInt(kSeasonOrderCached, 0); }
int TeamChestManager::GetScoreOffline() { return engine::Prefs::GetInt(kScoreOffline, 0); }

// Works without an instance, since the stored part is in Prefs. Lowering seasonAsked_ makes Update
// read the schedule again, and changed_ comes last so that listeners meet the emptied state.
void TeamChestManager::ClearCached() {
    for (const char* k : {kGuildIdCached, kSeasonIdCached, kSeasonOrderCached, kSeasonCompleted, kCountDownOpen, kStart,
                          kEnd, kClose, kRegisterTime, kScoreOffline, kScoreSeason})
        engine::Prefs::DeleteKey(k);
    ClearReport();
    engine::Prefs::Save();
    if (g_instance) {
        g_instance->userEventData_.reset();
        g_instance->seasonAsked_ = false;
        g_instance->changed_.Raise();
    }
}

// Null without a document, and also when the document does not list the player; LoadData takes the
// latter as not registered.
const TeamChestMemberItem* TeamChestManager::Self() const {
    return userEventData_ ? userEventData_->Find(LoginManager::UserId()) : nullptr;
}

// The first instance to wake keeps the slot; a later one does not replace it.
void TeamChestManager::Awake() {
    if (!g_instance) g_instance = this;
}

// The two win handlers capture this, so they have to be unsubscribed before the object goes. Only
// the instance that holds the slot frees it.
void TeamChestManager::OnDestroy() {
    GPX_ProfileManager::OnWinLevelTrigger().Unsubscribe(winToken_);
    GPX_ProfileManager::FirstTryWinTrigger().Unsubscribe(firstTryToken_);
    GuildListener::OnLeave().Unsubscribe(leaveToken_);
    if (g_instance == this) g_instance = nullptr;
}

void TeamChestManager::Start() {
    engine::Log::Info(std::string("TeamChest: ") +
                      (IsHaveEventTimeCached() ? "a season window is cached" : "no season window is cached"));
    // Each trigger brings 1 point, so a win that raises both brings 2.
    winToken_ = GPX_ProfileManager::OnWinLevelTrigger().Subscribe([this] { ReportScoreInSilent(1, false); });
    firstTryToken_ = GPX_ProfileManager::FirstTryWinTrigger().Subscribe([this] { ReportScoreInSilent(1, false); });
    // Leaving the team ends the player's season here; the server keeps his claims for a next team.
    leaveToken_ = GuildListener::OnLeave().Subscribe(
        [](bool, const std::optional<std::string>&, const engine::Value::Map&, const SocialResult&) {
            engine::GameTrace::Emit("team_chest_left_team", {});
            ClearCached();
            if (g_instance) g_instance->seasonAsked_ = false;  // the next frame finds the season again
        });
}

// seasonAsked_ is raised before the request goes out, so the frames that pass while it is pending
// send no more. A failed read is not repeated until the flag is lowered again.
void TeamChestManager::Update() {
    if (seasonAsked_ || !FirebaseManager::IsInitialized() || !LoginManager::IsLoggedIn()) return;
    seasonAsked_ = true;
    FindSeason();
}

// isInit_ becomes true on each outcome, so it says that the lookup has ended, not that a season
// was found.
void TeamChestManager::FindSeason() {
    FirestoreManager* db = FirestoreManager::instance();
    if (!db) {
        isInit_ = true;
        return;
    }
    db->GetData("GameEvent", "Events", [this](const FirestoreQueryResult& r) {
        if (!r.Success || !r.DocSnapshot) {
            engine::Log::Warning("TeamChest: the schedule could not be read; the cached window stays");
        } else {
            std::string fault;
            // The present time is passed as Unix nanoseconds: ticks since the epoch times 100, so
            // 10,000,000 ticks become 1,000,000,000.
            auto entry = services::backend::teamchest::RunningSeason(
                services::backend::MapToWire(r.DocSnapshot->data),
                (NowTicks() - engine::DateTime::UnixEpochTicks) * 100, &fault);
            if (entry) {
                CacheSeason(GameEventItemData::FromJson(*entry));
                engine::GameTrace::Emit("team_chest_season", {{"seasonId", seasonIdCached()}});
            } else {
                engine::Log::Info("TeamChest: " + fault);
            }
        }
        isInit_ = true;
        changed_.Raise();
        // Points left from the last run go out as soon as the season is known.
        if (GetScoreOffline() > 0 || engine::Prefs::HasKey(kReportId)) ReportScoreInSilent(0, true);
    });
}

// done may run before Call returns, as it does when nobody is signed in, so set any state it
// changes beforehand. The local refusal and a faulted task both carry "unavailable", which
// DropsPoints does not match, so a report survives them.
void TeamChestManager::Call(const std::string& name, Json data,
                            std::function<void(const TeamChestAnswer&, const Json&)> done) {
    if (!FirebaseManager::IsInitialized() || !LoginManager::IsLoggedIn()) {
        done({false, "Not signed in.", "unavailable", {}}, Json());
        return;
    }
    FirebaseManager::Backend()
        .CallAsync(name, services::backend::MapFromWire(data))
        .ContinueWith([done, name](const engine::Task<services::backend::FunctionResult>& t) {
            if (t.IsFaulted()) return done({false, "Function error.", "unavailable", {}}, Json());
            const auto& r = t.Result();
            if (!r.ok) {
                engine::Log::Warning("TeamChest: " + name + " refused: " + r.error + " (" + r.code + ")");
                return done({false, r.error, r.code, {}}, Json());
            }
            done({true, "Success", "", {}}, services::backend::ToWire(r.result));
        });
}

// The three parts are optional and independent: one that is absent leaves the earlier value in
// place. Listeners are told once, after all parts are stored.
void TeamChestManager::TakeDocument(const Json& result) {
    if (result.is_object() && result.contains("teamMembers") && result["teamMembers"].is_array()) {
        currentMembers_.clear();
        for (const auto& u : result["teamMembers"])
            if (u.is_string()) currentMembers_.push_back(u.get<std::string>());
    }
    if (result.is_object() && result.contains("doc") && result["doc"].is_object()) {
        userEventData_ = UserEventData::FromJson(result["doc"]);
        if (engine::Prefs::GetString(kGuildIdCached, "") != userEventData_->uid) {
            engine::Prefs::SetString(kGuildIdCached, userEventData_->uid);
            engine::Prefs::Save();
        }
    }
    if (result.is_object() && result.contains("season") && result["season"].is_object()) {
        GameEventItemData season = GameEventItemData::FromJson(result["season"]);
        // The season the server chose replaces a stale cached one, so later reads find its document.
        if (season.seasonId != seasonIdCached()) CacheSeason(season);
    }
    changed_.Raise();
}

// Fetches the team document and, if asked, registers a player it does not list. Register comes
// back here with false, which stops the two from calling each other without end.
void TeamChestManager::LoadData(bool registerWhenMissing, TeamChestCallback callback) {
    Call("teamChestGet", Json::object(),
         [this, registerWhenMissing, callback](const TeamChestAnswer& a, const Json& r) {
             if (!a.ok) {
                 if (callback) callback(a);
                 return;
             }
             TakeDocument(r);
             const TeamChestMemberItem* self = Self();
             if (!self && registerWhenMissing) return Register(callback);
             // The server lists the player but no valid registration time is stored here, as on a
             // new device; the present time is written so that IsRegisterEvent can hold.
             if (self && !IsRegisterEvent(NowTicks())) {
                 WriteTicks(kRegisterTime, NowTicks());
                 engine::Prefs::Save();
             }
             // A successful call without a document is still answered with ok false, so ok tells
             // the caller that userEventData_ is filled.
             if (callback)
                 callback({userEventData_.has_value(), userEventData_ ? "Success" : "No team chest yet.", "", {}});
         });
}

void TeamChestManager::Register(TeamChestCallback callback) {
    // Checked before any request, so a player below the level gets the answer at once.
    if (!IsLevelEnough()) {
        engine::GameTrace::Emit("team_chest_register", {{"success", false}, {"code", "level"}});
        if (callback) callback({false, "Reach level " + std::to_string(LevelCanJoin()) + " to join.", "level", {}});
        return;
    }
    Call("teamChestRegister", Json::object(), [this, callback](const TeamChestAnswer& a, const Json& r) {
        engine::GameTrace::Emit("team_chest_register", {{"success", a.ok}, {"code", a.code}});
        // The player is registered already, so the document is fetched and the caller gets the
        // outcome of that load.
        if (!a.ok && a.code == "already-exists") return LoadData(false, callback);
        if (a.ok) {
            TakeDocument(r);
            WriteTicks(kRegisterTime, NowTicks());
            engine::Prefs::Save();
        }
        if (callback) callback(a);
    });
}

// Adds points to the held count, then tries to send. Points won outside the window or below the
// joining level are not held. Passing 0 sends what is left from before, and force skips the
// throttle. An answer with ok false and an empty message means that nothing was sent.
void TeamChestManager::ReportScoreInSilent(int points, bool force, TeamChestCallback callback) {
    auto answer = [&callback](TeamChestAnswer a) {
        if (callback) callback(a);
    };
    int64_t now = NowTicks();
    if (!IsInEventTime(now)) return answer({false, "Error: Not in event time", "", {}});
    if (!IsLevelEnough()) return answer({false, "Error: below the joining level", "level", {}});
    // Points wait for their own season only.
    std::string season = seasonIdCached();
    // With 3 points held for season A and season B now cached, the 3 are dropped and counting
    // starts again at 0. An open report is left alone, as it carries its own season id.
    if (engine::Prefs::GetString(kScoreSeason, "") != season) {
        if (GetScoreOffline() > 0) engine::Log::Info("TeamChest: points of an ended season are dropped");
        engine::Prefs::SetInt(kScoreOffline, 0);
        engine::Prefs::SetString(kScoreSeason, season);
    }
    if (points > 0) engine::Prefs::SetInt(kScoreOffline, GetScoreOffline() + points);
    // Saved before any request, so the points are kept if the game ends before an answer arrives.
    engine::Prefs::Save();
    if (GetScoreOffline() < 1 && !engine::Prefs::HasKey(kReportId)) return answer({false, "", "", {}});
    // The document is not stored, so this path is also taken after a restart by a player who is
    // already registered.
    if (!IsRegisterEvent(now) || !userEventData_) {
        // Registration first; the held points follow it.
        return LoadData(true, [this, force, callback](const TeamChestAnswer& a) {
            if (a.ok && Self()) return SendPending(force, callback);
            if (callback) callback(a);
        });
    }
    SendPending(force, callback);
}

void TeamChestManager::SendPending(bool force, TeamChestCallback callback) {
    auto answer = [&callback](TeamChestAnswer a) {
        if (callback) callback(a);
    };
    double t = engine::Time::realtimeSinceStartupAsDouble;
    // Points won while a report is out stay in kScoreOffline and go with a later one.
    if (reportInFlight_) return answer({false, "", "", {}});
    // The throttle starts only after an accepted report; a failed one leaves the time unchanged.
    if (!force && lastTimeReportScore_ > 0 && t - lastTimeReportScore_ <= kReportThrottleSeconds)
        return answer({false, "", "", {}});
    // One report at a time: the one in flight (its answer may have been lost) goes again, with its id.
    if (!engine::Prefs::HasKey(kReportId)) {
        int pending = GetScoreOffline();
        if (pending < 1) return answer({false, "", "", {}});
        // Moves the held points into a report under a new id, and one Save covers the whole move.
        // With 3 held, the report gets 3 and the count returns to 0; a win before the answer makes
        // the count 1 and leaves the report at 3. A repeat therefore sends the same id with the
        // same points.
        engine::Prefs::SetString(kReportId, services::backend::RandomId(16));
        engine::Prefs::SetInt(kReportPoints, pending);
        engine::Prefs::SetString(kReportSeason, seasonIdCached());
        engine::Prefs::SetInt(kScoreOffline, 0);
        engine::Prefs::Save();
    }
    int points = engine::Prefs::GetInt(kReportPoints, 0);
    std::string id = engine::Prefs::GetString(kReportId, "");
    // Checkpoints known before sending; the answer's document is compared with this to trace a
    // newly reached one.
    size_t reached = userEventData_ ? userEventData_->info.checkpointTimes.size() : 0;
    // Has to come before Call, which may answer at once and lower the flag again.
    reportInFlight_ = true;
    engine::GameTrace::Emit("team_chest_report_sent", {{"points", points}, {"reportId", id}});
    Json data = {{"points", points}, {"reportId", id}, {"seasonId", engine::Prefs::GetString(kReportSeason, "")}};
    Call("teamChestReport", data, [this, points, reached, callback](const TeamChestAnswer& a, const Json& r) {
        reportInFlight_ = false;
        // Developer runs only: the answer is lost once, as when the game is killed before it arrives.
        if (game::CheatKeys::IsOn("CheatTeamChestLoseAnswer")) {
            // Leaving before ClearReport keeps the report and its id in Prefs, so the next send
            // repeats it.
            engine::Prefs::DeleteKey("CheatTeamChestLoseAnswer");
            engine::Prefs::Save();
            engine::GameTrace::Emit("team_chest_answer_lost", {{"points", points}});
            return;
        }
        // Other codes, such as "unavailable", keep the report for a repeat under the same id.
        if (a.ok || DropsPoints(a.code)) {
            ClearReport();
            if (!a.ok) {
                // Points won while the refused report was out are dropped with it.
                engine::Prefs::SetInt(kScoreOffline, 0);
                engine::Log::Info("TeamChest: " + std::to_string(points) + " points dropped: " + a.message);
            }
            engine::Prefs::Save();
        }
        int64_t accepted = a.ok ? r.value("accepted", int64_t{0}) : 0;
        engine::GameTrace::Emit("team_chest_report", {{"success", a.ok},
                                                      {"points", points},
                                                      {"accepted", accepted},
                                                      {"duplicate", a.ok && r.value("duplicate", false)},
                                                      {"code", a.code}});
        if (a.ok) {
            // The floor of 1e-3 keeps the time above 0, because SendPending takes 0 as no accepted
            // report yet.
            lastTimeReportScore_ = std::max(engine::Time::realtimeSinceStartupAsDouble, 1e-3);
            TakeDocument(r);
            if (userEventData_ && userEventData_->info.checkpointTimes.size() > reached)
                engine::GameTrace::Emit("team_chest_checkpoint_reached",
                                        {{"reached", userEventData_->info.checkpointTimes.size()}});
        }
        if (callback) callback(a);
    });
}

void TeamChestManager::ClaimCheckpoint(int index, TeamChestCallback callback) {
    Call("teamChestClaimCheckpoint", {{"index", index}}, [this, index, callback](TeamChestAnswer a, const Json& r) {
        if (a.ok) {
            // Stored before the gifts are raised, so a gift listener already finds the updated
            // document.
            TakeDocument(r);
            a.gifts = GiftsFromJson(r.value("gifts", Json::array()));
            // The game's reward path grants the gifts and pushes the cloud save.
            OnReceiveMail().Raise(a.gifts);
        }
        engine::GameTrace::Emit("team_chest_claim",
                                {{"index", index}, {"granted", a.ok}, {"gifts", a.gifts.size()}, {"code", a.code}});
        // A refused claim shows the stored states again.
        if (!a.ok)
            return LoadData(false, [a, callback](const TeamChestAnswer&) {
                // Here a is the refusal and not the reload's answer, so the caller learns why the
                // claim failed once the reload has ended.
                if (callback) callback(a);
            });
        if (callback) callback(a);
    });
}

void TeamChestManager::ClaimLeaderboardReward(TeamChestCallback callback) {
    const UserEventData* d = userEventData_ ? &*userEventData_ : nullptr;
    if (!d) {
        engine::Log::Error("--- OnClickClaimLeaderboardReward -> guildData is null");
        if (callback) callback({false, "Error: GuildData=null", "", {}});
        return;
    }
    // Either condition opens the claim. With a LastValue of 500, a total of 480 is refused here
    // until endDate has passed, while 500 goes to the server at once.
    if (d->info.totalScore < d->LastValue() && NowTicks() <= d->info.endDate) {
        engine::Log::Error("Event is not end and not reached max score");
        if (callback) callback({false, "Event is not end and not reached max score", "", {}});
        return;
    }
    Call("teamChestClaimLeaderboard", Json::object(), [this, callback](TeamChestAnswer a, const Json& r) {
        if (a.ok) {
            TakeDocument(r);
            a.gifts = GiftsFromJson(r.value("gifts", Json::array()));
            OnReceiveMail().Raise(a.gifts);
        }
        // Index -1 sets the leaderboard reward apart from the checkpoints, which share this trace
        // event.
        engine::GameTrace::Emit("team_chest_claim", {{"index", -1}, {"granted", a.ok}, {"code", a.code}});
        if (callback) callback(a);
    });
}

}  // namespace Plexa
