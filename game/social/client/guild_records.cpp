/*
 * Turns stored team documents into typed records and back. Each record type has one static field
 * table that drives both reading and writing, so a field added to the table is covered in both
 * directions. `ToGuildInfos` and `ToGuildApplications` run `FromSnapshot` on each document, which
 * fills the record through `ReadInto`; members nested in a team go through `AsTextMap` and
 * `MemberInfo::FromMap`.
 */
#include "game/social/client/guild_records.h"

#include "game/core/config/social_logger.h"

namespace Plexa::Guild {

namespace {

template <typename T>
void ReadInto(const ValueFields<T>& fields, const engine::Value::Map& map, T& out, const char* record) {
    // `Read` puts the name of the offending field here for the warning. The record is used either
    // way, so one bad field does not lose the document.
    std::string bad;
    if (!fields.Read(map, out, &bad))
        Logger::LogWarning(std::string(record) + ": field \"" + bad + "\" has the wrong type; default kept");
}

}  // namespace

std::optional<engine::Value::Map> AsTextMap(const engine::Value& v) {
    if (const engine::Value::Map* m = v.AsMap()) return *m;
    if (const engine::Value::ObjectMap* om = v.AsObjectMap()) {
        engine::Value::Map out;
        // Keys with the same text collapse into one entry, and the value visited last wins.
        for (const auto& [key, value] : *om) out[key.KeyText()] = value;
        return out;
    }
    return std::nullopt;
}

const ValueFields<MemberInfo>& MemberInfo::Fields() {
    // The lambda runs once, on the first call; later calls share the finished table.
    static const ValueFields<MemberInfo> fields = [] {
        ValueFields<MemberInfo> f;
        f.Text("uid", &MemberInfo::uid).Text("role", &MemberInfo::role).Time("joinedAt", &MemberInfo::joinedAt);
        return f;
    }();
    return fields;
}

MemberInfo MemberInfo::FromMap(const engine::Value::Map& map) {
    MemberInfo m;
    ReadInto(Fields(), map, m, "MemberInfo");
    return m;
}

const ValueFields<GuildInfo>& GuildInfo::Fields() {
    static const ValueFields<GuildInfo> fields = [] {
        ValueFields<GuildInfo> f;
        f.Text("name", &GuildInfo::name)
            .Text("description", &GuildInfo::description)
            .Add(
                "members",
                [](GuildInfo& r, const engine::Value& v) {
                    const engine::Value::List* list = v.AsList();
                    // Null counts as readable and leaves `members` as it was; another kind that is
                    // not a list returns false.
                    if (!list) return v.IsNull();
                    // Reading into a record that already has members replaces them instead of
                    // appending.
                    r.members.clear();
                    for (const engine::Value& item : *list) {
                        // One bad item does not reject the list: of three items where one is a
                        // number, two members remain.
                        if (auto map = AsTextMap(item))
                            r.members.push_back(MemberInfo::FromMap(*map));
                        else
                            Logger::LogWarning("GuildInfo: a member that is not a map was skipped");
                    }
                    return true;
                },
                [](const GuildInfo& r) {
                    engine::Value::List list;
                    for (const MemberInfo& m : r.members) list.emplace_back(m.ToMap());
                    // A value is returned even without members, so an empty team writes an empty
                    // list.
                    return std::optional<engine::Value>(engine::Value(std::move(list)));
                });
        return f;
    }();
    return fields;
}

GuildInfo GuildInfo::FromSnapshot(const services::backend::DocumentSnapshot& snapshot) {
    GuildInfo g;
    // Taken from the snapshot because the field table has no "id" entry.
    g.id = snapshot.id;
    ReadInto(Fields(), snapshot.data, g, "GuildInfo");
    return g;
}

const ValueFields<GuildApplication>& GuildApplication::Fields() {
    static const ValueFields<GuildApplication> fields = [] {
        ValueFields<GuildApplication> f;
        f.Text("guildId", &GuildApplication::guildId)
            .Text("uid", &GuildApplication::uid)
            .Text("inviteBy", &GuildApplication::inviteBy);
        return f;
    }();
    return fields;
}

GuildApplication GuildApplication::FromSnapshot(const services::backend::DocumentSnapshot& snapshot) {
    GuildApplication a;
    a.id = snapshot.id;
    ReadInto(Fields(), snapshot.data, a, "GuildApplication");
    return a;
}

namespace {
template <typename R>
std::vector<R> ToRecords(const std::vector<services::backend::DocumentSnapshot>& snapshots) {
    std::vector<R> out;
    out.reserve(snapshots.size());
    for (const auto& s : snapshots) out.push_back(R::FromSnapshot(s));
    return out;
}
}  // namespace

std::vector<GuildInfo> ToGuildInfos(const std::vector<services::backend::DocumentSnapshot>& snapshots) {
    return ToRecords<GuildInfo>(snapshots);
}

std::vector<GuildApplication> ToGuildApplications(const std::vector<services::backend::DocumentSnapshot>& snapshots) {
    return ToRecords<GuildApplication>(snapshots);
}

}  // namespace Plexa::Guild
