/*
 * Pins down how version texts are parsed, compared and shortened. Comparison works on the parsed
 * numbers, while the short form works on the text, so the two treat empty parts differently.
 */
#include <gtest/gtest.h>

#include "core/utils/Version.h"

using namespace brenmoor;

namespace {

struct CompareCase {
    const char* x;
    const char* y;
    int expected;  // Compare(x, y)
};

}  // namespace

// Only the parts that both sides have are compared, so 5.10 equals 5.10.3. Parts are numbers, not
// text: 10 is above 9, where a text comparison would put it below. The six operators have to agree
// with Compare.
TEST(Version, ComparesPartByPartAsNumbers) {
    const CompareCase cases[] = {
        {"5.10.0", "5.9.7", 1}, {"5.9.7", "5.10.0", -1}, {"1.10.0", "1.9.5", 1}, {"1.9.5", "1.10.0", -1},
        {"5.10", "5.10.3", 0},  {"5.10.3", "5.10", 0},   {"1.2", "1.2.5", 0},    {"1.2.5", "1.2", 0},
        {"2.0.0", "2.0.0", 0},  {"0.9", "1", -1},        {"10", "9.99", 1},      {"1.2.3", "1.2.4", -1},
    };
    for (const CompareCase& c : cases) {
        const Version x(c.x), y(c.y);
        EXPECT_EQ(x.Compare(y), c.expected) << c.x << " vs " << c.y;
        EXPECT_EQ(Version::Compare(x, y), c.expected) << c.x << " vs " << c.y;
        EXPECT_EQ(x > y, c.expected == 1) << c.x << " > " << c.y;
        EXPECT_EQ(x >= y, c.expected >= 0) << c.x << " >= " << c.y;
        EXPECT_EQ(x < y, c.expected == -1) << c.x << " < " << c.y;
        EXPECT_EQ(x <= y, c.expected <= 0) << c.x << " <= " << c.y;
        EXPECT_EQ(x == y, c.expected == 0) << c.x << " == " << c.y;
        EXPECT_EQ(x != y, c.expected != 0) << c.x << " != " << c.y;
    }
}

TEST(Version, AccuracyMissingOtherAndTheSameInstance) {
    const Version x("1.2.3");
    EXPECT_EQ(x.Compare(&x, 0), 0);
    EXPECT_EQ(x.Compare(nullptr), -1) << "a missing other side answers -1";
    EXPECT_EQ(x.Compare(Version("1.2.9")), -1);
    const Version close("1.2.9");
    // The second argument caps the number of parts compared, so the difference between 3 and 9 is
    // not reached.
    EXPECT_EQ(x.Compare(&close, 2), 0) << "only the first two parts are compared";
    EXPECT_TRUE(x.Equals(&x, 3));
    EXPECT_EQ(x.Compare(Version(std::vector<int32_t>{1, 3}), 0), 0) << "no part compared";
    // An empty version shares no part with any other, which leaves nothing to differ.
    EXPECT_EQ(Version(std::vector<int32_t>{}).Compare(x), 0);
}

TEST(Version, ParsesDottedTextAndRefusesParts) {
    // Empty parts are dropped, so stray dots do no harm.
    EXPECT_EQ(Version("1..2").components, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(Version(".3.").components, (std::vector<int32_t>{3}));
    EXPECT_TRUE(Version("").components.empty());
    // The last text is all digits but does not fit in 32 bits, and is refused instead of wrapping.
    for (const char* bad : {"1.2b", "a", "1.-", "99999999999"}) EXPECT_THROW(Version{bad}, VersionFormatError) << bad;

    Version v("4.7");
    EXPECT_EQ(v.major(), 4);
    EXPECT_EQ(v.minor(), 7);
    EXPECT_EQ(v.patch(), 0) << "a missing part reads 0";
    // Evenness is that of the minor part: 7 is odd, 8 is even, and a missing one reads 0 and so is
    // even.
    EXPECT_FALSE(v.even());
    EXPECT_TRUE(Version("4").even());
    EXPECT_TRUE(Version("4.8.1").even());
    v.minor(8);
    EXPECT_EQ(v.ToString(), "4.8");
    EXPECT_THROW(v.patch(1), std::out_of_range) << "a setter writes an existing part only";
}

TEST(VersionUtils, ShortVersionKeepsTheFirstTwoOfThreeOrMoreParts) {
    EXPECT_EQ(VersionUtils::GetShortVersion("5.12.3"), "5.12");
    EXPECT_EQ(VersionUtils::GetShortVersion("5.12.3.1"), "5.12");
    EXPECT_EQ(VersionUtils::GetShortVersion("5.12"), "5.12");
    EXPECT_EQ(VersionUtils::GetShortVersion("5"), "5");
    // The text splits into "5", "" and "3", three parts, and joining the first two leaves the dot
    // at the end.
    EXPECT_EQ(VersionUtils::GetShortVersion("5..3"), "5.") << "empty parts count";
}
