#pragma once
// Connect tokens: the private part (encrypted with the key the token issuer and the
// servers share) and the public 2048-byte token the client receives.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/netcode/Address.h"
#include "engine/netcode/NetcodeConstants.h"

namespace brenmoor::engine::netcode {

using UserData = std::array<std::uint8_t, kUserDataBytes>;
using PrivateTokenBytes = std::array<std::uint8_t, kConnectTokenPrivateBytes>;
using ConnectTokenBytes = std::array<std::uint8_t, kConnectTokenBytes>;

struct ConnectTokenPrivate {
    std::uint64_t clientId = 0;
    std::int32_t timeoutSeconds = 0;
    std::vector<Address> serverAddresses;
    Key clientToServerKey{};
    Key serverToClientKey{};
    UserData userData{};

    // The plaintext, zero-padded to 1024 bytes (the last 16 are the room for the tag). False
    // for more than 32 addresses or an address without a type. No address at all is written
    // (such a token can be issued but is refused by every reader).
    bool Write(PrivateTokenBytes& out) const;
    // Reads the plaintext (at least the 1008 bytes before the tag). False when it is not
    // well-formed; `out` is then unspecified.
    static bool Read(std::span<const std::uint8_t> plain, ConnectTokenPrivate& out);

    // In place: encrypts the first 1008 bytes and writes the tag into the last 16.
    static bool Encrypt(PrivateTokenBytes& buffer, std::uint64_t protocolId, std::uint64_t expireTimestamp,
                        std::uint64_t sequence, const Key& key);
    // In place: checks the tag and decrypts the first 1008 bytes.
    static bool Decrypt(PrivateTokenBytes& buffer, std::uint64_t protocolId, std::uint64_t expireTimestamp,
                        std::uint64_t sequence, const Key& key);
};

struct ConnectToken {
    std::uint64_t protocolId = 0;
    std::uint64_t createTimestamp = 0;
    std::uint64_t expireTimestamp = 0;
    std::uint64_t sequence = 0;
    PrivateTokenBytes privateData{};
    std::int32_t timeoutSeconds = 0;
    std::vector<Address> serverAddresses;
    Key clientToServerKey{};
    Key serverToClientKey{};

    bool Write(ConnectTokenBytes& out) const;
    // Accepts exactly 2048 bytes with the version info, 1 to 32 addresses of type 1 or 2
    // and a create time not after the expire time.
    static bool Read(std::span<const std::uint8_t> bytes, ConnectToken& out);
};

struct ConnectTokenSettings {
    // The addresses the client connects to, and those the servers check themselves against
    // (the same unless the servers sit behind a translation).
    std::vector<Address> publicServerAddresses;
    std::vector<Address> internalServerAddresses;
    std::uint64_t createTimestamp = 0;
    std::uint64_t expireSeconds = 0;
    std::int32_t timeoutSeconds = 0;
    std::uint64_t clientId = 0;
    std::uint64_t protocolId = 0;
    std::uint64_t sequence = 0;
    UserData userData{};
    // Drawn at random when not given.
    bool fixedKeys = false;
    Key clientToServerKey{};
    Key serverToClientKey{};
};

// Builds and encrypts a whole connect token. False for address lists longer than 32 or
// unlike in length. Whoever issues tokens must never reuse a sequence under one key.
bool GenerateConnectToken(const ConnectTokenSettings& settings, const Key& privateKey, ConnectTokenBytes& out);

}  // namespace brenmoor::engine::netcode
