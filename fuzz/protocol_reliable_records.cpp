// Reads arbitrary bytes as reliable-message groups of the game channel (server and client
// records), and as one multipart record; every record read is written back.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/io/ByteStreamReader.h"
#include "engine/io/ByteStreamWriter.h"
#include "net/protocol/GameOutgoingReliableMessages.h"
#include "net/protocol/GameReliableMessages.h"
#include "net/protocol/IncomingGameReliableMessageCollection.h"

namespace {

// Decodes a group count byte, then for each group a code byte, a record count byte and the
// records. Five codes have their records written back one at a time, as they are read; other codes
// gather in a collection that is written after the last group.
template <typename T>
void ReadAndWrite(brenmoor::engine::ByteStreamReader& reader, brenmoor::engine::ByteStreamWriter& writer, int count) {
    for (int i = 0; i < count; ++i) T::Read(reader).Write(writer);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 65536) return 0;
    using namespace brenmoor;
    static IncomingGameReliableMessageCollection collection =
        IncomingGameReliableMessageCollection::Create(engine::Allocator::Persistent);
    // 1 << 20 is 1048576 bytes, 16 times the largest accepted input. It is allocated once, and
    // each run writes from the start again.
    static std::vector<uint8_t> output(1 << 20);

    engine::ByteStreamReader reader(data, static_cast<int>(size));
    engine::ByteStreamWriter writer(output);
    int groups = reader.ReadByte();
    // Neither loop tests for the end of the input, so a short one can still ask for 255 groups of
    // 255 records, 65025 in all, and the reader has to cope with reads past its end.
    for (int g = 0; g < groups; ++g) {
        auto code = static_cast<ReliableMessageCode>(reader.ReadByte());
        int count = reader.ReadByte();
        switch (code) {
            case ReliableMessageCode::ReadyPlayer:
                ReadAndWrite<ReadyPlayerReliableMessage>(reader, writer, count);
                break;
            case ReliableMessageCode::RespawnPlayer:
                ReadAndWrite<RespawnPlayerReliableMessage>(reader, writer, count);
                break;
            case ReliableMessageCode::FollowSnake:
                ReadAndWrite<FollowSnakeReliableMessage>(reader, writer, count);
                break;
            case ReliableMessageCode::ActivatePowerup:
                ReadAndWrite<ActivatePowerupReliableMessage>(reader, writer, count);
                break;
            case ReliableMessageCode::Multipart:
                for (int i = 0; i < count; ++i) MultipartReliableMessage(reader).Write(writer);
                break;
            // Unknown codes land here too, because the code byte is cast unchecked.
            default: collection.ReadMessages(code, count, reader); break;
        }
    }
    collection.Write(writer);
    // The collection is static, so without this the records would carry over into the next input.
    collection.Clear();
    return 0;
}
