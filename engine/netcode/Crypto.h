#pragma once
// The AEAD cipher of the protocol (ChaCha20-Poly1305, IETF form, 12-byte nonce: four zero
// bytes then a 64-bit sequence) and random bytes.
#include <cstdint>
#include <span>

#include "engine/netcode/NetcodeConstants.h"

namespace brenmoor::engine::netcode::crypto {

// Initialises the library once; false when it cannot be used.
bool Init();

// Writes message.size() + kMacBytes bytes to `out` (which may be the message itself).
// False when `out` is too small.
bool Encrypt(std::span<std::uint8_t> out, std::span<const std::uint8_t> message,
             std::span<const std::uint8_t> additional, std::uint64_t sequence, const Key& key);
// Reads ciphertext-and-tag, writes ciphertext.size() - kMacBytes bytes to `out` (which may
// be the ciphertext itself). False when the tag does not match or the sizes are wrong.
bool Decrypt(std::span<std::uint8_t> out, std::span<const std::uint8_t> ciphertext,
             std::span<const std::uint8_t> additional, std::uint64_t sequence, const Key& key);

void RandomBytes(std::span<std::uint8_t> out);
Key RandomKey();

}  // namespace brenmoor::engine::netcode::crypto
