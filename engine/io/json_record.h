#pragma once
// JSON records: plain record types read and written by public field name through a field table declared once
// beside the type. The same tables drive CSV rows (fields in declaration order, one text setter per field).
//
//   struct LevelSave {
//       int CheckPointIndex = 0;
//       std::string Name;
//       std::vector<int> Stars;
//       static const engine::RecordFields<LevelSave>& Fields() {
//           static const engine::RecordFields<LevelSave> f{
//               engine::Field("CheckPointIndex", &LevelSave::CheckPointIndex),
//               engine::Field("Name", &LevelSave::Name), engine::Field("Stars", &LevelSave::Stars)};
//           return f;
//       }
//   };
//   auto save = engine::Json::FromJson<LevelSave>(text);   // none when malformed or a member has the wrong kind
//
// Contract:
// - Reading: members named like a field fill it; members the record lacks are ignored; a missing member keeps the
//   value the record was constructed with. Decided: a null member counts as missing, except that a null list reads
//   as an empty list and a null optional as none.
// - A member of the wrong kind (text for a number, a fraction or an out-of-range number for an int, an object for a
//   list...) or malformed JSON fails the whole read: the caller gets none (or false) and its object is untouched.
//   No exception leaves: callers log their own fixed text.
// - Decided: a number that does not fit its float field (1e39, which would narrow to infinity) keeps the field's
//   value with the log line "JSON: number out of range for a float field, value kept"; the rest of the record still
//   reads. An infinity would be saved as null and change the value. (A number beyond a double, 1e400, is malformed
//   JSON; a non-finite double in a node built by code is refused the same way.)
// - Text deeper than `Json::kMaxDepth` nested objects and lists is malformed: every copy and write of a node tree
//   recurses, so outside text that deep would overflow the stack.
// - Writing: one object with the fields in declared order; compact output has no spaces, indented output uses two
//   spaces per level, ": " and LF. An empty optional is written as null, an empty list as [].
// - A derived record builds its table from the base table plus its own fields (`RecordFields(base, {...})`).
// - Field kinds: bool, integers, float, double, std::string, enums (as numbers; names through `EnumNames`),
//   std::vector, std::optional, std::map / std::unordered_map with text keys (dictionaries), nested records,
//   std::tuple as {"Item1":..,"Item2":..},
//   Vector2/Vector3 as {"x","y"[,"z"]}, DateTime as ISO 8601 text (round-trip form, kind kept), TimeSpan as its
//   invariant "c" text, and OrderedJson itself (a node tree kept in document order).
// - CSV text setters (`FieldInfo::parseText`) follow the invariant format: integers by the integer parse (overflow
//   gives no value), floats with "." as decimal point, bool as true/false in any case or exactly "0"/"1", enums by
//   case-insensitive name (an empty cell is the first member in ascending value order), texts with every "\n" pair
//   (backslash, n) turned into a line break, dates by the exact pattern "yyyy-MM-dd HH:mm:ss,fff" (invariant),
//   spans by the invariant span text. A kind without a text form gives no value.
#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/math/vector.h"
#include "engine/text/number.h"
#include "engine/time/date_time.h"

namespace engine {

// A JSON node tree whose objects keep their members in document order.
using OrderedJson = nlohmann::ordered_json;

// Turns one field kind into JSON and back, and (for CSV) from text. Specialised per kind below.
template <typename T, typename = void>
struct FieldCodec;

// One column of a record: its public name and typed access.
template <typename R>
struct FieldInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<void(const R&, OrderedJson&)> write;
    // False when the JSON value has the wrong kind.
    std::function<bool(const OrderedJson&, R&)> read;
    // CSV setter: false when the text gives no value (the field keeps its value).
    std::function<bool(std::string_view, R&)> parseText;
    std::function<const void*(const R&)> address;

    // The field's value when it is of type V, else null (index look-ups by field name).
    template <typename V>
    const V* Get(const R& record) const {
        return type == std::type_index(typeid(V)) ? static_cast<const V*>(address(record)) : nullptr;
    }
};

// The ordered field table of a record type.
template <typename R>
class RecordFields {
  public:
    RecordFields(std::initializer_list<FieldInfo<R>> fields) : fields_(fields) {}
    // A derived record: the base's fields first, then its own.
    template <typename Base>
    requires std::derived_from<R, Base> RecordFields(const RecordFields<Base>& base,
                                                     std::initializer_list<FieldInfo<R>> own) {
        for (const FieldInfo<Base>& b : base.All()) {
            FieldInfo<R> f;
            f.name = b.name;
            f.type = b.type;
            f.write = [w = b.write](const R& r, OrderedJson& j) { w(static_cast<const Base&>(r), j); };
            f.read = [rd = b.read](const OrderedJson& j, R& r) { return rd(j, static_cast<Base&>(r)); };
            f.parseText = [p = b.parseText](std::string_view t, R& r) { return p(t, static_cast<Base&>(r)); };
            f.address = [a = b.address](const R& r) { return a(static_cast<const Base&>(r)); };
            fields_.push_back(std::move(f));
        }
        fields_.insert(fields_.end(), own.begin(), own.end());
    }

    // Fields in declaration order.
    const std::vector<FieldInfo<R>>& All() const { return fields_; }
    // The field with this exact name, or null.
    const FieldInfo<R>* Find(std::string_view name) const {
        for (const auto& f : fields_)
            if (f.name == name) return &f;
        return nullptr;
    }
    size_t size() const { return fields_.size(); }

  private:
    std::vector<FieldInfo<R>> fields_;
};

// A type with a field table: `static const RecordFields<T>& Fields()`.
template <typename T>
concept JsonRecord = requires {
    { T::Fields() } -> std::convertible_to<const RecordFields<T>&>;
};

// Enum names for CSV cells and readable tables: declare `std::vector<std::pair<E, std::string>> EnumNames(E)` in
// the enum's namespace (found by argument-dependent look-up).
template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumNames(e) } -> std::convertible_to<std::vector<std::pair<E, std::string>>>;
};

// Declares one field of a record.
template <typename R, typename V>
FieldInfo<R> Field(std::string name, V R::*member) {
    FieldInfo<R> f;
    f.name = std::move(name);
    f.type = typeid(V);
    f.write = [member](const R& r, OrderedJson& j) { FieldCodec<V>::Write(r.*member, j); };
    f.read = [member](const OrderedJson& j, R& r) {
        if (j.is_null() && !FieldCodec<V>::kAcceptsNull) return true;
        return FieldCodec<V>::Read(j, r.*member);
    };
    f.parseText = [member](std::string_view t, R& r) { return FieldCodec<V>::ParseText(t, r.*member); };
    f.address = [member](const R& r) -> const void* { return &(r.*member); };
    return f;
}

// ---- Codecs -------------------------------------------------------------------------------------------------

namespace detail {
// Case-insensitive ASCII equality.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// The text with each backslash-n pair turned into a line break.
std::string UnescapeNewlines(std::string_view text);
// A float widened through its shortest text, so 0.1f is written as 0.1.
double WidenFloat(float value);
// Logs a number that does not fit a `kind` field ("float", "double").
void ReportOutOfRange(const char* kind);
}  // namespace detail

template <>
struct FieldCodec<bool> {
    static constexpr bool kAcceptsNull = false;
    static void Write(const bool& v, OrderedJson& j) { j = v; }
    static bool Read(const OrderedJson& j, bool& v) {
        if (!j.is_boolean()) return false;
        v = j.get<bool>();
        return true;
    }
    static bool ParseText(std::string_view t, bool& v) {
        std::string_view s = TrimWhite(t);
        if (detail::EqualsIgnoreCase(s, "true") || t == "1") return v = true, true;
        if (detail::EqualsIgnoreCase(s, "false") || t == "0") return v = false, true;
        return false;
    }
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static constexpr bool kAcceptsNull = false;
    static void Write(const T& v, OrderedJson& j) { j = v; }
    static bool Read(const OrderedJson& j, T& v) {
        if (j.is_number_unsigned()) {
            uint64_t u = j.get<uint64_t>();
            if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
            v = static_cast<T>(u);
            return true;
        }
        if (j.is_number_integer()) {
            int64_t i = j.get<int64_t>();
            if constexpr (std::is_unsigned_v<T>) {
                if (i < 0) return false;
                if (static_cast<uint64_t>(i) > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
            } else {
                if (i < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                    i > static_cast<int64_t>(std::numeric_limits<T>::max()))
                    return false;
            }
            v = static_cast<T>(i);
            return true;
        }
        return false;
    }
    static bool ParseText(std::string_view t, T& v) {
        if constexpr (std::is_unsigned_v<T>) {
            uint64_t u = 0;
            if (!TryParseUInt64(t, u) || u > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
            v = static_cast<T>(u);
        } else {
            int64_t i = 0;
            if (!TryParseInt64(t, i) || i < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                i > static_cast<int64_t>(std::numeric_limits<T>::max()))
                return false;
            v = static_cast<T>(i);
        }
        return true;
    }
};

template <>
struct FieldCodec<float> {
    static constexpr bool kAcceptsNull = false;
    static void Write(const float& v, OrderedJson& j) { j = detail::WidenFloat(v); }
    static bool Read(const OrderedJson& j, float& v) {
        if (!j.is_number()) return false;
        // Beyond this magnitude a double rounds to an infinite float (the largest float plus half a step).
        constexpr double kFloatLimit = 0x1.ffffffp+127;
        double d = j.get<double>();
        if (!(d > -kFloatLimit && d < kFloatLimit)) {
            detail::ReportOutOfRange("float");
            return true;
        }
        v = static_cast<float>(d);
        return true;
    }
    static bool ParseText(std::string_view t, float& v) { return TryParseFloat(t, v); }
};

template <>
struct FieldCodec<double> {
    static constexpr bool kAcceptsNull = false;
    static void Write(const double& v, OrderedJson& j) { j = v; }
    static bool Read(const OrderedJson& j, double& v) {
        if (!j.is_number()) return false;
        double d = j.get<double>();
        if (!std::isfinite(d)) {
            detail::ReportOutOfRange("double");
            return true;
        }
        v = d;
        return true;
    }
    static bool ParseText(std::string_view t, double& v) { return TryParseDouble(t, v); }
};

template <>
struct FieldCodec<std::string> {
    static constexpr bool kAcceptsNull = false;
    static void Write(const std::string& v, OrderedJson& j) { j = v; }
    static bool Read(const OrderedJson& j, std::string& v) {
        if (!j.is_string()) return false;
        v = j.get<std::string>();
        return true;
    }
    static bool ParseText(std::string_view t, std::string& v) {
        v = detail::UnescapeNewlines(t);
        return true;
    }
};

template <typename E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    using U = std::underlying_type_t<E>;
    static constexpr bool kAcceptsNull = false;
    static void Write(const E& v, OrderedJson& j) { j = static_cast<U>(v); }
    static bool Read(const OrderedJson& j, E& v) {
        U u{};
        if (!FieldCodec<U>::Read(j, u)) return false;
        v = static_cast<E>(u);
        return true;
    }
    static bool ParseText(std::string_view t, E& v) {
        if constexpr (NamedEnum<E>) {
            auto names = EnumNames(E{});
            if (names.empty()) return false;
            std::string_view cell = TrimWhite(t);
            if (cell.empty()) {
                v = std::min_element(names.begin(), names.end(), [](const auto& a, const auto& b) {
                        return a.first < b.first;
                    })->first;
                return true;
            }
            for (const auto& [value, name] : names) {
                if (detail::EqualsIgnoreCase(name, cell)) return v = value, true;
            }
            return false;
        } else {
            U u{};
            if (!FieldCodec<U>::ParseText(t, u)) return false;
            v = static_cast<E>(u);
            return true;
        }
    }
};

template <typename T>
struct FieldCodec<std::vector<T>> {
    static constexpr bool kAcceptsNull = true;
    static void Write(const std::vector<T>& v, OrderedJson& j) {
        j = OrderedJson::array();
        for (const T& e : v) {
            OrderedJson item;
            FieldCodec<T>::Write(e, item);
            j.push_back(std::move(item));
        }
    }
    static bool Read(const OrderedJson& j, std::vector<T>& v) {
        if (j.is_null()) return v.clear(), true;
        if (!j.is_array()) return false;
        std::vector<T> out;
        out.reserve(j.size());
        for (const OrderedJson& item : j) {
            T e{};
            if (!FieldCodec<T>::Read(item, e)) return false;
            out.push_back(std::move(e));
        }
        v = std::move(out);
        return true;
    }
    static bool ParseText(std::string_view, std::vector<T>&) { return false; }
};

template <typename T>
struct FieldCodec<std::optional<T>> {
    static constexpr bool kAcceptsNull = true;
    static void Write(const std::optional<T>& v, OrderedJson& j) {
        if (v)
            FieldCodec<T>::Write(*v, j);
        else
            j = nullptr;
    }
    static bool Read(const OrderedJson& j, std::optional<T>& v) {
        if (j.is_null()) return v.reset(), true;
        T e{};
        if (!FieldCodec<T>::Read(j, e)) return false;
        v = std::move(e);
        return true;
    }
    static bool ParseText(std::string_view t, std::optional<T>& v) {
        T e{};
        if (!FieldCodec<T>::ParseText(t, e)) return false;
        v = std::move(e);
        return true;
    }
};

template <typename Map>
struct DictionaryCodec {
    using T = typename Map::mapped_type;
    static constexpr bool kAcceptsNull = false;
    static void Write(const Map& m, OrderedJson& j) {
        j = OrderedJson::object();
        for (const auto& [k, v] : m) FieldCodec<T>::Write(v, j[k]);
    }
    static bool Read(const OrderedJson& j, Map& m) {
        if (!j.is_object()) return false;
        Map out;
        for (auto it = j.begin(); it != j.end(); ++it) {
            T v{};
            if (!FieldCodec<T>::Read(it.value(), v)) return false;
            out[it.key()] = std::move(v);
        }
        m = std::move(out);
        return true;
    }
    static bool ParseText(std::string_view, Map&) { return false; }
};

template <typename T>
struct FieldCodec<std::map<std::string, T>> : DictionaryCodec<std::map<std::string, T>> {};
template <typename T>
struct FieldCodec<std::unordered_map<std::string, T>> : DictionaryCodec<std::unordered_map<std::string, T>> {};

template <typename J>
struct FieldCodec<J, std::enable_if_t<std::is_same_v<J, OrderedJson> || std::is_same_v<J, nlohmann::json>>> {
    static constexpr bool kAcceptsNull = true;
    static void Write(const J& v, OrderedJson& j) { j = OrderedJson(v); }
    static bool Read(const OrderedJson& j, J& v) {
        v = J(j);
        return true;
    }
    static bool ParseText(std::string_view t, J& v);
};

template <>
struct FieldCodec<Vector3> {
    static constexpr bool kAcceptsNull = false;
    static void Write(const Vector3& v, OrderedJson& j);
    static bool Read(const OrderedJson& j, Vector3& v);
    static bool ParseText(std::string_view, Vector3&) { return false; }
};

template <>
struct FieldCodec<Vector2> {
    static constexpr bool kAcceptsNull = false;
    static void Write(const Vector2& v, OrderedJson& j);
    static bool Read(const OrderedJson& j, Vector2& v);
    static bool ParseText(std::string_view, Vector2&) { return false; }
};

// Tuples as {"Item1":...,"Item2":...}.
template <typename... Ts>
struct FieldCodec<std::tuple<Ts...>> {
    static constexpr bool kAcceptsNull = false;
    static void Write(const std::tuple<Ts...>& v, OrderedJson& j) {
        j = OrderedJson::object();
        WriteItems(v, j, std::index_sequence_for<Ts...>{});
    }
    static bool Read(const OrderedJson& j, std::tuple<Ts...>& v) {
        if (!j.is_object()) return false;
        std::tuple<Ts...> copy = v;
        if (!ReadItems(j, copy, std::index_sequence_for<Ts...>{})) return false;
        v = std::move(copy);
        return true;
    }
    static bool ParseText(std::string_view, std::tuple<Ts...>&) { return false; }

  private:
    template <size_t... I>
    static void WriteItems(const std::tuple<Ts...>& v, OrderedJson& j, std::index_sequence<I...>) {
        (FieldCodec<std::tuple_element_t<I, std::tuple<Ts...>>>::Write(std::get<I>(v),
                                                                       j["Item" + std::to_string(I + 1)]),
         ...);
    }
    template <size_t... I>
    static bool ReadItems(const OrderedJson& j, std::tuple<Ts...>& v, std::index_sequence<I...>) {
        return (ReadItem<I>(j, v) && ...);
    }
    template <size_t I>
    static bool ReadItem(const OrderedJson& j, std::tuple<Ts...>& v) {
        auto it = j.find("Item" + std::to_string(I + 1));
        if (it == j.end() || it->is_null()) return true;
        return FieldCodec<std::tuple_element_t<I, std::tuple<Ts...>>>::Read(*it, std::get<I>(v));
    }
};

template <>
struct FieldCodec<DateTime> {
    static constexpr bool kAcceptsNull = false;
    static void Write(const DateTime& v, OrderedJson& j) { j = v.ToString("o"); }
    static bool Read(const OrderedJson& j, DateTime& v) {
        if (!j.is_string()) return false;
        const std::string& s = j.get_ref<const std::string&>();
        return DateTime::TryParseExact(s, "o", v, DateTimeStyles::RoundtripKind) ||
               DateTime::TryParseExact(s, "yyyy-MM-dd'T'HH:mm:ss.FFFFFFF", v) ||
               DateTime::TryParse(s, v, DateTimeStyles::RoundtripKind, Culture::Invariant());
    }
    static bool ParseText(std::string_view t, DateTime& v) {
        return DateTime::TryParseExact(t, "yyyy-MM-dd HH:mm:ss,fff", v);
    }
};

template <>
struct FieldCodec<TimeSpan> {
    static constexpr bool kAcceptsNull = false;
    static void Write(const TimeSpan& v, OrderedJson& j) { j = v.ToString(); }
    static bool Read(const OrderedJson& j, TimeSpan& v) {
        return j.is_string() && TimeSpan::TryParse(j.get_ref<const std::string&>(), v);
    }
    static bool ParseText(std::string_view t, TimeSpan& v) { return TimeSpan::TryParse(t, v); }
};

template <JsonRecord R>
struct FieldCodec<R> {
    static constexpr bool kAcceptsNull = false;
    static void Write(const R& r, OrderedJson& j) {
        j = OrderedJson::object();
        for (const FieldInfo<R>& f : R::Fields().All()) f.write(r, j[f.name]);
    }
    static bool Read(const OrderedJson& j, R& r) {
        if (!j.is_object()) return false;
        for (const FieldInfo<R>& f : R::Fields().All()) {
            auto it = j.find(f.name);
            if (it != j.end() && !f.read(*it, r)) return false;
        }
        return true;
    }
    static bool ParseText(std::string_view, R&) { return false; }
};

// ---- Entry points -------------------------------------------------------------------------------------------

namespace Json {

// Deepest nesting of objects and lists that outside text may have.
inline constexpr int kMaxDepth = 128;
// Parses JSON text; none (and `error` filled) when malformed or nested deeper than `kMaxDepth`. Never throws.
std::optional<OrderedJson> Parse(std::string_view text, std::string* error = nullptr);
// True when the text nests objects and lists deeper than `maxDepth` (strings skipped; the text need not be valid).
bool NestsDeeperThan(std::string_view text, int maxDepth);
// Writes a node: compact, or indented by two spaces. Invalid UTF-8 in texts is replaced, never thrown.
std::string Dump(const OrderedJson& node, bool pretty = false);

// The JSON node of a value.
template <typename T>
OrderedJson ToValue(const T& value) {
    OrderedJson j;
    FieldCodec<T>::Write(value, j);
    return j;
}

// Fills `target` from a node; on failure `target` is untouched.
template <typename T>
bool FromValue(const OrderedJson& node, T& target) {
    T copy = target;
    if (!FieldCodec<T>::Read(node, copy)) return false;
    target = std::move(copy);
    return true;
}

// A value read from JSON text over a default-constructed one; none on malformed text or a wrong kind.
template <typename T>
std::optional<T> FromJson(std::string_view text) {
    auto node = Parse(text);
    if (!node) return std::nullopt;
    T value{};
    if (!FieldCodec<T>::Read(*node, value)) return std::nullopt;
    return value;
}

// Overwrites the fields of `target` named in the text; false (target untouched) on failure.
template <typename T>
bool FromJsonOverwrite(std::string_view text, T& target) {
    auto node = Parse(text);
    return node && FromValue(*node, target);
}

// The JSON text of a value, compact or indented.
template <typename T>
std::string ToJson(const T& value, bool pretty = false) {
    return Dump(ToValue(value), pretty);
}

}  // namespace Json

template <typename J>
bool FieldCodec<J, std::enable_if_t<std::is_same_v<J, OrderedJson> || std::is_same_v<J, nlohmann::json>>>::ParseText(
    std::string_view t, J& v) {
    auto node = Json::Parse(t);
    if (!node) return false;
    v = J(*node);
    return true;
}

}  // namespace engine
