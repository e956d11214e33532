#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/collections/ArrayUtils.h"
#include "core/collections/ComparisonUtils.h"
#include "core/collections/EnumUtils.h"
#include "core/collections/HashCodeUtils.h"
#include "core/collections/IntrospectiveSortUtilities.h"

namespace brenmoor::test_values {

enum class Fruit : int32_t { Apple = 1, Pear = 3, Plum = -2, Fig = 3 };
BRENMOOR_ENUM_DEFAULT(Fruit, Pear, Apple, Pear, Plum, Fig)

enum class Colour : uint8_t { Red = 0, Green = 200, Blue = 100 };
BRENMOOR_ENUM(Colour, Red, Green, Blue)

TEST(ArrayUtils, AddRemoveAndRangeReplaceTheArray) {
    std::vector<std::string> a;
    ArrayUtils::Add(a, "a");  // the element converts to the array's type
    EXPECT_EQ(a, std::vector<std::string>{"a"});
    ArrayUtils::Add(a, std::string("b"));
    ArrayUtils::Add(a, std::string("b"));
    EXPECT_TRUE(ArrayUtils::Remove(a, std::string("b")));
    EXPECT_EQ(a, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(ArrayUtils::Remove(a, std::string("c")));
    EXPECT_EQ(a, (std::vector<std::string>{"a", "b"}));

    std::vector<int> ids{1, 2, 3, 4};
    int calls = 0;
    EXPECT_EQ(ArrayUtils::RemoveAll(ids,
                                    [&](int v) {
                                        ++calls;
                                        return v % 2 == 0;
                                    }),
              2);
    EXPECT_EQ(ids, (std::vector<int>{1, 3}));
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(ArrayUtils::RemoveAll(ids, [](int) { return true; }), 2);
    EXPECT_TRUE(ids.empty());

    std::vector<int> src{5, 6, 7, 8};
    EXPECT_EQ(ArrayUtils::GetRange(src, 1, 2), (std::vector<int>{6, 7}));
    EXPECT_TRUE(ArrayUtils::GetRange(src, 4, 0).empty());
    // Bad ranges are argument errors, as the copy reports them.
    EXPECT_THROW(ArrayUtils::GetRange(src, 0, -1), std::invalid_argument);
    EXPECT_THROW(ArrayUtils::GetRange(src, 3, 2), std::invalid_argument);
    EXPECT_THROW(ArrayUtils::GetRange(src, -1, 1), std::invalid_argument);
}

TEST(ComparisonUtils, EveryComparisonTypeAndUndefinedOnes) {
    struct Case {
        int a, b;
        ComparisonType type;
        bool expected;
    };
    const Case cases[] = {
        {3, 5, ComparisonType::LessThanOrEqualTo, true}, {5, 5, ComparisonType::NotEqualTo, false},
        {5, 5, ComparisonType::EqualTo, true},           {6, 5, ComparisonType::GreaterThan, true},
        {5, 5, ComparisonType::GreaterThan, false},      {5, 5, ComparisonType::GreaterThanOrEqualTo, true},
        {4, 5, ComparisonType::LessThan, true},          {5, 5, ComparisonType::LessThan, false},
        {3, 5, static_cast<ComparisonType>(9), false},   {5, 5, static_cast<ComparisonType>(-1), false},
    };
    for (const Case& c : cases) EXPECT_EQ(ComparisonUtils::Compare(c.a, c.b, c.type), c.expected) << c.a << " " << c.b;
    EXPECT_TRUE(ComparisonUtils::Compare(2048.0f, 1024.0f, ComparisonType::GreaterThanOrEqualTo));
    // NaN sorts below numbers and equals itself, as a total order.
    EXPECT_TRUE(ComparisonUtils::Compare(NAN, 1.0f, ComparisonType::LessThan));
    EXPECT_TRUE(ComparisonUtils::Compare(NAN, NAN, ComparisonType::EqualTo));
}

struct Hashed {
    int32_t h;
    int32_t GetHashCode() const { return h; }
};

TEST(HashCodeUtils, CombineWrapsAt32Bits) {
    EXPECT_EQ(HashCodeUtils::Combine(std::vector<int>{}), 17);
    EXPECT_EQ(HashCodeUtils::Combine({1, 2}), 16370);
    EXPECT_EQ(HashCodeUtils::Combine(1, 2), 16370);
    EXPECT_EQ(HashCodeUtils::Combine(1, Hashed{2}, 3), HashCodeUtils::Combine({1, 2, 3}));
    EXPECT_NE(HashCodeUtils::Combine({2, 1}), 16370);
    EXPECT_EQ(HashCodeUtils::Combine(std::vector<Hashed>{{1}, {2}}), 16370);
    // 17 * 31 + INT32_MAX wraps to a negative number, as signed 32-bit arithmetic does.
    EXPECT_EQ(HashCodeUtils::Combine({INT32_MAX}), static_cast<int32_t>(527u + 2147483647u));
    int32_t h = 17;
    for (int i = 0; i < 50; ++i) h = static_cast<int32_t>(static_cast<uint32_t>(h) * 31u + 7u);
    EXPECT_EQ(HashCodeUtils::Combine(std::vector<int>(50, 7)), h);
    EXPECT_EQ(HashCodeUtils::HashOf(int64_t{0x100000001}), 0);
    EXPECT_EQ(HashCodeUtils::HashOf(std::string("a")), HashCodeUtils::HashOf(std::string_view("a")));
    // Small integers, characters and zeros hash as the platform's own types do.
    EXPECT_EQ(HashCodeUtils::HashOf(int16_t{2}), 0x20002);
    EXPECT_EQ(HashCodeUtils::HashOf(int16_t{-1}), -1);
    EXPECT_EQ(HashCodeUtils::HashOf(uint16_t{65535}), 65535);
    EXPECT_EQ(HashCodeUtils::HashOf(int8_t{-1}), 255);
    EXPECT_EQ(HashCodeUtils::HashOf(uint8_t{200}), 200);
    EXPECT_EQ(HashCodeUtils::HashOf('A'), 0x410041);
    EXPECT_EQ(HashCodeUtils::HashOf(-0.0f), 0);
    EXPECT_EQ(HashCodeUtils::HashOf(-0.0), 0);
    EXPECT_EQ(HashCodeUtils::HashOf(1.0f), 0x3F800000);
}

TEST(EnumUtils, ParsesExactNamesAndValuesWithFallbacks) {
    EXPECT_EQ(EnumUtils::Parse<Fruit>("Plum"), Fruit::Plum);
    EXPECT_EQ(EnumUtils::Parse<Fruit>("plum"), std::nullopt);
    EXPECT_EQ(EnumUtils::Parse<Fruit>("3"), std::nullopt);
    EXPECT_EQ(EnumUtils::Parse<Fruit>(" Plum"), std::nullopt);
    EXPECT_EQ(EnumUtils::Parse<Fruit>(static_cast<const char*>(nullptr)), std::nullopt);
    EXPECT_EQ(EnumUtils::Parse(static_cast<const char*>(nullptr), Fruit::Fig), Fruit::Fig);
    EXPECT_EQ(EnumUtils::Parse("APPLE", Fruit::Plum), Fruit::Plum);
    EXPECT_EQ(EnumUtils::Parse(std::string_view("Apple"), Fruit::Plum), Fruit::Apple);
    EXPECT_EQ(EnumUtils::Parse(-2, Fruit::Apple), Fruit::Plum);
    EXPECT_EQ(EnumUtils::Parse(2, Fruit::Plum), Fruit::Plum);  // between two members
    EXPECT_EQ(EnumUtils::Parse(200u, Colour::Red), Colour::Green);
    EXPECT_EQ(EnumUtils::Parse(456, Colour::Blue), Colour::Blue);
}

TEST(EnumUtils, DefaultsAndValuesInUnsignedOrder) {
    EXPECT_EQ(EnumUtils::GetDefaultEnum<Fruit>(), Fruit::Pear);
    EXPECT_EQ(EnumUtils::GetDefaultEnumValue<Fruit>(), 3);
    EXPECT_EQ(EnumUtils::GetDefaultEnum<Colour>(), Colour::Red);
    // Plum (-2) reads as a large unsigned number and comes last; Pear and Fig share 3.
    EXPECT_EQ(EnumUtils::Values<Fruit>(), (std::vector<Fruit>{Fruit::Apple, Fruit::Pear, Fruit::Fig, Fruit::Plum}));
    EXPECT_EQ(EnumUtils::Values<Colour>(), (std::vector<Colour>{Colour::Red, Colour::Blue, Colour::Green}));
}

TEST(IntrospectiveSortUtilities, FloorLog2CountsBinaryDigits) {
    struct Case {
        int32_t n, expected;
    };
    for (Case c : {Case{1, 1}, Case{2, 2}, Case{3, 2}, Case{16, 5}, Case{1024, 11}, Case{0, 0}, Case{-5, 0},
                   Case{INT32_MAX, 31}})
        EXPECT_EQ(IntrospectiveSortUtilities::FloorLog2(c.n), c.expected) << c.n;
    EXPECT_EQ(IntrospectiveSortUtilities::IntrosortSizeThreshold, 16);
    EXPECT_EQ(IntrospectiveSortUtilities::QuickSortDepthThreshold, 32);
}

}  // namespace brenmoor::test_values
