#include "engine/netcode/ChallengeToken.h"

#include "engine/netcode/ByteIO.h"
#include "engine/netcode/Crypto.h"

namespace brenmoor::engine::netcode {

namespace {
constexpr std::size_t kPlainBytes = kChallengeTokenBytes - kMacBytes;
}

void ChallengeToken::Write(ChallengeTokenBytes& out) const {
    out.fill(0);
    ByteWriter writer(out);
    writer.U64(clientId);
    writer.Bytes(userData);
}

bool ChallengeToken::Read(std::span<const std::uint8_t> plain, ChallengeToken& out) {
    if (plain.size() < kPlainBytes) return false;
    ByteReader reader(plain);
    out.clientId = reader.U64();
    reader.Bytes(out.userData);
    return reader.ok();
}

bool ChallengeToken::Encrypt(ChallengeTokenBytes& buffer, std::uint64_t sequence, const Key& key) {
    return crypto::Encrypt(buffer, std::span<const std::uint8_t>(buffer.data(), kPlainBytes), {}, sequence, key);
}

bool ChallengeToken::Decrypt(ChallengeTokenBytes& buffer, std::uint64_t sequence, const Key& key) {
    return crypto::Decrypt(buffer, buffer, {}, sequence, key);
}

}  // namespace brenmoor::engine::netcode
