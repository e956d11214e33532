#pragma once
// Sizes and constants of the netcode.io 1.01 protocol.
#include <array>
#include <cstddef>
#include <cstdint>

namespace brenmoor::engine::netcode {

inline constexpr std::array<std::uint8_t, 13> kVersionInfo = {'N', 'E', 'T', 'C', 'O', 'D', 'E',
                                                              ' ', '1', '.', '0', '1', 0};
inline constexpr std::size_t kVersionInfoBytes = 13;
inline constexpr std::size_t kKeyBytes = 32;
inline constexpr std::size_t kMacBytes = 16;
inline constexpr std::size_t kNonceBytes = 12;
inline constexpr std::size_t kUserDataBytes = 256;
inline constexpr std::size_t kConnectTokenBytes = 2048;
inline constexpr std::size_t kConnectTokenPrivateBytes = 1024;
inline constexpr std::size_t kChallengeTokenBytes = 300;
inline constexpr std::size_t kMaxServersPerConnect = 32;
inline constexpr std::size_t kMaxPayloadBytes = 1200;
inline constexpr std::size_t kConnectionRequestBytes = 1062;
// Prefix, up to 8 sequence bytes, the largest body (a payload) and the tag.
inline constexpr std::size_t kMaxPacketBytes = 1 + 8 + kMaxPayloadBytes + kMacBytes;
inline constexpr std::size_t kChallengeBodyBytes = 8 + kChallengeTokenBytes;
inline constexpr std::size_t kKeepAliveBodyBytes = 8;
inline constexpr int kMaxClients = 256;
inline constexpr std::size_t kReplayBufferSize = 256;

// Packets go out ten times a second while connecting and when idle; a disconnect is sent ten times.
inline constexpr double kPacketSendRate = 10.0;
inline constexpr int kNumDisconnectPackets = 10;

// The first sequence of the server-wide counter used for packets to addresses without a
// client slot (challenge, denied): apart from any slot's own sequences under the same key.
inline constexpr std::uint64_t kGlobalSequenceStart = 1ull << 63;

// 100 ns ticks from 0001-01-01 to the Unix epoch (the game's date-time ticks).
inline constexpr std::int64_t kUnixEpochTicks = 621355968000000000LL;
inline constexpr std::int64_t kTicksPerSecond = 10'000'000;

using Key = std::array<std::uint8_t, kKeyBytes>;

enum class PacketType : std::uint8_t {
    ConnectionRequest = 0,
    ConnectionDenied = 1,
    ConnectionChallenge = 2,
    ConnectionResponse = 3,
    KeepAlive = 4,
    Payload = 5,
    Disconnect = 6,
};
inline constexpr int kNumPacketTypes = 7;

constexpr std::uint32_t PacketTypeBit(PacketType type) { return 1u << static_cast<unsigned>(type); }
// What each side reads.
inline constexpr std::uint32_t kClientAcceptedPackets =
    PacketTypeBit(PacketType::ConnectionDenied) | PacketTypeBit(PacketType::ConnectionChallenge) |
    PacketTypeBit(PacketType::KeepAlive) | PacketTypeBit(PacketType::Payload) | PacketTypeBit(PacketType::Disconnect);
inline constexpr std::uint32_t kServerAcceptedPackets =
    PacketTypeBit(PacketType::ConnectionRequest) | PacketTypeBit(PacketType::ConnectionResponse) |
    PacketTypeBit(PacketType::KeepAlive) | PacketTypeBit(PacketType::Payload) | PacketTypeBit(PacketType::Disconnect);

}  // namespace brenmoor::engine::netcode
