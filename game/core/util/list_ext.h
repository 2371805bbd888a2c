#pragma once
// The game's list toolkit: random picks with exclusions, pops, shuffles, sub-lists, minimum and maximum searches and
// maps built from sequences. A list is a `std::vector`; a sequence is any range that can be walked once in order.
//
// Contract:
// - "The default value" is `T{}`; "equal" is `operator==`. Functions that change a list change it in place.
// - Random draws come from the shared random source (`engine::Random`), never seeded here.
// - `Pop`, `PopFirst`, `Shift` and `PopRandom` on an empty list throw `std::out_of_range("List is empty!")`; `Next`
//   on an empty list (with loop, or the getter form) and `SubList` with a negative start throw `std::out_of_range`.
// - Decided: `Remove(list, predicate)` removes nothing when no element satisfies the predicate (it never removes a
//   default-valued element that did not match).
// - Decided: `FindAll` with a `maxAmount` of 0 returns an empty list (0 means no elements, whatever matches first).
// - An exception from a caller-supplied function ends the walk and reaches the caller.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <iterator>
#include <map>
#include <stdexcept>
#include <vector>

#include "engine/core/random.h"
#include "game/core/util/dictionary_ext.h"

namespace game::ListExt {

namespace detail {
[[noreturn]] inline void ThrowEmpty() { throw std::out_of_range("List is empty!"); }

template <typename T>
bool Contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

template <typename T>
void EraseFirstEqual(std::vector<T>& list, const T& value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) list.erase(it);
}
}  // namespace detail

// Calls fn on each element in order.
template <typename Seq, typename Fn>
requires std::invocable<Fn&, decltype(*std::begin(std::declval<Seq&>()))>
void ForEach(Seq&& sequence, Fn fn) {
    for (auto&& e : sequence) fn(e);
}

// Calls fn on each element with its running index 0, 1, 2...
template <typename Seq, typename Fn>
requires std::invocable<Fn&, decltype(*std::begin(std::declval<Seq&>())), int>
void ForEach(Seq&& sequence, Fn fn) {
    int i = 0;
    for (auto&& e : sequence) fn(e, i++);
}

// Clears the list, then appends `value` `amount` times.
template <typename T>
void Fill(std::vector<T>& list, int amount, const T& value) {
    list.clear();
    for (int i = 0; i < amount; ++i) list.push_back(value);
}

// Clears the list, then appends creator() `amount` times (one call per element).
template <typename T, typename Creator>
requires std::invocable<Creator&>
void Fill(std::vector<T>& list, int amount, Creator creator) {
    list.clear();
    for (int i = 0; i < amount; ++i) list.push_back(creator());
}

// One random element that is not among the exclusions, or the default value.
template <typename T>
T Random(const std::vector<T>& list, const std::vector<T>& exclusions) {
    if (list.empty()) return T{};
    if (list.size() == 1) {
        if (exclusions.empty() || exclusions.front() == T{}) return list.front();
        return T{};
    }
    if (exclusions.size() >= list.size()) return T{};
    bool anyAllowed = false;
    for (const T& e : list)
        if (!detail::Contains(exclusions, e)) {
            anyAllowed = true;
            break;
        }
    if (!anyAllowed) return T{};
    for (;;) {
        const T& pick = list[engine::Random::Range(0, static_cast<int>(list.size()))];
        if (!detail::Contains(exclusions, pick)) return pick;
    }
}

// The same with the exclusions as a braced list or array.
template <typename T>
T Random(const std::vector<T>& list, std::initializer_list<T> exclusions) {
    return Random(list, std::vector<T>(exclusions));
}

// A new list of up to `amount` elements drawn without repetition; the whole list (in order) when amount >= count.
template <typename T>
std::vector<T> Random(const std::vector<T>& list, int amount) {
    if (list.empty()) return {};
    if (amount >= static_cast<int>(list.size())) return list;
    std::vector<T> copy = list, result;
    for (int i = 0; i < amount; ++i) {
        T pick = copy[engine::Random::Range(0, static_cast<int>(copy.size()))];
        result.push_back(pick);
        detail::EraseFirstEqual(copy, pick);
    }
    return result;
}

// Takes the last element, removes the first element equal to it and returns it.
template <typename T>
T Pop(std::vector<T>& list) {
    if (list.empty()) detail::ThrowEmpty();
    T value = list.back();
    detail::EraseFirstEqual(list, value);
    return value;
}

// Removes and returns a random element.
template <typename T>
T PopRandom(std::vector<T>& list) {
    if (list.empty()) detail::ThrowEmpty();
    if (list.size() == 1) return Pop(list);
    T value = list[engine::Random::Range(0, static_cast<int>(list.size()))];
    detail::EraseFirstEqual(list, value);
    return value;
}

// Removes and returns the element at position 0.
template <typename T>
T PopFirst(std::vector<T>& list) {
    if (list.empty()) detail::ThrowEmpty();
    T value = list.front();
    list.erase(list.begin());
    return value;
}

// Removes every element that satisfies the predicate; returns them in their former order.
template <typename T, typename Pred>
requires std::predicate<Pred&, const T&> std::vector<T> RemoveAll(std::vector<T>& list, Pred predicate) {
    std::vector<T> removed, kept;
    for (T& e : list) (predicate(e) ? removed : kept).push_back(std::move(e));
    list = std::move(kept);
    return removed;
}

// Removes the first element that satisfies the predicate and returns it; the default value when none does.
template <typename T, typename Pred>
requires std::predicate<Pred&, const T&> T Remove(std::vector<T>& list, Pred predicate) {
    auto it = std::find_if(list.begin(), list.end(), predicate);
    if (it == list.end()) return T{};
    T value = *it;
    detail::EraseFirstEqual(list, value);
    return value;
}

// Shuffles in place: for i from 1 to n-1, swaps i-1 with a position drawn over [i-1, n).
template <typename T>
void Shuffle(std::vector<T>& list) {
    const int n = static_cast<int>(list.size());
    if (n <= 1) return;
    for (int i = 1; i < n; ++i) {
        int k = engine::Random::Range(i - 1, n);
        std::swap(list[i - 1], list[k]);
    }
}

// Same as PopFirst.
template <typename T>
T Shift(std::vector<T>& list) {
    return PopFirst(list);
}

// Inserts t at position 0; returns the same list.
template <typename T>
std::vector<T>& Unshift(std::vector<T>& list, const T& t) {
    list.insert(list.begin(), t);
    return list;
}

// Removes every element equal to some element of subList; returns how many were removed.
template <typename T>
int RemoveAll(std::vector<T>& list, const std::vector<T>& subList) {
    const size_t before = list.size();
    std::erase_if(list, [&](const T& e) { return detail::Contains(subList, e); });
    return static_cast<int>(before - list.size());
}

// The element after `from` (the first element when `from` is absent); with loop it wraps, else the default at the end.
template <typename T>
T Next(const std::vector<T>& list, const T& from, bool loop) {
    auto it = std::find(list.begin(), list.end(), from);
    size_t p = it == list.end() ? 0 : static_cast<size_t>(it - list.begin()) + 1;
    if (loop) {
        if (list.empty()) throw std::out_of_range("Next: the list is empty");
        return list[p % list.size()];
    }
    return p < list.size() ? list[p] : T{};
}

// The getter value of the element after the one whose getter value equals `from`; clamps at the end without loop.
template <typename T, typename V, typename Getter>
V Next(const std::vector<T>& list, const V& from, Getter getter, bool loop) {
    if (list.empty()) throw std::out_of_range("Next: the list is empty");
    T x{};
    for (const T& e : list)
        if (getter(e) == from) {
            x = e;
            break;
        }
    auto it = std::find(list.begin(), list.end(), x);
    size_t p = it == list.end() ? 0 : static_cast<size_t>(it - list.begin()) + 1;
    p = loop ? p % list.size() : std::min(p, list.size() - 1);
    return getter(list[p]);
}

// When 0 <= index < count, replaces the element at index by t; otherwise nothing.
template <typename T>
void Replace(std::vector<T>& list, const T& t, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return;
    list.erase(list.begin() + index);
    list.insert(list.begin() + index, t);
}

// The element with the smallest getter value strictly below `minValue` (first wins on ties); default when none.
template <typename Seq, typename Getter, typename V>
auto MinBy(const Seq& sequence, Getter getter, V minValue) {
    using T = std::decay_t<decltype(*std::begin(sequence))>;
    T best{};
    V bestValue = minValue;
    for (const auto& e : sequence) {
        V v = static_cast<V>(getter(e));
        if (v < bestValue) {  // NaN never compares smaller
            bestValue = v;
            best = e;
        }
    }
    return best;
}

// Same for any ordered value type.
template <typename Seq, typename Getter, typename V>
auto Min(const Seq& sequence, Getter getter, V initValue) {
    return MinBy(sequence, getter, initValue);
}

// The element with the largest getter value strictly above `maxValue` (first wins on ties); default when none.
template <typename Seq, typename Getter, typename V>
auto MaxBy(const Seq& sequence, Getter getter, V maxValue) {
    using T = std::decay_t<decltype(*std::begin(sequence))>;
    T best{};
    V bestValue = maxValue;
    for (const auto& e : sequence) {
        V v = static_cast<V>(getter(e));
        if (v > bestValue) {  // NaN never compares larger
            bestValue = v;
            best = e;
        }
    }
    return best;
}

// Same for any ordered value type.
template <typename Seq, typename Getter, typename V>
auto Max(const Seq& sequence, Getter getter, V initValue) {
    return MaxBy(sequence, getter, initValue);
}

// A new list of getter(element), in order.
template <typename Seq, typename Getter>
auto Map(const Seq& sequence, Getter getter) {
    using R = std::decay_t<decltype(getter(*std::begin(sequence)))>;
    std::vector<R> out;
    for (const auto& e : sequence) out.push_back(getter(e));
    return out;
}

// A new dictionary key -> element; a later element with the same key replaces the earlier one.
template <typename Seq, typename KeyGetter>
auto ToMap(const Seq& sequence, KeyGetter keyGetter) {
    using T = std::decay_t<decltype(*std::begin(sequence))>;
    using K = std::decay_t<decltype(keyGetter(*std::begin(sequence)))>;
    std::map<K, T> out;
    for (const auto& e : sequence) out[keyGetter(e)] = e;
    return out;
}

// A new dictionary key -> valueGetter(element); later keys replace earlier ones.
template <typename Seq, typename KeyGetter, typename ValueGetter>
auto ToMap(const Seq& sequence, KeyGetter keyGetter, ValueGetter valueGetter) {
    using K = std::decay_t<decltype(keyGetter(*std::begin(sequence)))>;
    using V = std::decay_t<decltype(valueGetter(*std::begin(sequence)))>;
    std::map<K, V> out;
    for (const auto& e : sequence) out[keyGetter(e)] = valueGetter(e);
    return out;
}

// A new dictionary key -> the elements with that key, in sequence order.
template <typename Seq, typename KeyGetter>
auto ToListMap(const Seq& sequence, KeyGetter keyGetter) {
    using T = std::decay_t<decltype(*std::begin(sequence))>;
    using K = std::decay_t<decltype(keyGetter(*std::begin(sequence)))>;
    std::map<K, std::vector<T>> out;
    for (const auto& e : sequence) DictionaryExt::GetOrCreate(out, keyGetter(e)).push_back(e);
    return out;
}

// A new dictionary key -> the valueGetter values of the elements with that key, in sequence order.
template <typename Seq, typename KeyGetter, typename ValueGetter>
auto ToListMap(const Seq& sequence, KeyGetter keyGetter, ValueGetter valueGetter) {
    using K = std::decay_t<decltype(keyGetter(*std::begin(sequence)))>;
    using V = std::decay_t<decltype(valueGetter(*std::begin(sequence)))>;
    std::map<K, std::vector<V>> out;
    for (const auto& e : sequence) DictionaryExt::GetOrCreate(out, keyGetter(e)).push_back(valueGetter(e));
    return out;
}

// Sorts in place by the int getter value, smallest first (equal values in no fixed order).
template <typename T, typename Getter>
void SortAsc(std::vector<T>& list, Getter getter) {
    std::sort(list.begin(), list.end(), [&](const T& a, const T& b) {
        return static_cast<int32_t>(getter(a)) < static_cast<int32_t>(getter(b));
    });
}

// Sorts in place by the int getter value, largest first (equal values in no fixed order).
template <typename T, typename Getter>
void SortDesc(std::vector<T>& list, Getter getter) {
    std::sort(list.begin(), list.end(), [&](const T& a, const T& b) {
        return static_cast<int32_t>(getter(a)) > static_cast<int32_t>(getter(b));
    });
}

// Up to `amount` consecutive elements from `fromIdx`, wrapping past the end with allowLoop; never one twice.
template <typename T>
std::vector<T> SubList(const std::vector<T>& list, int fromIdx, int amount, bool allowLoop) {
    const int count = static_cast<int>(list.size());
    std::vector<T> out;
    if (fromIdx >= count || amount < 1) return out;
    if (fromIdx < 0) throw std::out_of_range("SubList: negative start index");
    int i = fromIdx;
    for (;;) {
        out.push_back(list[i]);
        ++i;
        if (allowLoop && i >= count) i = 0;
        if (static_cast<int>(out.size()) == amount || i == fromIdx || i >= count) break;
    }
    return out;
}

// SubList(list, fromIdx, amount, false).
template <typename T>
std::vector<T> SubList(const std::vector<T>& list, int fromIdx, int amount) {
    return SubList(list, fromIdx, amount, false);
}

// SubList(list, fromIdx, count - fromIdx, false).
template <typename T>
std::vector<T> SubList(const std::vector<T>& list, int fromIdx) {
    return SubList(list, fromIdx, static_cast<int>(list.size()) - fromIdx, false);
}

// The elements that satisfy the predicate, stopping once exactly `maxAmount` are found (negative: no limit).
template <typename Seq, typename Pred>
auto FindAll(const Seq& sequence, Pred predicate, int maxAmount) {
    using T = std::decay_t<decltype(*std::begin(sequence))>;
    std::vector<T> out;
    if (maxAmount == 0) return out;
    for (const auto& e : sequence) {
        if (predicate(e)) out.push_back(e);
        if (static_cast<int>(out.size()) == maxAmount) break;
    }
    return out;
}

// An array (vector) of count elements, element i = getter(list[i]).
template <typename T, typename Getter>
auto ToArray(const std::vector<T>& list, Getter getter) {
    return Map(list, getter);
}

}  // namespace game::ListExt
