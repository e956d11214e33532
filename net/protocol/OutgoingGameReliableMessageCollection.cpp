/*
 * Gathers reliable records by type and turns them into counted groups of bytes. Create gives the
 * four lists their allocator, AddMessage sorts records into them, and Write sends one group count
 * followed by the groups of the lists in turn. Clear empties the lists between packets, and
 * Dispose releases them.
 */
#include "net/protocol/OutgoingGameReliableMessageCollection.h"

#include <algorithm>

#include "engine/io/ByteStreamWriter.h"

namespace brenmoor {

namespace {

// A group states its record count in one byte, so 255 is the most it can express.
constexpr int MaxGroupSize = 255;

// Rounds up with integer division: 0 records give 254 / 255 = 0 groups, 255 give 1, and 256 give
// 510 / 255 = 2.
template <typename T>
int GroupsOf(const engine::NativeList<T>& list) {
    return (list.Length() + MaxGroupSize - 1) / MaxGroupSize;
}

// Must split a list just as GroupsOf counts it. With 300 records, start takes the values 0 and
// 255, giving a group of 255 and one of 45, each with its own code byte. An empty list writes
// nothing.
template <typename T>
void WriteGroups(engine::ByteStreamWriter& writer, const engine::NativeList<T>& list) {
    for (int start = 0; start < list.Length(); start += MaxGroupSize) {
        int count = std::min(MaxGroupSize, list.Length() - start);
        writer.WriteByte(static_cast<uint8_t>(T::CODE));
        writer.WriteByte(static_cast<uint8_t>(count));
        for (int i = start; i < start + count; ++i) list[i].Write(writer);
    }
}

}  // namespace

OutgoingGameReliableMessageCollection OutgoingGameReliableMessageCollection::Create(engine::Allocator allocator) {
    OutgoingGameReliableMessageCollection collection;
    collection.readyPlayerReliableMessages = engine::NativeList<ReadyPlayerReliableMessage>(allocator);
    collection.activatePowerupReliableMessages = engine::NativeList<ActivatePowerupReliableMessage>(allocator);
    collection.respawnPlayerReliableMessages = engine::NativeList<RespawnPlayerReliableMessage>(allocator);
    collection.followSnakeReliableMessages = engine::NativeList<FollowSnakeReliableMessage>(allocator);
    return collection;
}

// Tests the runtime type one candidate at a time; the dereferenced record then goes to the typed
// AddMessage. Null or a type outside the four is dropped without notice.
void OutgoingGameReliableMessageCollection::AddMessage(const IOutgoingReliableMessage* message) {
    if (message == nullptr) return;
    if (auto* record = message->As<ReadyPlayerReliableMessage>())
        AddMessage(*record);
    else if (auto* record = message->As<ActivatePowerupReliableMessage>())
        AddMessage(*record);
    else if (auto* record = message->As<RespawnPlayerReliableMessage>())
        AddMessage(*record);
    else if (auto* record = message->As<FollowSnakeReliableMessage>())
        AddMessage(*record);
}

// Counts non-empty lists, not records or groups: 300 records of one type add 1 here but fill two
// groups in Write.
uint8_t OutgoingGameReliableMessageCollection::messageCount() const {
    return static_cast<uint8_t>(!readyPlayerReliableMessages.IsEmpty() + !activatePowerupReliableMessages.IsEmpty() +
                                !respawnPlayerReliableMessages.IsEmpty() + !followSnakeReliableMessages.IsEmpty());
}

void OutgoingGameReliableMessageCollection::Write(engine::ByteStreamWriter& writer) const {
    // Groups of one code are split at 255 records, so the group count is the number of
    // groups emitted, which equals messageCount() whenever every list fits one group.
    int groups = GroupsOf(readyPlayerReliableMessages) + GroupsOf(activatePowerupReliableMessages) +
                 GroupsOf(respawnPlayerReliableMessages) + GroupsOf(followSnakeReliableMessages);
    // The count precedes the groups, so it has to be worked out from the list lengths before any
    // record is written.
    writer.WriteByte(static_cast<uint8_t>(std::min(groups, 255)));
    WriteGroups(writer, readyPlayerReliableMessages);
    WriteGroups(writer, activatePowerupReliableMessages);
    WriteGroups(writer, respawnPlayerReliableMessages);
    WriteGroups(writer, followSnakeReliableMessages);
}

void OutgoingGameReliableMessageCollection::Clear() {
    readyPlayerReliableMessages.Clear();
    activatePowerupReliableMessages.Clear();
    respawnPlayerReliableMessages.Clear();
    followSnakeReliableMessages.Clear();
}

void OutgoingGameReliableMessageCollection::Dispose() {
    readyPlayerReliableMessages.Dispose();
    activatePowerupReliableMessages.Dispose();
    respawnPlayerReliableMessages.Dispose();
    followSnakeReliableMessages.Dispose();
}

}  // namespace brenmoor
