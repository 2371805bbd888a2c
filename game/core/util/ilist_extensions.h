#pragma once
// The framework's list functions: random item, random removal, shuffle and total.
//
// Contract: `RandomItem` and `RemoveRandom` on an empty list throw `std::out_of_range` with the texts "Cannot select a
// random item from an empty list" and "Cannot remove a random item from an empty list". Draws come from the shared
// random source. `Shuffle` walks from the end (m = n down to 2, swap k in [0, m) with m-1), so the same generator
// state gives another order than `ListExt::Shuffle`.
#include <numeric>
#include <stdexcept>
#include <vector>

#include "engine/core/random.h"

namespace Korvane::IListExtensions {

// The element at a uniform random position.
template <typename T>
T RandomItem(const std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range("Cannot select a random item from an empty list");
    return list[engine::Random::Range(0, static_cast<int>(list.size()))];
}

// Removes the element at a uniform random position and returns it.
template <typename T>
T RemoveRandom(std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range("Cannot remove a random item from an empty list");
    int i = engine::Random::Range(0, static_cast<int>(list.size()));
    T value = list[i];
    list.erase(list.begin() + i);
    return value;
}

// Shuffles in place.
template <typename T>
void Shuffle(std::vector<T>& list) {
    for (int m = static_cast<int>(list.size()); m >= 2; --m) {
        int k = engine::Random::Range(0, m);
        std::swap(list[k], list[m - 1]);
    }
}

// Sum of the elements; 0 for an empty list.
inline int CalculateTotal(const std::vector<int>& list) { return std::accumulate(list.begin(), list.end(), 0); }

}  // namespace Korvane::IListExtensions
