#pragma once
// The challenge token a server hands a connecting client and gets back in its response:
// client id and user data, encrypted under a key only the server knows.
#include <array>
#include <cstdint>
#include <span>

#include "engine/netcode/ConnectToken.h"

namespace brenmoor::engine::netcode {

using ChallengeTokenBytes = std::array<std::uint8_t, kChallengeTokenBytes>;

struct ChallengeToken {
    std::uint64_t clientId = 0;
    UserData userData{};

    // The zero-padded plaintext (the last 16 bytes are the room for the tag).
    void Write(ChallengeTokenBytes& out) const;
    static bool Read(std::span<const std::uint8_t> plain, ChallengeToken& out);

    // In place, with no additional data.
    static bool Encrypt(ChallengeTokenBytes& buffer, std::uint64_t sequence, const Key& key);
    static bool Decrypt(ChallengeTokenBytes& buffer, std::uint64_t sequence, const Key& key);
};

}  // namespace brenmoor::engine::netcode
