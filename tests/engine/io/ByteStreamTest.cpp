/*
 * Checks the byte order, the bounds handling and the length-prefixed fixed strings of the stream
 * writer and reader. Both streams carry on after a failed operation and remember it, so callers
 * can test once at the end, while ByteBufferReader reports each failure through its return value.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/io/ByteBuffer.h"
#include "engine/io/ByteStreamReader.h"
#include "engine/io/ByteStreamWriter.h"

namespace brenmoor::engine {
namespace {

TEST(ByteStreamTest, WritesAndReadsLittleEndian) {
    std::vector<uint8_t> buffer(32);
    ByteStreamWriter writer(buffer);
    writer.WriteUShort(0x1234);
    writer.WriteShort(-2);
    writer.WriteUInt(0xA1B2C3D4u);
    writer.WriteByte(7);
    writer.WriteFloat(1.5f);
    // 2 + 2 + 4 + 1 + 4 bytes: values are packed without padding.
    ASSERT_EQ(writer.Length(), 13);
    EXPECT_EQ(buffer[0], 0x34);
    EXPECT_EQ(buffer[1], 0x12);
    // -2 is 0xFFFE as 16 bits, and the low byte comes first.
    EXPECT_EQ(buffer[2], 0xFE);
    EXPECT_EQ(buffer[3], 0xFF);
    EXPECT_EQ(buffer[4], 0xD4);
    EXPECT_EQ(buffer[7], 0xA1);

    ByteStreamReader reader(buffer.data(), writer.Length());
    EXPECT_EQ(reader.ReadUShort(), 0x1234);
    EXPECT_EQ(reader.ReadShort(), -2);
    EXPECT_EQ(reader.ReadUInt(), 0xA1B2C3D4u);
    EXPECT_EQ(reader.ReadByte(), 7);
    EXPECT_EQ(reader.ReadFloat(), 1.5f);
    EXPECT_TRUE(reader.IsAtEnd());
    EXPECT_FALSE(reader.HasFailedReads());
}

TEST(ByteStreamTest, ReadingPastTheEndGivesZerosForTheMissingPartAndCountsOnce) {
    const uint8_t bytes[] = {0x01, 0x02, 0x03};
    ByteStreamReader reader(bytes, 3);
    EXPECT_EQ(reader.ReadUShort(), 0x0201);
    EXPECT_EQ(reader.ReadUInt(), 0x03u);  // one byte present, three zeros
    EXPECT_EQ(reader.FailedReads(), 1);
    // With nothing left the read gives zero and counts again, while the position stays at 3.
    EXPECT_EQ(reader.ReadByte(), 0);
    EXPECT_EQ(reader.FailedReads(), 2);
    EXPECT_EQ(reader.GetBytesRead(), 3);
    reader.Skip(5);
    EXPECT_EQ(reader.FailedReads(), 3);
}

TEST(ByteStreamTest, FixedStringOverCapacityIsEmptyAndLeavesItsBytes) {
    std::vector<uint8_t> bytes = {62, 0};  // 62 > 61, the capacity of a 64-byte string
    bytes.resize(2 + 62, 'a');
    bytes.push_back(9);
    ByteStreamReader reader(bytes);
    FixedString64Bytes value = reader.ReadFixedString<64>();
    EXPECT_TRUE(value.IsEmpty());
    // Only the two-byte length has been consumed, so the next read would start at the first 'a'.
    EXPECT_EQ(reader.GetBytesRead(), 2);

    const uint8_t fits[] = {3, 0, 'a', 'b', 'c'};
    ByteStreamReader fitting(fits, 5);
    EXPECT_EQ(fitting.ReadFixedString<64>(), std::string_view("abc"));
}

TEST(ByteStreamTest, WriterRefusesWhatDoesNotFit) {
    std::vector<uint8_t> buffer(3);
    ByteStreamWriter writer(buffer);
    EXPECT_TRUE(writer.WriteUShort(1));
    // One byte is left and two are needed: nothing is written and the length stays at 2.
    EXPECT_FALSE(writer.WriteUShort(2));
    EXPECT_TRUE(writer.HasFailedWrites());
    EXPECT_EQ(writer.Length(), 2);
    EXPECT_FALSE(writer.WriteFixedString(FixedString64Bytes("abc")));
    EXPECT_EQ(writer.Length(), 2);
}

TEST(ByteStreamTest, FixedStringKeepsWholeCharactersWhenCut) {
    std::string text(60, 'x');
    text += "\xC3\xA9\xC3\xA9";  // two 2-byte characters: 64 bytes in all
    FixedString64Bytes value;
    // The capacity of 61 would admit the first byte of a two-byte character; the cut falls back to
    // 60 so that no half character is kept.
    EXPECT_FALSE(value.TryCopyFrom(text));
    EXPECT_EQ(value.Length(), 60);
    EXPECT_EQ(FixedString64Bytes("same").GetHashCode(), FixedString64Bytes("same").GetHashCode());
}

TEST(ByteStreamTest, BufferReaderReportsShortBuffers) {
    const uint8_t bytes[] = {1, 0, 0};
    ByteBufferReader reader(bytes);
    int32_t value = 0;
    EXPECT_FALSE(reader.TryReadInt(value));
    // The failed read must not advance, or the two-byte read below would not find the 1 at the
    // start.
    EXPECT_EQ(reader.Position(), 0u);
    uint16_t count = 0;
    EXPECT_TRUE(reader.TryReadUShort(count));
    EXPECT_EQ(count, 1);
}

}  // namespace
}  // namespace brenmoor::engine
