#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/collections/NativeArrayUtils.h"
#include "core/collections/NativeListExtensions.h"
#include "core/collections/NativeSliceUtils.h"
#include "engine/native/NativeArray.h"
#include "engine/native/NativeList.h"
#include "engine/native/NativeSlice.h"

namespace brenmoor {
namespace {

using engine::Allocator;
using engine::NativeArray;
using engine::NativeList;
using engine::NativeSlice;

struct IntComparer {
    int Compare(const int& a, const int& b) const { return a < b ? -1 : (a > b ? 1 : 0); }
};

// Orders records by id, highest first, as the snake-position comparers do.
struct Record {
    int id;
    float time;
    bool operator==(const Record&) const = default;
};
struct DescendingIdComparer final : IRefComparer<Record> {
    int Compare(const Record& a, const Record& b) const override { return b.id < a.id ? -1 : (b.id > a.id ? 1 : 0); }
};

struct Keyed {
    int key;
    int CompareTo(const Keyed& other) const { return key - other.key; }
};

std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

TEST(NativeSearchTest, ArraysAndListsUseDifferentInsertionConventions) {
    const int values[] = {1, 3, 7};
    NativeArray<int> array(std::span<const int>(values), Allocator::Temp);
    NativeList<int> list(Allocator::Temp);
    list.AddRange(values, 3);
    IntComparer comparer;
    struct Case {
        int item;
        int arraySearch;  // complement of the insertion point when absent
        int insertion;    // also what a list's BinarySearch returns
    };
    for (Case c : {Case{5, -3, 2}, Case{0, -1, 0}, Case{9, -4, 3}, Case{3, 1, 1}, Case{1, 0, 0}, Case{7, 2, 2}}) {
        EXPECT_EQ(NativeArrayUtils::BinarySearch(array, c.item, comparer), c.arraySearch) << c.item;
        EXPECT_EQ(NativeArrayUtils::GetInsertionIndexForSortedArray(array, c.item, comparer), c.insertion) << c.item;
        EXPECT_EQ(NativeListExtensions::BinarySearch(list, c.item, comparer), c.insertion) << c.item;
        EXPECT_EQ(NativeListExtensions::GetInsertionIndexForSortedList(list, c.item, comparer), c.insertion) << c.item;
        EXPECT_EQ(NativeSliceUtils::BinarySearch(NativeSlice<int>(array), c.item), c.arraySearch) << c.item;
        EXPECT_EQ(NativeSliceUtils::GetInsertionIndexForSortedSlice(NativeSlice<int>(array), c.item), c.insertion)
            << c.item;
    }
    // Within a sub-range only.
    EXPECT_EQ(NativeArrayUtils::BinarySearch(array, 7, 0, 1, comparer), -3);

    NativeArray<int> empty(0, Allocator::Temp);
    EXPECT_EQ(NativeArrayUtils::BinarySearch(empty, 4, comparer), -1);
    EXPECT_EQ(NativeArrayUtils::GetInsertionIndexForSortedArray(empty, 4, comparer), 0);
    empty.Dispose();
    array.Dispose();
    list.Dispose();
}

TEST(NativeSearchTest, ComparerOrderDecidesWhatAscendingMeans) {
    const Record records[] = {{9, 0}, {6, 0}, {2, 0}};  // ascending by the descending-id comparer
    NativeArray<Record> array(std::span<const Record>(records), Allocator::Temp);
    DescendingIdComparer comparer;
    EXPECT_EQ(NativeArrayUtils::BinarySearch(array, Record{6, 0}, comparer), 1);
    EXPECT_EQ(NativeArrayUtils::GetInsertionIndexForSortedArray(array, Record{7, 0}, comparer), 1);
    // A strided slice of the ids searched with the natural ordering of a type with CompareTo.
    const Keyed keys[] = {{1}, {4}, {8}};
    NativeArray<Keyed> keyed(std::span<const Keyed>(keys), Allocator::Temp);
    EXPECT_EQ(NativeSliceUtils::BinarySearch(NativeSlice<Keyed>(keyed), Keyed{8}), 2);
    EXPECT_EQ(NativeSliceUtils::BinarySearch(NativeSlice<Keyed>(keyed), Keyed{5}), ~2);
    NativeSlice<float> times = NativeSlice<Record>(array).SliceWithStride<float>(offsetof(Record, time));
    EXPECT_EQ(NativeSliceUtils::BinarySearch(times, 0.0f), 1);
    keyed.Dispose();
    array.Dispose();
}

TEST(NativeSearchTest, IndexOfCountsFromTheStartOfTheBuffer) {
    const int values[] = {9, 9, 9, 1, 5, 5};
    NativeArray<int> array(std::span<const int>(values), Allocator::Temp);
    EXPECT_EQ(NativeArrayUtils::IndexOf(array, 5, 3, 2), 4);
    EXPECT_EQ(NativeArrayUtils::IndexOf(array, 9, 3, 3), -1);
    EXPECT_EQ(NativeArrayUtils::IndexOf(array, 9, 0, 0), -1);
    array.Dispose();
}

TEST(NativeListExtensionsTest, InsertRemoveAndTheirErrors) {
    NativeList<int> list(Allocator::Temp);
    NativeListExtensions::Insert(list, 0, 2);
    NativeListExtensions::Insert(list, 0, 1);
    NativeListExtensions::Insert(list, 2, 4);  // at length: appends
    NativeListExtensions::Insert(list, 2, 3);
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), (std::vector<int>{1, 2, 3, 4}));
    NativeListExtensions::Insert(list, 1, list[3]);  // an element of the list itself
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), (std::vector<int>{1, 4, 2, 3, 4}));
    EXPECT_EQ(ErrorOf([&] { NativeListExtensions::Insert(list, 6, 0); }), "index");
    EXPECT_EQ(ErrorOf([&] { NativeListExtensions::Insert(list, -1, 0); }), "index");

    NativeListExtensions::RemoveAt(list, 1);
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(ErrorOf([&] { NativeListExtensions::RemoveAt(list, 4); }), "index");

    EXPECT_EQ(ErrorOf([&] { NativeListExtensions::RemoveRangeCount(list, 1, 0); }), "count");
    EXPECT_EQ(ErrorOf([&] { NativeListExtensions::RemoveRangeCount(list, 1, 4); }), "count");
    EXPECT_EQ(ErrorOf([&] { NativeListExtensions::RemoveRangeCount(list, 4, 1); }), "index");
    NativeListExtensions::RemoveRangeCount(list, 1, 2);
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), (std::vector<int>{1, 4}));
    NativeListExtensions::RemoveRangeCount(list, 1, 1);  // the last element: nothing to move
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), (std::vector<int>{1}));
    list.Clear();
    EXPECT_EQ(ErrorOf([&] { NativeListExtensions::RemoveRangeCount(list, 0, 1); }), "index");
    list.Dispose();
}

TEST(NativeListExtensionsTest, AddRangeSortAndPredicateSearch) {
    Record records[] = {{5, 1.5f}, {1, 2.5f}, {3, 0.5f}};
    NativeArray<Record> array(std::span<const Record>(records), Allocator::Temp);
    NativeList<Record> list(Allocator::Temp);
    NativeListExtensions::AddRange(list, NativeSlice<Record>(array));
    NativeList<float> times(Allocator::Temp);
    NativeListExtensions::AddRange(times, NativeSlice<Record>(array).SliceWithStride<float>(offsetof(Record, time)));
    EXPECT_EQ(std::vector<float>(times.begin(), times.end()), (std::vector<float>{1.5f, 2.5f, 0.5f}));

    SimpleSortJob<Record, DescendingIdComparer> job{list, DescendingIdComparer{}};
    job.Execute();
    EXPECT_EQ(list[0].id, 5);
    EXPECT_EQ(list[2].id, 1);
    NativeListExtensions::Sort(times);
    EXPECT_EQ(times[0], 0.5f);
    EXPECT_EQ(NativeListExtensions::IndexOf<Record>(list, [](const Record& r) { return r.id == 1; }), 2);
    EXPECT_EQ(NativeListExtensions::IndexOf<Record>(list, [](const Record& r) { return r.id == 7; }), -1);
    times.Dispose();
    list.Dispose();
    array.Dispose();
}

TEST(NativeSliceUtilsTest, CopyToChecksTheArray) {
    const glm::vec3 points[] = {{1, 2, 3}, {4, 5, 6}};
    NativeArray<glm::vec3> array(std::span<const glm::vec3>(points), Allocator::Temp);
    NativeSlice<glm::vec3> slice(array);
    std::vector<glm::vec3> same(2);
    NativeSliceUtils::CopyTo(slice, &same, 0);
    EXPECT_EQ(same[1], glm::vec3(4, 5, 6));
    EXPECT_EQ(ErrorOf([&] { NativeSliceUtils::CopyTo(slice, &same, 1); }), "array is shorter than nativeSlice");
    EXPECT_EQ(ErrorOf([&] { NativeSliceUtils::CopyTo(slice, static_cast<std::vector<glm::vec3>*>(nullptr), 0); }),
              "array is null");
    std::vector<glm::vec3> offset(3, glm::vec3(0.0f));
    NativeSliceUtils::CopyTo(slice, &offset, 1);
    EXPECT_EQ(offset[2], glm::vec3(4, 5, 6));
    EXPECT_EQ(offset[0], glm::vec3(0, 0, 0));
    array.Dispose();
}

}  // namespace
}  // namespace brenmoor
