#pragma once
// Strict little-endian reading and writing of small binary records held in memory
// (stored profiles and the like). Unlike the packet stream, the reader reports a
// short buffer to its caller instead of zero-filling: TryRead* return false and
// consume nothing.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace brenmoor::engine {

class ByteBufferReader {
public:
    // The error a read that ran short records.
    static constexpr const char* ReadPastEndError = "Reading past the end of the buffer";

    explicit ByteBufferReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Position() const { return position_; }
    std::size_t Remaining() const { return bytes_.size() - position_; }
    // The unread bytes.
    std::span<const std::uint8_t> Rest() const { return bytes_.subspan(position_); }

    bool TryReadByte(std::uint8_t& value);
    bool TryReadUShort(std::uint16_t& value);
    bool TryReadInt(std::int32_t& value);
    // Whether `count` more bytes remain; a failed read when not (a count from the data can be
    // checked before anything is reserved for it).
    bool Require(std::size_t count) { return count <= Remaining() || Fail(); }
    // Moves on by `count`; false (and nothing consumed) when fewer remain.
    bool Advance(std::size_t count);
    // A 16-bit byte count and that many bytes of UTF-8 text. With fewer than 2 bytes left it
    // answers "" and consumes nothing; with the count read but fewer bytes than it left, ""
    // with the two count bytes consumed. A short string is not a failed read.
    std::string ReadString();

    // Whether a TryRead or Advance ran short; the error is ReadPastEndError then.
    bool HasFailed() const { return failed_; }
    const char* Error() const { return failed_ ? ReadPastEndError : nullptr; }

private:
    bool Fail() {
        failed_ = true;
        return false;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
    bool failed_ = false;
};

class ByteBufferWriter {
public:
    void WriteByte(std::uint8_t value) { bytes_.push_back(value); }
    void WriteUShort(std::uint16_t value);
    void WriteInt(std::int32_t value);
    void WriteBytes(std::span<const std::uint8_t> bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    void Clear() { bytes_.clear(); }

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace brenmoor::engine
