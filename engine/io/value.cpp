/*
 * Converts the dynamic Value to and from a compact byte string and JSON, and gives typed reads of
 * it. EncodeValue writes a fixed header, then walks the value through Encode, which calls itself
 * for members; DecodeValue checks the header and runs Decode over a Reader, whose position is the
 * state the nested calls share. Encode and Decode must change together, since the bytes describe
 * their layout only by kind bytes and lengths.
 */
#include "engine/io/value.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/text/number.h"

namespace engine {
namespace {

constexpr char kMagic[] = {'S', 'V', 'T', 1};
constexpr int kMaxDepth = 64;

// Writes seven bits at a time, lowest group first, with the high bit set while more follow. 300
// gives AC 02: the low group 0x2C with 0x80 added, then 2. The loop tests at its end so that zero
// still writes one byte.
void PutVarint(std::string& out, uint64_t v) {
    do {
        uint8_t b = v & 0x7F;
        v >>= 7;
        if (v) b |= 0x80;
        out.push_back(static_cast<char>(b));
    } while (v);
}

template <typename T>
void PutRaw(std::string& out, T v) {
    // Shifts do not work on float or double, so the bits are first copied into an integer; T can
    // be eight bytes at most. On a little-endian host int32 1 comes out as 01 00 00 00.
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof v);
    for (size_t i = 0; i < sizeof v; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
}

void PutString(std::string& out, const std::string& s) {
    PutVarint(out, s.size());
    out += s;
}

void Encode(std::string& out, const Value& v);

// A cursor over bytes it does not own, so the viewed data must outlive it. i_ never passes the end
// of s_, which keeps s_.size() - i_ from wrapping in the length checks. A failed read may already
// have moved the cursor, so decoding stops at the first failure.
class Reader {
  public:
    explicit Reader(std::string_view s) : s_(s) {}
    bool AtEnd() const { return i_ == s_.size(); }
    bool Byte(uint8_t& b) {
        if (i_ >= s_.size()) return false;
        b = static_cast<uint8_t>(s_[i_++]);
        return true;
    }
    bool Varint(uint64_t& v) {
        v = 0;
        // Shifts run from 0 to 63, so at most ten bytes are read, and a tenth that still asks for
        // more is refused. AC 02 reads as 44 plus 2 shifted by 7, that is 44 + 256 = 300.
        for (int shift = 0; shift < 64; shift += 7) {
            uint8_t b = 0;
            if (!Byte(b)) return false;
            v |= static_cast<uint64_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) return true;
        }
        return false;
    }
    template <typename T>
    bool Raw(T& v) {
        if (s_.size() - i_ < sizeof v) return false;
        uint64_t bits = 0;
        for (size_t k = 0; k < sizeof v; ++k)
            bits |= static_cast<uint64_t>(static_cast<uint8_t>(s_[i_ + k])) << (8 * k);
        i_ += sizeof v;
        std::memcpy(&v, &bits, sizeof v);
        return true;
    }
    bool String(std::string& out) {
        uint64_t n = 0;
        // The length is compared with what is left rather than added to i_, because a huge n could
        // wrap the sum and pass. Checking before assign means a false length allocates nothing.
        if (!Varint(n) || n > s_.size() - i_) return false;
        out.assign(s_.data() + i_, static_cast<size_t>(n));
        i_ += static_cast<size_t>(n);
        return true;
    }
    // A count of items, each at least one byte long.
    bool Count(uint64_t& n) { return Varint(n) && n <= s_.size() - i_; }

  private:
    std::string_view s_;
    size_t i_ = 0;
};

// Reads one value, and the members of a container by recursion one level deeper; the top value has
// depth 0. The result is assigned only once the whole value has been read, so on false it keeps
// its former content.
bool Decode(Reader& r, Value& out, int depth) {
    if (depth > kMaxDepth) return false;
    uint8_t kind = 0;
    if (!r.Byte(kind)) return false;
    // A kind byte of 13 or more matches no case and reaches the final return false.
    switch (static_cast<Value::Type>(kind)) {
        case Value::Type::Null:
            out = Value();
            return true;
        case Value::Type::Bool: {
            uint8_t b = 0;
            if (!r.Byte(b) || b > 1) return false;
            out = Value(b == 1);
            return true;
        }
        case Value::Type::Int32: {
            int32_t v = 0;
            if (!r.Raw(v)) return false;
            out = Value(v);
            return true;
        }
        case Value::Type::Int64: {
            int64_t v = 0;
            if (!r.Raw(v)) return false;
            out = Value(static_cast<long long>(v));
            return true;
        }
        case Value::Type::Float: {
            float v = 0;
            if (!r.Raw(v)) return false;
            out = Value(v);
            return true;
        }
        case Value::Type::Double: {
            double v = 0;
            if (!r.Raw(v)) return false;
            out = Value(v);
            return true;
        }
        case Value::Type::String: {
            std::string s;
            if (!r.String(s)) return false;
            out = Value(std::move(s));
            return true;
        }
        case Value::Type::Timestamp: {
            Timestamp t;
            if (!r.Raw(t.seconds) || !r.Raw(t.nanoseconds)) return false;
            out = Value(t);
            return true;
        }
        case Value::Type::ServerTimestamp:
            out = Value(ServerTimestamp{});
            return true;
        case Value::Type::FieldDelete:
            out = Value(FieldDelete{});
            return true;
        case Value::Type::List: {
            uint64_t n = 0;
            if (!r.Count(n)) return false;
            Value::List list;
            // Count has capped n at the number of bytes left, so a short damaged input cannot
            // reserve room for billions of elements.
            list.reserve(static_cast<size_t>(n));
            for (uint64_t k = 0; k < n; ++k) {
                Value item;
                if (!Decode(r, item, depth + 1)) return false;
                list.push_back(std::move(item));
            }
            out = Value(std::move(list));
            return true;
        }
        case Value::Type::Map: {
            uint64_t n = 0;
            if (!r.Count(n)) return false;
            Value::Map map;
            for (uint64_t k = 0; k < n; ++k) {
                std::string key;
                Value item;
                if (!r.String(key) || !Decode(r, item, depth + 1)) return false;
                // A repeated key is not an error: the later item replaces the earlier one. The
                // ObjectMap case below appends instead, so it keeps repeats and their order.
                map[std::move(key)] = std::move(item);
            }
            out = Value(std::move(map));
            return true;
        }
        case Value::Type::ObjectMap: {
            uint64_t n = 0;
            if (!r.Count(n)) return false;
            Value::ObjectMap map;
            for (uint64_t k = 0; k < n; ++k) {
                Value key, item;
                if (!Decode(r, key, depth + 1) || !Decode(r, item, depth + 1)) return false;
                map.emplace_back(std::move(key), std::move(item));
            }
            out = Value(std::move(map));
            return true;
        }
    }
    return false;
}

void Encode(std::string& out, const Value& v) {
    // The kind byte is the number of the Type enumerator, which type() takes from the variant
    // index. The enum and the variant must therefore list kinds in the same order, and reordering
    // both would still change the meaning of bytes already stored.
    out.push_back(static_cast<char>(v.type()));
    switch (v.type()) {
        case Value::Type::Null:
        case Value::Type::ServerTimestamp:
        case Value::Type::FieldDelete:
            return;
        case Value::Type::Bool: {
            bool b = false;
            v.TryGet(b);
            out.push_back(b ? 1 : 0);
            return;
        }
        case Value::Type::Int32: {
            int32_t i = 0;
            v.TryGet(i);
            PutRaw(out, i);
            return;
        }
        case Value::Type::Int64: {
            int64_t i = 0;
            v.TryGet(i);
            PutRaw(out, i);
            return;
        }
        case Value::Type::Float: {
            float f = 0;
            v.TryGet(f);
            PutRaw(out, f);
            return;
        }
        case Value::Type::Double: {
            double d = 0;
            v.TryGet(d);
            PutRaw(out, d);
            return;
        }
        case Value::Type::String: {
            std::string s;
            v.TryGet(s);
            PutString(out, s);
            return;
        }
        case Value::Type::Timestamp: {
            Timestamp t;
            v.TryGet(t);
            PutRaw(out, t.seconds);
            PutRaw(out, t.nanoseconds);
            return;
        }
        case Value::Type::List:
            PutVarint(out, v.AsList()->size());
            for (const Value& item : *v.AsList()) Encode(out, item);
            return;
        case Value::Type::Map:
            PutVarint(out, v.AsMap()->size());
            for (const auto& [key, item] : *v.AsMap()) {
                PutString(out, key);
                Encode(out, item);
            }
            return;
        case Value::Type::ObjectMap:
            PutVarint(out, v.AsObjectMap()->size());
            for (const auto& [key, item] : *v.AsObjectMap()) {
                Encode(out, key);
                Encode(out, item);
            }
            return;
    }
}

}  // namespace

bool Value::TryGetInt64(int64_t& out) const {
    if (auto* i = std::get_if<int32_t>(&data_)) return out = *i, true;
    return TryGet<int64_t>(out);
}

bool Value::TryGetNumber(double& out) const {
    if (auto* i = std::get_if<int32_t>(&data_)) return out = *i, true;
    // A double holds whole numbers exactly only up to 2^53, so larger int64 values may be rounded:
    // 9007199254740993 reads as 9007199254740992.
    if (auto* l = std::get_if<int64_t>(&data_)) return out = static_cast<double>(*l), true;
    if (auto* f = std::get_if<float>(&data_)) return out = *f, true;
    return TryGet<double>(out);
}

// Copies of a Value share one container, so the pointer stays good while one of them still holds
// it. A moved-from list keeps its kind but has an empty shared pointer, so this answers null
// although type() says List. Encode, operator== and ToJson dereference without a check and need a
// value that has not been moved from.
const Value::List* Value::AsList() const {
    auto* p = std::get_if<std::shared_ptr<List>>(&data_);
    return p ? p->get() : nullptr;
}

const Value::Map* Value::AsMap() const {
    auto* p = std::get_if<std::shared_ptr<Map>>(&data_);
    return p ? p->get() : nullptr;
}

const Value::ObjectMap* Value::AsObjectMap() const {
    auto* p = std::get_if<std::shared_ptr<ObjectMap>>(&data_);
    return p ? p->get() : nullptr;
}

const Value* Value::Find(const std::string& key) const {
    const Map* m = AsMap();
    if (!m) return nullptr;
    auto it = m->find(key);
    return it == m->end() ? nullptr : &it->second;
}

std::string Value::KeyText() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(data_) ? "True" : "False";
        case Type::Int32:
            return std::to_string(std::get<int32_t>(data_));
        case Type::Int64:
            return std::to_string(std::get<int64_t>(data_));
        case Type::Float:
            return FormatFloat(std::get<float>(data_));
        case Type::Double:
            return FormatDouble(std::get<double>(data_));
        case Type::String:
            return std::get<std::string>(data_);
        case Type::Timestamp: {
            const auto& t = std::get<Timestamp>(data_);
            // The nanoseconds are not padded with zeros: 5 seconds and 7 nanoseconds give "5.7",
            // so this is a label and not a decimal number of seconds.
            return std::to_string(t.seconds) + "." + std::to_string(t.nanoseconds);
        }
        default:
            return "";
    }
}

bool Value::operator==(const Value& other) const {
    if (type() != other.type()) return false;
    switch (type()) {
        // Comparing data_ here would compare shared pointers, so two equal lists built separately
        // would differ; the containers themselves are compared instead. An ObjectMap is a vector
        // of pairs, so the same pairs in another order are not equal.
        case Type::List:
            return *AsList() == *other.AsList();
        case Type::Map:
            return *AsMap() == *other.AsMap();
        case Type::ObjectMap:
            return *AsObjectMap() == *other.AsObjectMap();
        default:
            return data_ == other.data_;
    }
}

Value Value::FromJson(const OrderedJson& node) {
    switch (node.type()) {
        case OrderedJson::value_t::boolean:
            return Value(node.get<bool>());
        case OrderedJson::value_t::number_integer: {
            int64_t v = node.get<int64_t>();
            if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
                return Value(static_cast<int32_t>(v));
            return Value(static_cast<long long>(v));
        }
        case OrderedJson::value_t::number_unsigned: {
            uint64_t v = node.get<uint64_t>();
            // Picks the narrowest kind that fits: 2147483647 becomes int32, 2147483648 becomes
            // int64, and from 2^63 up the number becomes a double and may lose its low digits.
            if (v <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return Value(static_cast<int32_t>(v));
            if (v <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
                return Value(static_cast<long long>(v));
            return Value(static_cast<double>(v));
        }
        case OrderedJson::value_t::number_float:
            return Value(node.get<double>());
        case OrderedJson::value_t::string:
            return Value(node.get<std::string>());
        case OrderedJson::value_t::array: {
            List list;
            for (const auto& item : node) list.push_back(FromJson(item));
            return Value(std::move(list));
        }
        case OrderedJson::value_t::object: {
            Map map;
            for (auto it = node.begin(); it != node.end(); ++it) map[it.key()] = FromJson(it.value());
            return Value(std::move(map));
        }
        default:
            return Value();
    }
}

// A trip through JSON does not keep each kind: int64 5 comes back from FromJson as int32, and a
// time stamp as a map with two members. EncodeValue is the form that keeps kinds.
OrderedJson Value::ToJson() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(data_);
        case Type::Int32:
            return std::get<int32_t>(data_);
        case Type::Int64:
            return std::get<int64_t>(data_);
        case Type::Float:
            return detail::WidenFloat(std::get<float>(data_));
        case Type::Double:
            return std::get<double>(data_);
        case Type::String:
            return std::get<std::string>(data_);
        case Type::Timestamp: {
            const auto& t = std::get<Timestamp>(data_);
            OrderedJson j = OrderedJson::object();
            j["seconds"] = t.seconds;
            j["nanoseconds"] = t.nanoseconds;
            return j;
        }
        case Type::List: {
            OrderedJson j = OrderedJson::array();
            for (const Value& v : *AsList()) j.push_back(v.ToJson());
            return j;
        }
        case Type::Map: {
            OrderedJson j = OrderedJson::object();
            for (const auto& [k, v] : *AsMap()) j[k] = v.ToJson();
            return j;
        }
        case Type::ObjectMap: {
            OrderedJson j = OrderedJson::object();
            // Keys with the same text collapse into one member and the later value wins: int32 1
            // and text "1" both become "1".
            for (const auto& [k, v] : *AsObjectMap()) j[k.KeyText()] = v.ToJson();
            return j;
        }
        default:
            return nullptr;
    }
}

// For example, Value(true) becomes six bytes: the four of kMagic, then kind 1 and content 1.
std::string EncodeValue(const Value& value) {
    std::string out(kMagic, sizeof kMagic);
    Encode(out, value);
    return out;
}

std::optional<Value> DecodeValue(std::string_view bytes) {
    if (bytes.size() < sizeof kMagic || bytes.substr(0, sizeof kMagic) != std::string_view(kMagic, sizeof kMagic))
        return std::nullopt;
    Reader r(bytes.substr(sizeof kMagic));
    Value v;
    if (!Decode(r, v, 0) || !r.AtEnd()) return std::nullopt;
    return v;
}

}  // namespace engine
