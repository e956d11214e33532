#pragma once
// Little-endian writer into a byte buffer of fixed capacity that it does not own.
// A write that does not fit writes nothing and marks the writer failed.

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/native/FixedString.h"
#include "engine/native/NativeArray.h"

namespace brenmoor::engine {

class ByteStreamWriter {
public:
    ByteStreamWriter() = default;
    ByteStreamWriter(std::uint8_t* data, int capacity);
    explicit ByteStreamWriter(std::span<std::uint8_t> bytes);
    explicit ByteStreamWriter(const NativeArray<std::uint8_t>& buffer);

    int Capacity() const { return capacity_; }
    // Bytes written so far.
    int Length() const { return length_; }
    bool HasFailedWrites() const { return failed_; }
    std::span<const std::uint8_t> AsSpan() const { return {data_, static_cast<std::size_t>(length_)}; }

    bool WriteByte(std::uint8_t value);
    bool WriteSByte(std::int8_t value) { return WriteByte(static_cast<std::uint8_t>(value)); }
    bool WriteBool(bool value) { return WriteByte(value ? 1 : 0); }
    bool WriteUShort(std::uint16_t value);
    bool WriteShort(std::int16_t value) { return WriteUShort(static_cast<std::uint16_t>(value)); }
    bool WriteUInt(std::uint32_t value);
    bool WriteInt(std::int32_t value) { return WriteUInt(static_cast<std::uint32_t>(value)); }
    bool WriteULong(std::uint64_t value);
    bool WriteLong(std::int64_t value) { return WriteULong(static_cast<std::uint64_t>(value)); }
    bool WriteFloat(float value);
    bool WriteDouble(double value);
    bool WriteBytes(std::span<const std::uint8_t> bytes);

    // The 16-bit byte count and the stored bytes, as a whole or not at all.
    template <int Size>
    bool WriteFixedString(const FixedString<Size>& value) {
        if (!Fits(2 + value.Length())) return Fail();
        WriteUShort(static_cast<std::uint16_t>(value.Length()));
        return WriteBytes(value.Bytes());
    }

    // Forgets what was written (the failed mark too).
    void Reset() {
        length_ = 0;
        failed_ = false;
    }

private:
    bool Fits(int count) const { return count >= 0 && count <= capacity_ - length_; }
    bool Fail() {
        failed_ = true;
        return false;
    }
    bool Put(const std::uint8_t* bytes, int count);

    std::uint8_t* data_ = nullptr;
    int capacity_ = 0;
    int length_ = 0;
    bool failed_ = false;
};

}  // namespace brenmoor::engine
