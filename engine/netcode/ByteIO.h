#pragma once
// Little-endian writes and bounds-checked reads over byte spans, for the protocol's records.
#include <cstdint>
#include <cstring>
#include <span>

namespace brenmoor::engine::netcode {

class ByteWriter {
public:
    explicit ByteWriter(std::span<std::uint8_t> out) : out_(out) {}

    void U8(std::uint8_t v) { Put(&v, 1); }
    void U16(std::uint16_t v) { PutLE(v, 2); }
    void U32(std::uint32_t v) { PutLE(v, 4); }
    void U64(std::uint64_t v) { PutLE(v, 8); }
    void Bytes(std::span<const std::uint8_t> bytes) { Put(bytes.data(), bytes.size()); }
    void Zeros(std::size_t count) {
        if (!Fits(count)) return;
        std::memset(out_.data() + pos_, 0, count);
        pos_ += count;
    }
    std::size_t position() const { return pos_; }
    // False once a write did not fit; nothing past the end is ever written.
    bool ok() const { return ok_; }

private:
    bool Fits(std::size_t count) {
        if (!ok_ || count > out_.size() - pos_) {
            ok_ = false;
            return false;
        }
        return true;
    }
    void Put(const void* data, std::size_t count) {
        if (!Fits(count)) return;
        if (count) std::memcpy(out_.data() + pos_, data, count);
        pos_ += count;
    }
    void PutLE(std::uint64_t v, std::size_t count) {
        if (!Fits(count)) return;
        for (std::size_t i = 0; i < count; ++i) out_[pos_ + i] = static_cast<std::uint8_t>(v >> (8 * i));
        pos_ += count;
    }

    std::span<std::uint8_t> out_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> in) : in_(in) {}

    std::uint8_t U8() { return static_cast<std::uint8_t>(GetLE(1)); }
    std::uint16_t U16() { return static_cast<std::uint16_t>(GetLE(2)); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(GetLE(4)); }
    std::uint64_t U64() { return GetLE(8); }
    // Copies `out.size()` bytes, or zeros and a failed reader when they are not there.
    void Bytes(std::span<std::uint8_t> out) {
        if (!Has(out.size())) {
            std::memset(out.data(), 0, out.size());
            return;
        }
        if (!out.empty()) std::memcpy(out.data(), in_.data() + pos_, out.size());
        pos_ += out.size();
    }
    std::size_t position() const { return pos_; }
    std::size_t remaining() const { return in_.size() - pos_; }
    bool ok() const { return ok_; }

private:
    bool Has(std::size_t count) {
        if (!ok_ || count > in_.size() - pos_) {
            ok_ = false;
            return false;
        }
        return true;
    }
    std::uint64_t GetLE(std::size_t count) {
        if (!Has(count)) return 0;
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < count; ++i) v |= static_cast<std::uint64_t>(in_[pos_ + i]) << (8 * i);
        pos_ += count;
        return v;
    }

    std::span<const std::uint8_t> in_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

}  // namespace brenmoor::engine::netcode
