#include "engine/io/ByteStreamReader.h"

#include <algorithm>
#include <cstring>

namespace brenmoor::engine {

ByteStreamReader::ByteStreamReader(const std::uint8_t* data, int length)
    : data_(data), length_(data == nullptr || length < 0 ? 0 : length) {}

ByteStreamReader::ByteStreamReader(std::span<const std::uint8_t> bytes)
    : ByteStreamReader(bytes.data(), static_cast<int>(std::min<std::size_t>(bytes.size(), 0x7FFFFFFF))) {}

ByteStreamReader::ByteStreamReader(const NativeArray<std::uint8_t>& buffer, int length)
    : ByteStreamReader(buffer.IsCreated() ? buffer.GetUnsafePtr() : nullptr,
                       std::clamp(length, 0, buffer.IsCreated() ? buffer.Length() : 0)) {}

void ByteStreamReader::Take(std::uint8_t* out, int count) {
    int available = std::min(count, BytesRemaining());
    if (available > 0) std::memcpy(out, data_ + position_, static_cast<std::size_t>(available));
    if (available < count) {
        std::memset(out + std::max(available, 0), 0, static_cast<std::size_t>(count - std::max(available, 0)));
        ++failedReads_;
        position_ = length_;
        return;
    }
    position_ += count;
}

float ByteStreamReader::ReadFloat() {
    std::uint32_t bits = ReadUInt();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double ByteStreamReader::ReadDouble() {
    std::uint64_t bits = ReadULong();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void ByteStreamReader::ReadBytes(std::span<std::uint8_t> destination) {
    if (destination.empty()) return;
    Take(destination.data(), static_cast<int>(destination.size()));
}

void ByteStreamReader::Skip(int count) {
    if (count <= 0) return;
    if (count > BytesRemaining()) {
        ++failedReads_;
        position_ = length_;
        return;
    }
    position_ += count;
}

}  // namespace brenmoor::engine
