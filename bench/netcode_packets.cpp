// Writing and reading one encrypted payload packet (framing, encryption, replay check,
// decryption) against the bare AEAD calls on the same bytes. Each iteration is one packet
// written by one side and read by the other.
#include <benchmark/benchmark.h>
#include <sodium.h>

#include <cstdint>
#include <vector>

#include "engine/netcode/Crypto.h"
#include "engine/netcode/Packet.h"
#include "engine/netcode/ReplayProtection.h"

namespace {

using namespace brenmoor::engine::netcode;

constexpr std::uint64_t kProtocolId = 0x726F6F6D6E657262ull;

// Fills the key with consecutive bytes, 0x40, 0x41, 0x42 and so on, so both benchmarks encrypt
// under the same fixed key.
Key BenchKey() {
    Key key;
    for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(0x40 + i);
    return key;
}

// Buffers, key and replay state are set up once, outside the timed loop, and reused by each
// iteration.
void BM_NetcodePayloadPacket(benchmark::State& state) {
    crypto::Init();
    const auto size = static_cast<std::size_t>(state.range(0));
    std::vector<std::uint8_t> payload(size, 0x5A), packet(kMaxPacketBytes), scratch(kMaxPacketBytes);
    const Key key = BenchKey();
    ReplayProtection replay;
    std::uint64_t sequence = 0x10000;
    for (auto _ : state) {
        // The sequence must advance with each packet: replay lives across iterations, and a
        // repeated number would be a replay to it.
        std::size_t n = WriteEncryptedPacket(PacketType::Payload, payload, sequence++, kProtocolId, key, packet);
        PacketView view;
        // Only the n bytes just written are handed to the reader, since the buffer is sized for
        // the largest packet.
        ReadStatus status = ReadEncryptedPacket(std::span<const std::uint8_t>(packet.data(), n), kServerAcceptedPackets,
                                                kProtocolId, key, &replay, scratch, view);
        if (status != ReadStatus::Ok) state.SkipWithError("packet refused");
        benchmark::DoNotOptimize(view.body.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    // Counts payload bytes only, as BM_BareAead does, so the two throughput figures compare
    // directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

void BM_BareAead(benchmark::State& state) {
    crypto::Init();
    const auto size = static_cast<std::size_t>(state.range(0));
    // The ciphertext needs kMacBytes beyond the payload, because the authentication tag is
    // appended to it.
    std::vector<std::uint8_t> payload(size, 0x5A), cipher(size + kMacBytes), plain(size);
    const Key key = BenchKey();
    std::uint8_t ad[22] = {};
    std::uint8_t nonce[12] = {};
    std::uint64_t sequence = 0x10000;
    for (auto _ : state) {
        ++sequence;
        // Stores the sequence little-endian in nonce bytes 4 to 11, leaving the first four zero:
        // 0x10001 gives 01 00 01 and then zeros. A fresh nonce for each encryption matters because
        // the key stays the same.
        for (int i = 0; i < 8; ++i) nonce[4 + i] = static_cast<std::uint8_t>(sequence >> (8 * i));
        unsigned long long written = 0;
        crypto_aead_chacha20poly1305_ietf_encrypt(cipher.data(), &written, payload.data(), size, ad, sizeof ad, nullptr,
                                                  nonce, key.data());
        // Decryption returns nonzero when the tag does not match, so the same ad, nonce and key
        // must be passed as for encryption.
        if (crypto_aead_chacha20poly1305_ietf_decrypt(plain.data(), &written, nullptr, cipher.data(), cipher.size(), ad,
                                                      sizeof ad, nonce, key.data()) != 0)
            state.SkipWithError("decrypt failed");
        benchmark::DoNotOptimize(plain.data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

// Each Arg reaches the benchmark as state.range(0), the payload size in bytes.
BENCHMARK(BM_BareAead)->Arg(100)->Arg(1200);
BENCHMARK(BM_NetcodePayloadPacket)->Arg(100)->Arg(1200);

}  // namespace

BENCHMARK_MAIN();
