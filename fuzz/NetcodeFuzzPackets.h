/*
 * Drives the packet readers with one fuzz input per call to Run. The input becomes a packet, raw
 * or freshly encrypted, which goes through ReadEncryptedPacket and, once accepted, to ReadBody. On
 * the server side the same bytes are also tried as a connection request. Keys are fixed, so writer
 * and reader agree and an input can be repeated.
 */
#pragma once
// Shared body of the packet fuzzers: the input is either read as it is, or (first byte
// odd) taken as a type, a sequence and a body that are encrypted first, so that the
// readers behind the decryption are reached too.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/netcode/ChallengeToken.h"
#include "engine/netcode/ConnectToken.h"
#include "engine/netcode/Packet.h"
#include "engine/netcode/ReplayProtection.h"

namespace netcode_fuzz {

using namespace brenmoor::engine::netcode;

inline constexpr std::uint64_t kProtocolId = 0x726F6F6D6E657262ull;

// Fills the key with consecutive bytes from first: 0xA0, 0xA1, 0xA2 and so on, wrapping after
// 0xFF.
inline Key FixedKey(std::uint8_t first) {
    Key key;
    for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(first + i);
    return key;
}

inline void ReadBody(const PacketView& view) {
    ChallengePacket challenge;
    if (ParseChallengeBody(view.body, challenge)) {
        // Decryption works on a copy, and its result is not checked: Read then gets both the
        // processed copy and the untouched bytes.
        ChallengeTokenBytes token = challenge.challengeData;
        ChallengeToken::Decrypt(token, challenge.challengeSequence, FixedKey(0xA0));
        ChallengeToken read;
        ChallengeToken::Read(token, read);
        ChallengeToken::Read(challenge.challengeData, read);
    }
    KeepAlivePacket keepAlive;
    // Tried whatever the packet's type, so each accepted body meets both parsers.
    ParseKeepAliveBody(view.body, keepAlive);
}

inline void Run(const std::uint8_t* data, std::size_t size, std::uint32_t acceptedTypes, bool server) {
    if (size == 0) return;
    const Key key = FixedKey(server ? 0x40 : 0x60);
    std::vector<std::uint8_t> scratch(2048);
    // Static, so the replay state carries over between calls in one process.
    static ReplayProtection replay;
    std::span<const std::uint8_t> input(data + 1, size - 1);
    std::vector<std::uint8_t> packet;
    // Nine bytes are the type and the eight of the sequence; the body after them may be empty.
    if ((data[0] & 1) != 0 && input.size() >= 9) {
        // Keeps the type within 1 to 6: a byte of 13 gives 2.
        const auto type = static_cast<PacketType>(1 + input[0] % 6);
        std::uint64_t sequence = 0;
        // Least significant byte first: 01 02 followed by zeros is 0x0201.
        for (int i = 0; i < 8; ++i) sequence |= static_cast<std::uint64_t>(input[1 + i]) << (8 * i);
        packet.resize(kMaxPacketBytes + 512);
        std::size_t n = WriteEncryptedPacket(type, input.subspan(9), sequence, kProtocolId, key, packet);
        packet.resize(n);
    } else {
        packet.assign(input.begin(), input.end());
    }
    PacketView view;
    if (ReadEncryptedPacket(packet, acceptedTypes, kProtocolId, key, &replay, scratch, view) == ReadStatus::Ok)
        ReadBody(view);
    if (server) {
        ConnectionRequestPacket request;
        if (ReadConnectionRequest(packet, kProtocolId, request)) {
            PrivateTokenBytes token = request.privateData;
            // Unlike the challenge token, this one is read only after decryption succeeds.
            if (ConnectTokenPrivate::Decrypt(token, kProtocolId, request.expireTimestamp, request.sequence,
                                             FixedKey(0x00))) {
                ConnectTokenPrivate read;
                ConnectTokenPrivate::Read(token, read);
            }
        }
    }
}

}  // namespace netcode_fuzz
