/*
 * Carries out the document writes and checks that need no database engine. CheckWrites and
 * CheckQuery judge input first and answer with the first fault found, or an empty string.
 * ApplyWrite then works out a document's next state on a copy, turning markers into times or
 * removals on the way. The index lists are fixed tables that the engine's schema set-up reads too.
 */
#include <algorithm>

#include "services/backend/document_store.h"

namespace services::backend {
namespace {

// Replaces markers inside `value` (server time) and answers whether it is the delete marker.
void ResolveServerTime(Json& value, int64_t nowNanos) {
    if (IsServerTimeMarker(value)) {
        value = TimestampWire(nowNanos);
        return;
    }
    // A time stamp is itself an object holding "$ts", so it is kept whole instead of being walked
    // as a map.
    if (value.is_object() && !IsTimestampWire(value)) {
        for (auto& [k, child] : value.items()) ResolveServerTime(child, nowNanos);
    } else if (value.is_array()) {
        for (auto& child : value) ResolveServerTime(child, nowNanos);
    }
}

// Drops delete markers from a whole-document set (deleting a field of a new document is a no-op).
void DropDeletes(Json& obj) {
    if (!obj.is_object() || IsTimestampWire(obj)) return;
    // erase already answers the next position, so the iterator is advanced by hand only when the
    // entry stays.
    for (auto it = obj.begin(); it != obj.end();) {
        if (IsDeleteMarker(*it)) {
            it = obj.erase(it);
        } else {
            DropDeletes(*it);
            ++it;
        }
    }
}

// Merges `patch` into `target` key by key; nested plain maps merge, anything else replaces.
void MergeInto(Json& target, const Json& patch, int64_t nowNanos) {
    for (const auto& [key, value] : patch.items()) {
        if (IsDeleteMarker(value)) {
            target.erase(key);
            continue;
        }
        bool plainMap = value.is_object() && !IsTimestampWire(value) && !IsServerTimeMarker(value);
        // Merging {"a":{"x":5}} into {"a":{"x":1,"y":2}} recurses and keeps y, giving
        // {"a":{"x":5,"y":2}}. Were the stored "a" a number or a time stamp, the patch's map would
        // take its place.
        if (plainMap && target.contains(key) && target[key].is_object() && !IsTimestampWire(target[key])) {
            MergeInto(target[key], value, nowNanos);
        } else {
            Json v = value;
            ResolveServerTime(v, nowNanos);
            if (v.is_object()) DropDeletes(v);
            target[key] = std::move(v);
        }
    }
}

}  // namespace

// The answer points into `doc`, so it holds only while that document lives unchanged. The walk
// stops at a time stamp, whose inner "$ts" cannot be reached by path.
const Json* FindField(const Json& doc, const std::string& field) {
    const Json* node = &doc;
    for (const auto& seg : SplitField(field)) {
        if (!node->is_object() || IsTimestampWire(*node)) return nullptr;
        auto it = node->find(seg);
        if (it == node->end()) return nullptr;
        node = &*it;
    }
    return node;
}

// No document comes back both for a delete and for an update that cannot apply; only the latter
// sets `error`, so pass it in empty and look at it to tell them apart.
std::optional<Json> ApplyWrite(const std::optional<Json>& current, const DocumentWrite& write, int64_t nowNanos,
                               std::string& error) {
    switch (write.kind) {
        case WriteKind::Delete:
            return std::nullopt;
        case WriteKind::Set: {
            Json doc = write.data;
            ResolveServerTime(doc, nowNanos);
            DropDeletes(doc);
            return doc;
        }
        case WriteKind::Merge: {
            Json doc = current ? *current : Json::object();
            MergeInto(doc, write.data, nowNanos);
            return doc;
        }
        case WriteKind::Update: {
            if (!current) {
                error = "no document to update: " + write.collection + "/" + write.id;
                return std::nullopt;
            }
            Json doc = *current;
            for (const auto& [field, value] : write.data.items()) {
                auto segs = SplitField(field);
                Json* node = &doc;
                // Walks to the map that holds the last segment: for "a.b.c" it goes through a and
                // b, and c is set or erased below. A missing step, or one that is no plain map,
                // becomes an empty map, so setting "a.b" to 1 on {"a":7} gives {"a":{"b":1}}.
                for (size_t i = 0; i + 1 < segs.size(); ++i) {
                    Json& next = (*node)[segs[i]];
                    if (!next.is_object() || IsTimestampWire(next)) next = Json::object();
                    node = &next;
                }
                if (IsDeleteMarker(value)) {
                    node->erase(segs.back());
                } else {
                    // Unlike a merge, the value replaces the whole field: updating "a" with
                    // {"x":5} loses a stored a.y.
                    Json v = value;
                    ResolveServerTime(v, nowNanos);
                    DropDeletes(v);
                    (*node)[segs.back()] = std::move(v);
                }
            }
            return doc;
        }
    }
    return std::nullopt;
}

// PostgresStore saves this in the `expires` column; without a time stamp the column is null and
// the sweep passes the document by.
std::optional<int64_t> ExpiryOf(const Json& doc) {
    auto it = doc.find("ttl");
    if (it == doc.end() || !IsTimestampWire(*it)) return std::nullopt;
    return (*it)["$ts"].get<int64_t>();
}

const std::vector<std::string>& IndexedFields() {
    // The fields the game filters and orders on (chat, mail, teams, leaderboards, events, level designs, players).
    static const std::vector<std::string> fields = {
        "channel",       "updatedAt",     "createdAt",   "uid",          "sender",
        "name",          "country",       "isPublic",    "levelRequire", "privateData.memberCount",
        "leaderboardId", "filterValue",   "value",       "displayName",  "gameData.level",
        "profile.level", "info.mailType", "info.isRead", "typeChat",     "eventId",
        "guild",         "guildId",       "startTime"};
    return fields;
}

// CheckQuery does not look at these sets, so leaving one out refuses no query.
const std::vector<std::vector<std::string>>& CompositeIndexes() {
    // A rank counts one board's (or one board and country's) entries past a value; top ranks order them. A chat
    // channel's lines are read newest first (its live query's first answer walks the index, no sort).
    static const std::vector<std::vector<std::string>> sets = {
        {"leaderboardId", "value"}, {"leaderboardId", "filterValue", "value"}, {"channel", "updatedAt"}};
    return sets;
}

std::string CheckQuery(const StoreQuery& query) {
    if (!IsCollectionPath(query.collection)) return "bad collection path";
    auto indexed = [](const std::string& f) {
        const auto& list = IndexedFields();
        return std::find(list.begin(), list.end(), f) != list.end();
    };
    for (const auto& f : query.filters) {
        if (!IsQueryFieldPath(f.field)) return "bad field path \"" + f.field + "\"";
        if (!indexed(f.field)) return "the field \"" + f.field + "\" is not queryable";
        if (IsServerTimeMarker(f.value) || IsDeleteMarker(f.value)) return "marker in a filter";
    }
    for (const auto& o : query.orders) {
        if (!IsQueryFieldPath(o.field)) return "bad field path \"" + o.field + "\"";
        if (!indexed(o.field)) return "the field \"" + o.field + "\" is not queryable";
    }
    if (query.orders.size() > 4 || query.filters.size() > 16) return "query too complex";
    return "";
}

std::string CheckWrites(const std::vector<DocumentWrite>& writes) {
    if (writes.size() > kMaxStoredWrites) return "batch over " + std::to_string(kMaxStoredWrites) + " writes";
    for (const auto& w : writes) {
        // An id is a single path segment: path() joins it to the collection with "/", so an id
        // with a slash would read as a deeper path.
        if (!IsCollectionPath(w.collection) || !SplitPath(w.id) || w.id.find('/') != std::string::npos)
            return "bad document path";
        if (w.kind == WriteKind::Delete) continue;
        if (w.kind == WriteKind::Update) {
            if (!w.data.is_object()) return "update is not a map";
            Json check = Json::object();
            for (const auto& [field, value] : w.data.items()) {
                if (!IsUpdateFieldPath(field)) return "bad field path \"" + field + "\"";
                check["f"] = value;
                if (auto fault = CheckDocument(check, true); !fault.empty()) return fault;
            }
            // The values were checked one by one above, so their combined size is measured here.
            if (w.data.dump().size() > kMaxDocumentBytes) return "document too large";
            continue;
        }
        if (auto fault = CheckDocument(w.data, true); !fault.empty()) return fault;
    }
    return "";
}

}  // namespace services::backend
