// Our tokens and packets against bytes recorded from an independent implementation: each is
// read back and written again from the same inputs, byte for byte.
#include <gtest/gtest.h>

#include <vector>

#include "NetcodeTestSupport.h"
#include "engine/netcode/ChallengeToken.h"
#include "engine/netcode/ConnectToken.h"
#include "engine/netcode/Packet.h"
#include "engine/netcode/ReplayProtection.h"

namespace brenmoor::engine::netcode {
namespace {

using namespace testing;

// The two times are 30 seconds apart; the generator is given that difference, while encryption of
// the private part takes the absolute expiry.
constexpr std::uint64_t kCreate = 1700000000;
constexpr std::uint64_t kExpire = 1700000030;
constexpr std::uint64_t kTokenSequence = 1000;
constexpr std::uint64_t kClientId = 0x0102030405060708ull;

// Holds the inputs behind both private_token recordings. The connect token test sets the same
// values through its settings, so its encrypted part must come out identical to the one encrypted
// directly.
ConnectTokenPrivate VectorPrivateToken() {
    ConnectTokenPrivate token;
    token.clientId = kClientId;
    token.timeoutSeconds = 10;
    token.serverAddresses = VectorAddresses();
    token.clientToServerKey = ClientToServerKey();
    token.serverToClientKey = ServerToClientKey();
    token.userData = VectorUserData();
    return token;
}

// Copies a fixed-size buffer or a view into a vector, so that it can be compared with what
// ReadVector returns.
std::vector<std::uint8_t> Bytes(std::span<const std::uint8_t> s) { return {s.begin(), s.end()}; }

TEST(NetcodeVectors, PrivateTokenIsWrittenEncryptedAndReadBack) {
    PrivateTokenBytes plain;
    ASSERT_TRUE(VectorPrivateToken().Write(plain));
    EXPECT_EQ(Bytes(plain), ReadVector("private_token_plain"));

    // Encrypt overwrites the buffer it is given, so it works on a copy and leaves the plain bytes
    // as they were.
    PrivateTokenBytes encrypted = plain;
    ASSERT_TRUE(ConnectTokenPrivate::Encrypt(encrypted, kProtocolId, kExpire, kTokenSequence, PrivateKey()));
    EXPECT_EQ(Bytes(encrypted), ReadVector("private_token_encrypted"));

    // Decryption starts from the recorded bytes rather than from our own output, so reading is
    // checked independently of writing. The size check must come first because the copy goes into
    // a buffer of fixed size.
    auto recorded = ReadVector("private_token_encrypted");
    ASSERT_EQ(recorded.size(), encrypted.size());
    std::copy(recorded.begin(), recorded.end(), encrypted.begin());
    ASSERT_TRUE(ConnectTokenPrivate::Decrypt(encrypted, kProtocolId, kExpire, kTokenSequence, PrivateKey()));
    ConnectTokenPrivate read;
    ASSERT_TRUE(ConnectTokenPrivate::Read(encrypted, read));
    EXPECT_EQ(read.clientId, kClientId);
    EXPECT_EQ(read.timeoutSeconds, 10);
    EXPECT_EQ(read.serverAddresses, VectorAddresses());
    EXPECT_EQ(read.clientToServerKey, ClientToServerKey());
    EXPECT_EQ(read.serverToClientKey, ServerToClientKey());
    EXPECT_EQ(read.userData, VectorUserData());

    // The tag binds the expiry and the sequence: any other value fails.
    std::copy(recorded.begin(), recorded.end(), encrypted.begin());
    EXPECT_FALSE(ConnectTokenPrivate::Decrypt(encrypted, kProtocolId, kExpire + 1, kTokenSequence, PrivateKey()));
    // Decrypt works in place, so the ciphertext is restored before each attempt. Without that,
    // this call could fail because of bytes the previous one changed, and would prove nothing
    // about the sequence.
    std::copy(recorded.begin(), recorded.end(), encrypted.begin());
    EXPECT_FALSE(ConnectTokenPrivate::Decrypt(encrypted, kProtocolId, kExpire, kTokenSequence + 1, PrivateKey()));
}

// Generates the public token from settings, compares all of it with the recording, then reads the
// recording and writes it again. The last step shows that reading loses nothing needed to rebuild
// the same bytes.
TEST(NetcodeVectors, ConnectTokenIsGeneratedAndRead) {
    ConnectTokenSettings settings;
    settings.publicServerAddresses = VectorAddresses();
    settings.internalServerAddresses = VectorAddresses();
    settings.createTimestamp = kCreate;
    settings.expireSeconds = kExpire - kCreate;
    settings.timeoutSeconds = 10;
    settings.clientId = kClientId;
    settings.protocolId = kProtocolId;
    settings.sequence = kTokenSequence;
    settings.userData = VectorUserData();
    // The output can match a recording only if the session keys are the two given below; the reads
    // further down check that these are the keys in the token.
    settings.fixedKeys = true;
    settings.clientToServerKey = ClientToServerKey();
    settings.serverToClientKey = ServerToClientKey();
    ConnectTokenBytes bytes;
    ASSERT_TRUE(GenerateConnectToken(settings, PrivateKey(), bytes));
    const auto recorded = ReadVector("connect_token");
    EXPECT_EQ(Bytes(bytes), recorded);

    ConnectToken token;
    ASSERT_TRUE(ConnectToken::Read(recorded, token));
    EXPECT_EQ(token.protocolId, kProtocolId);
    EXPECT_EQ(token.createTimestamp, kCreate);
    EXPECT_EQ(token.expireTimestamp, kExpire);
    EXPECT_EQ(token.sequence, kTokenSequence);
    EXPECT_EQ(token.timeoutSeconds, 10);
    EXPECT_EQ(token.serverAddresses, VectorAddresses());
    EXPECT_EQ(token.clientToServerKey, ClientToServerKey());
    EXPECT_EQ(token.serverToClientKey, ServerToClientKey());
    // Read is given no key, so the private part stays encrypted here and can be compared directly
    // with the recorded ciphertext.
    EXPECT_EQ(Bytes(token.privateData), ReadVector("private_token_encrypted"));
    ConnectTokenBytes again;
    ASSERT_TRUE(token.Write(again));
    EXPECT_EQ(Bytes(again), recorded);
}

TEST(NetcodeVectors, MalformedConnectTokensAreRefused) {
    const auto recorded = ReadVector("connect_token");
    ConnectToken token;
    // One byte to overwrite in an otherwise valid token, so a refusal can be put down to that byte
    // alone.
    struct Case {
        const char* what;
        std::size_t offset;
        std::uint8_t value;
    };
    // Offset 1073 is the low byte of the address count, which is tried below and above the
    // accepted range; 1077, four bytes later, is the type of the first address. In the last case
    // 21 is where the creation time starts and + 7 reaches its highest byte, as it is stored
    // lowest byte first: 0xFF there puts creation far beyond the expiry.
    const Case cases[] = {
        {"version info", 9, '2'},    {"no address", 1073, 0},     {"33 addresses", 1073, 33},
        {"address type 3", 1077, 3}, {"address type 0", 1077, 0}, {"created after it expires", 21 + 7, 0xFF},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the changes from adding up.
        auto bytes = recorded;
        bytes[c.offset] = c.value;
        EXPECT_FALSE(ConnectToken::Read(bytes, token)) << c.what;
    }
    // Every remaining byte is valid here; only the length is one short.
    auto shortToken = recorded;
    shortToken.pop_back();
    EXPECT_FALSE(ConnectToken::Read(shortToken, token));
}

TEST(NetcodeVectors, ConnectionRequest) {
    ConnectionRequestPacket packet;
    packet.protocolId = kProtocolId;
    packet.expireTimestamp = kExpire;
    packet.sequence = kTokenSequence;
    auto privateToken = ReadVector("private_token_encrypted");
    std::copy(privateToken.begin(), privateToken.end(), packet.privateData.begin());
    // The buffer has exactly the size of the request, so the whole vector can be compared without
    // cutting it first.
    std::vector<std::uint8_t> out(kConnectionRequestBytes);
    ASSERT_EQ(WriteConnectionRequest(packet, out), kConnectionRequestBytes);
    const auto recorded = ReadVector("connection_request");
    EXPECT_EQ(out, recorded);

    ConnectionRequestPacket read;
    ASSERT_TRUE(ReadConnectionRequest(recorded, kProtocolId, read));
    EXPECT_EQ(read.expireTimestamp, kExpire);
    EXPECT_EQ(read.sequence, kTokenSequence);
    EXPECT_EQ(Bytes(read.privateData), privateToken);
    // The reader is told which protocol to expect and refuses a request that carries another, even
    // when all else is valid.
    EXPECT_FALSE(ReadConnectionRequest(recorded, kProtocolId + 1, read));
    auto longer = recorded;
    // The length must match exactly: one extra byte at the end is enough for a refusal.
    longer.push_back(0);
    EXPECT_FALSE(ReadConnectionRequest(longer, kProtocolId, read));
}

TEST(NetcodeVectors, ChallengeToken) {
    ChallengeToken token{kClientId, VectorUserData()};
    ChallengeTokenBytes bytes;
    token.Write(bytes);
    EXPECT_EQ(Bytes(bytes), ReadVector("challenge_token_plain"));
    // Encrypt and Decrypt both change the buffer in place and must be given the same sequence,
    // here 7. After the round trip the buffer is plain again, which Read needs.
    ASSERT_TRUE(ChallengeToken::Encrypt(bytes, 7, ChallengeKey()));
    EXPECT_EQ(Bytes(bytes), ReadVector("challenge_token_encrypted"));
    ASSERT_TRUE(ChallengeToken::Decrypt(bytes, 7, ChallengeKey()));
    ChallengeToken read;
    ASSERT_TRUE(ChallengeToken::Read(bytes, read));
    EXPECT_EQ(read.clientId, kClientId);
    EXPECT_EQ(read.userData, VectorUserData());
}

// Pairs the recorded ciphertext with sequence 7, the one it was encrypted under in the test above.
// The two belong together, since a receiver needs that sequence to decrypt the token.
ChallengePacket VectorChallenge() {
    ChallengePacket packet;
    packet.challengeSequence = 7;
    auto encrypted = ReadVector("challenge_token_encrypted");
    std::copy(encrypted.begin(), encrypted.end(), packet.challengeData.begin());
    return packet;
}

// One recorded packet and the inputs that produce it. fromServer picks both the key and the set of
// types the receiver accepts; body is the content before encryption.
struct EncryptedCase {
    const char* file;
    PacketType type;
    std::uint64_t sequence;
    bool fromServer;
    std::vector<std::uint8_t> body;
};

// The sequences are chosen to need different numbers of bytes in the packet: 0 and 1 take one, 300
// takes two, 65536 three, 0x0123456789 five and 1 << 63 all eight. Challenge and response share
// one body and differ in type, direction and sequence.
std::vector<EncryptedCase> EncryptedCases() {
    std::vector<std::uint8_t> challengeBody(kChallengeBodyBytes);
    {
        ChallengePacket c = VectorChallenge();
        // Lays the body out by hand instead of using the packet writer: eight bytes of sequence,
        // lowest first, so 7 becomes 7 followed by seven zeros, and then the encrypted token.
        for (int i = 0; i < 8; ++i) challengeBody[i] = static_cast<std::uint8_t>(c.challengeSequence >> (8 * i));
        std::copy(c.challengeData.begin(), c.challengeData.end(), challengeBody.begin() + 8);
    }
    std::vector<std::uint8_t> payload100(100), payload1200(1200);
    // The short payload counts down from 255 to 156, while the long one counts up and starts again
    // at 0 at index 256, so misplaced bytes show up in the comparison.
    for (int i = 0; i < 100; ++i) payload100[i] = static_cast<std::uint8_t>(255 - i);
    for (int i = 0; i < 1200; ++i) payload1200[i] = static_cast<std::uint8_t>(i % 256);
    // The keep-alive body is two 32-bit numbers, lowest byte first: 3 and 64, read back further
    // down as clientIndex and maxClients.
    return {
        {"challenge_packet_seq_2p63", PacketType::ConnectionChallenge, 1ull << 63, true, challengeBody},
        {"response_packet_seq_1", PacketType::ConnectionResponse, 1, false, challengeBody},
        {"denied_packet_seq_2p63_plus_1", PacketType::ConnectionDenied, (1ull << 63) + 1, true, {}},
        {"keep_alive_packet_seq_0", PacketType::KeepAlive, 0, true, {3, 0, 0, 0, 64, 0, 0, 0}},
        {"payload_packet_seq_300", PacketType::Payload, 300, false, payload100},
        {"payload_packet_1200_seq_0x0123456789", PacketType::Payload, 0x0123456789ull, true, payload1200},
        {"disconnect_packet_seq_65536", PacketType::Disconnect, 65536, false, {}},
    };
}

TEST(NetcodeVectors, EncryptedPacketsAreWrittenAndReadByteForByte) {
    for (const EncryptedCase& c : EncryptedCases()) {
        SCOPED_TRACE(c.file);
        const Key key = c.fromServer ? ServerToClientKey() : ClientToServerKey();
        const auto recorded = ReadVector(c.file);
        std::vector<std::uint8_t> out(kMaxPacketBytes);
        std::size_t size = WriteEncryptedPacket(c.type, c.body, c.sequence, kProtocolId, key, out);
        // The writer gets a buffer of the largest size and returns the length it used; a refused
        // write returns 0, which leaves out empty and fails the comparison.
        out.resize(size);
        EXPECT_EQ(out, recorded);

        // The receiver is the opposite side: a packet from the server is checked against what a
        // client accepts.
        const std::uint32_t accepted = c.fromServer ? kClientAcceptedPackets : kServerAcceptedPackets;
        std::vector<std::uint8_t> scratch(kMaxPacketBytes);
        // Each case needs its own window. The first sequence is 1 << 63, and with a shared window
        // the next one, 1, would be refused as too old.
        ReplayProtection replay;
        PacketView view;
        ASSERT_EQ(ReadEncryptedPacket(recorded, accepted, kProtocolId, key, &replay, scratch, view), ReadStatus::Ok);
        EXPECT_EQ(view.type, c.type);
        EXPECT_EQ(view.sequence, c.sequence);
        // The body is compared before the next read, which is handed the same scratch buffer and
        // view.
        EXPECT_EQ(Bytes(view.body), c.body);
        // The other side's key, the other side's type set, and a flipped bit are refused.
        const Key other = c.fromServer ? ClientToServerKey() : ServerToClientKey();
        // From here on no replay window is passed. This sequence was already received above, so
        // with the window the result could be Replayed instead of the status under test.
        EXPECT_EQ(ReadEncryptedPacket(recorded, accepted, kProtocolId, other, nullptr, scratch, view),
                  ReadStatus::DecryptFailed);
        const std::uint32_t wrongSide = c.fromServer ? kServerAcceptedPackets : kClientAcceptedPackets;
        // Only types that a single side accepts can be refused this way. Payload, for one, is read
        // successfully in both directions by this table, so the check is skipped for it.
        if ((wrongSide & PacketTypeBit(c.type)) == 0) {
            EXPECT_EQ(ReadEncryptedPacket(recorded, wrongSide, kProtocolId, key, nullptr, scratch, view),
                      ReadStatus::NotAccepted);
        }
        auto flipped = recorded;
        flipped.back() ^= 1;
        EXPECT_EQ(ReadEncryptedPacket(flipped, accepted, kProtocolId, key, nullptr, scratch, view),
                  ReadStatus::DecryptFailed);
    }
}

// Goes one layer further than the test above: decrypted bodies are parsed into their structs, then
// the dedicated writers must reproduce the same recordings.
TEST(NetcodeVectors, ChallengeAndKeepAliveBodiesParse) {
    std::vector<std::uint8_t> scratch(kMaxPacketBytes);
    PacketView view;
    ASSERT_EQ(ReadEncryptedPacket(ReadVector("challenge_packet_seq_2p63"), kClientAcceptedPackets, kProtocolId,
                                  ServerToClientKey(), nullptr, scratch, view),
              ReadStatus::Ok);
    ChallengePacket challenge;
    // Parsed into its own struct before scratch and view are used again for the keep-alive.
    ASSERT_TRUE(ParseChallengeBody(view.body, challenge));
    EXPECT_EQ(challenge.challengeSequence, 7u);
    EXPECT_EQ(challenge.challengeData, VectorChallenge().challengeData);

    ASSERT_EQ(ReadEncryptedPacket(ReadVector("keep_alive_packet_seq_0"), kClientAcceptedPackets, kProtocolId,
                                  ServerToClientKey(), nullptr, scratch, view),
              ReadStatus::Ok);
    KeepAlivePacket keepAlive;
    ASSERT_TRUE(ParseKeepAliveBody(view.body, keepAlive));
    EXPECT_EQ(keepAlive.clientIndex, 3u);
    EXPECT_EQ(keepAlive.maxClients, 64u);

    std::vector<std::uint8_t> out(kMaxPacketBytes);
    // The write happens first, into the full buffer, and its return value then becomes the new
    // length.
    out.resize(WriteChallengePacket(PacketType::ConnectionChallenge, VectorChallenge(), 1ull << 63, kProtocolId,
                                    ServerToClientKey(), out));
    EXPECT_EQ(out, ReadVector("challenge_packet_seq_2p63"));
    // The previous resize cut the buffer to the length of the challenge packet, so it is brought
    // back to full size before the next write.
    out.assign(kMaxPacketBytes, 0);
    out.resize(WriteKeepAlivePacket({3, 64}, 0, kProtocolId, ServerToClientKey(), out));
    EXPECT_EQ(out, ReadVector("keep_alive_packet_seq_0"));
}

}  // namespace
}  // namespace brenmoor::engine::netcode
