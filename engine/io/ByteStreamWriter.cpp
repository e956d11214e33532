#include "engine/io/ByteStreamWriter.h"

#include <algorithm>
#include <cstring>

namespace brenmoor::engine {

ByteStreamWriter::ByteStreamWriter(std::uint8_t* data, int capacity)
    : data_(data), capacity_(data == nullptr || capacity < 0 ? 0 : capacity) {}

ByteStreamWriter::ByteStreamWriter(std::span<std::uint8_t> bytes)
    : ByteStreamWriter(bytes.data(), static_cast<int>(std::min<std::size_t>(bytes.size(), 0x7FFFFFFF))) {}

ByteStreamWriter::ByteStreamWriter(const NativeArray<std::uint8_t>& buffer)
    : ByteStreamWriter(buffer.IsCreated() ? buffer.GetUnsafePtr() : nullptr, buffer.IsCreated() ? buffer.Length() : 0) {
}

bool ByteStreamWriter::Put(const std::uint8_t* bytes, int count) {
    if (!Fits(count)) return Fail();
    if (count > 0) std::memcpy(data_ + length_, bytes, static_cast<std::size_t>(count));
    length_ += count;
    return true;
}

bool ByteStreamWriter::WriteByte(std::uint8_t value) { return Put(&value, 1); }

bool ByteStreamWriter::WriteUShort(std::uint16_t value) {
    std::uint8_t b[2] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)};
    return Put(b, 2);
}

bool ByteStreamWriter::WriteUInt(std::uint32_t value) {
    std::uint8_t b[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                         static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    return Put(b, 4);
}

bool ByteStreamWriter::WriteULong(std::uint64_t value) {
    if (!Fits(8)) return Fail();
    WriteUInt(static_cast<std::uint32_t>(value));
    return WriteUInt(static_cast<std::uint32_t>(value >> 32));
}

bool ByteStreamWriter::WriteFloat(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return WriteUInt(bits);
}

bool ByteStreamWriter::WriteDouble(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return WriteULong(bits);
}

bool ByteStreamWriter::WriteBytes(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > static_cast<std::size_t>(capacity_)) return Fail();
    return Put(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace brenmoor::engine
