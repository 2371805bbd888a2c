/*
 * Turns back-end value maps into member and team records and merges newer member data into them
 * later. Each record type has one field table that ties a key to its setter and getter; FromMap
 * gives it to ConvertRecord, and the team's "members" setter builds each member through that
 * type's own FromMap. UpdateMembers bypasses the tables: it matches members by uid and lets
 * UpdateInfo change only the values the TryGet helpers can read.
 */
#include "game/social/teams/records/guild_records.h"

#include <charconv>

#include "game/core/config/social_logger.h"
#include "game/social/client/guild_records.h"

namespace Plexa {

void LogRecordField(const char* recordName, const std::string& field, bool wrongType) {
    if (wrongType) {
        Logger::LogWarning(std::string(recordName) + ": field \"" + field + "\" has the wrong type; default kept");
    } else {
        Logger::LogWarning(std::string(recordName) + ": skipped unknown field \"" + field + "\"");
    }
}

const ValueFields<MemberInfoAdvance>& MemberInfoAdvance::Fields() {
    // The table is built once, on the first call, and shared by every later conversion, so callers
    // get a const reference.
    static const ValueFields<MemberInfoAdvance> fields = [] {
        ValueFields<MemberInfoAdvance> f;
        f.Text("name", &MemberInfoAdvance::name)
            .Int("help", &MemberInfoAdvance::help)
            .Long("helpAt", &MemberInfoAdvance::helpAt)
            .Int("level", &MemberInfoAdvance::level)
            .Text("uid", &MemberInfoAdvance::uid)
            .Text("role", &MemberInfoAdvance::role)
            .Add(
                "joinedAt",
                [](MemberInfoAdvance& r, const engine::Value& v) {
                    int64_t secs = 0;
                    // The join time may come as a timestamp or as whole seconds: 1700000000
                    // becomes Timestamp{1700000000, 0}. Null is accepted too and leaves the field
                    // as it was.
                    if (v.TryGet(r.joinedAt)) return true;
                    if (v.type() == engine::Value::Type::Int64 && v.TryGetInt64(secs)) {
                        r.joinedAt = engine::Timestamp{secs, 0};
                        return true;
                    }
                    return v.IsNull();
                },
                [](const MemberInfoAdvance& r) { return std::optional<engine::Value>(r.joinedAt); })
            .Add(
                "moreInfo",
                [](MemberInfoAdvance& r, const engine::Value& v) {
                    if (v.IsNull()) {
                        r.moreInfo.reset();
                        return true;
                    }
                    // A value that is no map leaves moreInfo unset and returns false, while null
                    // above clears it and counts as accepted.
                    r.moreInfo = Guild::AsTextMap(v);
                    return r.moreInfo.has_value();
                },
                [](const MemberInfoAdvance& r) {
                    // An unset map yields no value at all, which keeps it apart from a map that is
                    // present but empty.
                    return r.moreInfo ? std::optional<engine::Value>(*r.moreInfo) : std::nullopt;
                });
        return f;
    }();
    return fields;
}

MemberInfoAdvance MemberInfoAdvance::FromMap(const engine::Value::Map& map) {
    MemberInfoAdvance m;
    ConvertRecord(Fields(), map, m, "MemberInfoAdvance");
    return m;
}

// A missing key and a null value both give nullopt, so callers cannot tell them apart. Values that
// are not text are turned into text by KeyText.
std::optional<std::string> MemberInfoAdvance::TryGetStringValue(const engine::Value::Map* map, const std::string& key) {
    if (!map) return std::nullopt;
    auto it = map->find(key);
    if (it == map->end() || it->second.IsNull()) return std::nullopt;
    std::string text;
    if (it->second.TryGet(text)) return text;
    return it->second.KeyText();
}

int32_t MemberInfoAdvance::TryGetIntValue(const engine::Value::Map* map, const std::string& key, int32_t defaultValue) {
    if (!map) return defaultValue;
    auto it = map->find(key);
    if (it == map->end()) return defaultValue;
    int32_t value = 0;
    if (it->second.TryGet(value)) return value;
    std::string text;
    if (it->second.TryGet(text)) {
        const char* end = text.data() + text.size();
        auto [ptr, ec] = std::from_chars(text.data(), end, value);
        // from_chars stops at the first character that is no digit, so ptr must have reached the
        // end: "25" gives 25, while "25x" and the too large "3000000000" give the default.
        if (ec == std::errc() && ptr == end && !text.empty()) return value;
    }
    return defaultValue;
}

std::optional<engine::Value::Map> MemberInfoAdvance::TryGetDictValue(const engine::Value::Map* map,
                                                                     const std::string& key) {
    if (!map) return std::nullopt;
    auto it = map->find(key);
    if (it == map->end()) return std::nullopt;
    return Guild::AsTextMap(it->second);
}

// A partial map is enough: a key that is missing or unreadable keeps the current value, so
// {"level": 31} changes the level alone. The uid, helpAt and joinedAt are not touched here.
void MemberInfoAdvance::UpdateInfo(const engine::Value::Map& info) {
    if (auto v = TryGetStringValue(&info, "name")) name = *v;
    if (auto v = TryGetStringValue(&info, "role")) role = *v;
    help = TryGetIntValue(&info, "help", help);
    level = TryGetIntValue(&info, "level", level);
    if (auto v = TryGetDictValue(&info, "moreInfo")) moreInfo = std::move(*v);
    Logger::Log("update cache: " + name);
}

// The getter for "members" yields no value, so this table reads the list but does not give it
// back.
const ValueFields<GuildInfoAdvance>& GuildInfoAdvance::Fields() {
    static const ValueFields<GuildInfoAdvance> fields = [] {
        ValueFields<GuildInfoAdvance> f;
        f.Text("name", &GuildInfoAdvance::name)
            .Text("description", &GuildInfoAdvance::description)
            .Text("levelRequire", &GuildInfoAdvance::levelRequire)
            .Text("badgeId", &GuildInfoAdvance::badgeId)
            .Bool("isPublic", &GuildInfoAdvance::isPublic)
            .Text("country", &GuildInfoAdvance::country)
            .Add(
                "members",
                [](GuildInfoAdvance& r, const engine::Value& v) {
                    const engine::Value::List* list = v.AsList();
                    if (!list) return v.IsNull();
                    // The old list is cleared only after the value has proved to be a list; null
                    // or a wrong kind leaves the members as they were.
                    r.members.clear();
                    for (const engine::Value& item : *list) {
                        // A broken entry is left out (logged); the rest of the team still shows.
                        if (auto m = Guild::AsTextMap(item))
                            r.members.push_back(MemberInfoAdvance::FromMap(*m));
                        else
                            LogRecordField("GuildInfoAdvance", "members[]", true);
                    }
                    return true;
                },
                [](const GuildInfoAdvance&) { return std::optional<engine::Value>(); });
        return f;
    }();
    return fields;
}

GuildInfoAdvance GuildInfoAdvance::FromMap(const std::string& id, const engine::Value::Map& map) {
    GuildInfoAdvance g;
    g.id = id;
    // The map is const, so a copy is made to drop a key that Fields() does not list.
    engine::Value::Map known = map;
    known.erase("privateData");  // kept by the back end for the list's query; not part of the record
    ConvertRecord(Fields(), known, g, "GuildInfoAdvance");
    return g;
}

GuildInfoAdvance GuildInfoAdvance::FromSnapshot(const services::backend::DocumentSnapshot& snapshot) {
    return FromMap(snapshot.id, snapshot.data);
}

// Entries without a uid, or with one no member has, are passed over, so this neither adds nor
// removes members.
void GuildInfoAdvance::UpdateMembers(const std::vector<engine::Value::Map>& newMembers) {
    for (const auto& map : newMembers) {
        auto uid = MemberInfoAdvance::TryGetStringValue(&map, "uid");
        if (!uid) continue;
        for (auto& m : members)
            if (m.uid == *uid) m.UpdateInfo(map);
    }
}

// The pointer leads into members and stays valid only until that vector changes; nullptr means no
// member has the uid.
const MemberInfoAdvance* GuildInfoAdvance::FindMember(const std::string& uid) const {
    for (const auto& m : members)
        if (m.uid == uid) return &m;
    return nullptr;
}

}  // namespace Plexa
