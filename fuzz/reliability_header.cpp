// Arbitrary bytes as a stream of incoming acknowledgement headers for one reliability
// service, interleaved with sends carrying reliable messages: no crash, bounded state.
#include <cstddef>
#include <cstdint>

#include "engine/io/ByteStreamReader.h"
#include "engine/io/ByteStreamWriter.h"
#include "engine/netcode/Clock.h"
#include "net/protocol/OutgoingLobbyReliableMessageCollection.h"
#include "net/realtime/MessageReliabilityService.h"

// Feeds one service a series of 17-byte headers (2 + 2 + 4 + 1 + 8), answering each with a send.
// The sleep byte also steers the run: its lowest bit queues a message and its upper four bits
// advance the clock, so 0x35 queues one and advances by 3 * 0.5 = 1.5.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 65536) return 0;
    brenmoor::engine::netcode::SimulatedClock clock;
    brenmoor::MessageReliabilityService service(clock);
    auto collection = brenmoor::OutgoingLobbyReliableMessageCollection::Create(brenmoor::engine::Allocator::Persistent);
    brenmoor::engine::ByteStreamReader reader(data, static_cast<int>(size));
    uint8_t header[8];
    // The end is tested only between headers, so the last may be cut short: 20 bytes give one full
    // header and 3 bytes of a second.
    while (!reader.IsAtEnd()) {
        const uint16_t sequence = reader.ReadUShort();
        const uint16_t ack = reader.ReadUShort();
        const uint32_t ackBits = reader.ReadUInt();
        const uint8_t sleep = reader.ReadByte();
        const int64_t receivedTick = reader.ReadLong();
        brenmoor::Opt<double> rtt;
        service.ReceivePacket(sequence, ackBits, ack, receivedTick, sleep, rtt);
        if (sleep & 1) service.QueueReliableMessage(brenmoor::ReadyLobbyReliableMessage{});
        brenmoor::engine::ByteStreamWriter writer(header, sizeof header);
        uint16_t sent = 0;
        brenmoor::engine::netcode::Stopwatch* stopwatch = nullptr;
        service.SendPacket(writer, sent, stopwatch);
        collection.Clear();
        // SendPacket must run first, since it supplies the sequence in sent that the messages are
        // added under.
        service.TryAddReliableMessages(collection, sent);
        clock.Advance((sleep >> 4) * 0.5);
    }
    // The collection is created for each input, so it is released for each input.
    collection.Dispose();
    return 0;
}
