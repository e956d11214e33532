#pragma once
// Our own netcode.io server's side of a loopback match, for the tests that run a game client
// against it: the connect token's text and a peer that acknowledges the client's packets and
// builds state packets of its own.
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/io/ByteStreamReader.h"
#include "engine/io/ByteStreamWriter.h"
#include "net/realtime/GameClient.h"
#include "net/realtime/MessageReliabilityService.h"

namespace brenmoor::loopback_peer {

inline std::string Base64(const std::vector<std::uint8_t>& bytes) {
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t v = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) v |= bytes[i + 2];
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? alphabet[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? alphabet[v & 63] : '=';
    }
    return out;
}

// The server's side of one connection: acknowledges the client's packets with a reliability
// service of its own and repeats each of its reliable records until a packet carrying it is
// acknowledged.
struct ServerPeer {
    MessageReliabilityService reliability;
    std::map<std::uint32_t, std::set<std::uint16_t>> pendingSnakes;  // order -> packets that carried it
    std::set<std::uint16_t> acknowledged;
    int movesReceived = 0;
    int packetsReceived = 0;
    std::uint16_t lastSequence = 0;  // of the last packet built

    void Receive(std::span<const std::uint8_t> bytes) {
        engine::ByteStreamReader reader(bytes.data(), static_cast<int>(bytes.size()));
        const std::uint16_t sequence = reader.ReadUShort();
        const std::uint16_t ack = reader.ReadUShort();
        const std::uint32_t ackBits = reader.ReadUInt();
        reader.ReadUInt();  // the client's clock
        movesReceived += reader.ReadByte();
        ++packetsReceived;
        Opt<double> rtt;
        reliability.ReceivePacket(sequence, 0, 0, 0, 0, rtt);
        for (int k = 0; k < 32; ++k) {
            if ((ackBits & (1u << k)) == 0) continue;
            const std::uint16_t acked = static_cast<std::uint16_t>(ack - k);
            for (auto it = pendingSnakes.begin(); it != pendingSnakes.end();) {
                if (it->second.count(acked) != 0)
                    it = pendingSnakes.erase(it);
                else
                    ++it;
            }
        }
    }

    std::vector<std::uint8_t> Build(std::uint32_t sendTime) {
        std::vector<std::uint8_t> scratch(16);
        engine::ByteStreamWriter header{std::span<std::uint8_t>(scratch)};
        std::uint16_t sequence = 0;
        engine::netcode::Stopwatch* stopwatch = nullptr;
        reliability.SendPacket(header, sequence, stopwatch);
        engine::ByteStreamReader fields(scratch.data(), header.Length());

        IncomingGameStateMessage message = IncomingGameStateMessage::Create(engine::Allocator::Persistent);
        message.rawSequence = fields.ReadUShort();
        lastSequence = message.rawSequence;
        message.ack = fields.ReadUShort();
        message.ackBits = fields.ReadUInt();
        message.sendTime = sendTime;
        for (auto& [order, carriers] : pendingSnakes) {
            AddSnakeReliableMessage snake;
            snake.rawSequence = static_cast<std::uint16_t>(order);
            snake.order = order;
            message.reliableMessages.AddMessage(snake);
            carriers.insert(sequence);
        }
        std::vector<std::uint8_t> bytes(2048);
        engine::ByteStreamWriter writer{std::span<std::uint8_t>(bytes)};
        message.Write(writer, 0);
        message.Dispose();
        bytes.resize(static_cast<std::size_t>(writer.Length()));
        return bytes;
    }
};

}  // namespace brenmoor::loopback_peer
