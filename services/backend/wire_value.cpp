/*
 * Converts between the engine's typed values and the JSON form used on the wire, and checks
 * documents and paths in that form. Types JSON lacks travel as objects with a single reserved key:
 * "$ts" for a time stamp, "$sv" for a server time or delete marker. Both directions recurse
 * through lists and maps using the same marker helpers, so a new special type needs a change in
 * each direction and in the checker. The checks report a fault text, a bool or an empty optional
 * and do not convert anything.
 */
#include "services/backend/wire_value.h"

#include <cmath>
#include <limits>

namespace services::backend {
namespace {

constexpr char kTs[] = "$ts";
constexpr char kSv[] = "$sv";

// Returns the first fault found, or an empty string. The root is depth 0, and the depth test comes
// first so that it also bounds the recursion.
std::string CheckNode(const Json& node, bool allowMarkers, int depth) {
    if (depth > kMaxDepth) return "document nested too deeply";
    if (node.is_object()) {
        // Only an object whose sole key is "$ts" is a time stamp. With a second key, as in {"$ts":
        // 1, "a": 2}, it reaches the loop below and is refused for its reserved name, so no
        // ordinary map can be mistaken for a special value.
        if (node.size() == 1 && node.contains(kTs)) {
            return node[kTs].is_number_integer() ? "" : "bad time stamp";
        }
        if (node.size() == 1 && node.contains(kSv)) {
            if (!allowMarkers) return "marker not allowed here";
            return (IsServerTimeMarker(node) || IsDeleteMarker(node)) ? "" : "unknown marker";
        }
        for (const auto& [key, child] : node.items()) {
            if (key.empty()) return "empty field name";
            if (key[0] == '$') return "reserved field name \"" + key + "\"";
            if (auto fault = CheckNode(child, allowMarkers, depth + 1); !fault.empty()) return fault;
        }
    } else if (node.is_array()) {
        for (const auto& child : node) {
            // A delete marker stands for removing a named field, and a list element has no name. A
            // server time marker may still appear in a list when markers are allowed.
            if (IsDeleteMarker(child)) return "marker not allowed in a list";
            if (auto fault = CheckNode(child, allowMarkers, depth + 1); !fault.empty()) return fault;
        }
    } else if (node.is_number_float()) {
        // JSON has no form for NaN or infinity; the library would write them as null and lose the
        // value silently.
        if (!std::isfinite(node.get<double>())) return "number not finite";
    }
    return "";
}

// The limit is in bytes, not characters. Bytes of 0x80 and above pass, so names need not be ASCII.
bool SafeSegment(std::string_view s) {
    if (s.empty() || s.size() > 1500 || s == "." || s == "..") return false;
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

}  // namespace

// Number widths are not kept over a round trip: a Float goes out as a double and comes back as
// Double, and an Int64 holding a small number comes back as a 32-bit integer.
Json ToWire(const engine::Value& value) {
    using T = engine::Value::Type;
    switch (value.type()) {
        case T::Null:
            return nullptr;
        case T::Bool: {
            bool b = false;
            value.TryGet(b);
            return b;
        }
        case T::Int32: {
            int32_t i = 0;
            value.TryGet(i);
            return i;
        }
        case T::Int64: {
            int64_t i = 0;
            value.TryGet(i);
            return i;
        }
        case T::Float: {
            float f = 0;
            value.TryGet(f);
            return static_cast<double>(f);
        }
        case T::Double: {
            double d = 0;
            value.TryGet(d);
            return d;
        }
        case T::String: {
            std::string s;
            value.TryGet(s);
            return s;
        }
        case T::Timestamp: {
            engine::Timestamp t;
            value.TryGet(t);
            return TimestampWire(TimestampNanos(t));
        }
        case T::ServerTimestamp:
            return ServerTimeMarker();
        case T::FieldDelete:
            return DeleteMarker();
        case T::List: {
            Json out = Json::array();
            for (const auto& v : *value.AsList()) out.push_back(ToWire(v));
            return out;
        }
        case T::Map:
            return MapToWire(*value.AsMap());
        case T::ObjectMap: {
            Json out = Json::object();
            // JSON keys are text, so each key is replaced by its text form. Two keys with equal
            // text would share one entry, the later one winning, and the way back yields a plain
            // Map.
            for (const auto& [k, v] : *value.AsObjectMap()) out[k.KeyText()] = ToWire(v);
            return out;
        }
    }
    return nullptr;
}

engine::Value FromWire(const Json& node) {
    switch (node.type()) {
        case Json::value_t::boolean:
            return node.get<bool>();
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: {
            // Unsigned numbers above the int64 maximum are held at that maximum. A plain
            // conversion would wrap them: 18446744073709551615 would become -1.
            int64_t i =
                node.is_number_unsigned() && node.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max())
                    ? std::numeric_limits<int64_t>::max()
                    : node.get<int64_t>();
            // The value alone picks the width: 5 becomes a 32-bit integer, 3000000000 a 64-bit
            // one. Code reading a field must be ready for either.
            if (i >= std::numeric_limits<int32_t>::min() && i <= std::numeric_limits<int32_t>::max())
                return static_cast<int32_t>(i);
            return engine::Value(static_cast<long long>(i));
        }
        case Json::value_t::number_float:
            return node.get<double>();
        case Json::value_t::string:
            return node.get<std::string>();
        case Json::value_t::array: {
            engine::Value::List list;
            for (const auto& c : node) list.push_back(FromWire(c));
            return list;
        }
        case Json::value_t::object: {
            // The special forms are tested before the general map, or they would turn into maps
            // with a "$ts" or "$sv" key. An object that only resembles one, such as an unknown
            // "$sv" text, does become a map, so input should pass `CheckDocument` first.
            if (IsTimestampWire(node)) return TimestampFromNanos(node[kTs].get<int64_t>());
            if (IsServerTimeMarker(node)) return engine::ServerTimestamp{};
            if (IsDeleteMarker(node)) return engine::FieldDelete{};
            return MapFromWire(node);
        }
        default:
            return engine::Value();
    }
}

Json MapToWire(const engine::Value::Map& map) {
    Json out = Json::object();
    for (const auto& [k, v] : map) out[k] = ToWire(v);
    return out;
}

engine::Value::Map MapFromWire(const Json& node) {
    engine::Value::Map out;
    // Anything but an object gives an empty map, so a caller that must tell the two apart has to
    // check beforehand.
    if (!node.is_object()) return out;
    for (const auto& [k, v] : node.items()) out[k] = FromWire(v);
    return out;
}

Json TimestampWire(int64_t nanos) { return Json{{kTs, nanos}}; }
bool IsTimestampWire(const Json& node) {
    // `contains` has to come before the lookup, since `[]` on a const object requires the key to
    // exist.
    return node.is_object() && node.size() == 1 && node.contains(kTs) && node[kTs].is_number_integer();
}
int64_t TimestampNanos(const engine::Timestamp& t) { return t.seconds * 1'000'000'000LL + t.nanoseconds; }
engine::Timestamp TimestampFromNanos(int64_t nanos) {
    int64_t s = nanos / 1'000'000'000LL;
    int64_t ns = nanos % 1'000'000'000LL;
    // Division truncates toward zero, but the nanosecond part must lie in 0..999999999. For -1 it
    // gives 0 s and -1 ns, corrected to -1 s and 999999999 ns, which `TimestampNanos` turns back
    // into -1.
    if (ns < 0) {
        ns += 1'000'000'000LL;
        --s;
    }
    return {s, static_cast<int32_t>(ns)};
}
bool IsServerTimeMarker(const Json& node) {
    return node.is_object() && node.size() == 1 && node.contains(kSv) && node[kSv] == "serverTimestamp";
}
bool IsDeleteMarker(const Json& node) {
    return node.is_object() && node.size() == 1 && node.contains(kSv) && node[kSv] == "delete";
}
Json ServerTimeMarker() { return Json{{kSv, "serverTimestamp"}}; }
Json DeleteMarker() { return Json{{kSv, "delete"}}; }

std::string CheckDocument(const Json& doc, bool allowMarkers) {
    if (!doc.is_object()) return "document is not a map";
    if (auto fault = CheckNode(doc, allowMarkers, 0); !fault.empty()) return fault;
    // Size is measured on the serialised text, in bytes, and only after the node check has bounded
    // the nesting that `dump` must walk.
    if (doc.dump().size() > kMaxDocumentBytes) return "document too large";
    return "";
}

std::optional<std::vector<std::string>> SplitPath(std::string_view path) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        std::string_view seg =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // One bad segment refuses the whole path. A leading, trailing or doubled slash yields an
        // empty segment, so "a//b" and "a/" both fail, as does an empty path.
        if (!SafeSegment(seg)) return std::nullopt;
        parts.emplace_back(seg);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return parts;
}

bool IsCollectionPath(std::string_view path) {
    auto parts = SplitPath(path);
    // Collections and documents alternate along a path, so parity tells them apart: "UserEvent"
    // has one segment and names a collection, "UserEvent/x" has two and names a document. An
    // invalid path is neither.
    return parts && parts->size() % 2 == 1;
}
bool IsDocumentPath(std::string_view path) {
    auto parts = SplitPath(path);
    return parts && parts->size() % 2 == 0;
}

bool IsQueryFieldPath(std::string_view field) {
    if (field.empty() || field.size() > 300) return false;
    // True while the current segment has no character yet. A dot seen then means an empty segment,
    // as in ".a" or "a..b"; still being true at the end means a trailing dot, as in "a.".
    bool segStart = true;
    for (char c : field) {
        if (c == '.') {
            if (segStart) return false;
            segStart = true;
            continue;
        }
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
        segStart = false;
    }
    return !segStart;
}

// Looser than the query form: any characters will do as long as no segment is empty or starts with
// '$', the prefix kept for markers.
bool IsUpdateFieldPath(std::string_view field) {
    if (field.empty() || field.size() > 1500) return false;
    for (const auto& seg : SplitField(field))
        if (seg.empty() || seg[0] == '$') return false;
    return true;
}

// Empty parts are kept so that callers can refuse them: "a..b" gives "a", "", "b", and an empty
// field gives one empty part. A dot always separates, so a key containing one cannot be addressed
// this way.
std::vector<std::string> SplitField(std::string_view field) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t dot = field.find('.', start);
        out.emplace_back(field.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return out;
}

}  // namespace services::backend
