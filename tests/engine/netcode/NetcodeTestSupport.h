/*
 * Builds the same keys, user data and addresses on each call and loads recorded bytes from hex
 * files, so a test can recreate a token or packet and compare it byte for byte. Changing an input
 * breaks the comparisons with recordings made from it.
 */
#pragma once
// The fixed inputs of the recorded netcode.io vectors, and reading them.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/netcode/Address.h"
#include "engine/netcode/ConnectToken.h"
#include "engine/netcode/NetcodeConstants.h"
#include "support/TestPaths.h"

namespace brenmoor::engine::netcode::testing {

inline constexpr std::uint64_t kProtocolId = 0x726F6F6D6E657262ull;

// Consecutive bytes from first: KeyFrom(0x40) starts 0x40, 0x41, 0x42.
inline Key KeyFrom(std::uint8_t first) {
    Key key;
    for (std::size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(first + i);
    return key;
}
inline Key PrivateKey() { return KeyFrom(0x00); }
inline Key ClientToServerKey() { return KeyFrom(0x40); }
inline Key ServerToClientKey() { return KeyFrom(0x60); }
inline Key ChallengeKey() { return KeyFrom(0xA0); }

inline UserData VectorUserData() {
    UserData data;
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>((3 * i) % 256);
    return data;
}

inline std::vector<Address> VectorAddresses() {
    return {Address::IPv4(127, 0, 0, 1, 40000), Address::IPv6({0, 0, 0, 0, 0, 0, 0, 1}, 40001)};
}

inline std::vector<std::uint8_t> ReadVector(const std::string& name) {
    std::ifstream in(brenmoor::testing::SourcePath("tests/engine/netcode/vectors/" + name + ".hex"));
    // Google Test's ASSERT macros need a void function, so a file that won't open is recorded as a
    // failure here and the caller gets an empty vector.
    EXPECT_TRUE(in.good()) << name;
    std::string hex, line;
    while (std::getline(in, line)) hex += line;
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

}  // namespace brenmoor::engine::netcode::testing
