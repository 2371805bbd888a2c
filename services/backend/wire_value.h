#pragma once
// How document values travel and rest: one JSON form shared by the stores, the server and its clients.
//
// Contract:
// - null, bool, numbers, texts, lists and maps are plain JSON. Whole numbers read back as int32 when they fit,
//   else int64 (the engine's JSON rule); fractions as double.
// - A time stamp is {"$ts": nanoseconds since 1970 UTC} (an int64), so that stores can order and compare it as a
//   number. The server-time marker is {"$sv": "serverTimestamp"}, the field-delete marker {"$sv": "delete"}; both
//   exist only in writes, never at rest.
// - Map keys must not start with "$" (reserved for the forms above); maps with value keys travel with their keys'
//   text forms.
// - `CheckDocument` bounds what a client may store: at most `kMaxDocumentBytes` of JSON, at most `kMaxDepth` nested
//   levels, no reserved keys; it names the fault in its answer.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/value.h"

namespace services::backend {

using Json = nlohmann::json;

constexpr size_t kMaxDocumentBytes = 1024 * 1024;
constexpr int kMaxDepth = 20;

// Value <-> wire JSON.
Json ToWire(const engine::Value& value);
engine::Value FromWire(const Json& node);
// A text-key map of values as a wire object, and back (a non-object reads as an empty map).
Json MapToWire(const engine::Value::Map& map);
engine::Value::Map MapFromWire(const Json& node);

// Time stamp helpers.
Json TimestampWire(int64_t nanos);
bool IsTimestampWire(const Json& node);
int64_t TimestampNanos(const engine::Timestamp& t);
engine::Timestamp TimestampFromNanos(int64_t nanos);
// Marker tests ("serverTimestamp" / "delete").
bool IsServerTimeMarker(const Json& node);
bool IsDeleteMarker(const Json& node);
Json ServerTimeMarker();
Json DeleteMarker();

// Empty when the document (a JSON object, markers allowed when `allowMarkers`) may be stored; else the fault.
std::string CheckDocument(const Json& doc, bool allowMarkers);

// Path checks. A collection path has an odd number of segments ("User", "LeaderboardHistory/x/TopItems"), a document
// path an even number; every segment is non-empty, at most 1,500 bytes, not "." or "..", without control characters
// (a "/" cannot be inside a segment, since it separates them).
std::optional<std::vector<std::string>> SplitPath(std::string_view path);
bool IsCollectionPath(std::string_view path);
bool IsDocumentPath(std::string_view path);
// A dotted field path for queries: segments of letters, digits and "_" only (they become literal parts of SQL
// expressions, so nothing else may pass).
bool IsQueryFieldPath(std::string_view field);
// A dotted field path for updates: non-empty segments, no reserved "$" start.
bool IsUpdateFieldPath(std::string_view field);
std::vector<std::string> SplitField(std::string_view field);

}  // namespace services::backend
