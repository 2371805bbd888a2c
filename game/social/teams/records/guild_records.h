#pragma once
// The team records the screens hold: `GuildInfoAdvance` (one "UserGuild" document) and `MemberInfoAdvance` (one of
// its "members"). The client never writes a team document: changes go through the back end's functions.
//
// Conversion (shared by the team, chat and mail records): a stored field reads the document field of the same name;
// a field the document lacks keeps the record's default; a field of the wrong type keeps the default and logs; a
// document field the record does not name is skipped with a warning.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/value.h"
#include "game/social/client/object_serialize.h"
#include "services/backend/backend_client.h"

namespace Plexa {

// Reads `map` into `out` under `fields`; logs each field of the wrong type and each field the record does not name
// (`recordName` prefixes the lines). False when some field had the wrong type.
template <typename T>
bool ConvertRecord(const ValueFields<T>& fields, const engine::Value::Map& map, T& out, const char* recordName);
void LogRecordField(const char* recordName, const std::string& field, bool wrongType);

struct MemberInfoAdvance {
    std::string name;
    int32_t help = 0;
    int64_t helpAt = 0;  // unix seconds, UTC
    int32_t level = 0;
    std::string uid;
    std::string role;  // "admin" for the leader
    engine::Timestamp joinedAt;
    std::optional<engine::Value::Map> moreInfo;

    static const ValueFields<MemberInfoAdvance>& Fields();
    static MemberInfoAdvance FromMap(const engine::Value::Map& map);

    // Takes "name", "role", "help", "level" and "moreInfo" where the map yields a value; uid, helpAt and joinedAt stay.
    void UpdateInfo(const engine::Value::Map& info);

    // Null for a missing map or key or a null value; otherwise the value's text form.
    static std::optional<std::string> TryGetStringValue(const engine::Value::Map* map, const std::string& key);
    // A 32-bit integer, or a text holding one; `defaultValue` otherwise (64-bit integers and floats included).
    static int32_t TryGetIntValue(const engine::Value::Map* map, const std::string& key, int32_t defaultValue);
    // A copy of a map value with its keys as text; null otherwise.
    static std::optional<engine::Value::Map> TryGetDictValue(const engine::Value::Map* map, const std::string& key);
};

struct GuildInfoAdvance {
    std::string id;  // the document id
    std::string name;
    std::string description;
    std::string levelRequire = "0";  // a whole number as text
    std::string badgeId = "0";
    bool isPublic = true;
    std::string country;
    std::vector<MemberInfoAdvance> members;

    static const ValueFields<GuildInfoAdvance>& Fields();
    static GuildInfoAdvance FromMap(const std::string& id, const engine::Value::Map& map);
    static GuildInfoAdvance FromSnapshot(const services::backend::DocumentSnapshot& snapshot);

    // Updates the members whose uid matches a map's "uid"; never adds, removes or reorders.
    void UpdateMembers(const std::vector<engine::Value::Map>& newMembers);
    const MemberInfoAdvance* FindMember(const std::string& uid) const;
};

template <typename T>
bool ConvertRecord(const ValueFields<T>& fields, const engine::Value::Map& map, T& out, const char* recordName) {
    std::string bad;
    bool ok = fields.Read(map, out, &bad);
    if (!ok) LogRecordField(recordName, bad, true);
    for (const auto& entry : map) {
        if (!fields.Has(entry.first)) LogRecordField(recordName, entry.first, false);
    }
    return ok;
}

}  // namespace Plexa
