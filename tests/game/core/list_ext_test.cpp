/*
 * Pins down the edge cases of the list, dictionary and shuffle helpers: empty input, duplicates,
 * indexes out of range, limits and wrap-around. Most helpers are called on small literal lists,
 * and the ones that modify their argument are checked for both the answer and what is left in the
 * list. Random helpers are tested by properties that hold for any draw, or on input that allows a
 * single result.
 */
#include "game/core/util/list_ext.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/core/util/dictionary_ext.h"
#include "game/core/util/ilist_extensions.h"

namespace game {
namespace {

using Strs = std::vector<std::string>;

TEST(ListExtRandom, ExclusionRulesTable) {
    struct Case {
        Strs list, exclusions;
        std::string expected;
    };
    // When there are as many exclusions as elements the answer is empty even if none matches, as
    // with {a, b} against {x, y}. A lone empty string counts as no exclusion, so {a} still gives
    // a. In the last row there are fewer exclusions than elements, but nothing is left to draw.
    const Case cases[] = {
        {{"a", "b", "c"}, {"a", "b"}, "c"},
        {{"a", "b"}, {"a", "b"}, ""},
        {{"a", "b"}, {"x", "y"}, ""},
        {{"a"}, {}, "a"},
        {{"a"}, {"x"}, ""},
        {{"a"}, {""}, "a"},
        {{}, {"x"}, ""},
        {{"a", "a"}, {"a"}, ""},
    };
    engine::Random::InitState(7);
    for (const Case& c : cases)
        for (int i = 0; i < 20; ++i) EXPECT_EQ(ListExt::Random(c.list, c.exclusions), c.expected);
}

TEST(ListExtRandom, AmountDrawsWithoutRepetitionAndKeepsSource) {
    Strs list{"a", "b", "c"};
    // Asking for more than the list holds gives the whole list in its original order.
    EXPECT_EQ(ListExt::Random(list, 5), list);
    EXPECT_TRUE(ListExt::Random(list, 0).empty());
    EXPECT_TRUE(ListExt::Random(Strs{}, 2).empty());
    for (int i = 0; i < 20; ++i) {
        Strs two = ListExt::Random(list, 2);
        ASSERT_EQ(two.size(), 2u);
        EXPECT_NE(two[0], two[1]);
    }
    EXPECT_EQ(list, (Strs{"a", "b", "c"}));
}

TEST(ListExtPop, PopsAndEmptyFailures) {
    Strs aba{"a", "b", "a"};
    EXPECT_EQ(ListExt::Pop(aba), "a");
    // Pop answers the last element and erases the first one equal to it, so {a, b, a} becomes {b,
    // a}.
    EXPECT_EQ(aba, (Strs{"b", "a"}));
    Strs abc{"a", "b", "c"};
    EXPECT_EQ(ListExt::Pop(abc), "c");
    EXPECT_EQ(abc, (Strs{"a", "b"}));
    EXPECT_EQ(ListExt::Shift(abc), "a");
    EXPECT_EQ(abc, (Strs{"b"}));
    EXPECT_EQ(ListExt::PopRandom(abc), "b");

    Strs empty;
    // The unary plus turns each lambda into a plain function pointer. Lambdas have distinct types,
    // and a braced list in a loop needs a single one.
    for (auto op : {+[](Strs& l) { ListExt::Pop(l); }, +[](Strs& l) { ListExt::PopFirst(l); },
                    +[](Strs& l) { ListExt::Shift(l); }, +[](Strs& l) { ListExt::PopRandom(l); }}) {
        try {
            op(empty);
            ADD_FAILURE() << "no throw";
        } catch (const std::out_of_range& e) {
            // The message is part of the contract here, and EXPECT_THROW would compare only the
            // type.
            EXPECT_STREQ(e.what(), "List is empty!");
        }
    }
}

TEST(ListExtRemove, PredicateFormsAndSubList) {
    Strs list{"", "a", "b"};
    // Without a match the answer is a default value, which looks the same as removing the empty
    // string at the front.
    EXPECT_EQ(ListExt::Remove(list, [](const std::string& s) { return s == "x"; }), "");
    EXPECT_EQ(list, (Strs{"", "a", "b"}));  // no match removes nothing, not even the default value
    EXPECT_EQ(ListExt::Remove(list, [](const std::string& s) { return s == "b"; }), "b");
    EXPECT_EQ(list, (Strs{"", "a"}));

    std::vector<int> nums{1, 2, 3, 4, 5, 6};
    // The predicate form answers the removed elements, while the form below takes a list of values
    // and answers how many were removed.
    EXPECT_EQ(ListExt::RemoveAll(nums, [](int v) { return v % 2 == 0; }), (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(nums, (std::vector<int>{1, 3, 5}));
    std::vector<int> more{1, 1, 2, 3};
    // Every occurrence goes: two ones and a three make 3.
    EXPECT_EQ(ListExt::RemoveAll(more, std::vector<int>{1, 3}), 3);
    EXPECT_EQ(more, (std::vector<int>{2}));
}

TEST(ListExtNext, WithAndWithoutGetter) {
    Strs abc{"a", "b", "c"};
    EXPECT_EQ(ListExt::Next(abc, std::string("c"), true), "a");
    // Past the end without wrapping, the answer is a default value. A value that is not found
    // leads to the first element, with or without wrapping.
    EXPECT_EQ(ListExt::Next(abc, std::string("c"), false), "");
    EXPECT_EQ(ListExt::Next(abc, std::string("x"), false), "a");
    EXPECT_THROW(ListExt::Next(Strs{}, std::string("x"), true), std::out_of_range);

    std::vector<int> v{10, 20, 30};
    auto half = [](int x) { return x / 2; };
    // The getter turns the list into 5, 10, 15. Both the value searched for and the answer are
    // getter results, so 10 is followed by 15.
    EXPECT_EQ(ListExt::Next(v, 10, half, false), 15);
    EXPECT_EQ(ListExt::Next(v, 15, half, false), 15);  // the last value again at the end
    EXPECT_EQ(ListExt::Next(v, 15, half, true), 5);
    EXPECT_EQ(ListExt::Next(v, 99, half, false), 5);
}

TEST(ListExtSubList, Table) {
    Strs abcd{"a", "b", "c", "d"};
    EXPECT_EQ(ListExt::SubList(abcd, 2, 3, true), (Strs{"c", "d", "a"}));
    // The count is capped at the list size, so wrapping never repeats an element: from index 2 it
    // gives c, d, a, b.
    EXPECT_EQ(ListExt::SubList(abcd, 2, 9, true), (Strs{"c", "d", "a", "b"}));
    EXPECT_EQ(ListExt::SubList(abcd, 2, 9, false), (Strs{"c", "d"}));
    EXPECT_EQ(ListExt::SubList(abcd, 1), (Strs{"b", "c", "d"}));
    // A start beyond the end gives an empty list even with wrapping, while a negative start
    // throws.
    EXPECT_TRUE(ListExt::SubList(Strs{"a", "b"}, 5, 1, true).empty());
    EXPECT_THROW(ListExt::SubList(abcd, -1, 2, false), std::out_of_range);
}

TEST(ListExtFind, FindAllMinMaxAndMaps) {
    std::vector<int> all{2, 4, 6, 8, 10};
    auto even = [](int v) { return v % 2 == 0; };
    // The last argument limits the number of matches: 2 stops after two, -1 means no limit, and 0
    // gives none.
    EXPECT_EQ(ListExt::FindAll(all, even, 2), (std::vector<int>{2, 4}));
    EXPECT_EQ(ListExt::FindAll(all, even, -1), all);
    EXPECT_TRUE(ListExt::FindAll(all, even, 0).empty());
    EXPECT_TRUE(ListExt::FindAll(std::vector<int>{1, 2}, even, 0).empty());

    struct Item {
        int id = 0;
        float value = 0;
        bool operator==(const Item&) const = default;
    };
    std::vector<Item> items{{1, 3}, {2, 7}, {3, 7}};
    // The last argument is a floor that a value must exceed. Items 2 and 3 tie at 7, and the
    // earlier one is kept.
    EXPECT_EQ(ListExt::MaxBy(
                  items, [](const Item& i) { return i.value; }, 0.0f)
                  .id,
              2);
    // Nothing exceeds 10, so a default Item with id 0 comes back.
    EXPECT_EQ(ListExt::MaxBy(
                  items, [](const Item& i) { return i.value; }, 10.0f)
                  .id,
              0);
    EXPECT_EQ(ListExt::MinBy(
                  items, [](const Item& i) { return i.value; }, 100.0f)
                  .id,
              1);
    // Comparisons with NaN are false, so the first item can never become the minimum and 5 wins.
    std::vector<Item> withNan{{1, std::nanf("")}, {2, 5}};
    EXPECT_EQ(ListExt::MinBy(
                  withNan, [](const Item& i) { return i.value; }, 100.0f)
                  .id,
              2);

    auto byKey = ListExt::ToMap(items, [](const Item& i) { return static_cast<int>(i.value); });
    EXPECT_EQ(byKey.at(7).id, 3);  // the later element wins
    auto lists = ListExt::ToListMap(
        items, [](const Item& i) { return static_cast<int>(i.value); }, [](const Item& i) { return i.id; });
    // Where ToMap keeps one item per key, this keeps them all in list order.
    EXPECT_EQ(lists.at(7), (std::vector<int>{2, 3}));
    EXPECT_EQ(ListExt::Map(items, [](const Item& i) { return i.id * 10; }), (std::vector<int>{10, 20, 30}));

    std::vector<int> sorted{3, 1, 2};
    ListExt::SortDesc(sorted, [](int v) { return v; });
    EXPECT_EQ(sorted, (std::vector<int>{3, 2, 1}));
    ListExt::SortAsc(sorted, [](int v) { return v; });
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3}));
}

TEST(ListExtFill, ReplaceFillAndForEach) {
    std::vector<int> list{9, 9, 9, 9, 9};
    int calls = 0;
    // Five elements shrink to three, and the generator runs once for each slot, not once for the
    // whole list.
    ListExt::Fill(list, 3, [&] { return ++calls; });
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(calls, 3);
    // Index 3 is one past the end of three elements, so the call changes nothing.
    ListExt::Replace(list, 7, 3);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
    ListExt::Replace(list, 7, 1);
    EXPECT_EQ(list, (std::vector<int>{1, 7, 3}));
    ListExt::Fill(list, 0, 5);
    EXPECT_TRUE(list.empty());
    ListExt::Unshift(list, 4);
    EXPECT_EQ(list, (std::vector<int>{4}));

    // A set has no indexes, so the position passed to the callback is a running count.
    std::set<int> seq{5, 6};
    std::vector<std::pair<int, int>> seen;
    ListExt::ForEach(seq, [&](int v, int i) { seen.emplace_back(v, i); });
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{5, 0}, {6, 1}}));
}

TEST(ListExtShuffle, BothShufflesKeepElementsAndDifferInOrder) {
    std::vector<int> base(20);
    for (int i = 0; i < 20; ++i) base[i] = i;
    auto a = base, b = base;
    engine::Random::InitState(42);
    ListExt::Shuffle(a);
    // The same seed is set again, so a difference in order comes from the algorithms and not from
    // the random numbers.
    engine::Random::InitState(42);
    Korvane::IListExtensions::Shuffle(b);
    EXPECT_TRUE(std::is_permutation(a.begin(), a.end(), base.begin()));
    EXPECT_TRUE(std::is_permutation(b.begin(), b.end(), base.begin()));
    EXPECT_NE(a, b);
}

TEST(DictionaryExt, GetOrCreateCallsCreatorOnceAndFilter) {
    std::map<std::string, int> map;
    int calls = 0;
    // The result grows with every call, so a second call for the same key would show up as 20.
    auto creator = [&](const std::string&) { return ++calls * 10; };
    EXPECT_EQ(DictionaryExt::GetOrCreate(map, "k", creator), 10);
    EXPECT_EQ(DictionaryExt::GetOrCreate(map, "k", creator), 10);
    EXPECT_EQ(calls, 1);
    std::map<const int*, int> byPointer;
    // A null key answers a default value and is not stored.
    EXPECT_EQ(DictionaryExt::GetOrCreate(byPointer, nullptr), 0);
    EXPECT_TRUE(byPointer.empty());
    map["other"] = 3;
    auto filtered = DictionaryExt::Filter(map, [](const std::string& k) { return k == "other"; });
    // Filter answers a new map; the source keeps both of its entries.
    EXPECT_EQ(filtered.size(), 1u);
    EXPECT_EQ(map.size(), 2u);
}

TEST(IListExtensions, EmptyFailuresAndTotal) {
    std::vector<int> empty;
    try {
        Korvane::IListExtensions::RandomItem(empty);
        ADD_FAILURE();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Cannot select a random item from an empty list");
    }
    try {
        Korvane::IListExtensions::RemoveRandom(empty);
        ADD_FAILURE();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "Cannot remove a random item from an empty list");
    }
    // The total of an empty list is 0, whereas the random picks above throw on one.
    EXPECT_EQ(Korvane::IListExtensions::CalculateTotal({}), 0);
    EXPECT_EQ(Korvane::IListExtensions::CalculateTotal({1, 2, 3}), 6);
    std::vector<int> one{5};
    EXPECT_EQ(Korvane::IListExtensions::RemoveRandom(one), 5);
    EXPECT_TRUE(one.empty());
}

}  // namespace
}  // namespace game
