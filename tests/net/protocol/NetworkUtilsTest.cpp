/*
 * Pins down the low-level number, angle, point and string encodings used on the wire. The tests
 * feed boundary values through the writers and readers and compare exact bytes or values,
 * including input that is truncated, out of range or not finite. The encodings deliberately differ
 * in how they treat excess: angles and points wrap, while scaled values throw. Changing a rounding
 * or wrapping rule changes what the other end decodes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "data/descriptions/SnakeDescription.h"
#include "engine/io/ByteBuffer.h"
#include "net/protocol/NetworkUtils.h"
#include "net/protocol/WireTestSupport.h"
#include "simulation/level/Point.h"

namespace brenmoor {
namespace {

using test::B;
using test::Bytes;

// A value with its one exact encoding, whose length is also the expected result of
// SizeOfPackedUInt32.
struct PackedCase {
    uint32_t value;
    Bytes bytes;
};

TEST(NetworkUtilsTest, PackedIntegersAtTheirBoundaries) {
    // Each byte carries seven bits, lowest first, with the top bit set when another byte follows.
    // So 128 is 80 01, and the length grows at 2^7, 2^14, 2^21 and 2^28. The largest value needs a
    // fifth byte with just its last four bits, 0x0F.
    const PackedCase cases[] = {
        {0, B({0x00})},
        {127, B({0x7F})},
        {128, B({0x80, 0x01})},
        {16383, B({0xFF, 0x7F})},
        {16384, B({0x80, 0x80, 0x01})},
        {2097151, B({0xFF, 0xFF, 0x7F})},
        {2097152, B({0x80, 0x80, 0x80, 0x01})},
        {268435455, B({0xFF, 0xFF, 0xFF, 0x7F})},
        {268435456, B({0x80, 0x80, 0x80, 0x80, 0x01})},
        {0xFFFFFFFFu, B({0xFF, 0xFF, 0xFF, 0xFF, 0x0F})},
    };
    for (const PackedCase& c : cases) {
        SCOPED_TRACE(c.value);
        Bytes written =
            test::Written([&](engine::ByteStreamWriter& w) { NetworkUtils::WritePackedUInt32(w, c.value); });
        EXPECT_EQ(written, c.bytes);
        EXPECT_EQ(NetworkUtils::SizeOfPackedUInt32(c.value), static_cast<int>(c.bytes.size()));
        engine::ByteStreamReader reader(c.bytes);
        EXPECT_EQ(NetworkUtils::ReadPackedUInt32(reader), c.value);
        EXPECT_EQ(reader.GetBytesRead(), static_cast<int>(c.bytes.size()));

        // The stream writer and the buffer writer must produce identical bytes, since both forms
        // encode the same format.
        engine::ByteBufferWriter buffer;
        NetworkUtils::WritePackedUInt32(buffer, c.value);
        EXPECT_EQ(buffer.Bytes(), c.bytes);
    }
}

TEST(NetworkUtilsTest, PackedReaderStopsAfterTheFifthByte) {
    // The fifth byte still has its continuation bit set, but reading stops there. Its seven
    // payload bits are shifted by 28, so only the low four fit and give 0xF0000000, and 0x42 is
    // left for the next read.
    Bytes bytes = B({0x80, 0x80, 0x80, 0x80, 0xFF, 0x42});
    engine::ByteStreamReader reader(bytes);
    EXPECT_EQ(NetworkUtils::ReadPackedUInt32(reader), 0xF0000000u);
    EXPECT_EQ(reader.ReadByte(), 0x42);

    // Both bytes announce a successor that never comes. The reader ends with the zero bits it has
    // gathered and does not throw.
    Bytes truncated = B({0x80, 0x80});
    engine::ByteStreamReader shortReader(truncated);
    EXPECT_EQ(NetworkUtils::ReadPackedUInt32(shortReader), 0u);
}

TEST(NetworkUtilsTest, SixteenBitAngles) {
    struct Case {
        float degrees;
        uint16_t wire;
    };
    // The wire value is (degrees + 180) / 360 * 65535, truncated, so 0 gives 32767.5 and then
    // 32767. Angles outside the range wrap modulo 65536: 190 gives 67355, which becomes 1819, and
    // -190 gives -1820, which becomes 63716.
    const Case cases[] = {{-180.0f, 0},   {0.0f, 32767},    {180.0f, 65535},
                          {190.0f, 1819}, {-190.0f, 63716}, {90.0f, 49151}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        EXPECT_EQ(NetworkUtils::SerializeUInt16Angle(c.degrees), c.wire);
    }
    EXPECT_FLOAT_EQ(NetworkUtils::DeserializeUInt16Angle(0), -180.0f);
    EXPECT_FLOAT_EQ(NetworkUtils::DeserializeUInt16Angle(65535), 180.0f);
    // Truncation means 0 degrees does not survive a round trip exactly: 32767 decodes slightly
    // below zero.
    EXPECT_NEAR(NetworkUtils::DeserializeUInt16Angle(32767), -0.0027f, 0.0001f);
    // The wrapped encoding of -190 decodes as the equivalent angle, about 170.
    EXPECT_NEAR(NetworkUtils::DeserializeUInt16Angle(63716), 170.0f, 0.01f);
    EXPECT_FLOAT_EQ(NetworkUtils::DeserializeUInt8Angle(255), 180.0f);
    EXPECT_FLOAT_EQ(NetworkUtils::DeserializeUInt8Angle(0), -180.0f);
    // Not a number and huge angles have a defined encoding.
    EXPECT_EQ(NetworkUtils::SerializeUInt16Angle(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(NetworkUtils::SerializeUInt16Angle(std::numeric_limits<float>::infinity()), 0);
    (void)NetworkUtils::SerializeUInt16Angle(3.0e38f);
}

TEST(NetworkUtilsTest, ThirtyTwoBitAngles) {
    // -180 in single precision lies just below -pi: a small negative x, truncated as signed.
    EXPECT_EQ(NetworkUtils::SerializeUInt32Angle(-180.0f), 4294967237u);
    // Half of 4294967295 is 2147483647.5, truncated as in the 16-bit form.
    EXPECT_EQ(NetworkUtils::SerializeUInt32Angle(0.0f), 2147483647u);
    EXPECT_FLOAT_EQ(NetworkUtils::DeserializeUInt32Angle(0xFFFFFFFFu), 180.0f);
    EXPECT_FLOAT_EQ(NetworkUtils::DeserializeUInt32Angle(0), -180.0f);
    EXPECT_NEAR(NetworkUtils::DeserializeUInt32Angle(NetworkUtils::SerializeUInt32Angle(45.0f)), 45.0f, 1e-4f);
}

TEST(NetworkUtilsTest, ScaledValuesRoundToEvenAndReportOverflow) {
    // Halfway cases go to the even neighbour, whereas the angle encoding above would truncate the
    // same 32767.5 to 32767.
    EXPECT_EQ(NetworkUtils::SerializeUnscaledUInt16(100.0f, 200.0f), 32768);  // 32767.5 -> even
    EXPECT_EQ(NetworkUtils::SerializeUnscaledUInt16(200.0f, 200.0f), 65535);
    EXPECT_EQ(NetworkUtils::SerializeUnscaledUInt16(0.0f, 200.0f), 0);
    // 201 / 200 * 65535 is about 65863 and does not fit in 16 bits. Wrapping would turn it into a
    // tiny value, so the caller gets an exception, as for negative input and NaN.
    EXPECT_THROW(NetworkUtils::SerializeUnscaledUInt16(201.0f, 200.0f), std::overflow_error);
    EXPECT_THROW(NetworkUtils::SerializeUnscaledUInt16(-1.0f, 200.0f), std::overflow_error);
    EXPECT_THROW(NetworkUtils::SerializeUnscaledUInt16(std::nanf(""), 200.0f), std::overflow_error);
    EXPECT_FLOAT_EQ(NetworkUtils::DeserializeScaledUInt16(65535, 200.0f), 200.0f);
    EXPECT_FLOAT_EQ(NetworkUtils::DeserializeScaledUInt16(0, 200.0f), 0.0f);

    SnakeDescription snake;
    snake.maxRotationSpeed = 180.0f;
    // The signed wire value is a fraction of the snake's own maximum: -32767 / 32767 * 180 = -180.
    // Decoding therefore needs the same description that the sender used.
    EXPECT_FLOAT_EQ(NetworkUtils::DeserializeRotationVelocity(snake, -32767), -180.0f);
    EXPECT_FLOAT_EQ(NetworkUtils::DeserializeRotationVelocity(snake, 32767), 180.0f);
}

TEST(NetworkUtilsTest, PointsFromWorldOffsets) {
    // Height is dropped and the world z becomes the point's second coordinate.
    EXPECT_EQ(Point::FromVector3({100.0f, 5.0f, 0.0f}, Point::scale), Point(32767, 0));
    // One world unit is 327.67 steps. 101 gives 33094 after truncation and wraps to 33094 - 65536
    // = -32442, while -1 truncates toward zero to -327.
    EXPECT_EQ(Point::FromVector3({101.0f, 0.0f, -1.0f}, Point::scale), Point(-32442, -327));
    EXPECT_EQ(Point::FromVector3({std::numeric_limits<float>::infinity(), 0.0f, 0.0f}, Point::scale), Point(0, 0));
    EXPECT_EQ(Point::FromVector3({1.0f, 0.0f, 1.0f}, 0.0f), Point(0, 0));  // not finite quotients
    // Addition wraps in 16 bits on each axis separately, so stepping past one edge lands on the
    // opposite one.
    EXPECT_EQ(Point(32767, -32768).Add(Point(1, -1)), Point(-32768, 32767));
    EXPECT_EQ(Point(100, -20).Add(int8_t{3}, int8_t{-1}), Point(103, -21));
    glm::vec3 world = Point(32767, -32767).ToVector3(Point::scale);
    EXPECT_FLOAT_EQ(world.x, 100.0f);
    EXPECT_FLOAT_EQ(world.z, -100.0f);
    EXPECT_EQ(world.y, 0.0f);
}

TEST(NetworkUtilsTest, ProfileStrings) {
    // The length says five but three bytes remain. The result is empty and the position is 2: the
    // prefix is consumed, the text is not.
    Bytes shortBytes = B({0x05, 0x00, 'a', 'b', 'c'});
    engine::ByteBufferReader reader(shortBytes);
    EXPECT_EQ(NetworkUtils::ReadString(reader), "");
    EXPECT_EQ(reader.Position(), 2u);

    Bytes one = B({0x01});
    engine::ByteBufferReader tooShort(one);
    EXPECT_EQ(NetworkUtils::ReadString(tooShort), "");
    // With fewer than two bytes there is no length to read, and the position does not move.
    EXPECT_EQ(tooShort.Position(), 0u);

    Bytes good = B({0x02, 0x00, 'h', 'i', 'x'});
    engine::ByteBufferReader goodReader(good);
    EXPECT_EQ(NetworkUtils::ReadString(goodReader), "hi");
    EXPECT_EQ(goodReader.Position(), 4u);
}

TEST(NetworkUtilsTest, CompareBytes) {
    Bytes a = B({1, 2, 3});
    Bytes b = B({1, 2, 3});
    Bytes c = B({1, 2});
    std::span<const uint8_t> sa(a), sb(b), sc(c);
    // Two nulls count as equal, while one null against data does not. Otherwise contents decide,
    // so equal bytes in separate buffers match and a shorter prefix does not.
    EXPECT_TRUE(NetworkUtils::Compare(nullptr, nullptr));
    EXPECT_FALSE(NetworkUtils::Compare(&sa, nullptr));
    EXPECT_TRUE(NetworkUtils::Compare(&sa, &sb));
    EXPECT_FALSE(NetworkUtils::Compare(&sa, &sc));
}

TEST(NetworkUtilsTest, FixedStringOnTheWire) {
    engine::FixedString64Bytes abc("abc");
    // Only the used characters are written after a two-byte length, not the string's full 64-byte
    // capacity.
    EXPECT_EQ(test::Written([&](engine::ByteStreamWriter& w) { w.WriteFixedString(abc); }), B({3, 0, 'a', 'b', 'c'}));
}

}  // namespace
}  // namespace brenmoor
