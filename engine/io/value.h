#pragma once
// The dynamic value of back-end documents, function answers and local caches.
//
// Contract:
// - Kinds: null, bool, int32, int64, float, double, text, time stamp {seconds, nanoseconds}, the server-time
//   placeholder, the field-delete marker, list, map with text keys (sorted by key) and map with value keys (kept in
//   insertion order; keys may be of any kind).
// - 32-bit and 64-bit integers stay distinct: `TryGet<int32_t>` fails on an int64 and `TryGet<int64_t>` on an int32
//   (use `TryGetInt64` to accept both on purpose); `TryGetIntValue` is the int32-only read.
// - Equality compares kind and content exactly (an int32 1 is not an int64 1; floats compare by value).
// - JSON bridge: whole numbers that fit in 32 bits become int32, other whole numbers int64, fractions double;
//   objects become text-key maps. Time stamps are written as {"seconds":..,"nanoseconds":..}, the markers as null.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/io/json_record.h"

namespace engine {

// A point in time as the back end stores it: whole seconds since 1970 UTC and nanoseconds (0..999999999).
struct Timestamp {
    int64_t seconds = 0;
    int32_t nanoseconds = 0;
    bool operator==(const Timestamp&) const = default;
};
// Asks the back end to store its own current time.
struct ServerTimestamp {
    bool operator==(const ServerTimestamp&) const = default;
};
// Asks the back end to delete the field.
struct FieldDelete {
    bool operator==(const FieldDelete&) const = default;
};

class Value {
  public:
    enum class Type {
        Null,
        Bool,
        Int32,
        Int64,
        Float,
        Double,
        String,
        Timestamp,
        ServerTimestamp,
        FieldDelete,
        List,
        Map,
        ObjectMap
    };
    using List = std::vector<Value>;
    using Map = std::map<std::string, Value>;
    using ObjectMap = std::vector<std::pair<Value, Value>>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool v) : data_(v) {}
    Value(int v) : data_(static_cast<int32_t>(v)) {}
    Value(long v) : data_(static_cast<int64_t>(v)) {}
    Value(long long v) : data_(static_cast<int64_t>(v)) {}
    Value(float v) : data_(v) {}
    Value(double v) : data_(v) {}
    Value(const char* v) : data_(std::string(v ? v : "")) {}
    Value(std::string v) : data_(std::move(v)) {}
    Value(engine::Timestamp v) : data_(v) {}
    Value(engine::ServerTimestamp v) : data_(v) {}
    Value(engine::FieldDelete v) : data_(v) {}
    Value(List v) : data_(std::make_shared<List>(std::move(v))) {}
    Value(Map v) : data_(std::make_shared<Map>(std::move(v))) {}
    Value(ObjectMap v) : data_(std::make_shared<ObjectMap>(std::move(v))) {}

    Type type() const { return static_cast<Type>(data_.index()); }
    bool IsNull() const { return type() == Type::Null; }

    // The value when it is exactly of kind T (bool, int32_t, int64_t, float, double, std::string, Timestamp).
    template <typename T>
    bool TryGet(T& out) const {
        if (const T* v = std::get_if<T>(&data_)) {
            out = *v;
            return true;
        }
        return false;
    }
    // An int32 only (an int64 is refused).
    bool TryGetIntValue(int& out) const { return TryGet<int32_t>(out); }
    // An int32 or int64, read as 64-bit.
    bool TryGetInt64(int64_t& out) const;
    // Any number, read as double.
    bool TryGetNumber(double& out) const;

    // The list, map or value-key map, or null when the value is of another kind.
    const List* AsList() const;
    const Map* AsMap() const;
    const ObjectMap* AsObjectMap() const;
    // Member of a text-key map, or null.
    const Value* Find(const std::string& key) const;

    // A text form of the value for use as a map key: texts as they are, numbers in the invariant format, bools as
    // "True" / "False", null as "".
    std::string KeyText() const;

    bool operator==(const Value& other) const;

    // JSON bridge (see the contract above).
    static Value FromJson(const OrderedJson& node);
    OrderedJson ToJson() const;

  private:
    std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, engine::Timestamp,
                 engine::ServerTimestamp, engine::FieldDelete, std::shared_ptr<List>, std::shared_ptr<Map>,
                 std::shared_ptr<ObjectMap>>
        data_;
};

// Binary value-tree format for local caches (decided: a versioned binary layout).
//   "SVT" + version byte 1, then one value: a kind byte and its content, little-endian; texts and containers are
//   preceded by their length as a LEB128 number; floats and doubles keep their exact bits.
// `DecodeValue` checks every length and kind and refuses nesting deeper than 64 levels, trailing bytes and other
// versions: a damaged cache reads as none, never as a crash.
std::string EncodeValue(const Value& value);
std::optional<Value> DecodeValue(std::string_view bytes);

}  // namespace engine
