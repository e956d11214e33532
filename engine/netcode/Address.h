#pragma once
// A server or peer address as netcode.io writes it: IPv4 (four bytes) or IPv6 (eight
// 16-bit groups), with a port.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brenmoor::engine::netcode {

class ByteReader;
class ByteWriter;

enum class AddressType : std::uint8_t { None = 0, IPv4 = 1, IPv6 = 2 };

struct Address {
    AddressType type = AddressType::None;
    std::array<std::uint8_t, 4> ipv4{};
    std::array<std::uint16_t, 8> ipv6{};
    std::uint16_t port = 0;

    static Address IPv4(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d, std::uint16_t port);
    static Address IPv6(const std::array<std::uint16_t, 8>& groups, std::uint16_t port);

    // "1.2.3.4", "1.2.3.4:5", "::1", "[::1]" or "[::1]:5"; a port in the text wins over `port`.
    // Nothing for anything else (host names included).
    static std::optional<Address> Parse(std::string_view text, std::uint16_t port = 0);
    // "1.2.3.4:5" or "[::1]:5"; "none" for an empty address.
    std::string ToString() const;

    bool IsValid() const { return type == AddressType::IPv4 || type == AddressType::IPv6; }
    // 0.0.0.0 or ::
    bool IsUnspecified() const;
    // Same type, same bytes and same port; other fields are not compared.
    bool operator==(const Address& other) const;
    // The same host, ignoring the port.
    bool SameHost(const Address& other) const;

    // The token form: type byte, then the address and the port. Write returns false for an
    // address without a type.
    bool Write(ByteWriter& writer) const;
    // False (and a failed reader or a bad type) when the bytes are not a well-formed address.
    static bool Read(ByteReader& reader, Address& out);
};

}  // namespace brenmoor::engine::netcode
