/*
 * Holds the parts of the JSON record codecs that need no template: text helpers, the vector
 * codecs, and parsing and dumping. Parsing scans the raw text for nesting depth before the library
 * builds a tree, and turns the library's exceptions into an empty result. Vectors are read into a
 * copy that replaces the target only when all components were accepted.
 */
#include "engine/io/json_record.h"

#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace detail {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// A single pass without an escape for the backslash itself: two backslashes and an n become one
// backslash and a line break. A backslash at the very end stays.
std::string UnescapeNewlines(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

// A direct cast of 0.1f would be written as 0.10000000149011612. Infinities and NaN skip the trip
// through text.
double WidenFloat(float value) {
    if (!std::isfinite(value)) return value;
    double d = value;
    TryParseDouble(FormatFloat(value), d);
    return d;
}

void ReportOutOfRange(const char* kind) {
    Log::Warning(std::string("JSON: number out of range for a ") + kind + " field, value kept");
}

}  // namespace detail

namespace {

// Only a component of the wrong kind is a failure; an absent or null one leaves `out` as it was.
bool ReadComponent(const OrderedJson& j, const char* name, float& out) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return true;
    return FieldCodec<float>::Read(*it, out);
}

}  // namespace

void FieldCodec<Vector3>::Write(const Vector3& v, OrderedJson& j) {
    j = OrderedJson::object();
    j["x"] = detail::WidenFloat(v.x);
    j["y"] = detail::WidenFloat(v.y);
    j["z"] = detail::WidenFloat(v.z);
}

bool FieldCodec<Vector3>::Read(const OrderedJson& j, Vector3& v) {
    if (!j.is_object()) return false;
    // Starting from `v` keeps absent components: (5, 6, 7) read from {"y":2} becomes (5, 2, 7).
    Vector3 r = v;
    if (!ReadComponent(j, "x", r.x) || !ReadComponent(j, "y", r.y) || !ReadComponent(j, "z", r.z)) return false;
    v = r;
    return true;
}

void FieldCodec<Vector2>::Write(const Vector2& v, OrderedJson& j) {
    j = OrderedJson::object();
    j["x"] = detail::WidenFloat(v.x);
    j["y"] = detail::WidenFloat(v.y);
}

bool FieldCodec<Vector2>::Read(const OrderedJson& j, Vector2& v) {
    if (!j.is_object()) return false;
    Vector2 r = v;
    if (!ReadComponent(j, "x", r.x) || !ReadComponent(j, "y", r.y)) return false;
    v = r;
    return true;
}

namespace Json {

// Stops at the first bracket past the limit: with `maxDepth` 2, "[[[" is true and "[[]]" false.
// Stray closing brackets cannot push the depth below zero.
bool NestsDeeperThan(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skips the escaped character, so an escaped quote does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > maxDepth) return true;
        } else if ((c == '}' || c == ']') && depth > 0) {
            --depth;
        }
    }
    return false;
}

std::optional<OrderedJson> Parse(std::string_view text, std::string* error) {
    if (NestsDeeperThan(text, kMaxDepth)) {
        if (error) *error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return std::nullopt;
    }
    try {
        return OrderedJson::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

std::string Dump(const OrderedJson& node, bool pretty) {
    return node.dump(pretty ? 2 : -1, ' ', false, OrderedJson::error_handler_t::replace);
}

}  // namespace Json
}  // namespace engine
