#pragma once
// Little-endian reader over a byte buffer it does not own (packet payloads).
// A read that runs past the end yields zero bytes for the missing part, moves
// the position to the end and counts one failed read; it never touches memory
// outside the buffer.

#include <cstdint>
#include <span>

#include "engine/native/FixedString.h"
#include "engine/native/NativeArray.h"

namespace brenmoor::engine {

class ByteStreamReader {
public:
    ByteStreamReader() = default;
    ByteStreamReader(const std::uint8_t* data, int length);
    explicit ByteStreamReader(std::span<const std::uint8_t> bytes);
    // The first `length` bytes of the array (clamped to its length).
    ByteStreamReader(const NativeArray<std::uint8_t>& buffer, int length);

    int Length() const { return length_; }
    int GetBytesRead() const { return position_; }
    int BytesRemaining() const { return length_ - position_; }
    bool IsAtEnd() const { return position_ >= length_; }
    int FailedReads() const { return failedReads_; }
    bool HasFailedReads() const { return failedReads_ > 0; }

    std::uint8_t ReadByte() { return static_cast<std::uint8_t>(ReadLittleEndian<1>()); }
    std::int8_t ReadSByte() { return static_cast<std::int8_t>(ReadByte()); }
    bool ReadBool() { return ReadByte() != 0; }
    std::uint16_t ReadUShort() { return static_cast<std::uint16_t>(ReadLittleEndian<2>()); }
    std::int16_t ReadShort() { return static_cast<std::int16_t>(ReadUShort()); }
    std::uint32_t ReadUInt() { return static_cast<std::uint32_t>(ReadLittleEndian<4>()); }
    std::int32_t ReadInt() { return static_cast<std::int32_t>(ReadUInt()); }
    std::uint64_t ReadULong() { return ReadLittleEndian<8>(); }
    std::int64_t ReadLong() { return static_cast<std::int64_t>(ReadULong()); }
    float ReadFloat();
    double ReadDouble();

    // Copies destination.size() bytes; what lies past the end is zeroed.
    void ReadBytes(std::span<std::uint8_t> destination);
    // Moves on by `count` bytes (a failed read when fewer remain).
    void Skip(int count);

    // A 16-bit byte count and that many UTF-8 bytes. A count above the string's
    // capacity yields an empty string and leaves the bytes behind the count unread.
    template <int Size>
    void ReadFixedString(FixedString<Size>& value) {
        std::uint16_t count = ReadUShort();
        value.Clear();
        if (count > FixedString<Size>::Capacity) return;
        ReadBytes(std::span<std::uint8_t>(value.Data(), count));
        value.SetLengthUnchecked(count);
    }
    template <int Size>
    FixedString<Size> ReadFixedString() {
        FixedString<Size> value;
        ReadFixedString(value);
        return value;
    }

private:
    // N bytes as a little-endian integer; inline for the common case of enough bytes left.
    template <int N>
    std::uint64_t ReadLittleEndian() {
        std::uint8_t b[N];
        if (length_ - position_ >= N) {
            for (int i = 0; i < N; ++i) b[i] = data_[position_ + i];
            position_ += N;
        } else {
            Take(b, N);
        }
        std::uint64_t value = 0;
        for (int i = 0; i < N; ++i) value |= static_cast<std::uint64_t>(b[i]) << (8 * i);
        return value;
    }

    // Copies up to `count` bytes into `out` (zeroing the rest) and advances.
    void Take(std::uint8_t* out, int count);

    const std::uint8_t* data_ = nullptr;
    int length_ = 0;
    int position_ = 0;
    int failedReads_ = 0;
};

}  // namespace brenmoor::engine
