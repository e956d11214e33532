// The replay window: duplicates and packets older than the window are refused, and a
// refused or forged packet leaves the window as it was.
#include <gtest/gtest.h>

#include <vector>

#include "NetcodeTestSupport.h"
#include "engine/netcode/Packet.h"
#include "engine/netcode/ReplayProtection.h"

namespace brenmoor::engine::netcode {
namespace {

using namespace testing;

TEST(ReplayProtection, RefusesDuplicatesAndOldSequences) {
    ReplayProtection replay;
    EXPECT_FALSE(replay.AlreadyReceived(0));
    replay.Advance(0);
    EXPECT_TRUE(replay.AlreadyReceived(0));
    replay.Advance(300);
    EXPECT_EQ(replay.mostRecentSequence(), 300u);
    EXPECT_TRUE(replay.AlreadyReceived(44));   // 300 - 256: just outside the window
    EXPECT_FALSE(replay.AlreadyReceived(45));  // inside, never seen
    EXPECT_FALSE(replay.AlreadyReceived(299));
    EXPECT_TRUE(replay.AlreadyReceived(300));
    replay.Advance(299);
    EXPECT_TRUE(replay.AlreadyReceived(299));
    EXPECT_EQ(replay.mostRecentSequence(), 300u);
    // The entry of 556 % 256 holds 300: an older sequence in the same slot is refused.
    replay.Advance(556);
    EXPECT_TRUE(replay.AlreadyReceived(300));
    // Near the top of the range nothing overflows.
    replay.Advance(~0ull - 1);
    EXPECT_TRUE(replay.AlreadyReceived(~0ull - 1));
    EXPECT_TRUE(replay.AlreadyReceived(1000));
    EXPECT_FALSE(replay.AlreadyReceived(~0ull - 2));
}

TEST(ReplayProtection, ReplayedAndForgedPacketsLeaveTheWindowUntouched) {
    std::vector<std::uint8_t> payload(20, 7), packet(kMaxPacketBytes), scratch(kMaxPacketBytes);
    packet.resize(WriteEncryptedPacket(PacketType::Payload, payload, 5, kProtocolId, ClientToServerKey(), packet));
    ReplayProtection replay;
    PacketView view;
    ASSERT_EQ(
        ReadEncryptedPacket(packet, kServerAcceptedPackets, kProtocolId, ClientToServerKey(), &replay, scratch, view),
        ReadStatus::Ok);
    EXPECT_EQ(
        ReadEncryptedPacket(packet, kServerAcceptedPackets, kProtocolId, ClientToServerKey(), &replay, scratch, view),
        ReadStatus::Replayed);

    // A forged packet claiming a far sequence must not move the window.
    std::vector<std::uint8_t> forged(kMaxPacketBytes);
    forged.resize(WriteEncryptedPacket(PacketType::Payload, payload, 1000, kProtocolId, ServerToClientKey(), forged));
    EXPECT_EQ(
        ReadEncryptedPacket(forged, kServerAcceptedPackets, kProtocolId, ClientToServerKey(), &replay, scratch, view),
        ReadStatus::DecryptFailed);
    EXPECT_EQ(replay.mostRecentSequence(), 5u);
    EXPECT_FALSE(replay.AlreadyReceived(1000));

    std::vector<std::uint8_t> next(kMaxPacketBytes);
    next.resize(WriteEncryptedPacket(PacketType::Payload, payload, 6, kProtocolId, ClientToServerKey(), next));
    EXPECT_EQ(
        ReadEncryptedPacket(next, kServerAcceptedPackets, kProtocolId, ClientToServerKey(), &replay, scratch, view),
        ReadStatus::Ok);
}

TEST(Packet, MalformedHeadersAreRefused) {
    std::vector<std::uint8_t> scratch(kMaxPacketBytes);
    PacketView view;
    auto read = [&](std::vector<std::uint8_t> bytes) {
        return ReadEncryptedPacket(bytes, kServerAcceptedPackets, kProtocolId, ClientToServerKey(), nullptr, scratch,
                                   view);
    };
    EXPECT_EQ(read({}), ReadStatus::Empty);
    EXPECT_EQ(read({0x17, 0}), ReadStatus::InvalidType);
    EXPECT_EQ(read({0x12, 0}), ReadStatus::NotAccepted);
    EXPECT_EQ(read({0x00}), ReadStatus::NotAccepted);
    EXPECT_EQ(read(std::vector<std::uint8_t>(30, 0x05)), ReadStatus::BadHeader);  // zero sequence bytes
    EXPECT_EQ(read(std::vector<std::uint8_t>(30, 0x95)), ReadStatus::BadHeader);  // nine
    EXPECT_EQ(read(std::vector<std::uint8_t>(17, 0x15)), ReadStatus::BadSize);

    // A payload of 1201 bytes and an empty one are refused after decryption; a keep-alive
    // with a body of the wrong size too.
    std::vector<std::uint8_t> body(1201, 1), packet(2048);
    EXPECT_EQ(WriteEncryptedPacket(PacketType::Payload, body, 1, kProtocolId, ClientToServerKey(), packet), 0u);
    EXPECT_EQ(WriteEncryptedPacket(PacketType::Payload, {}, 1, kProtocolId, ClientToServerKey(), packet), 0u);
    // Forge one by encrypting a wrong-sized body under the keep-alive prefix.
    std::vector<std::uint8_t> nine(9, 0), forged(2048);
    std::size_t n = WriteEncryptedPacket(PacketType::Payload, nine, 1, kProtocolId, ClientToServerKey(), forged);
    forged.resize(n);
    forged[0] = 0x14;  // the tag covers the prefix, so this fails to decrypt rather than parse
    EXPECT_EQ(read(forged), ReadStatus::DecryptFailed);
}

TEST(Packet, SequenceBytesAreTheFewestThatHoldIt) {
    EXPECT_EQ(SequenceByteCount(0), 1);
    EXPECT_EQ(SequenceByteCount(255), 1);
    EXPECT_EQ(SequenceByteCount(256), 2);
    EXPECT_EQ(SequenceByteCount(65536), 3);
    EXPECT_EQ(SequenceByteCount(1ull << 56), 8);
    EXPECT_EQ(SequenceByteCount(~0ull), 8);
}

TEST(Address, ParsesAndPrints) {
    auto v4 = Address::Parse("127.0.0.1:40000");
    ASSERT_TRUE(v4);
    EXPECT_EQ(*v4, Address::IPv4(127, 0, 0, 1, 40000));
    EXPECT_EQ(v4->ToString(), "127.0.0.1:40000");
    auto v6 = Address::Parse("[::1]:40001");
    ASSERT_TRUE(v6);
    EXPECT_EQ(*v6, Address::IPv6({0, 0, 0, 0, 0, 0, 0, 1}, 40001));
    EXPECT_EQ(v6->ToString(), "[::1]:40001");
    EXPECT_EQ(*Address::Parse("fe80::1:2", 5), Address::IPv6({0xfe80, 0, 0, 0, 0, 0, 1, 2}, 5));
    EXPECT_EQ(*Address::Parse("10.0.0.1", 7), Address::IPv4(10, 0, 0, 1, 7));
    for (const char* bad : {"", "localhost", "1.2.3", "1.2.3.4:", "1.2.3.4:70000", "[::1", "[::1]x", "::g"})
        EXPECT_FALSE(Address::Parse(bad)) << bad;
}

}  // namespace
}  // namespace brenmoor::engine::netcode
