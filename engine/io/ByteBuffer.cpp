#include "engine/io/ByteBuffer.h"

namespace brenmoor::engine {

bool ByteBufferReader::TryReadByte(std::uint8_t& value) {
    if (Remaining() < 1) return Fail();
    value = bytes_[position_++];
    return true;
}

bool ByteBufferReader::TryReadUShort(std::uint16_t& value) {
    if (Remaining() < 2) return Fail();
    value = static_cast<std::uint16_t>(bytes_[position_] | (bytes_[position_ + 1] << 8));
    position_ += 2;
    return true;
}

bool ByteBufferReader::TryReadInt(std::int32_t& value) {
    if (Remaining() < 4) return Fail();
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= static_cast<std::uint32_t>(bytes_[position_ + static_cast<std::size_t>(i)]) << (8 * i);
    value = static_cast<std::int32_t>(bits);
    position_ += 4;
    return true;
}

bool ByteBufferReader::Advance(std::size_t count) {
    if (count > Remaining()) return Fail();
    position_ += count;
    return true;
}

std::string ByteBufferReader::ReadString() {
    if (Remaining() < 2) return {};
    std::uint16_t count = 0;
    TryReadUShort(count);
    if (Remaining() < count) return {};
    std::string text(reinterpret_cast<const char*>(bytes_.data() + position_), count);
    position_ += count;
    return text;
}

void ByteBufferWriter::WriteUShort(std::uint16_t value) {
    bytes_.push_back(static_cast<std::uint8_t>(value));
    bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
}

void ByteBufferWriter::WriteInt(std::int32_t value) {
    auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

}  // namespace brenmoor::engine
