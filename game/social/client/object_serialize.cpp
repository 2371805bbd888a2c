/*
 * Turns one engine value tree into a compact byte array and back, in memory or through a
 * data-folder file. The bytes are a four-byte mark, a 32-bit format version and a single root
 * value, where a value is one tag byte followed by its payload. Write and Reader::Value are
 * recursive mirrors of each other, so a change to one tag's layout has to be made in both.
 * Failures travel up as false: the writer's partial output is dropped, and the reader's reason
 * ends up in the log when a file was being read.
 */
#include "game/social/client/object_serialize.h"

#include <cstring>

#include "engine/io/data_folder.h"
#include "game/core/config/social_logger.h"

namespace Plexa {
namespace {

constexpr uint8_t kMagic[4] = {'P', 'X', 'V', 'T'};
// These numbers are stored in the files, so inserting or reordering entries changes the meaning of
// files already written unless kFormatVersion changes too. A bool has no payload because its tag
// is the value.
enum Tag : uint8_t { kNull = 0, kFalse, kTrue, kInt32, kInt64, kDouble, kText, kList, kMap };

// Low byte first, built with shifts so the result does not depend on the machine's byte order: 258
// becomes 2, 1, 0, 0.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutU64(std::vector<uint8_t>& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutText(std::vector<uint8_t>& out, const std::string& s) {
    PutU32(out, static_cast<uint32_t>(s.size()));
    out.insert(out.end(), s.begin(), s.end());
}

// Appends one value and, for lists and maps, calls itself for the children with depth + 1. On
// false, out may already hold part of the tree, so the caller must discard it.
bool Write(std::vector<uint8_t>& out, const engine::Value& v, int depth) {
    // The root has depth 0, so a scalar inside 16 nested lists still passes and one inside 17 does
    // not. The size test here stops a big tree early; one value can still step over the limit,
    // which is why Serialize tests the final size again.
    if (depth > ObjectSerialize::kMaxDepth || out.size() > ObjectSerialize::kMaxBytes) return false;
    switch (v.type()) {
        case engine::Value::Type::Null:
            out.push_back(kNull);
            return true;
        case engine::Value::Type::Bool: {
            bool b = false;
            v.TryGet(b);
            out.push_back(b ? kTrue : kFalse);
            return true;
        }
        case engine::Value::Type::Int32: {
            int32_t i = 0;
            v.TryGet(i);
            out.push_back(kInt32);
            PutU32(out, static_cast<uint32_t>(i));
            return true;
        }
        case engine::Value::Type::Int64: {
            int64_t i = 0;
            v.TryGet(i);
            out.push_back(kInt64);
            PutU64(out, static_cast<uint64_t>(i));
            return true;
        }
        // Both kinds share one tag, so a float is widened and comes back as a double.
        case engine::Value::Type::Float:
        case engine::Value::Type::Double: {
            double d = 0;
            v.TryGetNumber(d);
            uint64_t bits;
            // Copies the bit pattern rather than converting the number, so the reader rebuilds
            // exactly the same double.
            std::memcpy(&bits, &d, sizeof bits);
            out.push_back(kDouble);
            PutU64(out, bits);
            return true;
        }
        case engine::Value::Type::String: {
            std::string s;
            v.TryGet(s);
            if (s.size() > ObjectSerialize::kMaxBytes) return false;
            out.push_back(kText);
            PutText(out, s);
            return true;
        }
        case engine::Value::Type::List: {
            const auto& list = *v.AsList();
            if (list.size() > ObjectSerialize::kMaxItems) return false;
            out.push_back(kList);
            PutU32(out, static_cast<uint32_t>(list.size()));
            for (const auto& item : list)
                if (!Write(out, item, depth + 1)) return false;
            return true;
        }
        case engine::Value::Type::Map: {
            const auto& map = *v.AsMap();
            if (map.size() > ObjectSerialize::kMaxItems) return false;
            out.push_back(kMap);
            PutU32(out, static_cast<uint32_t>(map.size()));
            for (const auto& [k, item] : map) {
                PutText(out, k);
                if (!Write(out, item, depth + 1)) return false;
            }
            return true;
        }
        default:
            return false;  // time stamps, markers, value-key maps: not part of the format
    }
}

// A cursor over bytes it only refers to, so the vector must outlive it. pos moves only after a
// length check and never passes in.size(), which keeps the unsigned subtraction in.size() - pos
// from wrapping around.
struct Reader {
    const std::vector<uint8_t>& in;
    size_t pos = 0;
    std::string why;

    bool Fail(const char* reason) {
        // The first reason is kept, and callers higher in the recursion just pass false on.
        if (why.empty()) why = reason;
        return false;
    }
    bool U32(uint32_t& v) {
        if (in.size() - pos < 4) return Fail("truncated");
        v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(in[pos + i]) << (8 * i);
        pos += 4;
        return true;
    }
    bool U64(uint64_t& v) {
        if (in.size() - pos < 8) return Fail("truncated");
        v = 0;
        for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(in[pos + i]) << (8 * i);
        pos += 8;
        return true;
    }
    bool Text(std::string& s) {
        uint32_t n = 0;
        if (!U32(n)) return false;
        if (in.size() - pos < n) return Fail("truncated");
        s.assign(reinterpret_cast<const char*>(in.data() + pos), n);
        pos += n;
        return true;
    }
    // Reads one tag and its payload at pos, recursing for children. out is assigned only once the
    // whole value has been read, so a failure inside a list or map leaves it as it was.
    bool Value(engine::Value& out, int depth) {
        if (depth > ObjectSerialize::kMaxDepth) return Fail("nested too deep");
        if (pos >= in.size()) return Fail("truncated");
        uint8_t tag = in[pos++];
        switch (tag) {
            case kNull:
                out = engine::Value();
                return true;
            case kFalse:
                out = engine::Value(false);
                return true;
            case kTrue:
                out = engine::Value(true);
                return true;
            case kInt32: {
                uint32_t v = 0;
                if (!U32(v)) return false;
                // The cast through int32_t restores the sign: the stored bits 0xFFFFFFFF come back
                // as -1.
                out = engine::Value(static_cast<int>(static_cast<int32_t>(v)));
                return true;
            }
            case kInt64: {
                uint64_t v = 0;
                if (!U64(v)) return false;
                out = engine::Value(static_cast<long long>(static_cast<int64_t>(v)));
                return true;
            }
            case kDouble: {
                uint64_t bits = 0;
                if (!U64(bits)) return false;
                double d;
                std::memcpy(&d, &bits, sizeof d);
                out = engine::Value(d);
                return true;
            }
            case kText: {
                std::string s;
                if (!Text(s)) return false;
                out = engine::Value(std::move(s));
                return true;
            }
            case kList: {
                uint32_t n = 0;
                if (!U32(n)) return false;
                // Each item takes at least its tag byte, so a count above the bytes left cannot be
                // true. With 9 bytes left, a count of 50,000 is refused here, before reserve would
                // allocate for it.
                if (n > ObjectSerialize::kMaxItems || n > in.size() - pos) return Fail("too many items");
                engine::Value::List list;
                list.reserve(n);
                for (uint32_t i = 0; i < n; ++i) {
                    engine::Value item;
                    if (!Value(item, depth + 1)) return false;
                    list.push_back(std::move(item));
                }
                out = engine::Value(std::move(list));
                return true;
            }
            case kMap: {
                uint32_t n = 0;
                if (!U32(n)) return false;
                if (n > ObjectSerialize::kMaxItems || n > in.size() - pos) return Fail("too many items");
                engine::Value::Map map;
                for (uint32_t i = 0; i < n; ++i) {
                    std::string key;
                    engine::Value item;
                    // The key is read before its value, the order Write uses. If a key occurs
                    // twice, the later value replaces the earlier one.
                    if (!Text(key) || !Value(item, depth + 1)) return false;
                    map[std::move(key)] = std::move(item);
                }
                out = engine::Value(std::move(map));
                return true;
            }
            default:
                return Fail("unknown value tag");
        }
    }
};

}  // namespace

std::optional<std::vector<uint8_t>> ObjectSerialize::Serialize(const engine::Value& value) {
    std::vector<uint8_t> out(kMagic, kMagic + 4);
    PutU32(out, kFormatVersion);
    if (!Write(out, value, 0) || out.size() > kMaxBytes) return std::nullopt;
    return out;
}

std::optional<engine::Value> ObjectSerialize::Deserialize(const std::vector<uint8_t>& bytes, std::string* why) {
    auto fail = [why](const std::string& reason) -> std::optional<engine::Value> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (bytes.size() > kMaxBytes) return fail("too large");
    // Eight bytes are the mark plus the version, so the version read below cannot run short.
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kMagic, 4) != 0) return fail("not a value file");
    // Starts at 4, just past the mark.
    Reader r{bytes, 4, {}};
    uint32_t version = 0;
    r.U32(version);
    if (version != kFormatVersion) return fail("format version " + std::to_string(version));
    engine::Value value;
    if (!r.Value(value, 0)) return fail(r.why);
    // The root value must use up the whole input; even one extra byte rejects it.
    if (r.pos != bytes.size()) return fail("trailing bytes");
    return value;
}

// Serialization finishes in memory first, so a value the format refuses leaves an existing file
// untouched.
bool ObjectSerialize::SerializeToFile(const engine::Value& value, const std::string& relative) {
    auto bytes = Serialize(value);
    if (!bytes) {
        Logger::LogError("ObjectSerialize: the value cannot be written in the cache format");
        return false;
    }
    // DataFolder writes a temporary file and renames it.
    return engine::DataFolder::WriteBytes(relative, *bytes);
}

std::optional<engine::Value> ObjectSerialize::DeserializeFromFile(const std::string& relative) {
    // A file that does not exist yet gives none without a log entry, unlike one that cannot be
    // read or decoded.
    if (!engine::DataFolder::Exists(relative)) return std::nullopt;
    engine::FileError error;
    auto bytes = engine::DataFolder::ReadBytes(relative, &error, kMaxBytes);  // the size checked before reading
    if (!bytes) {
        Logger::LogError("ObjectSerialize: cannot read " + relative + " (" + error.message + ")");
        return std::nullopt;
    }
    std::string why;
    auto value = Deserialize(*bytes, &why);
    if (!value) Logger::LogError("ObjectSerialize: " + relative + " is not usable (" + why + ")");
    return value;
}

}  // namespace Plexa
