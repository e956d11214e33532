#pragma once
// The wire encodings shared by the packet readers and writers, the match code and the
// local fake servers: packed integers, angles, scaled values and strings.
#include <cstdint>
#include <span>
#include <string>

namespace brenmoor {

namespace engine {
class ByteStreamReader;
class ByteStreamWriter;
class ByteBufferReader;
class ByteBufferWriter;
}  // namespace engine

class SnakeDescription;

class NetworkUtils {
public:
    static constexpr uint32_t byteValueMask = 127;
    static constexpr uint32_t nextByteComplement = 128;
    static constexpr int PACKED_UINT_BIT_COUNT_1_BYTE = 7;
    static constexpr int PACKED_UINT_BIT_COUNT_2_BYTES = 14;
    static constexpr int PACKED_UINT_BIT_COUNT_3_BYTES = 21;
    static constexpr int PACKED_UINT_BIT_COUNT_4_BYTES = 28;
    static constexpr uint32_t POW_2_7 = 128;
    static constexpr uint32_t POW_2_14 = 16384;
    static constexpr uint32_t POW_2_21 = 2097152;
    static constexpr uint32_t POW_2_28 = 268435456;

    // value / maxValue * 65535 rounded to the nearest integer (ties to even). A result
    // outside 0..65535 (or not a number) throws std::overflow_error.
    static uint16_t SerializeUnscaledUInt16(float value, float maxValue);
    static float DeserializeScaledUInt16(uint16_t value, float maxValue);

    // Degrees -180..180 onto 0..65535; other angles wrap modulo 65536.
    static uint16_t SerializeUInt16Angle(float angle);
    static float DeserializeUInt16Angle(uint16_t value);
    static float DeserializeUInt8Angle(uint8_t value);
    static uint32_t SerializeUInt32Angle(float angle);
    static float DeserializeUInt32Angle(uint32_t value);

    // The description's maxRotationSpeed * value / 32767.
    static float DeserializeRotationVelocity(const SnakeDescription& snakeDescription, int16_t value);

    static int SizeOfPackedUInt32(uint32_t value);
    static uint32_t ReadPackedUInt32(engine::ByteStreamReader& reader);
    static void WritePackedUInt32(engine::ByteStreamWriter& writer, uint32_t value);
    static void WritePackedUInt32(engine::ByteBufferWriter& writer, uint32_t value);

    // A 16-bit byte count and that many UTF-8 bytes; "" when the buffer is too short (the
    // count stays consumed when it could be read).
    static std::string ReadString(engine::ByteBufferReader& reader);

    // Both absent: true; one absent or different lengths: false; else byte equality.
    static bool Compare(const std::span<const uint8_t>* a, const std::span<const uint8_t>* b);
    static bool Compare(std::span<const uint8_t> a, std::span<const uint8_t> b);
};

}  // namespace brenmoor
