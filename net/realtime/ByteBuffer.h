#pragma once
// A growable byte array with a count of valid bytes, reused through BufferPool.
#include <cstdint>
#include <span>
#include <vector>

namespace brenmoor::NetcodeLink {

class ByteBuffer {
public:
    // Allocates exactly `size` bytes.
    explicit ByteBuffer(std::int32_t size = 0);

    // Grows the array only when it is too small, keeping its contents; never shrinks it.
    void SetSize(std::int32_t newSize);
    // Copies `count` bytes of `source` from `sourceOffset` to `destinationOffset`;
    // std::out_of_range when either range does not fit.
    void BufferCopy(std::span<const std::uint8_t> source, std::int32_t sourceOffset, std::int32_t destinationOffset,
                    std::int32_t count);
    // The valid bytes.
    std::span<const std::uint8_t> data() const { return {_buffer.data(), static_cast<std::size_t>(size)}; }

    std::vector<std::uint8_t> _buffer;
    std::int32_t size = 0;
};

}  // namespace brenmoor::NetcodeLink
