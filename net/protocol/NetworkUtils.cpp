/*
 * Packs integers, angles and scaled values into compact wire forms and unpacks them again. Packed
 * integers travel in groups of seven bits, lowest group first, with bit 7 of a byte announcing
 * another one. Angles and scaled values are spread over the full range of an unsigned integer, so
 * a round trip returns a nearby value, not always the same one.
 */
#include "net/protocol/NetworkUtils.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <stdexcept>

#include "core/utils/NumericConversions.h"
#include "data/descriptions/SnakeDescription.h"
#include "engine/io/ByteBuffer.h"
#include "engine/io/ByteStreamReader.h"
#include "engine/io/ByteStreamWriter.h"

namespace brenmoor {

namespace {

constexpr double Pi = std::numbers::pi;
constexpr float DegreesToRadians = 0.017453292f;
constexpr double RadiansToDegrees = 57.295780181884766;

// The packed groups of `value`, at most five bytes; returns the byte count.
int PackUInt32(uint32_t value, uint8_t (&out)[5]) {
    int count = 0;
    // Stopping at 4 keeps the shift at 28 or less; a shift by 35 would be undefined for 32 bits.
    // For 300 the bytes are 172 (the low seven bits, 44, plus 128) and 2.
    while (count < 4 && value >= (1u << (7 * (count + 1)))) {
        out[count] = static_cast<uint8_t>((value >> (7 * count)) | NetworkUtils::nextByteComplement);
        ++count;
    }
    out[count] = static_cast<uint8_t>(value >> (7 * count));
    return count + 1;
}

}  // namespace

uint16_t NetworkUtils::SerializeUnscaledUInt16(float value, float maxValue) {
    float q = value / maxValue * 65535.0f;
    // The negated test also catches NaN, for which both comparisons are false. The upper bound is
    // exclusive because 65535.5 would round to 65536. Half of maxValue gives 32767.5, which rounds
    // to the even 32768.
    if (!(q >= -0.5f && q < 65535.5f))
        throw std::overflow_error("Value was either too large or too small for a UInt16.");
    float rounded = std::nearbyint(q);   // the default rounding mode: nearest, ties to even
    if (rounded < 0.0f) rounded = 0.0f;  // -0.5 rounds to -0
    return static_cast<uint16_t>(rounded);
}

float NetworkUtils::DeserializeScaledUInt16(uint16_t value, float maxValue) {
    return static_cast<float>(value) / 65535.0f * maxValue;
}

uint16_t NetworkUtils::SerializeUInt16Angle(float angle) {
    float r = angle * DegreesToRadians;
    double x = (static_cast<double>(r) + Pi) * 65535.0 / (2.0 * Pi);
    // Truncates rather than rounds: 0 degrees gives 32767.5 and is sent as 32767, which decodes to
    // about -0.0027 degrees.
    return static_cast<uint16_t>(NumericConversions::TruncateToUInt32Wrapping(x));
}

float NetworkUtils::DeserializeUInt16Angle(uint16_t value) {
    return static_cast<float>((2.0 * value * Pi / 65535.0 - Pi) * RadiansToDegrees);
}

float NetworkUtils::DeserializeUInt8Angle(uint8_t value) {
    // One step is 360 / 255, about 1.41 degrees.
    return static_cast<float>((2.0 * value * Pi / 255.0 - Pi) * RadiansToDegrees);
}

uint32_t NetworkUtils::SerializeUInt32Angle(float angle) {
    float r = angle * DegreesToRadians;
    // Computed in double because a float cannot hold 4294967295 exactly.
    double x = (static_cast<double>(r) + Pi) * 4294967295.0 / (2.0 * Pi);
    return NumericConversions::TruncateToUInt32Wrapping(x);
}

float NetworkUtils::DeserializeUInt32Angle(uint32_t value) {
    return static_cast<float>((2.0 * static_cast<double>(static_cast<uint64_t>(value)) * Pi / 4294967295.0 - Pi) *
                              RadiansToDegrees);
}

float NetworkUtils::DeserializeRotationVelocity(const SnakeDescription& snakeDescription, int16_t value) {
    // 32767 stands for full speed and the sign gives the direction; -32768 comes out slightly
    // beyond the negative maximum.
    return snakeDescription.maxRotationSpeed * static_cast<float>(value) / 32767.0f;
}

int NetworkUtils::SizeOfPackedUInt32(uint32_t value) {
    // The limits must agree with PackUInt32: 127 takes one byte, 128 and 16383 take two.
    if (value < POW_2_7) return 1;
    if (value < POW_2_14) return 2;
    if (value < POW_2_21) return 3;
    if (value < POW_2_28) return 4;
    return 5;
}

uint32_t NetworkUtils::ReadPackedUInt32(engine::ByteStreamReader& reader) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        uint8_t b = reader.ReadByte();
        // Each byte adds its seven bits above the earlier ones: 172 and 2 give 44 + (2 << 7) =
        // 300.
        value |= (static_cast<uint32_t>(b) & byteValueMask) << (7 * i);
        if ((b & nextByteComplement) == 0) return value;
    }
    // Only the low 4 bits of the fifth byte fit; its bit 7 is not looked at.
    return value | (static_cast<uint32_t>(reader.ReadByte()) << PACKED_UINT_BIT_COUNT_4_BYTES);
}

void NetworkUtils::WritePackedUInt32(engine::ByteStreamWriter& writer, uint32_t value) {
    // Five bytes are enough, since four groups cover 28 bits and the fifth takes the last 4.
    uint8_t bytes[5];
    int count = PackUInt32(value, bytes);
    writer.WriteBytes(std::span<const uint8_t>(bytes, static_cast<std::size_t>(count)));
}

void NetworkUtils::WritePackedUInt32(engine::ByteBufferWriter& writer, uint32_t value) {
    uint8_t bytes[5];
    int count = PackUInt32(value, bytes);
    writer.WriteBytes(std::span<const uint8_t>(bytes, static_cast<std::size_t>(count)));
}

std::string NetworkUtils::ReadString(engine::ByteBufferReader& reader) { return reader.ReadString(); }

bool NetworkUtils::Compare(const std::span<const uint8_t>* a, const std::span<const uint8_t>* b) {
    if (a == nullptr && b == nullptr) return true;
    if (a == nullptr || b == nullptr) return false;
    return Compare(*a, *b);
}

bool NetworkUtils::Compare(std::span<const uint8_t> a, std::span<const uint8_t> b) {
    if (a.size() != b.size()) return false;
    // An empty span may have a null data pointer, which memcmp must not be given even for a length
    // of 0.
    return a.empty() || std::memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace brenmoor
