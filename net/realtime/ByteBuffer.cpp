/*
 * Keeps the allocated array and the count of valid bytes apart, so a reused buffer can shrink and
 * grow without reallocating.
 */
#include "net/realtime/ByteBuffer.h"

#include <cstring>
#include <stdexcept>

namespace brenmoor::NetcodeLink {

ByteBuffer::ByteBuffer(std::int32_t newSize) {
    if (newSize < 0) throw std::out_of_range("ByteBuffer: negative size");
    _buffer.resize(static_cast<std::size_t>(newSize));
    size = newSize;
}

void ByteBuffer::SetSize(std::int32_t newSize) {
    if (newSize < 0) throw std::out_of_range("ByteBuffer: negative size");
    // Compared with the array, not `size`: going from 100 to 40 and then 80 allocates nothing, and
    // bytes 40 to 79 hold their old values.
    if (static_cast<std::size_t>(newSize) > _buffer.size()) _buffer.resize(static_cast<std::size_t>(newSize));
    size = newSize;
}

void ByteBuffer::BufferCopy(std::span<const std::uint8_t> source, std::int32_t sourceOffset,
                            std::int32_t destinationOffset, std::int32_t count) {
    // The destination is checked against the whole array and `size` stays unchanged, so call
    // SetSize first.
    if (sourceOffset < 0 || destinationOffset < 0 || count < 0 ||
        static_cast<std::size_t>(sourceOffset) + static_cast<std::size_t>(count) > source.size() ||
        static_cast<std::size_t>(destinationOffset) + static_cast<std::size_t>(count) > _buffer.size())
        throw std::out_of_range("ByteBuffer: the copy does not fit");
    // An empty source may have a null pointer, which memcpy does not accept.
    if (count > 0)
        std::memcpy(_buffer.data() + destinationOffset, source.data() + sourceOffset, static_cast<std::size_t>(count));
}

}  // namespace brenmoor::NetcodeLink
