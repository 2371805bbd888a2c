// The team chest's functions: the caller's team's season document is read, changed by a pure rule
// (team_chest_rules.h) and committed against the version read, so members on many devices never overwrite each other.
#include <algorithm>

#include "engine/core/log.h"
#include "services/backend/backend_core.h"
#include "services/backend/team_chest_rules.h"

namespace services::backend {
namespace {

namespace tc = teamchest;

// What the server keeps of each member's season: the team he registered in and his claims there.
constexpr char kChestMembers[] = "_TeamChestMember";
// The body runs again on a fresh read when another commit got in between.
constexpr int kMaxAttempts = 5;

// Yields an empty string when the key is missing, null or of another type, so callers test a
// single case: empty means there is nothing usable.
std::string Text(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : "";
}

// The claims of a player's season in every team he was in ("claimedCheckpoints", "claimedBoard" of his record):
// each chest and the leaderboard reward are his once per season, wherever he claims them.
Json SeasonClaims(const std::optional<StoredDocument>& record) {
    // Starts from nothing claimed, so a player without a record gets an empty list and false, and
    // callers can read both keys without testing for them.
    Json claims = {{"claimedCheckpoints", Json::array()}, {"claimedBoard", false}};
    if (!record) return claims;
    const Json& r = record->data;
    // The kept list is taken first and the states of the last team are merged into it without
    // duplicates. With claimedCheckpoints [0] and receivedCheckpoints [2, 1, 2], index 0 is
    // already there, index 1 is open but unclaimed, and index 2 is added, giving [0, 2].
    if (r.contains("claimedCheckpoints") && r["claimedCheckpoints"].is_array())
        claims["claimedCheckpoints"] = r["claimedCheckpoints"];
    // Records from before the union was kept: the last team's states (2 is claimed).
    if (r.contains("receivedCheckpoints") && r["receivedCheckpoints"].is_array())
        for (size_t i = 0; i < r["receivedCheckpoints"].size(); ++i)
            if (r["receivedCheckpoints"][i] == 2 &&
                std::find(claims["claimedCheckpoints"].begin(), claims["claimedCheckpoints"].end(),
                          Json(static_cast<int64_t>(i))) == claims["claimedCheckpoints"].end())
                claims["claimedCheckpoints"].push_back(static_cast<int64_t>(i));
    // Either sign is enough: the kept flag, or state 2 in the leaderboard field that SavedState
    // writes.
    claims["claimedBoard"] =
        (r.contains("claimedBoard") && r["claimedBoard"] == true) || r.value("claimedLeaderboard", Json(0)) == 2;
    return claims;
}

}  // namespace

// Gathers what the four functions need before they touch the season document: the caller's team,
// his profile fields and the running season. It throws when he is in no team or no season runs.
// The grace argument keeps a season usable for a while after its end: reading and claiming pass
// kCloseGraceNanos, while registering and reporting pass 0 and stop at the end date.
BackendCore::ChestContext BackendCore::TeamChestContext(const Caller& caller, int64_t grace, const char* fn) {
    ChestContext c;
    // Logs the inner reason with the caller's uid and returns the error instead of throwing it, so
    // the call sites read "throw fail(...)" and the player sees just the plain text.
    auto fail = [&](const std::string& why, const std::string& text, const char* code) -> BackendError {
        engine::Log::Warning(std::string("Backend: refused ") + fn + ": " + why + " (caller " + caller.uid + ")");
        return BackendError(text, code);
    };
    // The team comes from the caller's own user document, but that alone is not believed: the
    // team's member list must name him too. A user document that still points to a team he has
    // left therefore ends in the refusal below.
    auto user = store_->Get("User", caller.uid);
    c.teamId = user ? Text(user->data, "guild") : "";
    auto team = c.teamId.empty() ? std::nullopt : store_->Get("UserGuild", c.teamId);
    // Points into team->data, so team has to stay alive and unchanged until joinedAt has been
    // read.
    const Json* member = nullptr;
    if (team && team->data.contains("members") && team->data["members"].is_array())
        for (const auto& m : team->data["members"])
            if (Text(m, "uid") == caller.uid) member = &m;
    if (!member) throw fail("the caller is in no team", "You are not in a team.", "failed-precondition");
    for (const auto& m : team->data["members"]) c.teamMembers.push_back(Text(m, "uid"));
    c.name = user ? Text(user->data, "displayName") : "";
    c.country = user ? Text(user->data, "country") : "";
    // Report compares this time with the start of the member's last stint to notice that he left
    // the team and came back. A missing or malformed time becomes 0, which never starts a new
    // stint.
    c.joinedAt = tc::Nanos(member->value("joinedAt", Json()));
    auto schedule = store_->Get("GameEvent", "Events");
    std::string fault;
    // A missing schedule is passed on as a null value, so RunningSeason refuses it and fills in
    // fault like it does for other schedule problems.
    auto season = tc::RunningSeason(schedule ? schedule->data : Json(), now_(), &fault, grace);
    if (!season) throw fail(fault, "No team chest season is running.", "failed-precondition");
    c.season = *season;
    c.seasonId = Text(*season, "seasonId");
    c.docId = tc::SeasonDocId(c.seasonId, c.teamId);
    return c;
}

// An empty result means nobody in the team has registered this season, which callers treat as a
// normal case. A document that fails the check throws instead, because the rules index into its
// arrays without testing them again.
std::optional<StoredDocument> BackendCore::TeamChestDocument(const ChestContext& c, const Caller& caller,
                                                             const char* fn) {
    auto doc = store_->Get(tc::kCollection, c.docId);
    if (!doc) return std::nullopt;
    std::string fault = tc::CheckSeasonDocument(doc->data, c.teamId);
    if (!fault.empty()) {
        engine::Log::Error(std::string("Backend: refused ") + fn + ": season document " + c.docId + ": " + fault +
                           " (caller " + caller.uid + ")");
        throw BackendError("The team chest's record is damaged.", "data-loss");
    }
    return doc;
}

// Builds the common answer on top of the function's own fields. The shared keys are written last,
// so an entry in extra named like one of them would be replaced.
Json BackendCore::TeamChestAnswer(const ChestContext& c, const Json& doc, Json extra) {
    extra["success"] = true;
    extra["docId"] = c.docId;
    extra["seasonId"] = c.seasonId;
    extra["season"] = c.season;
    extra["doc"] = doc;
    extra["teamMembers"] = c.teamMembers;
    return extra;
}

// Reads without registering the caller or creating anything. Before the first registration of the
// team the answer carries a null doc, and the grace lets members still see the chest shortly after
// the season ends.
Json BackendCore::TeamChestGet(const Caller& caller) {
    ChestContext c = TeamChestContext(caller, tc::kCloseGraceNanos, "teamChestGet");
    auto doc = TeamChestDocument(c, caller, "teamChestGet");
    return TeamChestAnswer(c, doc ? doc->data : Json(nullptr));
}

// Adds the caller to his team's season document, creating that document if he is the first. The
// context is read once before the loop; a retry reads the season document and the member record
// again and applies the rule to the fresh copies.
Json BackendCore::TeamChestRegister(const Caller& caller) {
    ChestContext c = TeamChestContext(caller, 0, "teamChestRegister");
    for (int attempt = 0;; ++attempt) {
        // Has to be read inside the loop: a repeat with the old version would meet the same
        // conflict again.
        auto stored = TeamChestDocument(c, caller, "teamChestRegister");
        Json doc;
        if (stored) {
            doc = stored->data;
        } else {
            // The settings are needed just for the first member. After that the season document
            // carries its own copy of the checkpoints and gifts, so a later change of the settings
            // does not reach a chest already begun.
            auto settings = store_->Get("Setting", tc::kType);
            std::string fault = settings ? tc::CheckSettings(settings->data) : "the settings are missing";
            if (!fault.empty()) {
                engine::Log::Error("Backend: refused teamChestRegister: Setting/teamchest: " + fault);
                throw BackendError("The team chest is not set up.", "failed-precondition");
            }
            doc = tc::NewSeasonDocument(c.teamId, c.season, settings->data, now_());
        }
        // Keyed by season and player but not by team, so the same record is found again after he
        // changes teams.
        std::string recordId = c.seasonId + "_" + caller.uid;
        auto record = store_->Get(kChestMembers, recordId);
        tc::Joiner j{caller.uid, c.name, c.country, nullptr, "", WonLevels(caller.uid)};
        // A record naming another team means he moved during the season, and Register then carries
        // his claims over. The pointer refers to record, which lives until the end of this
        // attempt.
        if (record && Text(record->data, "team") != c.teamId) {
            j.earlier = &record->data;
            j.earlierTeam = Text(record->data, "team");
        }
        tc::Outcome o = tc::Register(std::move(doc), j, now_());
        if (!o.ok()) {
            engine::Log::Warning("Backend: refused teamChestRegister: " + o.refused->error + " (caller " + caller.uid +
                                 ")");
            throw BackendError(o.refused->error, o.refused->code);
        }
        // Register appends the new entry at the end, so back() is the caller's.
        const Json& entry = o.doc["members"].back();
        Json saved = tc::SavedState(o.doc, entry);
        saved["team"] = c.teamId;
        // SavedState describes this team's entry alone; the update adds the claims collected over
        // the whole season. Without it, a move to a third team would lose what the record knew
        // about the first.
        saved.update(SeasonClaims(record));
        // Both documents are guarded by the version read, with 0 standing for one that was absent.
        // Two first members registering at once thus cannot both create the chest: the later one
        // conflicts and retries on the document the other made.
        std::vector<Precondition> pre = {{tc::kCollection, c.docId, stored ? stored->version : 0},
                                         {kChestMembers, recordId, record ? record->version : 0}};
        std::vector<DocumentWrite> writes = {{WriteKind::Set, tc::kCollection, c.docId, o.doc},
                                             {WriteKind::Set, kChestMembers, recordId, saved}};
        auto r = store_->Commit(pre, writes, now_());
        // The attempts run from 0 to 4. A conflict in the fifth is no longer repeated and goes on
        // to the status test below.
        if (r.status == CommitStatus::Conflict && attempt + 1 < kMaxAttempts) continue;
        if (!r.ok()) throw BackendError("The database is unavailable.", "unavailable");
        Committed(writes);
        return TeamChestAnswer(c, o.doc);
    }
}

// Adds points to the caller's entry. Checks on the request come first; the limits that depend on
// the chest are left to the rule and run again on fresh data at every attempt.
Json BackendCore::TeamChestReport(const Json& data, const Caller& caller) {
    // Only the type is checked here, so "5" and 5.0 are refused; the range is tested in
    // tc::Report.
    auto points = data.find("points");
    if (points == data.end() || !points->is_number_integer()) {
        engine::Log::Warning("Backend: refused teamChestReport: points are not a whole number (caller " + caller.uid +
                             ")");
        throw BackendError("A report holds 1 to 1000 points.", "invalid-argument");
    }
    ChestContext c = TeamChestContext(caller, 0, "teamChestReport");
    // Points earned in an earlier season never reach this one.
    std::string asked = Text(data, "seasonId");
    // The season id is optional: a report without one counts for the running season. The logged id
    // is cut to 64 characters because its text comes from the request.
    if (!asked.empty() && asked != c.seasonId) {
        engine::Log::Warning("Backend: refused teamChestReport: points of season " + asked.substr(0, 64) + " (caller " +
                             caller.uid + ")");
        throw BackendError("That season has ended.", "out-of-range");
    }
    for (int attempt = 0;; ++attempt) {
        auto stored = TeamChestDocument(c, caller, "teamChestReport");
        if (!stored) throw BackendError("You are not in this team's chest.", "failed-precondition");
        // The report id is cut before it is compared and stored, so both sides have the same form.
        // Ids that agree in their first 64 characters count as one report.
        tc::Outcome o = tc::Report(stored->data, caller.uid, points->get<int64_t>(), c.name, c.country, c.joinedAt,
                                   now_(), Text(data, "reportId").substr(0, 64), WonLevels(caller.uid));
        if (!o.ok()) {
            engine::Log::Warning("Backend: refused teamChestReport: " + o.refused->error + " (caller " + caller.uid +
                                 ")");
            // The rule sets full both for a filled chest and for an ended season, and both become
            // out-of-range. Refusals that may pass with time or more wins keep their own code.
            throw BackendError(o.refused->error, o.full ? "out-of-range" : o.refused->code);
        }
        // A report sent again after its answer was lost is answered as a success with 0 accepted.
        // Nothing has changed, so nothing is committed.
        if (o.duplicate) return TeamChestAnswer(c, o.doc, {{"accepted", 0}, {"full", o.full}, {"duplicate", true}});
        std::vector<DocumentWrite> writes = {{WriteKind::Set, tc::kCollection, c.docId, o.doc}};
        // Only the season document is written: points and newly opened chests live there, while
        // the member record changes on registering and claiming.
        auto r = store_->Commit({{tc::kCollection, c.docId, stored->version}}, writes, now_());
        if (r.status == CommitStatus::Conflict && attempt + 1 < kMaxAttempts) continue;
        if (!r.ok()) throw BackendError("The database is unavailable.", "unavailable");
        Committed(writes);
        return TeamChestAnswer(c, o.doc, {{"accepted", o.accepted}, {"full", o.full}});
    }
}

// Handles both rewards, since they differ just in the rule applied and the claim recorded. The
// season-wide claims are tested first, then the state in this team's document.
Json BackendCore::TeamChestClaim(const Json& data, const Caller& caller, bool leaderboard) {
    const char* fn = leaderboard ? "teamChestClaimLeaderboard" : "teamChestClaimCheckpoint";
    int64_t index = 0;
    if (!leaderboard) {
        auto it = data.find("index");
        if (it == data.end() || !it->is_number_integer())
            throw BackendError("There is no such chest.", "invalid-argument");
        index = it->get<int64_t>();
    }
    ChestContext c = TeamChestContext(caller, tc::kCloseGraceNanos, fn);
    for (int attempt = 0;; ++attempt) {
        auto stored = TeamChestDocument(c, caller, fn);
        if (!stored) throw BackendError("You are not in this team's chest.", "failed-precondition");
        std::string recordId = c.seasonId + "_" + caller.uid;
        auto record = store_->Get(kChestMembers, recordId);
        Json claims = SeasonClaims(record);
        // A reference into claims, so the push_back further down changes the object that is later
        // merged into saved.
        Json& claimed = claims["claimedCheckpoints"];
        // This can be true only when a record exists, because without one SeasonClaims reports
        // nothing claimed. That is why the refusal below may read record->data.
        bool again = leaderboard ? claims["claimedBoard"].get<bool>()
                                 : std::find(claimed.begin(), claimed.end(), Json(index)) != claimed.end();
        if (again) {
            engine::Log::Warning(std::string("Backend: refused ") + fn + ": claimed this season in team " +
                                 Text(record->data, "team") + " (caller " + caller.uid + ")");
            throw BackendError("You already claimed this reward this season.", "already-exists");
        }
        tc::Outcome o = leaderboard ? tc::ClaimLeaderboard(stored->data, caller.uid, now_())
                                    : tc::ClaimCheckpoint(stored->data, caller.uid, index, now_());
        if (!o.ok()) {
            engine::Log::Warning(std::string("Backend: refused ") + fn + ": " + o.refused->error + " (caller " +
                                 caller.uid + ")");
            throw BackendError(o.refused->error, o.refused->code);
        }
        // Copied from the document the rule returned, not from the one read, so the saved state
        // already shows the reward as claimed.
        Json entry;
        for (const auto& m : o.doc["members"])
            if (Text(m, "uid") == caller.uid) entry = m;
        if (leaderboard)
            claims["claimedBoard"] = true;
        else
            claimed.push_back(index);
        Json saved = tc::SavedState(o.doc, entry);
        saved["team"] = c.teamId;
        saved.update(claims);
        // The claims follow the player into another team this season; only the server writes them.
        std::vector<Precondition> pre = {{tc::kCollection, c.docId, stored->version},
                                         {kChestMembers, recordId, record ? record->version : 0}};
        // The player's own document gets the state of this team's entry alone, without the team
        // field and the season-wide claims that the member record holds.
        Json userSaved = tc::SavedState(o.doc, entry);
        std::vector<DocumentWrite> writes = {{WriteKind::Set, tc::kCollection, c.docId, o.doc},
                                             {WriteKind::Set, kChestMembers, recordId, saved}};
        // The write is added just when the user document exists. It has no precondition of its
        // own, but it goes into the same commit as the claim.
        if (store_->Get("User", caller.uid))
            writes.push_back({WriteKind::Update, "User", caller.uid, {{"eventSaved.teamchest", userSaved}}});
        auto r = store_->Commit(pre, writes, now_());
        if (r.status == CommitStatus::Conflict && attempt + 1 < kMaxAttempts) continue;
        if (!r.ok()) throw BackendError("The database is unavailable.", "unavailable");
        Committed(writes);
        engine::Log::Info(std::string("Backend: ") + fn + " granted (caller " + caller.uid + ")");
        // The gifts are handed over in this answer, after the commit has succeeded; none of the
        // writes above adds them to the user document. An index of -1 marks the leaderboard
        // reward.
        return TeamChestAnswer(c, o.doc, {{"gifts", o.gifts}, {"index", leaderboard ? -1 : index}});
    }
}

}  // namespace services::backend
