#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/collections/EnumerableExtensions.h"
#include "core/collections/IListExtension.h"
#include "engine/Random.h"

using namespace brenmoor;
using engine::ScopedRandomSource;
using engine::ScriptedRandomSource;

TEST(EnumerableExtensions, IndexOfMinAndMax) {
    EXPECT_EQ(EnumerableExtensions::IndexOf(std::vector<int>{}, [](int) { return true; }), -1);
    EXPECT_EQ(EnumerableExtensions::IndexOf(std::vector<int>{3, 5, 5}, [](int v) { return v == 5; }), 1);
    EXPECT_EQ(EnumerableExtensions::MinIndex(std::vector<int>{2, 1, 1}), 1);
    EXPECT_EQ(EnumerableExtensions::MaxIndex(std::vector<int>{4, 4}), 0);
    EXPECT_EQ(EnumerableExtensions::MinIndex(std::vector<int>{}), -1);
    EXPECT_EQ(EnumerableExtensions::MaxIndex(std::vector<int>{}), -1);
    auto reversed = [](int a, int b) { return b - a; };
    EXPECT_EQ(EnumerableExtensions::MinIndex(std::vector<int>{1, 9, 3}, reversed), 1);
    // An absent comparer is the natural ordering.
    EXPECT_EQ(EnumerableExtensions::MinIndex(std::vector<int>{2, 1, 1}, nullptr), 1);
    EXPECT_EQ(EnumerableExtensions::MaxIndex(std::vector<int>{4, 9, 9}, nullptr), 1);
    // A less-than comparer (std::less) or a three-way one orders as well.
    EXPECT_EQ(EnumerableExtensions::MinIndex(std::vector<int>{2, 1, 1}, std::less<>{}), 1);
    EXPECT_EQ(EnumerableExtensions::MaxIndex(std::vector<int>{2, 1, 1}, std::greater<>{}), 1);
    EXPECT_EQ(EnumerableExtensions::MaxIndex(std::vector<int>{4, 9, 9}, [](int a, int b) { return a <=> b; }), 1);
    int n = 0;
    for (int v : EnumerableExtensions::AsEnumerable(7)) n += v;
    auto once = EnumerableExtensions::AsEnumerable(std::string("x"));
    for (const auto& s : once) n += static_cast<int>(s.size());
    for (const auto& s : once) n += static_cast<int>(s.size());
    EXPECT_EQ(n, 9);
}

TEST(IListExtension, BinarySearchAndInsertionIndex) {
    struct Case {
        std::vector<int> list;
        int item;
        int search;
        int insert;
    };
    const Case cases[] = {
        {{1, 3, 5}, 4, -3, 2}, {{}, 0, -1, 0}, {{1, 3, 5}, 9, -4, 3}, {{1, 3, 5}, 0, -1, 0}, {{1, 3, 5}, 3, 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IListExtension::BinarySearch(c.list, c.item), c.search) << c.item;
        EXPECT_EQ(IListExtension::GetInsertionIndexForSortedList(c.list, c.item), c.insert) << c.item;
    }
    EXPECT_EQ(IListExtension::BinarySearch(std::vector<int>{1, 3, 5}, 4, nullptr), -3);  // absent comparer
    EXPECT_EQ(IListExtension::GetInsertionIndexForSortedList(std::vector<int>{1, 3, 5}, 9, nullptr), 3);
    EXPECT_EQ(IListExtension::BinarySearch(std::vector<int>{1, 3, 5}, 3, std::less<>{}), 1);
    EXPECT_EQ(IListExtension::BinarySearch(std::vector<int>{5, 3, 1}, 4, std::greater<>{}), -2);
    std::vector<double> times{0.5, 1.0, 2.0};
    EXPECT_EQ(IListExtension::BinarySearch(times, 1.0), 1);
}

TEST(IListExtension, FindsByKey) {
    struct E {
        std::string name;
        int key;
    };
    std::vector<E> list{{"a", 2}, {"b", 7}, {"c", 7}};
    auto key = [](const E& e) { return e.key; };
    EXPECT_EQ(IListExtension::FindMax(list, key).name, "b");
    EXPECT_EQ(IListExtension::FindMin(list, key).name, "a");
    EXPECT_EQ(IListExtension::FindMin(std::vector<E>{}, key).name, "");
    EXPECT_EQ(IListExtension::FindMinIndex(std::vector<E>{}, key), -1);
    EXPECT_EQ(IListExtension::FindMinIndex(std::vector<E>{{"x", 3}, {"y", 1}, {"z", 1}}, key), 1);

    std::vector<E> mins{{"a", 3}, {"b", 1}, {"c", 2}, {"d", 1}};
    auto found = IListExtension::FindMins(mins, key);
    ASSERT_TRUE(found.has_value());
    ASSERT_EQ(found->size(), 2u);
    EXPECT_EQ((*found)[0].name, "b");
    EXPECT_EQ((*found)[1].name, "d");
    EXPECT_FALSE(IListExtension::FindMins(std::vector<E>{}, key).has_value());

    std::vector<int> ints{4, 5, 6};
    EXPECT_EQ(IListExtension::FindIndex(ints, 5), 1);
    EXPECT_EQ(IListExtension::FindIndex(ints, 9), -1);
    EXPECT_EQ(IListExtension::FindIndex(ints, 6, nullptr), 2);  // absent test: own equality
    EXPECT_EQ(IListExtension::FindIndex(ints, 16, [](int a, int b) { return a * a == b; }), 0);
}

TEST(IListExtension, RemovalsKeepTheListSound) {
    std::vector<std::string> list{"a", "b", "c"};
    IListExtension::RemoveAtSwapBack(list, 0);
    EXPECT_EQ(list, (std::vector<std::string>{"c", "b"}));
    IListExtension::RemoveAtSwapBack(list, 1);
    EXPECT_EQ(list, std::vector<std::string>{"c"});
    EXPECT_THROW(IListExtension::RemoveAtSwapBack(list, 1), std::out_of_range);
    EXPECT_THROW(IListExtension::RemoveAtSwapBack(list, -1), std::out_of_range);
    EXPECT_EQ(list, std::vector<std::string>{"c"});
    std::vector<std::string> empty;
    EXPECT_THROW(IListExtension::RemoveAtSwapBack(empty, 0), std::out_of_range);

    std::vector<int> ints{1, 2, 3, 2};
    IListExtension::RemoveFirst(ints, [](int v) { return v == 2; });
    EXPECT_EQ(ints, (std::vector<int>{1, 3, 2}));
    IListExtension::RemoveFirst(ints, [](int v) { return v == 9; });
    EXPECT_EQ(ints, (std::vector<int>{1, 3, 2}));
}

TEST(IListExtension, RandomSelectionAndShuffle) {
    ScriptedRandomSource script;
    ScopedRandomSource scope(script);
    EXPECT_EQ(IListExtension::SelectRandomElement(std::vector<int>{}), 0);
    EXPECT_EQ(script.DrawCount(), 0u);
    script.PushInt(2);
    EXPECT_EQ(IListExtension::SelectRandomElement(std::vector<int>{7, 8, 9}), 9);

    // The seeded form consumes exactly one draw of its generator.
    engine::SeededRandom a(5u), b(5u);
    const int picked = IListExtension::SelectRandomElement(std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, a);
    EXPECT_EQ(picked, b.Next(0, 10));
    EXPECT_EQ(a.NextUInt32(), b.NextUInt32());

    // Shuffle draws one seed over the whole signed range; the same seed gives the same order.
    std::vector<int> first{1, 2, 3, 4, 5, 6}, second = first;
    script.PushInts({12345, 12345});
    EXPECT_EQ(&IListExtension::Shuffle(first), &first);
    IListExtension::Shuffle(second);
    EXPECT_EQ(first, second);
    ASSERT_EQ(script.Draws().back().min, -2147483648.0);
    EXPECT_EQ(script.Draws().back().max, 2147483647.0);
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(IListExtension, ShuffleGivesEveryOrderAboutEquallyOften) {
    std::map<std::vector<char>, int> seen;
    for (int i = 0; i < 6000; ++i) {
        std::vector<char> v{'a', 'b', 'c'};
        IListExtension::Shuffle(v);
        ++seen[v];
    }
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, count] : seen) EXPECT_NEAR(count, 1000, 200);
}
