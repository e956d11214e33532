#include "engine/netcode/Address.h"

#include <arpa/inet.h>

#include <charconv>
#include <cstring>

#include "engine/netcode/ByteIO.h"

namespace brenmoor::engine::netcode {

Address Address::IPv4(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d, std::uint16_t port) {
    Address address;
    address.type = AddressType::IPv4;
    address.ipv4 = {a, b, c, d};
    address.port = port;
    return address;
}

Address Address::IPv6(const std::array<std::uint16_t, 8>& groups, std::uint16_t port) {
    Address address;
    address.type = AddressType::IPv6;
    address.ipv6 = groups;
    address.port = port;
    return address;
}

namespace {

std::optional<std::uint16_t> ParsePort(std::string_view text) {
    unsigned value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty() || value > 65535) return std::nullopt;
    return static_cast<std::uint16_t>(value);
}

}  // namespace

std::optional<Address> Address::Parse(std::string_view text, std::uint16_t port) {
    std::string host;
    if (!text.empty() && text.front() == '[') {
        std::size_t close = text.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        host = std::string(text.substr(1, close - 1));
        std::string_view rest = text.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return std::nullopt;
            auto parsed = ParsePort(rest.substr(1));
            if (!parsed) return std::nullopt;
            port = *parsed;
        }
        in6_addr v6{};
        if (inet_pton(AF_INET6, host.c_str(), &v6) != 1) return std::nullopt;
        std::array<std::uint16_t, 8> groups{};
        for (int i = 0; i < 8; ++i)
            groups[i] = static_cast<std::uint16_t>((v6.s6_addr[2 * i] << 8) | v6.s6_addr[2 * i + 1]);
        return IPv6(groups, port);
    }
    std::size_t colons = 0;
    for (char c : text) colons += c == ':' ? 1 : 0;
    if (colons >= 2) {
        in6_addr v6{};
        if (inet_pton(AF_INET6, std::string(text).c_str(), &v6) != 1) return std::nullopt;
        std::array<std::uint16_t, 8> groups{};
        for (int i = 0; i < 8; ++i)
            groups[i] = static_cast<std::uint16_t>((v6.s6_addr[2 * i] << 8) | v6.s6_addr[2 * i + 1]);
        return IPv6(groups, port);
    }
    host = std::string(text);
    if (colons == 1) {
        std::size_t colon = text.find(':');
        host = std::string(text.substr(0, colon));
        auto parsed = ParsePort(text.substr(colon + 1));
        if (!parsed) return std::nullopt;
        port = *parsed;
    }
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) != 1) return std::nullopt;
    const auto* b = reinterpret_cast<const std::uint8_t*>(&v4.s_addr);
    return IPv4(b[0], b[1], b[2], b[3], port);
}

std::string Address::ToString() const {
    char buffer[INET6_ADDRSTRLEN] = {};
    if (type == AddressType::IPv4) {
        in_addr v4{};
        std::memcpy(&v4.s_addr, ipv4.data(), 4);
        inet_ntop(AF_INET, &v4, buffer, sizeof buffer);
        return std::string(buffer) + ":" + std::to_string(port);
    }
    if (type == AddressType::IPv6) {
        in6_addr v6{};
        for (int i = 0; i < 8; ++i) {
            v6.s6_addr[2 * i] = static_cast<std::uint8_t>(ipv6[i] >> 8);
            v6.s6_addr[2 * i + 1] = static_cast<std::uint8_t>(ipv6[i]);
        }
        inet_ntop(AF_INET6, &v6, buffer, sizeof buffer);
        return "[" + std::string(buffer) + "]:" + std::to_string(port);
    }
    return "none";
}

bool Address::IsUnspecified() const {
    if (type == AddressType::IPv4) return ipv4 == std::array<std::uint8_t, 4>{};
    if (type == AddressType::IPv6) return ipv6 == std::array<std::uint16_t, 8>{};
    return false;
}

bool Address::SameHost(const Address& other) const {
    if (type != other.type) return false;
    if (type == AddressType::IPv4) return ipv4 == other.ipv4;
    if (type == AddressType::IPv6) return ipv6 == other.ipv6;
    return true;
}

bool Address::operator==(const Address& other) const { return SameHost(other) && port == other.port; }

bool Address::Write(ByteWriter& writer) const {
    if (type == AddressType::IPv4) {
        writer.U8(1);
        for (std::uint8_t b : ipv4) writer.U8(b);
    } else if (type == AddressType::IPv6) {
        writer.U8(2);
        for (std::uint16_t g : ipv6) writer.U16(g);
    } else {
        return false;
    }
    writer.U16(port);
    return writer.ok();
}

bool Address::Read(ByteReader& reader, Address& out) {
    out = Address{};
    std::uint8_t type = reader.U8();
    if (type == 1) {
        out.type = AddressType::IPv4;
        for (auto& b : out.ipv4) b = reader.U8();
    } else if (type == 2) {
        out.type = AddressType::IPv6;
        for (auto& g : out.ipv6) g = reader.U16();
    } else {
        return false;
    }
    out.port = reader.U16();
    return reader.ok();
}

}  // namespace brenmoor::engine::netcode
