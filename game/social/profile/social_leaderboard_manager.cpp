/*
 * Sends the player's scores to ranked boards and passes the boards' answers on to listeners. A
 * push goes through the gates of CanSendAtAll and CanPush; a player board then writes its score to
 * the profile document, and Send hands score and display data to the leaderboard client. Seasonal
 * boards instead collect earned points locally and push a running total. Boards, ports,
 * subscriptions and the level ticket live in one State, reached through S(). Boards and ports have
 * to be set before pushing, and Start has to run for profile, rank and team-leave events to reach
 * the boards.
 */
#include "game/social/profile/social_leaderboard_manager.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/static_reset.h"
#include "engine/io/prefs.h"
#include "engine/net/reachability.h"
#include "engine/tools/game_trace.h"
#include "engine/tween/tweens.h"
#include "game/data/firebase_remote_config_mgr.h"
#include "game/data/game_data.h"
#include "game/social/client/cloud_function_manager.h"
#include "game/social/client/guild_manager.h"
#include "game/social/client/leaderboard_manager.h"
#include "game/social/client/login_manager.h"
#include "game/social/client/user_manager.h"
#include "game/social/profile/profile_account.h"
#include "game/social/profile/settings/plx_setting.h"

namespace Plexa {
namespace {

// Below zero on purpose: with the "last" and "maximum" rules a first score of 0 still differs
// from, or beats, -1 and is pushed.
constexpr int kNothingStored = -1;
constexpr int kSecondsPerDay = 86400;
constexpr float kAfterLeaveDelay = 1.0f;  // real seconds before the boards reload after a team leave

// Everything the manager keeps between calls. guildLbCount is the number of team boards whose
// leave push has not answered yet, and -1 once leaveCallback has been taken. The subscriptions sit
// in two lists because the two event types have different signatures; each token is kept with its
// event so Stop can undo it.
struct State {
    SocialLeaderboardManager::ScorePort port;
    LeaderboardGuildPort guild;
    std::vector<std::unique_ptr<SocialLeaderboardLayer>> boards;
    int guildLbCount = 0;
    std::function<void()> leaveCallback;
    std::vector<std::pair<engine::Event<bool>*, engine::EventToken>> social;
    std::vector<std::pair<SocialEvent*, engine::EventToken>> ranks;
    engine::Event<const std::string&, int> onGetRank;
    engine::Event<const std::string&> onPushed;
    // A board's own document write is under way: its profile event is not a reason to push again.
    bool ownWrite = false;
    // The back end's ticket of the level being played ("" when none).
    std::string levelTicket;
};
// Built on first use, so it does not depend on the order in which static objects of other units
// are constructed.
State& S() {
    static State s;
    return s;
}
// Stop has to come before the fresh State: the assignment drops the tokens, and the handlers could
// then no longer be unsubscribed.
engine::StaticReset g_reset([] {
    SocialLeaderboardManager::Stop();
    S() = State{};
    StateLeaderboard::LeaderboardSeasonalID.clear();
});

void Traced(const std::string& id, int value, bool success) {
    engine::GameTrace::Emit("social_leaderboard_push", {{"leaderboard", id}, {"value", value}, {"success", success}});
}

// A missing key gives "", the same as an empty text, so callers can't tell the two apart.
std::string ParamText(const engine::Value::Map& p, const char* key) {
    auto it = p.find(key);
    std::string out;
    if (it != p.end()) it->second.TryGet(out);
    return out;
}

}  // namespace

// ---- board ----

SocialLeaderboardLayer::SocialLeaderboardLayer(LeaderboardType type, std::string id, std::string aggregation)
    : leaderboardType(type), leaderboardID(std::move(id)), Aggregation(std::move(aggregation)) {}

// The value is kept in the preferences and outlives the board object. Ordinary boards store the
// last score that was accepted; a seasonal board uses the same slot for points not yet written to
// the profile.
int SocialLeaderboardLayer::GetLastPush() const { return engine::Prefs::GetInt(GetPlayerPrefKey(), kNothingStored); }

void SocialLeaderboardLayer::SetLastPush(int value) { engine::Prefs::SetInt(GetPlayerPrefKey(), value); }

// IsLeaveGuild goes to the team port so that the total can be asked for with the leave in mind;
// other boards ask the game's score port by board id.
int SocialLeaderboardLayer::ScoreToPush() {
    if (leaderboardType == LeaderboardType::GuildLeaderboard)
        return static_cast<int>(SocialLeaderboardManager::GuildPort().guildScore(IsLeaveGuild));
    return SocialLeaderboardManager::LeaderboardScore(leaderboardID);
}

// forcePush skips only the comparison with the stored score, not the need for a name and country
// or, on a team board, for a team. With 40 stored, a score of 40 is refused by "last" and
// "maximum" but passes "sum", which only asks for more than 0. An unknown aggregation pushes only
// when forced or when UsingLastPush is off.
bool SocialLeaderboardLayer::CanPush(int currentScore, bool forcePush) {
    if (!ProfileAccount::IsSetUserNameAndCountry()) return false;
    if (leaderboardType == LeaderboardType::GuildLeaderboard && SocialLeaderboardManager::GuildPort().guildId().empty())
        return false;
    if (forcePush || !UsingLastPush) return true;
    int stored = GetLastPush();
    if (Aggregation == "last") return currentScore != stored;
    if (Aggregation == "maximum") return stored < currentScore;
    if (Aggregation == "sum") return currentScore > 0;
    return false;
}

// These conditions hold for forced pushes too. The pushing flag allows one push per board at a
// time, so a call made while another is running is turned down, not queued.
bool SocialLeaderboardLayer::CanSendAtAll() const {
    if (isPushingScoreToLeaderboard || !UserManager::CurrentUser()) return false;
    if (ProfileAccount::NeedToSetProfile()) return false;
    return game::GameData::GetCurrentDisplayLevel() >= SocialLeaderboardManager::LevelToShowLeaderboard();
}

// A push that is turned down answers false at once, before this call returns; callers must be
// ready for the callback to run synchronously.
void SocialLeaderboardLayer::PushScore(bool forcePush, std::function<void(bool)> callback) {
    auto fail = [&] {
        if (callback) callback(false);
    };
    if (!CanSendAtAll()) return fail();
    int currentScore = ScoreToPush();
    if (!CanPush(currentScore, forcePush)) return fail();
    UserManager* users = UserManager::instance();
    // Team boards have no level to write to the player's document, so they go straight to Send.
    if (leaderboardType == LeaderboardType::GuildLeaderboard || !users) return Send(currentScore, callback);
    // The back end ranks the level the document holds: write it first.
    isPushingScoreToLeaderboard = true;
    engine::Value::Map level = {{"profile", engine::Value::Map{{"level", currentScore}}}};
    std::string id = leaderboardID;
    users->UpdateProfile(level, [this, currentScore, callback, id](bool ok) {
        S().ownWrite = true;
        if (!SocialLeaderboardManager::FindLeaderboardWithID(id)) return;
        isPushingScoreToLeaderboard = false;
        if (!ok) {
            Traced(id, currentScore, false);
            if (callback) callback(false);
            return;
        }
        Send(currentScore, callback);
    });
}

void SocialLeaderboardLayer::Send(int currentScore, std::function<void(bool)> answer) {
    const LeaderboardGuildPort& guild = SocialLeaderboardManager::GuildPort();
    if (leaderboardType == LeaderboardType::PlayerLeaderboard) {
        engine::Value::Map more = ProfileAccount::UserProfileLeaderboardData();
        std::string guildId = guild.guildId();
        // A player without a team, or about to leave one, is sent with explicit null team fields,
        // not with the fields left out. The port can still name the old team at this point, hence
        // the check of IsLeaveGuild.
        if (guildId.empty() || IsLeaveGuild) {
            more["guildID"] = nullptr;
            more["guildName"] = nullptr;
            more["guildBadgeID"] = guild.badgeId();
        } else {
            more["guildID"] = guildId;
            // With a team id but no name yet, name and badge are left out while the id is still
            // sent.
            if (std::string name = guild.guildName(); !name.empty()) {
                more["guildName"] = name;
                more["guildBadgeID"] = guild.badgeId();
            }
        }
        std::string name = ProfileAccount::DisplayName();
        more["displayName"] = name;
        pushingData["moreInfo"] = more;
        pushingData["displayName"] = name;
        pushingData["country"] = ProfileAccount::Country();
    } else {
        // The leaving player is still in the port's count and is taken off here. A team of 5 is
        // sent as 4; a team of 1 becomes 0 and is not pushed at all, which answers false.
        int count = guild.memberCount() - (IsLeaveGuild ? 1 : 0);
        if (count < 1) {
            if (answer) answer(false);
            return;
        }
        pushingData["countMember"] = count;
        pushingData["isGuild"] = true;
        pushingData["badgeId"] = guild.badgeId();
        pushingData["displayName"] = guild.guildName();
    }
    // expireTime is in days: 30 becomes 2592000 seconds. The cast comes before the multiplication
    // because a 32-bit int would overflow above 24855 days.
    pushingData["expireTime"] = static_cast<int64_t>(expireTime) * kSecondsPerDay;
    LeaderboardManager* client = LeaderboardManager::instance();
    if (!client) {
        if (answer) answer(false);
        return;
    }
    // Raised only after the early returns above, which would otherwise leave the board blocked for
    // later pushes.
    isPushingScoreToLeaderboard = true;
    // The answer works with this copy of the id, since the board itself may be gone by then and
    // its members must not be read before the lookup.
    std::string id = leaderboardID;
    client->PushToLeaderboard(id, currentScore, pushingData, "", [this, id, currentScore, answer](bool success) {
        Traced(id, currentScore, success);
        // The board may have been replaced while the request ran.
        if (SocialLeaderboardManager::FindLeaderboardWithID(id) != this) {
            if (answer) answer(success);
            return;
        }
        // Lowered before the answer is called, so the answer may start the next push of this
        // board.
        isPushingScoreToLeaderboard = false;
        if (success) {
            // Both the client's cache and the board's own lists still hold ranks from before this
            // push; dropping them makes later reads fetch new ones.
            if (LeaderboardManager* c = LeaderboardManager::instance()) c->Caching->Clear();
            ClearCachedLists();
            AfterPushSuccess(currentScore);
            S().onPushed.Raise(id);
        }
        if (answer) answer(success);
    });
}

// The accepted score becomes the one CanPush compares with next time. A failed push leaves the old
// value, so the same score can be tried again.
void SocialLeaderboardLayer::AfterPushSuccess(int currentScore) { SetLastPush(currentScore); }

// ---- seasonal board ----

SocialSeasonalLbLayer::SocialSeasonalLbLayer(std::string id)
    : SocialLeaderboardLayer(LeaderboardType::PlayerLeaderboard, std::move(id), "maximum") {}

// For this board the stored value is the points earned since the last successful profile write,
// not a score already sent. It is -1 when nothing was stored, which PushScore clamps to 0.
int SocialSeasonalLbLayer::ScoreToPush() { return GetLastPush(); }

// The season's points that the profile document already holds. In season 7 a kept "7:150" gives
// 150, while "6:150" is ignored and the document's seasonScores entry for this board is used, or 0
// without one. Negative values count as 0.
int SocialSeasonalLbLayer::AcknowledgedTotal() const {
    // "<season number>:<total>"; another season's total (or none) starts from what the document holds.
    std::string kept = engine::Prefs::GetString(TotalKey());
    auto colon = kept.find(':');
    if (colon != std::string::npos && std::atoll(kept.substr(0, colon).c_str()) == seasonNumber_)
        return std::max(0, std::atoi(kept.c_str() + colon + 1));
    int fromDocument = 0;
    if (const auto& user = UserManager::CurrentUser()) {
        auto it = user->find("seasonScores");
        if (it != user->end())
            if (const engine::Value* v = it->second.Find(leaderboardID)) v->TryGetIntValue(fromDocument);
    }
    return std::max(0, fromDocument);
}

// Zero points still go through when the pending mark is set: the profile then has the total, but
// the board has not confirmed it. The aggregation rule of the base class plays no part here.
bool SocialSeasonalLbLayer::CanPush(int currentScore, bool forcePush) {
    bool pending = engine::Prefs::GetInt(PendingPushKey(), 0) != 0;
    if (currentScore <= 0 && !forcePush && !pending) return false;
    if (!ProfileAccount::IsSetUserNameAndCountry()) return false;
    return true;
}

// Works in two steps: write the new total to the profile, then send that total to the board. With
// 120 acknowledged and 30 new points, both steps carry 150. If the write fails, the 30 stay stored
// for the next push. If only the board push fails, the next one has 0 new points and sends 150
// again.
void SocialSeasonalLbLayer::PushScore(bool forcePush, std::function<void(bool)> callback) {
    auto fail = [&] {
        if (callback) callback(false);
    };
    if (!CanSendAtAll()) return fail();
    int points = std::max(0, ScoreToPush());
    if (!CanPush(points, forcePush)) return fail();
    UserManager* users = UserManager::instance();
    if (!users) return fail();
    int total = AcknowledgedTotal() + points;
    isPushingScoreToLeaderboard = true;
    std::string id = leaderboardID;
    // Taken now so that the total is saved under the season it was computed for, even if
    // seasonNumber_ changes before the write answers.
    int64_t season = seasonNumber_;
    engine::Value::Map write = {{"seasonScores", engine::Value::Map{{id, total}}}};
    users->UpdateProfile(write, [this, id, points, total, season, callback](bool ok) {
        S().ownWrite = true;
        if (SocialLeaderboardManager::FindLeaderboardWithID(id) != this) return;
        isPushingScoreToLeaderboard = false;
        if (!ok) {
            // Nothing reached the back end: the points stay counted here.
            Traced(id, total, false);
            if (callback) callback(false);
            return;
        }
        engine::Prefs::SetString(TotalKey(), std::to_string(season) + ":" + std::to_string(total));
        // Subtracts what was written instead of setting 0, because points may be earned while the
        // write runs: 30 sent and 5 added meanwhile leaves 35 - 30 = 5 for the next push.
        SetLastPush(std::max(0, GetLastPush()) - points);
        // Set before Send and cleared by AfterPushSuccess, so a failed request, or a game closed
        // in between, leaves the mark and the total is sent again later.
        engine::Prefs::SetInt(PendingPushKey(), 1);
        Send(total, callback);
    });
}

// A life cycle once found is kept on the board and answered at once from then on. Failed or empty
// answers are not kept, so the next call asks again.
void SocialSeasonalLbLayer::OnGetLifeCycle(std::function<void(bool, std::string)> callback) {
    if (!lifeCycle_.empty()) return callback(true, lifeCycle_);
    LeaderboardManager* client = LeaderboardManager::instance();
    if (!client) return callback(false, "");
    std::string id = leaderboardID;
    client->GetInfo(id, [id, callback](bool faulted, const std::optional<std::string>&, const engine::Value::Map&,
                                       const SocialResult& r) {
        std::string lifeCycle;
        if (!faulted && !r.documents.empty() && r.documents[0].exists) {
            const engine::Value::Map& doc = r.documents[0].data;
            if (auto it = doc.find("seasonal"); it != doc.end())
                if (const engine::Value::Map* seasonal = it->second.AsMap())
                    if (auto lc = seasonal->find("lifeCycle"); lc != seasonal->end()) lc->second.TryGet(lifeCycle);
        }
        // The board is looked up again by id because it may have been removed or replaced while
        // the request ran. The caller gets its answer even when there is no board left to keep the
        // value.
        auto* layer = dynamic_cast<SocialSeasonalLbLayer*>(SocialLeaderboardManager::FindLeaderboardWithID(id));
        if (layer && !lifeCycle.empty()) layer->lifeCycle_ = lifeCycle;
        callback(!lifeCycle.empty(), lifeCycle);
    });
}

// Does not call the base version: that would store the sent total as unsent points, and the next
// push would add it a second time.
void SocialSeasonalLbLayer::AfterPushSuccess(int) { engine::Prefs::SetInt(PendingPushKey(), 0); }

// ---- manager ----

void SocialLeaderboardManager::LevelStarted(int displayLevel) {
    // The old ticket goes first, so a level started while signed out, or one whose request fails,
    // can't be reported with the ticket of an earlier level.
    S().levelTicket.clear();
    CloudFunctionManager* functions = CloudFunctionManager::instance();
    if (!functions || !LoginManager::IsLoggedIn()) return;
    functions->Call("startLevel", engine::Value::Map{{"level", displayLevel}}, nullptr,
                    [](const CloudFunctionCallback& r) {
                        std::string ticket;
                        if (const engine::Value* t = r.Success ? r.Result.Find("ticketId") : nullptr) t->TryGet(ticket);
                        S().levelTicket = ticket;
                        engine::GameTrace::Emit("level_ticket", {{"success", !ticket.empty()}});
                    });
}

void SocialLeaderboardManager::LevelWon() {
    // Taking the ticket out of the state makes it good for one report: a second call for the same
    // level finds "" and returns.
    std::string ticket = std::exchange(S().levelTicket, "");
    CloudFunctionManager* functions = CloudFunctionManager::instance();
    if (ticket.empty() || !functions) return;
    functions->Call("reportWin", engine::Value::Map{{"ticketId", ticket}}, nullptr, [](const CloudFunctionCallback& r) {
        int level = 0;
        if (const engine::Value* l = r.Success ? r.Result.Find("level") : nullptr) l->TryGetIntValue(level);
        if (!r.Success) engine::Log::Warning("Leaderboards: the back end did not count the won level");
        engine::GameTrace::Emit("level_reported", {{"success", r.Success}, {"level", level}});
    });
}

void SocialLeaderboardManager::SetGameScorePort(ScorePort port) { S().port = std::move(port); }

// Without a score port each board's score reads as 0.
int SocialLeaderboardManager::LeaderboardScore(const std::string& leaderboardID) {
    return S().port ? S().port(leaderboardID) : 0;
}

void SocialLeaderboardManager::SetGuildPort(LeaderboardGuildPort port) { S().guild = std::move(port); }
const LeaderboardGuildPort& SocialLeaderboardManager::GuildPort() { return S().guild; }

// Takes ownership and keeps one board per id. A board with a known id replaces the old one in the
// same place, which destroys the old object. The returned pointer stays valid when other boards
// are added, since the vector holds pointers, but not after the same id is added again or
// UnregisterAll is called.
SocialLeaderboardLayer* SocialLeaderboardManager::Add(std::unique_ptr<SocialLeaderboardLayer> board) {
    if (!board || board->leaderboardID.empty()) {
        engine::Log::Warning("SocialLeaderboardManager: a board without id is not registered");
        return nullptr;
    }
    for (auto& b : S().boards)
        if (b->leaderboardID == board->leaderboardID) {
            b = std::move(board);
            return b.get();
        }
    S().boards.push_back(std::move(board));
    return S().boards.back().get();
}

// Destroys the boards; pointers from Add or FindLeaderboardWithID must not be used afterwards.
void SocialLeaderboardManager::UnregisterAll() { S().boards.clear(); }

const std::vector<std::unique_ptr<SocialLeaderboardLayer>>& SocialLeaderboardManager::Boards() { return S().boards; }

SocialLeaderboardLayer* SocialLeaderboardManager::FindLeaderboardWithID(const std::string& id) {
    for (auto& b : S().boards)
        if (b->leaderboardID == id) return b.get();
    return nullptr;
}

void SocialLeaderboardManager::Start() {
    // Makes a repeated Start harmless: without it each handler would be subscribed twice and run
    // twice per event.
    Stop();
    auto& s = S();
    s.social.push_back({&SocialListener::OnLoggedIn(), SocialListener::OnLoggedIn().Subscribe([](bool ok) {
                            if (ok) ClearCache();
                        })});
    s.social.push_back({&SocialListener::OnUpdatedProfile(), SocialListener::OnUpdatedProfile().Subscribe([](bool ok) {
                            // The exchange stands first so that the mark is used up by this event
                            // even when the event reports a failure; otherwise it would swallow a
                            // later change. Other successful profile updates force a push, because
                            // name, country or team data may have changed while the score has not.
                            if (std::exchange(S().ownWrite, false) || !ok) return;
                            for (auto& b : S().boards)
                                if (b->leaderboardType != LeaderboardType::GuildLeaderboard &&
                                    !b->isPushingScoreToLeaderboard && !ProfileAccount::NeedToSetProfile())
                                    b->PushScore(true, nullptr);
                        })});
    // Builds the handler for both rank list events and finds the board through the request's
    // "leaderboardId". `top` is captured by value because the handler lives on after Start
    // returns.
    auto route = [](SocialEvent& event, bool top) {
        return event.Subscribe(
            [top](bool faulted, const std::optional<std::string>&, const engine::Value::Map& p, const SocialResult& r) {
                if (faulted) return;
                std::string id = ParamText(p, "leaderboardId");
                SocialLeaderboardLayer* board = FindLeaderboardWithID(id);
                if (!board) {
                    engine::Log::Error("Leaderboard Not Found In Leaderboard Manager");
                    return;
                }
                if (top) {
                    // No filter value and "all" both mean the unfiltered list; a value such as
                    // "US" marks the list as filtered.
                    board->OnGetTopRanks(ParamText(p, "filterValue") != "all" && !ParamText(p, "filterValue").empty(),
                                         r.value);
                } else {
                    bool filtered = false;
                    if (auto it = p.find("filtered"); it != p.end()) it->second.TryGet(filtered);
                    board->OnGetAroundRanks(filtered, r.value);
                }
            });
    };
    s.ranks.push_back({&LeaderboardListener::OnGetTopRanks(), route(LeaderboardListener::OnGetTopRanks(), true)});
    s.ranks.push_back(
        {&LeaderboardListener::OnGetAroundRanks(), route(LeaderboardListener::OnGetAroundRanks(), false)});
    s.ranks.push_back(
        {&LeaderboardListener::OnGetCurrentRank(),
         LeaderboardListener::OnGetCurrentRank().Subscribe(
             [](bool faulted, const std::optional<std::string>&, const engine::Value::Map& p, const SocialResult& r) {
                 const engine::Value* rank = faulted ? nullptr : r.value.Find("currentRank");
                 if (!rank) return;
                 int64_t value = 0;
                 std::string text;
                 // The rank may arrive as a number or as text, so "41" is read the same as 41.
                 if (!rank->TryGetInt64(value) && rank->TryGet(text)) value = std::atoll(text.c_str());
                 // A negative value is no place on the board, so listeners hear nothing.
                 if (value < 0) return;
                 // Ranks arrive counted from 0 and are raised counted from 1: 0 becomes place 1,
                 // 41 becomes 42.
                 S().onGetRank.Raise(ParamText(p, "leaderboardId"), static_cast<int>(value + 1));
             })});
    // Kept in the list with the rank events because it has the same event type.
    s.ranks.push_back({&GuildListener::OnLeave(),
                       GuildListener::OnLeave().Subscribe([](bool faulted, const std::optional<std::string>&,
                                                             const engine::Value::Map&,
                                                             const SocialResult&) { OnLeaveGuildAnswer(faulted); })});
}

// May be called repeatedly or before Start; the lists are then empty. Boards and ports stay
// registered.
void SocialLeaderboardManager::Stop() {
    for (auto& [event, token] : S().social) event->Unsubscribe(token);
    for (auto& [event, token] : S().ranks) event->Unsubscribe(token);
    S().social.clear();
    S().ranks.clear();
}

void SocialLeaderboardManager::PushAllLeaderboard(bool forcePush) {
    for (auto& b : S().boards) b->PushScore(forcePush, nullptr);
}

void SocialLeaderboardManager::PushLeaderboardByType(LeaderboardType type, bool forcePush) {
    for (auto& b : S().boards)
        if (b->leaderboardType == type) b->PushScore(forcePush, nullptr);
}

void SocialLeaderboardManager::PushLeaderboardByID(const std::string& leaderboardID, bool forcePush) {
    for (auto& b : S().boards)
        if (b->leaderboardID == leaderboardID) b->PushScore(forcePush, nullptr);
}

// Only adds to the unsent points and pushes nothing; a later PushScore picks them up. The clamp
// keeps the "nothing stored" value of -1 from costing a point: the first 5 points give 5, not 4.
void SocialLeaderboardManager::IncreaseSeasonalScore(const std::string& leaderboardID, int score) {
    SocialLeaderboardLayer* board = nullptr;
    for (auto& b : S().boards)
        if (b->leaderboardID == leaderboardID) {
            board = b.get();
            break;
        }
    if (!board) return;
    board->SetLastPush(std::max(0, board->GetLastPush()) + score);
}

// Pushes the boards as if the player had already left, then calls back once so the leave itself
// can go ahead. Pushes that are turned down or fail count as answers too, so they don't hold up
// the leave.
void SocialLeaderboardManager::PushScoreBeforeLeaveGuild(std::function<void()> callback) {
    auto& s = S();
    // Counting is finished before the first push because a push can answer synchronously; counting
    // along the way could reach 0 while team boards are still to come.
    s.guildLbCount = 0;
    for (auto& b : s.boards)
        if (b->leaderboardType == LeaderboardType::GuildLeaderboard) ++s.guildLbCount;
    s.leaveCallback = std::move(callback);
    bool anyGuild = s.guildLbCount > 0;
    for (auto& b : s.boards) {
        // Has to be set before this board's PushScore, which reads it for the team score, the
        // member count and the team fields. It stays set until OnLeaveGuildAnswer.
        b->IsLeaveGuild = true;
        LeaderboardType type = b->leaderboardType;
        b->PushScore(true, [type, anyGuild](bool) {
            auto& st = S();
            // Answers that come after the callback was handed out find -1 and stop here, so it
            // runs once.
            if (st.guildLbCount < 0) return;
            if (type == LeaderboardType::GuildLeaderboard) --st.guildLbCount;
            // With two team boards the count goes 2, 1, 0 and the second team answer releases the
            // callback; player boards don't lower it. Without team boards the first answer of any
            // board releases it.
            if (st.guildLbCount == 0 || !anyGuild) {
                st.guildLbCount = -1;
                // Moved out of the state before the call, so the callback can itself set up new
                // leave state without overwriting the function being run.
                if (auto cb = std::move(st.leaveCallback)) cb();
            }
        });
    }
}

void SocialLeaderboardManager::OnLeaveGuildAnswer(bool isFaulted) {
    // The leave is over either way: later pushes speak for the player's current team again.
    for (auto& b : S().boards) b->IsLeaveGuild = false;
    if (isFaulted) {
        // The leave failed, but the boards may already have been sent data without this player; a
        // forced push sends the present team data again.
        PushAllLeaderboard(true);
        return;
    }
    engine::Tweens::DelayedCall(
        kAfterLeaveDelay,
        [] {
            // The boards are read when the delay ends, so boards added or replaced in the meantime
            // are the ones told.
            for (auto& b : S().boards) b->AfterLeaveGuild();
        },
        true);
}

void SocialLeaderboardManager::ClearCache() {
    if (LeaderboardManager* c = LeaderboardManager::instance()) c->Caching->Clear();
    for (auto& b : S().boards) b->ClearCachedLists();
}

// Makes the next score count as new on boards that compare with the last push. On seasonal boards
// the same slot holds the unsent points, so these are dropped as well.
void SocialLeaderboardManager::ClearLastPush() {
    for (auto& b : S().boards) b->SetLastPush(kNothingStored);
}

int SocialLeaderboardManager::LevelToShowLeaderboard() {
    return PlxSetting::I().LeaderboardSetting.LevelToShowLeaderboard;
}

bool SocialLeaderboardManager::CanShowLeaderboard() {
    return engine::Reachability::IsReachable() && game::GameData::GetCurrentDisplayLevel() >= LevelToShowLeaderboard();
}

// Gives no result to the caller: the answer comes through the current-rank event that Start
// subscribes to, and from there through OnGetRank. Team ranks are asked by team id, so without a
// team no request is made.
void SocialLeaderboardManager::GetCurrentRank(const std::string& leaderboardID, LeaderboardType type) {
    LeaderboardManager* client = LeaderboardManager::instance();
    if (!client) return;
    if (type == LeaderboardType::PlayerLeaderboard) return client->GetRank(leaderboardID, "", false, nullptr);
    std::string guildId = GuildPort().guildId();
    if (!guildId.empty()) client->GetRank(leaderboardID, guildId, false, nullptr);
}

// An unknown board answers false with "" at once; otherwise the board decides whether it answers
// now or after a request.
void SocialLeaderboardManager::GetEndTimeCurrentSeason(const std::string& leaderboardID,
                                                       std::function<void(bool, std::string)> callback) {
    if (SocialLeaderboardLayer* b = FindLeaderboardWithID(leaderboardID)) return b->OnGetLifeCycle(std::move(callback));
    callback(false, "");
}

// Above 0 while team boards still owe an answer to a leave push, and -1 after the callback was
// handed out.
int SocialLeaderboardManager::GuildLbCount() { return S().guildLbCount; }

engine::Event<const std::string&, int>& SocialLeaderboardManager::OnGetRank() { return S().onGetRank; }
engine::Event<const std::string&>& SocialLeaderboardManager::OnPushSucceeded() { return S().onPushed; }

}  // namespace Plexa
