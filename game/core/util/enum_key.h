#pragma once
// A key made of an enumeration value: equal only when both the enumeration type and the number match, so
// `PropType::Coin` (1) and `CurrencyType::Coin` (1) are different keys.
#include <cstdint>
#include <functional>
#include <type_traits>
#include <typeindex>

namespace game {

struct EnumKey {
    std::type_index type = typeid(void);
    int64_t value = 0;

    // The key of an enumeration value.
    template <typename E>
    static EnumKey Of(E e) {
        static_assert(std::is_enum_v<E>, "EnumKey takes enumeration values");
        return {typeid(E), static_cast<int64_t>(e)};
    }
    bool operator==(const EnumKey&) const = default;
    bool operator<(const EnumKey& o) const { return type != o.type ? type < o.type : value < o.value; }
};

}  // namespace game

template <>
struct std::hash<game::EnumKey> {
    size_t operator()(const game::EnumKey& k) const noexcept {
        return std::hash<std::type_index>{}(k.type) ^ (std::hash<int64_t>{}(k.value) << 1);
    }
};
