/*
 * Computes the state changes of a team's season document without reading a store or a clock: the
 * document and the time come in as arguments. The changing rules take the document by value and
 * return an Outcome with either the new document or a refusal, so a caller can repeat them on a
 * fresh copy. A document starts in NewSeasonDocument from checked settings and must pass
 * CheckSeasonDocument before the rules index into it. Report opens rewards and the claim functions
 * close them, using shared states: 0 not open, 1 ready to claim, 2 claimed, negative for missed.
 */
#include "services/backend/team_chest_rules.h"

#include <algorithm>

namespace services::backend::teamchest {
namespace {

std::string Text(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : "";
}

// A value of the wrong type counts as missing and gives the fallback, so a damaged number reads as
// 0 unless the caller asks for something else.
int64_t Int(const Json& j, const char* key, int64_t fallback = 0) {
    auto it = j.find(key);
    return it != j.end() && it->is_number_integer() ? it->get<int64_t>() : fallback;
}

// Hands the document back with the refusal. Callers move theirs in, so pointers and references
// into it should not be used after this call.
Outcome Refuse(Json doc, std::string error, std::string code) {
    Outcome o;
    o.refused = Refusal{std::move(error), std::move(code)};
    o.doc = std::move(doc);
    return o;
}

// The pointer leads into the members array. Appending to the array or sorting it can leave the
// pointer invalid or on another player's entry.
Json* FindEntry(Json& doc, const std::string& uid) {
    for (auto& m : doc["members"])
        if (Text(m, "uid") == uid) return &m;
    return nullptr;
}

// An empty list is valid and means no gifts; a listed gift needs a name and a count of at least 1.
bool GiftsValid(const Json& gifts) {
    if (!gifts.is_array()) return false;
    for (const auto& g : gifts)
        if (!g.is_object() || Text(g, "nameGift").empty() || Int(g, "countGift") <= 0) return false;
    return true;
}

}  // namespace

// Reads the {"$ts": integer} form of a time. Anything else gives 0, which the callers treat as a
// time long past.
int64_t Nanos(const Json& t) {
    if (t.is_object() && t.contains("$ts") && t["$ts"].is_number_integer()) return t["$ts"].get<int64_t>();
    return 0;
}

// Returns a copy of the first event in list order that is running. The grace moves only the end:
// for a season from 100 to 200 and a time of 230, a grace of 50 finds it and a grace of 0 does
// not. fault may be null when the caller needs no reason.
std::optional<Json> RunningSeason(const Json& schedule, int64_t now, std::string* fault, int64_t graceNanos) {
    auto say = [&](const char* why) {
        if (fault) *fault = why;
        return std::nullopt;
    };
    if (!schedule.is_object() || !schedule.contains("events") || !schedule["events"].is_array())
        return say("the schedule has no events");
    bool badDates = false;
    for (const auto& e : schedule["events"]) {
        if (!e.is_object() || Text(e, "type") != kType || Text(e, "seasonId").empty()) continue;
        int64_t start = Nanos(e.value("startDate", Json())), end = Nanos(e.value("endDate", Json()));
        // Also catches events without dates, where both times read as 0. The search goes on, and
        // the flag only shapes the message if no other season is found.
        if (end <= start) {
            badDates = true;
            continue;
        }
        if (start <= now && now <= end + graceNanos) return e;
    }
    return say(badDates ? "the schedule's team chest seasons end before they start or are not running"
                        : "no team chest season is running");
}

// Returns an empty string when the settings can be used, otherwise the first problem found. It
// runs before a season document copies these values.
std::string CheckSettings(const Json& s) {
    if (!s.is_object() || !s.contains("checkpoints") || !s["checkpoints"].is_array() || s["checkpoints"].empty())
        return "the settings have no checkpoints";
    // Starting at 0 with a strict comparison makes the first value at least 1 and forbids equal
    // ones: 100, 300, 300 is refused at the third. Report depends on this rise, as it takes the
    // last value as the size of the chest.
    int64_t last = 0;
    for (const auto& c : s["checkpoints"]) {
        if (!c.is_object() || Int(c, "value") <= last) return "the checkpoint values do not rise";
        last = Int(c, "value");
        if (!GiftsValid(c.value("gifts", Json::array()))) return "a checkpoint has a malformed gift";
    }
    // Ranks start at 0, so a missing minRank reads as -1 and is refused. Both bounds belong to the
    // range, so minRank and maxRank may be equal.
    for (const auto& t : s.value("topGifts", Json::array())) {
        if (!t.is_object() || Int(t, "minRank", -1) < 0 || Int(t, "maxRank", -1) < Int(t, "minRank"))
            return "a top-gift range is malformed";
        if (!GiftsValid(t.value("gifts", Json::array()))) return "a top gift is malformed";
    }
    return "";
}

// Type, season and team together give a team one document per season, and all its members arrive
// at the same id.
std::string SeasonDocId(const std::string& seasonId, const std::string& teamId) {
    return std::string(kType) + "_" + seasonId + "_" + teamId;
}

// Copies the checkpoints and gifts into the document, which fixes them for the season.
// checkpointTimes starts empty and gains one time per checkpoint reached, so its length tells how
// many are open. The ttl is the end plus the claiming grace, the last moment at which
// RunningSeason can still return this season with that grace.
Json NewSeasonDocument(const std::string& teamId, const Json& season, const Json& settings, int64_t now) {
    return {{"uid", teamId},
            {"type", kType},
            {"seasonId", Text(season, "seasonId")},
            {"ttl", TimestampWire(Nanos(season["endDate"]) + kCloseGraceNanos)},
            {"createdAt", TimestampWire(now)},
            {"info",
             {{"checkpoints", settings["checkpoints"]},
              {"topGifts", settings.value("topGifts", Json::array())},
              {"checkpointTimes", Json::array()},
              {"countDownOpenDate", TimestampWire(0)},
              {"startDate", season["startDate"]},
              {"endDate", season["endDate"]},
              {"levelCanJoin", 25},
              {"totalScore", 0},
              {"seasonOrder", Int(season, "seasonOrder")}}},
            {"members", Json::array()}};
}

// Establishes what the rules take for granted: at least one checkpoint, at least one stint per
// member, and one received state per checkpoint. Without it, back() and front() could meet an
// empty array.
std::string CheckSeasonDocument(const Json& doc, const std::string& teamId) {
    if (!doc.is_object() || Text(doc, "type") != kType || Text(doc, "uid") != teamId) return "not this team's chest";
    const Json& info = doc.value("info", Json());
    if (!info.is_object() || !info.contains("checkpoints") || !info["checkpoints"].is_array() ||
        info["checkpoints"].empty() || !info.contains("checkpointTimes") || !info["checkpointTimes"].is_array())
        return "the chest has no checkpoints";
    if (!doc.contains("members") || !doc["members"].is_array()) return "the chest has no member list";
    size_t n = info["checkpoints"].size();
    for (const auto& m : doc["members"]) {
        if (!m.is_object() || Text(m, "uid").empty() || !m.contains("scores") || !m["scores"].is_array() ||
            m["scores"].empty() || !m.contains("receivedCheckpoints") || !m["receivedCheckpoints"].is_array() ||
            m["receivedCheckpoints"].size() != n)
            return "a member entry is malformed";
    }
    return "";
}

// Gives the score that ranks a member, which is that of his latest stint. With stints of 40 and 5
// he ranks with 5, though all 45 count towards the chest.
int64_t LastStintScore(const Json& member) {
    const Json& scores = member.value("scores", Json::array());
    return scores.empty() ? 0 : Int(scores.back(), "score");
}

// Takes the first range that holds the zero-based rank, bounds included. No range gives an empty
// optional, which is different from a range whose gift list is empty.
std::optional<Json> RankGifts(const Json& doc, int64_t rank) {
    for (const auto& t : doc["info"].value("topGifts", Json::array()))
        if (Int(t, "minRank") <= rank && rank <= Int(t, "maxRank")) return t.value("gifts", Json::array());
    return std::nullopt;
}

// The part of an entry kept outside the season document. Here uid holds the season id and
// fromGuildId the team of this document, not the team the player came from.
Json SavedState(const Json& doc, const Json& member) {
    return {{"type", kType},
            {"uid", Text(doc, "seasonId")},
            {"fromGuildId", Text(doc, "uid")},
            {"lastUpdateDate", member.value("lastUpdateDate", TimestampWire(0))},
            {"claimedLeaderboard", Int(member, "claimedLeaderboard")},
            {"receivedCheckpoints", member.value("receivedCheckpoints", Json::array())}};
}

// Appends an entry for the player, who may have just one per document. Checkpoints reached before
// he came are closed to him, and later ones can still open.
Outcome Register(Json doc, const Joiner& j, int64_t now) {
    if (FindEntry(doc, j.uid)) return Refuse(std::move(doc), "You are already in this team's chest.", "already-exists");
    const Json& info = doc["info"];
    size_t n = info["checkpoints"].size(), reached = info["checkpointTimes"].size();
    Json received = Json::array();
    // With three checkpoints and one already reached, the states become -1, 0, 0.
    for (size_t i = 0; i < n; ++i) received.push_back(i < reached ? -1 : 0);
    // When all checkpoints are reached or the season is over, the leaderboard can no longer be
    // earned; -2 makes ClaimLeaderboard answer that it was missed.
    int64_t board = (reached >= n || Nanos(info["endDate"]) < now) ? -2 : 0;
    // wonAtJoin is the base for the limit by wins in Report. It is set kHeldWonLevels below the
    // current count, but not below 0, so up to that many levels won before joining still count for
    // this chest.
    Json entry = {{"uid", j.uid},
                  {"name", j.name},
                  {"country", j.country},
                  {"claimedLeaderboard", board},
                  {"receivedCheckpoints", received},
                  {"scores", Json::array({{{"joinedTime", TimestampWire(now)}, {"score", 0}}})},
                  {"lastUpdateDate", TimestampWire(now)},
                  {"fromGuildId", ""},
                  {"wonAtJoin", std::max<int64_t>(0, j.wonLevels - kHeldWonLevels)}};
    // A player who was in another team this season keeps what he claimed there and earns no leaderboard reward.
    if (j.earlier && j.earlier->is_object()) {
        // A filled fromGuildId makes Report refuse this member's points for the rest of the
        // season.
        entry["fromGuildId"] = j.earlierTeam;
        if (Int(*j.earlier, "claimedLeaderboard") == 2) entry["claimedLeaderboard"] = 2;
        const Json& saved = j.earlier->value("receivedCheckpoints", Json::array());
        // Only claimed chests carry over. With [2, 1, -1] from the earlier team and [-1, 0, 0]
        // here, the result is [2, 0, 0]: the chest left open there is not open here. Both lengths
        // are tested because the two lists may differ in size.
        for (size_t i = 0; i < n && i < saved.size(); ++i)
            if (saved[i].is_number_integer() && saved[i].get<int64_t>() == 2) entry["receivedCheckpoints"][i] = 2;
    }
    doc["members"].push_back(std::move(entry));
    Outcome o;
    o.doc = std::move(doc);
    return o;
}

// Accepts as many of the points as the limits allow, reorders the members and opens the
// checkpoints the new total reaches. Changes are made only after the last refusal, so a refused
// document comes back as it was.
Outcome Report(Json doc, const std::string& uid, int64_t points, const std::string& name, const std::string& country,
               int64_t teamJoinedAt, int64_t now, const std::string& reportId, std::optional<int64_t> wonLevels) {
    if (points < 1 || points > kMaxReportPoints)
        return Refuse(std::move(doc), "A report holds 1 to 1000 points.", "invalid-argument");
    Json* me = FindEntry(doc, uid);
    if (!me) return Refuse(std::move(doc), "You are not in this team's chest.", "failed-precondition");
    // Tested before the season end and the free room, so a repeat of the very report that filled
    // the chest is still answered as a duplicate and not as a refusal. Just the latest id is kept
    // per member.
    if (!reportId.empty() && Text(*me, "lastReportId") == reportId) {
        Outcome o;
        o.duplicate = true;
        o.full = Int(doc["info"], "totalScore") >= Int(doc["info"]["checkpoints"].back(), "value");
        o.doc = std::move(doc);
        return o;
    }
    if (!Text(*me, "fromGuildId").empty())
        return Refuse(std::move(doc), "You joined this team from another one this season.", "failed-precondition");
    Json& info = doc["info"];
    // Sets full for both refusals below, which tells the caller that no further points can be
    // taken this season.
    auto deny = [&](const char* why) {
        Outcome o = Refuse(std::move(doc), why, "failed-precondition");
        o.full = true;
        return o;
    };
    if (now > Nanos(info["endDate"])) return deny("The season has ended.");
    const Json& checkpoints = info["checkpoints"];
    // The free room up to the last checkpoint: with a last value of 1000 and a total of 990, a
    // report of 50 can add 10.
    int64_t room = Int(checkpoints.back(), "value") - Int(info, "totalScore");
    if (room <= 0) return deny("The chest is full.");
    // A member earns points only as fast as levels can be won since he registered.
    Json& scores = (*me)["scores"];
    // Sums all stints and measures time from the first one, so leaving the team and coming back
    // does not renew the burst.
    int64_t earned = 0;
    for (const auto& s : scores) earned += Int(s, "score");
    int64_t since = Nanos(scores.front()["joinedTime"]);
    // The burst plus one point per kRateSecondsPerPoint full seconds, less what was already
    // earned. The lower bound of 0 keeps a clock behind the join time from reducing the burst.
    int64_t allowance =
        kRateBurstPoints + std::max<int64_t>(0, now - since) / (kRateSecondsPerPoint * 1'000'000'000LL) - earned;
    if (allowance <= 0) return Refuse(std::move(doc), "Points are coming in too fast.", "resource-exhausted");
    // Without a count of won levels, the limit by time stands alone. With one, the smaller of the
    // two limits holds.
    if (wonLevels) {
        // Entries written before the count was kept start from none won.
        int64_t won = std::max<int64_t>(0, *wonLevels - Int(*me, "wonAtJoin"));
        int64_t byWins = won * kPointsPerWonLevel - earned;
        if (byWins <= 0)
            return Refuse(std::move(doc), "Win levels to earn points for the chest.", "resource-exhausted");
        allowance = std::min(allowance, byWins);
    }
    // The smallest limit decides: 50 points with room for 30 and an allowance of 40 give 30. All
    // three are at least 1 here, so an accepted report adds something.
    int64_t take = std::min({points, room, allowance});
    // A team join later than the last stint means the member left and returned, so a new stint
    // begins with these points. Otherwise they are added to the stint that is running.
    if (Nanos(scores.back()["joinedTime"]) < teamJoinedAt)
        scores.push_back({{"joinedTime", TimestampWire(teamJoinedAt)}, {"score", take}});
    else
        scores.back()["score"] = Int(scores.back(), "score") + take;
    (*me)["lastUpdateDate"] = TimestampWire(now);
    if (!reportId.empty()) (*me)["lastReportId"] = reportId;
    if (!name.empty()) (*me)["name"] = name;
    if (!country.empty()) (*me)["country"] = country;

    Json& members = doc["members"];
    // A member's place in this array is his rank. Equal scores keep their earlier order because
    // the sort is stable. The sort moves entries, so the changes made through me and scores have
    // to come before it.
    std::stable_sort(members.begin(), members.end(),
                     [](const Json& a, const Json& b) { return LastStintScore(a) > LastStintScore(b); });
    // Counted anew from all stints of all members rather than raised by take, so the stored total
    // agrees with the entries.
    int64_t total = 0;
    for (const auto& m : members)
        for (const auto& s : m["scores"]) total += Int(s, "score");
    info["totalScore"] = total;
    Json& times = info["checkpointTimes"];
    // One report may open several checkpoints, and those already in times are skipped. With values
    // 100, 200, 300, one time stored and a total of 250, only the second opens now.
    for (size_t j = 0; j < checkpoints.size(); ++j) {
        if (total < Int(checkpoints[j], "value") || j < times.size()) continue;
        times.push_back(TimestampWire(now));
        // Becomes true when the last checkpoint gets its time, which is when the leaderboard is
        // decided.
        bool fullChest = times.size() == checkpoints.size();
        for (auto& m : members) {
            Json& rc = m["receivedCheckpoints"];
            // Only state 0 opens. A chest already claimed in an earlier team stays at 2 and cannot
            // be claimed again.
            if (j < rc.size() && rc[j] == 0) rc[j] = 1;
            if (!fullChest) continue;
            if (LastStintScore(m) >= 1 && Text(m, "fromGuildId").empty())
                m["claimedLeaderboard"] = 1;
            else if (LastStintScore(m) == 0)
                m["claimedLeaderboard"] = -1;
        }
    }
    Outcome o;
    o.doc = std::move(doc);
    o.accepted = take;
    // checkpoints still refers to the array after the move, because moving a Json passes its
    // storage on to o.doc.
    o.full = total >= Int(checkpoints.back(), "value");
    return o;
}

// Pays an open checkpoint once by turning its state from 1 to 2. It does not look at the season's
// end; the caller settles that when it picks the season.
Outcome ClaimCheckpoint(Json doc, const std::string& uid, int64_t index, int64_t now) {
    Json* me = FindEntry(doc, uid);
    if (!me) return Refuse(std::move(doc), "You are not in this team's chest.", "failed-precondition");
    Json& rc = (*me)["receivedCheckpoints"];
    // The index comes from the request and must be tested before it is used on the array.
    if (index < 0 || index >= static_cast<int64_t>(rc.size()))
        return Refuse(std::move(doc), "There is no such chest.", "invalid-argument");
    // A state that is not an integer counts as 0, so it is refused as not open.
    int64_t state = rc[index].is_number_integer() ? rc[index].get<int64_t>() : 0;
    if (state == 2) return Refuse(std::move(doc), "You already claimed the chest!", "already-exists");
    if (state == 0) return Refuse(std::move(doc), "This chest is not open yet.", "failed-precondition");
    if (state != 1) return Refuse(std::move(doc), "This chest was completed without you.", "failed-precondition");
    rc[index] = 2;
    (*me)["lastUpdateDate"] = TimestampWire(now);
    Outcome o;
    // The gifts come from the document's own copy of the settings and are read before the document
    // is moved away.
    o.gifts = doc["info"]["checkpoints"][index].value("gifts", Json::array());
    o.doc = std::move(doc);
    return o;
}

// Pays the leaderboard reward by rank once Report has set the state to 1. The other states each
// get their own answer, and -2, set on a late registration, falls under the last one.
Outcome ClaimLeaderboard(Json doc, const std::string& uid, int64_t now) {
    Json* me = FindEntry(doc, uid);
    if (!me) return Refuse(std::move(doc), "You are not in this team's chest.", "failed-precondition");
    int64_t state = Int(*me, "claimedLeaderboard");
    if (state == 2) return Refuse(std::move(doc), "You already claimed the leaderboard reward.", "already-exists");
    if (state == 0) return Refuse(std::move(doc), "The leaderboard reward is not earned yet.", "failed-precondition");
    if (state == -1) return Refuse(std::move(doc), "You had no points when the chest filled.", "failed-precondition");
    if (state != 1) return Refuse(std::move(doc), "You missed the leaderboard reward.", "failed-precondition");
    // The rank that pays is the place among all entries as the reports ordered them.
    const Json& members = doc["members"];
    // Counts from 0, like the gift ranges: the third entry has rank 2. The loop ends because the
    // member was found above. The order no longer changes by then, as a full chest takes no more
    // points and Register appends at the end.
    int64_t rank = 0;
    while (Text(members[rank], "uid") != uid) ++rank;
    auto gifts = RankGifts(doc, rank);
    // Refused before the state is changed, so a rank without a gift range stays unclaimed.
    if (!gifts) return Refuse(std::move(doc), "Your rank earns no reward.", "failed-precondition");
    (*me)["claimedLeaderboard"] = 2;
    (*me)["lastUpdateDate"] = TimestampWire(now);
    // An empty gift list from a matching range still counts as a claim and has set the state to 2.
    Outcome o;
    o.gifts = *gifts;
    o.doc = std::move(doc);
    return o;
}

}  // namespace services::backend::teamchest
