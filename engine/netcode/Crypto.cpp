/*
 * Wraps libsodium's ChaCha20-Poly1305 calls for the packet code, turning a packet's 64-bit
 * sequence into the nonce that both sides can derive alone. Results are plain booleans, as the
 * byte counts written follow from the input sizes. One sequence must not encrypt two messages
 * under the same key.
 */
#include "engine/netcode/Crypto.h"

#include <sodium.h>

#include <cstring>

namespace brenmoor::engine::netcode::crypto {

namespace {

// The sequence goes in low byte first: 0x0102 gives nonce[4] = 2, nonce[5] = 1 and zeros
// elsewhere.
void MakeNonce(std::uint64_t sequence, unsigned char nonce[kNonceBytes]) {
    std::memset(nonce, 0, 4);
    for (int i = 0; i < 8; ++i) nonce[4 + i] = static_cast<unsigned char>(sequence >> (8 * i));
}

}  // namespace

bool Init() {
    // sodium_init gives 1 when already initialised, so any value from 0 up counts as success; the
    // static runs it once.
    static const bool ok = sodium_init() >= 0;
    return ok;
}

bool Encrypt(std::span<std::uint8_t> out, std::span<const std::uint8_t> message,
             std::span<const std::uint8_t> additional, std::uint64_t sequence, const Key& key) {
    static_assert(crypto_aead_chacha20poly1305_ietf_NPUBBYTES == kNonceBytes);
    static_assert(crypto_aead_chacha20poly1305_ietf_ABYTES == kMacBytes);
    if (out.size() < message.size() + kMacBytes) return false;
    unsigned char nonce[kNonceBytes];
    MakeNonce(sequence, nonce);
    unsigned long long written = 0;
    return crypto_aead_chacha20poly1305_ietf_encrypt(out.data(), &written, message.data(), message.size(),
                                                     additional.data(), additional.size(), nullptr, nonce,
                                                     key.data()) == 0;
}

bool Decrypt(std::span<std::uint8_t> out, std::span<const std::uint8_t> ciphertext,
             std::span<const std::uint8_t> additional, std::uint64_t sequence, const Key& key) {
    // The first test must come first: with under 16 bytes the unsigned subtraction would wrap to a
    // huge size.
    if (ciphertext.size() < kMacBytes || out.size() < ciphertext.size() - kMacBytes) return false;
    unsigned char nonce[kNonceBytes];
    MakeNonce(sequence, nonce);
    unsigned long long written = 0;
    return crypto_aead_chacha20poly1305_ietf_decrypt(out.data(), &written, nullptr, ciphertext.data(),
                                                     ciphertext.size(), additional.data(), additional.size(), nonce,
                                                     key.data()) == 0;
}

void RandomBytes(std::span<std::uint8_t> out) {
    Init();
    randombytes_buf(out.data(), out.size());
}

Key RandomKey() {
    Key key;
    RandomBytes(key);
    return key;
}

}  // namespace brenmoor::engine::netcode::crypto
