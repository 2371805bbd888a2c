/*
 * Turns the back end's JSON into the plain structs of the header. Small readers in the unnamed
 * namespace (`Text`, `Int`, `Field`, `Ints`) absorb missing and mistyped values, and the
 * `FromJson` functions chain them, so a half-filled document still gives a usable struct. The
 * result copies its strings and numbers and keeps no reference into the JSON it was read from.
 */
#include "game/social/teamchest/team_chest_records.h"

#include <charconv>

#include "engine/time/date_time.h"

namespace Plexa {
namespace {

using Json = nlohmann::json;

// A `j` that is not an object takes `end()` for the iterator, so the test below fails and the
// empty string comes back.
std::string Text(const Json& j, const char* key) {
    auto it = j.is_object() ? j.find(key) : j.end();
    return it != j.end() && it->is_string() ? it->get<std::string>() : "";
}

// A whole number whatever its stored form; anything unreadable is 0.
int Int(const Json& v) {
    // Text must be a number through to its last character: "25" gives 25, while "25x", "" and a
    // value too large for int give 0. A fraction is cut, so 2.9 gives 2.
    if (v.is_number_integer()) return static_cast<int>(v.get<int64_t>());
    if (v.is_number()) return static_cast<int>(v.get<double>());
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        int out = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && p == s.data() + s.size() ? out : 0;
    }
    return 0;
}

int Int(const Json& j, const char* key) { return j.is_object() && j.contains(key) ? Int(j[key]) : 0; }

// Hands out a shared null for an absent key, so that calls can be nested without checks between
// them. The `contains` test is needed because `[]` on a const object requires the key to exist.
const Json& Field(const Json& j, const char* key) {
    static const Json none;
    return j.is_object() && j.contains(key) ? j[key] : none;
}

// An unreadable element becomes 0 instead of being dropped, so position i still belongs to
// checkpoint i.
std::vector<int> Ints(const Json& j) {
    std::vector<int> out;
    if (j.is_array())
        for (const auto& v : j) out.push_back(Int(v));
    return out;
}

}  // namespace

// Nanoseconds divided by 100 are ticks, counted on from the Unix epoch: a "$ts" of 1,000,000,000
// gives the epoch plus 10,000,000 ticks, one second. Anything but a whole number gives 0.
int64_t TicksFromWire(const Json& t) {
    if (!t.is_object() || !t.contains("$ts") || !t["$ts"].is_number_integer()) return 0;
    return engine::DateTime::UnixEpochTicks + t["$ts"].get<int64_t>() / 100;
}

std::vector<PlxGiftInfo> GiftsFromJson(const Json& j) {
    std::vector<PlxGiftInfo> out;
    if (j.is_array())
        for (const auto& g : j) out.push_back({Text(g, "nameGift"), Int(g, "countGift")});
    return out;
}

// The braces fill the struct by position, so their order must follow the order in which the fields
// are declared.
GameEventItemData GameEventItemData::FromJson(const Json& j) {
    return {Text(j, "seasonId"), TicksFromWire(Field(j, "startDate")), TicksFromWire(Field(j, "endDate")),
            Text(j, "type"), Int(j, "seasonOrder")};
}

UserEventData UserEventData::FromJson(const Json& j) {
    UserEventData d;
    d.uid = Text(j, "uid");
    d.type = Text(j, "type");
    d.seasonId = Text(j, "seasonId");
    d.ttl = TicksFromWire(Field(j, "ttl"));
    d.createdAt = TicksFromWire(Field(j, "createdAt"));
    const Json& info = Field(j, "info");
    // Choosing between a reference and a temporary yields a copy of the array, which the range-for
    // keeps alive for the whole loop. The same form is used for the lists below.
    for (const auto& c : Field(info, "checkpoints").is_array() ? Field(info, "checkpoints") : Json::array())
        d.info.checkpoints.push_back({GiftsFromJson(Field(c, "gifts")), Int(c, "value")});
    for (const auto& t : Field(info, "topGifts").is_array() ? Field(info, "topGifts") : Json::array())
        d.info.topGifts.push_back({Int(t, "minRank"), Int(t, "maxRank"), GiftsFromJson(Field(t, "gifts"))});
    for (const auto& t : Field(info, "checkpointTimes").is_array() ? Field(info, "checkpointTimes") : Json::array())
        d.info.checkpointTimes.push_back(TicksFromWire(t));
    d.info.countDownOpenDate = TicksFromWire(Field(info, "countDownOpenDate"));
    d.info.startDate = TicksFromWire(Field(info, "startDate"));
    d.info.endDate = TicksFromWire(Field(info, "endDate"));
    // `contains` is false on the null that stands in for a missing "info", so such a document gets
    // level 25.
    d.info.levelCanJoin = info.contains("levelCanJoin") ? Int(info, "levelCanJoin") : 25;
    d.info.totalScore = Int(info, "totalScore");
    d.info.seasonOrder = Int(info, "seasonOrder");
    for (const auto& m : Field(j, "members").is_array() ? Field(j, "members") : Json::array()) {
        TeamChestMemberItem e;
        e.uid = Text(m, "uid");
        e.name = Text(m, "name");
        e.country = Text(m, "country");
        e.claimedLeaderboard = Int(m, "claimedLeaderboard");
        e.receivedCheckpoints = Ints(Field(m, "receivedCheckpoints"));
        // The order of the scores is kept, because `LastStintScore` takes the last one as the
        // current stint.
        for (const auto& s : Field(m, "scores").is_array() ? Field(m, "scores") : Json::array())
            e.scores.push_back({TicksFromWire(Field(s, "joinedTime")), Int(s, "score")});
        e.lastUpdateDate = TicksFromWire(Field(m, "lastUpdateDate"));
        e.fromGuildId = Text(m, "fromGuildId");
        d.members.push_back(std::move(e));
    }
    return d;
}

// The pointer leads into `members`, so it holds only while that vector and its document stay
// unchanged. If a uid occurs twice, the first entry wins.
const TeamChestMemberItem* UserEventData::Find(const std::string& id) const {
    for (const auto& m : members)
        if (m.uid == id) return &m;
    return nullptr;
}

TeamChestEventUserSaved TeamChestEventUserSaved::FromJson(const Json& j) {
    TeamChestEventUserSaved s;
    s.type = Text(j, "type");
    s.uid = Text(j, "uid");
    s.fromGuildId = Text(j, "fromGuildId");
    s.lastUpdateDate = TicksFromWire(Field(j, "lastUpdateDate"));
    s.claimedLeaderboard = Int(j, "claimedLeaderboard");
    s.receivedCheckpoints = Ints(Field(j, "receivedCheckpoints"));
    return s;
}

}  // namespace Plexa
