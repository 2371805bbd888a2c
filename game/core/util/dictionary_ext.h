#pragma once
// Dictionary helpers over `std::map` and `std::unordered_map`.
//
// Contract: `GetOrCreate` calls the creator only for a key that is absent. A null key (pointer keys only: texts and
// numbers have no null, so "" and 0 are ordinary keys) answers a default value and leaves the map unchanged.
#include <functional>
#include <type_traits>

namespace game::DictionaryExt {

// The value under k, first storing creator(k) when k is absent.
template <typename Map, typename Creator>
typename Map::mapped_type& GetOrCreate(Map& map, const typename Map::key_type& k, Creator creator) {
    using V = typename Map::mapped_type;
    if constexpr (std::is_pointer_v<typename Map::key_type>) {
        if (k == nullptr) {
            static thread_local V empty;
            empty = V{};
            return empty;
        }
    }
    auto it = map.find(k);
    if (it == map.end()) it = map.emplace(k, creator(k)).first;
    return it->second;
}

// The value under k, first storing a freshly constructed empty value when k is absent.
template <typename Map>
typename Map::mapped_type& GetOrCreate(Map& map, const typename Map::key_type& k) {
    return GetOrCreate(map, k, [](const typename Map::key_type&) { return typename Map::mapped_type{}; });
}

// A new dictionary of the entries whose key satisfies the selector; the map is unchanged.
template <typename Map, typename Selector>
Map Filter(const Map& map, Selector selector) {
    Map out;
    for (const auto& [k, v] : map)
        if (selector(k)) out.emplace(k, v);
    return out;
}

}  // namespace game::DictionaryExt
