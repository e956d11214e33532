/*
 * Turns packet structs into wire bytes and back. A connection request is laid out field by field
 * in the clear, while the other types share one path: the typed writers build a body and hand it
 * to WriteEncryptedPacket, which adds the header and tag. ReadEncryptedPacket reverses this into a
 * caller's scratch buffer, and the Parse functions then decode the body it exposes. Nothing is
 * kept between calls except the replay window that the caller passes in.
 */
#include "engine/netcode/Packet.h"

#include <cstring>

#include "engine/netcode/ByteIO.h"
#include "engine/netcode/Crypto.h"
#include "engine/netcode/ReplayProtection.h"

namespace brenmoor::engine::netcode {

namespace {

// 13 bytes of version info, 8 of protocol id and 1 of prefix: 22.
constexpr std::size_t kAdditionalBytes = kVersionInfoBytes + 8 + 1;

// These bytes are authenticated with the body, though the version info and protocol id are not
// sent. A peer with another protocol id, or a prefix changed on the way, therefore fails the tag
// check in Decrypt.
void MakeAdditional(std::uint64_t protocolId, std::uint8_t prefix, std::uint8_t ad[kAdditionalBytes]) {
    std::memcpy(ad, kVersionInfo.data(), kVersionInfoBytes);
    for (int i = 0; i < 8; ++i) ad[kVersionInfoBytes + i] = static_cast<std::uint8_t>(protocolId >> (8 * i));
    ad[kVersionInfoBytes + 8] = prefix;
}

bool BodySizeFits(PacketType type, std::size_t size) {
    switch (type) {
        case PacketType::ConnectionDenied:
        case PacketType::Disconnect: return size == 0;
        case PacketType::ConnectionChallenge:
        case PacketType::ConnectionResponse: return size == kChallengeBodyBytes;
        case PacketType::KeepAlive: return size == kKeepAliveBodyBytes;
        case PacketType::Payload: return size >= 1 && size <= kMaxPayloadBytes;
        default: return false;
    }
}

// The server numbers denied and challenge packets from kGlobalSequenceStart, but slot packets from
// 0. Recording a challenge at 1 << 63 in the window would make the slot packets after it look too
// old.
bool IsReplayProtected(PacketType type) {
    return type == PacketType::KeepAlive || type == PacketType::Payload || type == PacketType::Disconnect;
}

}  // namespace

// Leading zero bytes are dropped: 0 and 255 take one byte, 256 takes two. The count < 8 test stops
// before a shift by 64, which is undefined.
int SequenceByteCount(std::uint64_t sequence) {
    int count = 1;
    while (count < 8 && (sequence >> (8 * count)) != 0) ++count;
    return count;
}

std::size_t WriteConnectionRequest(const ConnectionRequestPacket& packet, std::span<std::uint8_t> out) {
    if (out.size() < kConnectionRequestBytes) return 0;
    ByteWriter writer(out);
    writer.U8(static_cast<std::uint8_t>(PacketType::ConnectionRequest));
    writer.Bytes(kVersionInfo);
    writer.U64(packet.protocolId);
    writer.U64(packet.expireTimestamp);
    writer.U64(packet.sequence);
    writer.Bytes(packet.privateData);
    // 1 + 13 + 3 * 8 + 1024 = 1062, the exact size the reader demands.
    return writer.position();
}

bool ReadConnectionRequest(std::span<const std::uint8_t> packet, std::uint64_t protocolId,
                           ConnectionRequestPacket& out) {
    if (packet.size() != kConnectionRequestBytes || packet[0] != 0) return false;
    if (std::memcmp(packet.data() + 1, kVersionInfo.data(), kVersionInfoBytes) != 0) return false;
    ByteReader reader(packet.subspan(1 + kVersionInfoBytes));
    out.protocolId = reader.U64();
    out.expireTimestamp = reader.U64();
    out.sequence = reader.U64();
    reader.Bytes(out.privateData);
    // `out` is already filled when a foreign protocol id is refused, so use it only on true.
    return reader.ok() && out.protocolId == protocolId;
}

std::size_t WriteEncryptedPacket(PacketType type, std::span<const std::uint8_t> body, std::uint64_t sequence,
                                 std::uint64_t protocolId, const Key& key, std::span<std::uint8_t> out) {
    if (type == PacketType::ConnectionRequest || !BodySizeFits(type, body.size())) return 0;
    const int sequenceBytes = SequenceByteCount(sequence);
    const std::size_t total = 1 + sequenceBytes + body.size() + kMacBytes;
    if (out.size() < total) return 0;
    // Sequence 300 needs two bytes, so a keep-alive (4) gets prefix 0x24, followed by 0x2C 0x01.
    const auto prefix = static_cast<std::uint8_t>((sequenceBytes << 4) | static_cast<int>(type));
    out[0] = prefix;
    for (int i = 0; i < sequenceBytes; ++i) out[1 + i] = static_cast<std::uint8_t>(sequence >> (8 * i));
    std::uint8_t ad[kAdditionalBytes];
    MakeAdditional(protocolId, prefix, ad);
    if (!crypto::Encrypt(out.subspan(1 + sequenceBytes), body, ad, sequence, key)) return 0;
    return total;
}

std::size_t WriteChallengePacket(PacketType type, const ChallengePacket& packet, std::uint64_t sequence,
                                 std::uint64_t protocolId, const Key& key, std::span<std::uint8_t> out) {
    if (type != PacketType::ConnectionChallenge && type != PacketType::ConnectionResponse) return 0;
    std::array<std::uint8_t, kChallengeBodyBytes> body;
    ByteWriter writer(body);
    writer.U64(packet.challengeSequence);
    writer.Bytes(packet.challengeData);
    return WriteEncryptedPacket(type, body, sequence, protocolId, key, out);
}

std::size_t WriteKeepAlivePacket(const KeepAlivePacket& packet, std::uint64_t sequence, std::uint64_t protocolId,
                                 const Key& key, std::span<std::uint8_t> out) {
    std::array<std::uint8_t, kKeepAliveBodyBytes> body;
    ByteWriter writer(body);
    writer.U32(packet.clientIndex);
    writer.U32(packet.maxClients);
    return WriteEncryptedPacket(PacketType::KeepAlive, body, sequence, protocolId, key, out);
}

ReadStatus ReadEncryptedPacket(std::span<const std::uint8_t> packet, std::uint32_t acceptedTypes,
                               std::uint64_t protocolId, const Key& key, ReplayProtection* replay,
                               std::span<std::uint8_t> scratch, PacketView& out) {
    if (packet.empty()) return ReadStatus::Empty;
    const std::uint8_t prefix = packet[0];
    const int typeValue = prefix & 0x0F;
    if (typeValue >= kNumPacketTypes) return ReadStatus::InvalidType;
    const auto type = static_cast<PacketType>(typeValue);
    // 0x10 has a valid byte count but type 0; requests are refused here whatever the mask says,
    // since they travel in the clear.
    if (type == PacketType::ConnectionRequest || (acceptedTypes & PacketTypeBit(type)) == 0)
        return ReadStatus::NotAccepted;
    const int sequenceBytes = prefix >> 4;
    if (sequenceBytes < 1 || sequenceBytes > 8) return ReadStatus::BadHeader;
    // After this check the subtraction of kMacBytes below cannot wrap.
    if (packet.size() < 1 + static_cast<std::size_t>(sequenceBytes) + kMacBytes) return ReadStatus::BadSize;
    std::uint64_t sequence = 0;
    for (int i = 0; i < sequenceBytes; ++i) sequence |= static_cast<std::uint64_t>(packet[1 + i]) << (8 * i);

    const bool protect = replay != nullptr && IsReplayProtected(type);
    // Looking up the window costs less than decrypting, so repeats are dropped first.
    if (protect && replay->AlreadyReceived(sequence)) return ReadStatus::Replayed;

    std::span<const std::uint8_t> ciphertext = packet.subspan(1 + sequenceBytes);
    const std::size_t bodySize = ciphertext.size() - kMacBytes;
    if (bodySize > scratch.size()) return ReadStatus::BadSize;
    std::uint8_t ad[kAdditionalBytes];
    MakeAdditional(protocolId, prefix, ad);
    if (!crypto::Decrypt(scratch, ciphertext, ad, sequence, key)) return ReadStatus::DecryptFailed;
    if (!BodySizeFits(type, bodySize)) return ReadStatus::BadSize;
    // Recorded after the tag check, otherwise a forged high sequence would push the window forward
    // and shut out genuine packets.
    if (protect) replay->Advance(sequence);

    out.type = type;
    out.sequence = sequence;
    // The view is good until `scratch` is written again, so the body has to be used or copied
    // before the next read.
    out.body = std::span<const std::uint8_t>(scratch.data(), bodySize);
    return ReadStatus::Ok;
}

bool ParseChallengeBody(std::span<const std::uint8_t> body, ChallengePacket& out) {
    if (body.size() != kChallengeBodyBytes) return false;
    ByteReader reader(body);
    out.challengeSequence = reader.U64();
    reader.Bytes(out.challengeData);
    return reader.ok();
}

bool ParseKeepAliveBody(std::span<const std::uint8_t> body, KeepAlivePacket& out) {
    if (body.size() != kKeepAliveBodyBytes) return false;
    ByteReader reader(body);
    out.clientIndex = reader.U32();
    out.maxClients = reader.U32();
    return reader.ok();
}

}  // namespace brenmoor::engine::netcode
