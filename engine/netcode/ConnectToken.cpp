/*
 * Builds, encrypts and parses connect tokens. GenerateConnectToken fills a private part for the
 * servers, encrypts it in place and embeds it in a public token that gives the client the same two
 * session keys. The field order in each Write must match its Read, since the layout has no tags or
 * field names. The address count makes later offsets vary, so fields are reached by reading in
 * sequence.
 */
#include "engine/netcode/ConnectToken.h"

#include <cstring>

#include "engine/netcode/ByteIO.h"
#include "engine/netcode/Crypto.h"

namespace brenmoor::engine::netcode {

namespace {

// 1024 bytes less the 16-byte tag leaves 1008 for the plaintext.
constexpr std::size_t kPrivatePlainBytes = kConnectTokenPrivateBytes - kMacBytes;

// Writing allows an empty list (a token that names no server and that no reader accepts).
bool WriteAddresses(ByteWriter& writer, const std::vector<Address>& addresses) {
    if (addresses.size() > kMaxServersPerConnect) return false;
    writer.U32(static_cast<std::uint32_t>(addresses.size()));
    for (const Address& address : addresses) {
        if (!address.Write(writer)) return false;
    }
    return writer.ok();
}

bool ReadAddresses(ByteReader& reader, std::vector<Address>& addresses) {
    std::uint32_t count = reader.U32();
    // The count is checked before the resize, so a corrupt value cannot cause a huge allocation.
    if (!reader.ok() || count < 1 || count > kMaxServersPerConnect) return false;
    addresses.resize(count);
    for (Address& address : addresses) {
        if (!Address::Read(reader, address)) return false;
    }
    return true;
}

void ReadKey(ByteReader& reader, Key& key) { reader.Bytes(key); }

// Data that is authenticated but not encrypted. Both sides must build the same 29 bytes, 13 of
// version info and two 8-byte numbers, so changing the protocol id or expiry makes decryption
// fail.
std::array<std::uint8_t, 29> PrivateAdditionalData(std::uint64_t protocolId, std::uint64_t expireTimestamp) {
    std::array<std::uint8_t, 29> ad{};
    ByteWriter writer(ad);
    writer.Bytes(kVersionInfo);
    writer.U64(protocolId);
    writer.U64(expireTimestamp);
    return ad;
}

}  // namespace

bool ConnectTokenPrivate::Write(PrivateTokenBytes& out) const {
    // Clears the buffer so that the padding after a short address list is zero and not leftover
    // bytes.
    out.fill(0);
    // The writer is given only the plaintext part, so no field can run into the room for the tag.
    ByteWriter writer(std::span<std::uint8_t>(out.data(), kPrivatePlainBytes));
    writer.U64(clientId);
    writer.U32(static_cast<std::uint32_t>(timeoutSeconds));
    if (!WriteAddresses(writer, serverAddresses)) return false;
    writer.Bytes(clientToServerKey);
    writer.Bytes(serverToClientKey);
    writer.Bytes(userData);
    return writer.ok();
}

bool ConnectTokenPrivate::Read(std::span<const std::uint8_t> plain, ConnectTokenPrivate& out) {
    if (plain.size() < kPrivatePlainBytes) return false;
    ByteReader reader(plain.first(kPrivatePlainBytes));
    out.clientId = reader.U64();
    // Stored as unsigned; the cast restores a negative timeout, so 0xFFFFFFFF reads as -1.
    out.timeoutSeconds = static_cast<std::int32_t>(reader.U32());
    if (!ReadAddresses(reader, out.serverAddresses)) return false;
    ReadKey(reader, out.clientToServerKey);
    ReadKey(reader, out.serverToClientKey);
    reader.Bytes(out.userData);
    return reader.ok();
}

bool ConnectTokenPrivate::Encrypt(PrivateTokenBytes& buffer, std::uint64_t protocolId, std::uint64_t expireTimestamp,
                                  std::uint64_t sequence, const Key& key) {
    auto ad = PrivateAdditionalData(protocolId, expireTimestamp);
    return crypto::Encrypt(buffer, std::span<const std::uint8_t>(buffer.data(), kPrivatePlainBytes), ad, sequence, key);
}

bool ConnectTokenPrivate::Decrypt(PrivateTokenBytes& buffer, std::uint64_t protocolId, std::uint64_t expireTimestamp,
                                  std::uint64_t sequence, const Key& key) {
    auto ad = PrivateAdditionalData(protocolId, expireTimestamp);
    // Input and output are the same buffer, so the encrypted form is gone after a success; keep a
    // copy if it is needed later.
    return crypto::Decrypt(buffer, buffer, ad, sequence, key);
}

bool ConnectToken::Write(ConnectTokenBytes& out) const {
    out.fill(0);
    ByteWriter writer(out);
    writer.Bytes(kVersionInfo);
    writer.U64(protocolId);
    writer.U64(createTimestamp);
    writer.U64(expireTimestamp);
    writer.U64(sequence);
    writer.Bytes(privateData);
    writer.U32(static_cast<std::uint32_t>(timeoutSeconds));
    if (!WriteAddresses(writer, serverAddresses)) return false;
    writer.Bytes(clientToServerKey);
    writer.Bytes(serverToClientKey);
    return writer.ok();
}

bool ConnectToken::Read(std::span<const std::uint8_t> bytes, ConnectToken& out) {
    // The exact size is checked first, which also keeps the version comparison within bounds.
    if (bytes.size() != kConnectTokenBytes) return false;
    if (std::memcmp(bytes.data(), kVersionInfo.data(), kVersionInfoBytes) != 0) return false;
    ByteReader reader(bytes.subspan(kVersionInfoBytes));
    out.protocolId = reader.U64();
    out.createTimestamp = reader.U64();
    out.expireTimestamp = reader.U64();
    out.sequence = reader.U64();
    reader.Bytes(out.privateData);
    out.timeoutSeconds = static_cast<std::int32_t>(reader.U32());
    if (!ReadAddresses(reader, out.serverAddresses)) return false;
    ReadKey(reader, out.clientToServerKey);
    ReadKey(reader, out.serverToClientKey);
    // One check after all the reads is enough, because the reader remembers whether any of them
    // ran short.
    if (!reader.ok()) return false;
    return out.createTimestamp <= out.expireTimestamp;
}

bool GenerateConnectToken(const ConnectTokenSettings& settings, const Key& privateKey, ConnectTokenBytes& out) {
    // The two lists describe the same servers from different sides, so their lengths must match.
    if (settings.publicServerAddresses.size() != settings.internalServerAddresses.size()) return false;
    if (!crypto::Init()) return false;
    ConnectTokenPrivate privateToken;
    privateToken.clientId = settings.clientId;
    privateToken.timeoutSeconds = settings.timeoutSeconds;
    privateToken.serverAddresses = settings.internalServerAddresses;
    // Fixed keys are used as given; otherwise each direction gets its own random key.
    privateToken.clientToServerKey = settings.fixedKeys ? settings.clientToServerKey : crypto::RandomKey();
    privateToken.serverToClientKey = settings.fixedKeys ? settings.serverToClientKey : crypto::RandomKey();
    privateToken.userData = settings.userData;

    ConnectToken token;
    token.protocolId = settings.protocolId;
    token.createTimestamp = settings.createTimestamp;
    // Saturates instead of wrapping for a far expiry.
    token.expireTimestamp = settings.expireSeconds > ~0ull - settings.createTimestamp
                                ? ~0ull
                                : settings.createTimestamp + settings.expireSeconds;
    token.sequence = settings.sequence;
    token.timeoutSeconds = settings.timeoutSeconds;
    token.serverAddresses = settings.publicServerAddresses;
    // The client and the server must hold identical keys: the client takes these, and the server
    // decrypts its copy from the private part.
    token.clientToServerKey = privateToken.clientToServerKey;
    token.serverToClientKey = privateToken.serverToClientKey;
    if (!privateToken.Write(token.privateData)) return false;
    // Must come after the protocol id, expiry and sequence are set, because the encryption depends
    // on all three. A server needs the same values to decrypt, and the public token carries them
    // in the clear.
    if (!ConnectTokenPrivate::Encrypt(token.privateData, token.protocolId, token.expireTimestamp, token.sequence,
                                      privateKey))
        return false;
    return token.Write(out);
}

}  // namespace brenmoor::engine::netcode
