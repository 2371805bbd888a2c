#pragma once
// Small general helpers: hierarchical identifiers, range tests, random values, the next enumeration value and vector
// component replacement.
//
// Contract:
// - `ID` packs a path of up to four levels, 8 bits each (child = childID | parent << 8); `none` is 0. Building an ID
//   from the int 0 throws `std::invalid_argument("top level id cannot be 0")`.
// - `Next<T>` walks the values of T in ascending order of their numbers, negative numbers (taken as unsigned) last,
//   and wraps to the first after the last or for a value not in the list. C++ cannot list an enumeration's values, so
//   an enumeration takes part by specialising `EnumValues<T>` with its values.
// - Random draws come from the shared random source.
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "engine/math/vector.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The values of an enumeration, for `ZemrinUtils::Next`: specialise with `static constexpr std::array values`.
template <typename T>
struct EnumValues;

struct IdTypeTable;
// The identifier table of a type, for `ZemrinUtils::ToString<T>`: specialise with `static const IdTypeTable& Table()`.
template <typename T>
struct IdFields;

class ZemrinUtils {
  public:
    // A node in a tree of identifiers.
    struct ID {
        uint32_t mID = 0;  // the full path

        constexpr ID() = default;
        constexpr explicit ID(uint32_t value) : mID(value) {}
        // The identifier with that value; 0 is refused.
        static ID FromInt(int value) {
            if (value == 0) throw std::invalid_argument("top level id cannot be 0");
            return ID(static_cast<uint32_t>(value));
        }
        // The child identifier under this one.
        constexpr ID operator[](uint32_t childID) const { return ID(childID | (mID << 8)); }
        // The parent identifier.
        constexpr ID super() const { return ID(mID >> 8); }
        // True when `ancestor` is on this identifier's path above it.
        constexpr bool isa(ID ancestor) const {
            if (mID == 0) return false;
            if (super().mID == ancestor.mID) return true;
            return super().isa(ancestor);
        }
        constexpr bool operator==(const ID&) const = default;
        static const ID none;
    };

    // The dotted name ("Type.Field", nested types joined by ".") of the first identifier constant of `type` (its
    // own fields, then inherited ones, then its nested types depth first) whose value is `id`; none without a match.
    static std::optional<std::string> ToString(ID id, const IdTypeTable& type);
    template <typename T>
    static std::optional<std::string> ToString(ID id) {
        return ToString(id, IdFields<T>::Table());
    }

    // Stores value under key, replacing an existing value.
    template <typename Map, typename K, typename V>
    static void AddOrUpdate(Map& map, const K& key, const V& value) {
        auto it = map.find(key);
        if (it != map.end())
            it->second = value;
        else
            map.emplace(key, value);
    }

    // The value of T after `value` (wrapping to the first).
    template <typename T>
    static T Next(T value) {
        static_assert(std::is_enum_v<T>, "Argument is not an Enum");
        using U = std::make_unsigned_t<std::underlying_type_t<T>>;
        std::vector<T> values(EnumValues<T>::values.begin(), EnumValues<T>::values.end());
        std::stable_sort(values.begin(), values.end(), [](T a, T b) { return static_cast<U>(a) < static_cast<U>(b); });
        auto it = std::find(values.begin(), values.end(), value);
        if (it == values.end() || std::next(it) == values.end()) return values.front();
        return *std::next(it);
    }

    // Brings every canvas's layout up to date, then re-runs the layout group of the object's parent.
    static void UpdateCanvas(engine::GameObject* object);
    // True when the current pointer is over any UI element that takes hits.
    static bool IsPointerOverUI();

    // True when n lies between a and b, both included, in either order.
    static bool IsBetween(int n, int a, int b) { return n >= std::min(a, b) && n <= std::max(a, b); }
    static bool IsBetween(float n, float a, float b) { return (n - a) * (n - b) <= 0; }
    // Uniform draw from [from, to], both ends included.
    static float RandomFloat(float from, float to) { return engine::Random::Range(from, to); }
    // Uniform integer draw from `from` to `to`, both included.
    static int RandomInt(int from, int to) { return engine::Random::Range(from, to + 1); }

    // Starts a position, a rotation and a scale shake of `duration` seconds (10 vibrations, randomness 90, fading
    // out), each with a strength drawn from [(1 - fluctuatePercent), (1 + fluctuatePercent)] x strength. Decided:
    // the three flags choose which of the shakes start.
    static void ShakeObject(engine::Transform* placement, float strength, float duration, float fluctuatePercent,
                            bool shakePos, bool shakeRotate, bool shakeScale);

    // Which component `CustomValue` replaces.
    enum class Coordinate { X = 0, Y = 1, Z = 2 };
    // `origin` with one component replaced; any other coordinate leaves it unchanged.
    static engine::Vector3 CustomValue(engine::Vector3 origin, Coordinate coordinate, float newValue) {
        switch (coordinate) {
            case Coordinate::X:
                origin.x = newValue;
                break;
            case Coordinate::Y:
                origin.y = newValue;
                break;
            case Coordinate::Z:
                origin.z = newValue;
                break;
        }
        return origin;
    }
};

// The identifier constants of a type, listed by hand (C++ has no run-time reflection): what `ZemrinUtils::ToString`
// walks, in declaration order.
struct IdTypeTable {
    std::string fullName;  // the type's full name; nested types may use "Outer+Inner", written as "Outer.Inner"
    std::vector<std::pair<std::string, ZemrinUtils::ID>> fields;  // name and value of each public static ID
    std::vector<const IdTypeTable*> bases;                        // types whose static fields it inherits
    std::vector<const IdTypeTable*> nested;                       // nested types, in declaration order
};

inline constexpr ZemrinUtils::ID ZemrinUtils::ID::none{};

}  // namespace game

template <>
struct std::hash<game::ZemrinUtils::ID> {
    size_t operator()(const game::ZemrinUtils::ID& id) const noexcept { return id.mID; }
};
