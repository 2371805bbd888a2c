#pragma once
// Serialization of the social client's private cache files and the mapping of documents to records.
//
// `ObjectSerialize` writes one value tree (null, bool, 32- and 64-bit integers, doubles, texts, lists and text-key
// maps) in a tagged binary form with a format version, and reads it back with limits: anything else, a tree deeper
// than `kMaxDepth`, a text or list longer than the limits or trailing bytes is rejected. Files are written to a
// temporary file and renamed, so a crash leaves the old file or the new one.
//
// `ValueFields<T>` is a record's explicit field table: reading a document sets only the named fields whose value
// has the field's type (an int64 also fills a time stamp field, as unix seconds), ignores unknown keys and reports a
// value of the wrong type; writing lists the fields whose value is set.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/json_record.h"
#include "engine/io/value.h"
#include "game/social/client/plexa_utils.h"

namespace Plexa {

class ObjectSerialize {
  public:
    static constexpr uint32_t kFormatVersion = 1;
    static constexpr size_t kMaxBytes = 8u * 1024 * 1024;
    static constexpr int kMaxDepth = 16;
    static constexpr size_t kMaxItems = 100'000;  // entries of one list or map

    // The bytes of `value`; none when it holds a kind the format does not carry or passes the limits.
    static std::optional<std::vector<uint8_t>> Serialize(const engine::Value& value);
    // The tree the bytes hold; none (with `why` set) for anything else.
    static std::optional<engine::Value> Deserialize(const std::vector<uint8_t>& bytes, std::string* why = nullptr);
    // Writes `value` to the data-folder file `relative` (temporary file, then rename); false on failure.
    static bool SerializeToFile(const engine::Value& value, const std::string& relative);
    // The tree in the data-folder file, or none (a missing file, a damaged or foreign one: logged).
    static std::optional<engine::Value> DeserializeFromFile(const std::string& relative);
};

template <typename T>
class ValueFields {
  public:
    using Reader = std::function<bool(T&, const engine::Value&)>;
    using Writer = std::function<std::optional<engine::Value>(const T&)>;
    struct Entry {
        std::string name;
        Reader read;
        Writer write;
    };

    ValueFields& Text(std::string name, std::string T::*m) {
        return Add(
            std::move(name), [m](T& r, const engine::Value& v) { return v.TryGet(r.*m); },
            [m](const T& r) { return std::optional<engine::Value>(r.*m); });
    }
    ValueFields& Bool(std::string name, bool T::*m) {
        return Add(
            std::move(name), [m](T& r, const engine::Value& v) { return v.TryGet(r.*m); },
            [m](const T& r) { return std::optional<engine::Value>(r.*m); });
    }
    ValueFields& Int(std::string name, int32_t T::*m) {
        return Add(
            std::move(name),
            [m](T& r, const engine::Value& v) {
                int64_t wide = 0;
                if (!v.TryGetInt64(wide) || wide < INT32_MIN || wide > INT32_MAX) return false;
                r.*m = static_cast<int32_t>(wide);
                return true;
            },
            [m](const T& r) { return std::optional<engine::Value>(static_cast<int>(r.*m)); });
    }
    ValueFields& Long(std::string name, int64_t T::*m) {
        return Add(
            std::move(name), [m](T& r, const engine::Value& v) { return v.TryGetInt64(r.*m); },
            [m](const T& r) { return std::optional<engine::Value>(static_cast<long long>(r.*m)); });
    }
    ValueFields& Number(std::string name, double T::*m) {
        return Add(
            std::move(name), [m](T& r, const engine::Value& v) { return v.TryGetNumber(r.*m); },
            [m](const T& r) { return std::optional<engine::Value>(r.*m); });
    }
    // A time stamp field: a time stamp, or 64-bit unix seconds converted to one.
    ValueFields& Time(std::string name, std::optional<engine::Timestamp> T::*m) {
        return Add(
            std::move(name),
            [m](T& r, const engine::Value& v) {
                engine::Timestamp ts;
                int64_t secs = 0;
                if (v.TryGet(ts)) {
                    r.*m = ts;
                } else if (v.type() == engine::Value::Type::Int64 && v.TryGetInt64(secs)) {
                    r.*m = Utils::ConvertToFirestoreTimestamp(secs);
                } else {
                    return v.IsNull();  // a server time not yet filled in reads as none
                }
                return true;
            },
            [m](const T& r) { return (r.*m) ? std::optional<engine::Value>(*(r.*m)) : std::nullopt; });
    }
    // Any value, kept as it is (nested maps the record carries opaquely).
    ValueFields& Any(std::string name, engine::Value T::*m) {
        return Add(
            std::move(name),
            [m](T& r, const engine::Value& v) {
                r.*m = v;
                return true;
            },
            [m](const T& r) { return (r.*m).IsNull() ? std::nullopt : std::optional<engine::Value>(r.*m); });
    }
    ValueFields& Add(std::string name, Reader read, Writer write) {
        entries_.push_back({std::move(name), std::move(read), std::move(write)});
        return *this;
    }

    // Sets the named fields; false (the field left at its default) for each value of the wrong type.
    bool Read(const engine::Value::Map& map, T& out, std::string* badField = nullptr) const {
        bool ok = true;
        for (const auto& e : entries_) {
            auto it = map.find(e.name);
            if (it == map.end()) continue;
            T probe = out;
            if (e.read(probe, it->second)) {
                out = std::move(probe);
            } else {
                ok = false;
                if (badField) *badField = e.name;
            }
        }
        return ok;
    }
    bool Has(const std::string& name) const {
        return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
    }
    engine::Value::Map Write(const T& record, const std::vector<std::string>& leaveOut = {}) const {
        engine::Value::Map m;
        for (const auto& e : entries_) {
            if (std::find(leaveOut.begin(), leaveOut.end(), e.name) != leaveOut.end()) continue;
            if (auto v = e.write(record)) m[e.name] = *v;
        }
        return m;
    }

  private:
    std::vector<Entry> entries_;
};

// Records from and to maps through their field table.
struct RecordMaps {
    template <typename T>
    static T CreateInstance() {
        return T{};
    }
    // A new T with each named field the map sets (keys compared exactly); none when a value does not fit its field
    // (its name in `badField`).
    template <typename T>
    static std::optional<T> GetObjectFromDictionary(const engine::Value::Map& dict, const ValueFields<T>& fields,
                                                    std::string* badField = nullptr) {
        T out = CreateInstance<T>();
        if (!fields.Read(dict, out, badField)) return std::nullopt;
        return out;
    }
    // The fields that hold a value, under their names.
    template <typename T>
    static engine::Value::Map ToDictionary(const T& record, const ValueFields<T>& fields) {
        return fields.Write(record);
    }
};

namespace GUI {

// A named entry of a button list on the package's own screens.
struct SerializableButton {
    std::string Name;
    explicit SerializableButton(std::string name) : Name(std::move(name)) {}
};

// JSON objects from maps, members in the map's order.
struct JSONCommon {
    static engine::OrderedJson CreateNode(const std::map<std::string, std::string>& values) { return Make(values); }
    static engine::OrderedJson CreateNode(const std::map<std::string, engine::OrderedJson>& values) {
        return Make(values);
    }
    static engine::OrderedJson CreateNode(const std::map<std::string, int32_t>& values) { return Make(values); }

  private:
    template <typename M>
    static engine::OrderedJson Make(const M& values) {
        engine::OrderedJson node = engine::OrderedJson::object();
        for (const auto& [k, v] : values) node[k] = v;
        return node;
    }
};

}  // namespace GUI

}  // namespace Plexa
