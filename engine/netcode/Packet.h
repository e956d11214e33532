#pragma once
// Writing and reading the protocol's packets. The connection request is the one packet in
// the clear; every other one is encrypted with the sender's key, its sequence in the nonce.
#include <array>
#include <cstdint>
#include <span>

#include "engine/netcode/ChallengeToken.h"
#include "engine/netcode/ConnectToken.h"
#include "engine/netcode/NetcodeConstants.h"

namespace brenmoor::engine::netcode {

class ReplayProtection;

struct ConnectionRequestPacket {
    std::uint64_t protocolId = 0;
    std::uint64_t expireTimestamp = 0;
    std::uint64_t sequence = 0;
    PrivateTokenBytes privateData{};
};

// The body of a challenge and of a response.
struct ChallengePacket {
    std::uint64_t challengeSequence = 0;
    ChallengeTokenBytes challengeData{};
};

struct KeepAlivePacket {
    std::uint32_t clientIndex = 0;
    std::uint32_t maxClients = 0;
};

enum class ReadStatus {
    Ok,
    Empty,
    InvalidType,  // 7 and above
    NotAccepted,  // a type this side does not read
    BadSize,      // before or after decryption
    BadHeader,    // version info, protocol id or sequence byte count
    Replayed,
    DecryptFailed,
};

// One read packet. `body` points into the scratch buffer handed to the reader.
struct PacketView {
    PacketType type = PacketType::ConnectionRequest;
    std::uint64_t sequence = 0;
    std::span<const std::uint8_t> body;
};

// The number of bytes the sequence takes on the wire: 1 to 8.
int SequenceByteCount(std::uint64_t sequence);

// Always kConnectionRequestBytes; `out` must hold them.
std::size_t WriteConnectionRequest(const ConnectionRequestPacket& packet, std::span<std::uint8_t> out);
// Exactly 1062 bytes, prefix 0, our version info and protocol id. The token is not
// decrypted here.
bool ReadConnectionRequest(std::span<const std::uint8_t> packet, std::uint64_t protocolId,
                           ConnectionRequestPacket& out);

// Writes prefix, sequence, encrypted body and tag; returns the packet size, or 0 when the
// body does not suit the type or `out` is too small.
std::size_t WriteEncryptedPacket(PacketType type, std::span<const std::uint8_t> body, std::uint64_t sequence,
                                 std::uint64_t protocolId, const Key& key, std::span<std::uint8_t> out);
std::size_t WriteChallengePacket(PacketType type, const ChallengePacket& packet, std::uint64_t sequence,
                                 std::uint64_t protocolId, const Key& key, std::span<std::uint8_t> out);
std::size_t WriteKeepAlivePacket(const KeepAlivePacket& packet, std::uint64_t sequence, std::uint64_t protocolId,
                                 const Key& key, std::span<std::uint8_t> out);

// Reads an encrypted packet (type 1 to 6) of a type in `acceptedTypes` into `scratch`
// (at least kMaxPayloadBytes + kChallengeBodyBytes is always enough). Keep-alive, payload
// and disconnect go through `replay` when given: a sequence seen before is refused, and a
// new one is recorded only once the packet has decrypted and its size is right.
ReadStatus ReadEncryptedPacket(std::span<const std::uint8_t> packet, std::uint32_t acceptedTypes,
                               std::uint64_t protocolId, const Key& key, ReplayProtection* replay,
                               std::span<std::uint8_t> scratch, PacketView& out);

bool ParseChallengeBody(std::span<const std::uint8_t> body, ChallengePacket& out);
bool ParseKeepAliveBody(std::span<const std::uint8_t> body, KeepAlivePacket& out);

}  // namespace brenmoor::engine::netcode
