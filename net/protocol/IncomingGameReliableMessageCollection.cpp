/*
 * Keeps reliable game records in one list per type and converts them to and from groups of bytes.
 * Each method of the collection expands the record table from the header, so a type added there
 * reaches creation, lookup, reading, counting, writing, clearing and disposal together. The
 * table's order is also the order of the groups on the wire.
 */
#include "net/protocol/IncomingGameReliableMessageCollection.h"

#include <algorithm>

#include "engine/io/ByteStreamReader.h"
#include "engine/io/ByteStreamWriter.h"

namespace brenmoor {

namespace {

// A group's record count and the number of groups each travel in a single byte, where 256 would be
// cut to 0.
constexpr int MaxGroupSize = 255;
constexpr int MaxGroupCount = 255;

// Rounds up: 0 records need 0 groups, 255 need (255 + 254) / 255 = 1, and 256 need 2.
template <typename T>
int GroupsOf(const engine::NativeList<T>& list) {
    return (list.Length() + MaxGroupSize - 1) / MaxGroupSize;
}

// groupsLeft is shared by successive lists; once it reaches 0, the records still waiting are left
// out. With enough groups left, 300 records go out as 255 and then 45.
template <typename T>
void WriteGroups(engine::ByteStreamWriter& writer, const engine::NativeList<T>& list, int& groupsLeft) {
    for (int start = 0; start < list.Length() && groupsLeft > 0; start += MaxGroupSize, --groupsLeft) {
        int count = std::min(MaxGroupSize, list.Length() - start);
        writer.WriteByte(static_cast<uint8_t>(T::CODE));
        writer.WriteByte(static_cast<uint8_t>(count));
        for (int i = start; i < start + count; ++i) list[i].Write(writer);
    }
}

}  // namespace

IncomingGameReliableMessageCollection IncomingGameReliableMessageCollection::Create(engine::Allocator allocator) {
    IncomingGameReliableMessageCollection collection;
#define BRENMOOR_CREATE_LIST(Type, member) collection.member = engine::NativeList<Type>(allocator);
    BRENMOOR_INCOMING_GAME_RECORDS(BRENMOOR_CREATE_LIST)
#undef BRENMOOR_CREATE_LIST
    return collection;
}

void* IncomingGameReliableMessageCollection::Get(const std::type_info& type) {
#define BRENMOOR_GET_LIST_BY_TYPE(Type, member) \
    if (type == typeid(Type)) return &member;
    BRENMOOR_INCOMING_GAME_RECORDS(BRENMOOR_GET_LIST_BY_TYPE)
#undef BRENMOOR_GET_LIST_BY_TYPE
    return nullptr;
}

// Appends to what the list already holds. An unknown code returns false with the group's record
// bodies still unread in the reader.
bool IncomingGameReliableMessageCollection::ReadMessages(ReliableMessageCode code, int count,
                                                         engine::ByteStreamReader& reader) {
    switch (code) {
#define BRENMOOR_READ_LIST(Type, member)                                \
    case Type::CODE:                                                    \
        for (int i = 0; i < count; ++i) member.Add(Type::Read(reader)); \
        return true;
        BRENMOOR_INCOMING_GAME_RECORDS(BRENMOOR_READ_LIST)
#undef BRENMOOR_READ_LIST
        default: return false;
    }
}

int IncomingGameReliableMessageCollection::GroupCount() const {
    int groups = 0;
#define BRENMOOR_COUNT_GROUPS(Type, member) groups += GroupsOf(member);
    BRENMOOR_INCOMING_GAME_RECORDS(BRENMOOR_COUNT_GROUPS)
#undef BRENMOOR_COUNT_GROUPS
    return std::min(groups, MaxGroupCount);
}

void IncomingGameReliableMessageCollection::Write(engine::ByteStreamWriter& writer) const {
    // The capped total is both the leading byte and the budget WriteGroups spends, which keeps
    // that byte equal to the number of groups that follow.
    int groupsLeft = GroupCount();
    writer.WriteByte(static_cast<uint8_t>(groupsLeft));
#define BRENMOOR_WRITE_LIST(Type, member) WriteGroups(writer, member, groupsLeft);
    BRENMOOR_INCOMING_GAME_RECORDS(BRENMOOR_WRITE_LIST)
#undef BRENMOOR_WRITE_LIST
}

void IncomingGameReliableMessageCollection::Clear() {
#define BRENMOOR_CLEAR_LIST(Type, member) \
    if (member.IsCreated()) member.Clear();
    BRENMOOR_INCOMING_GAME_RECORDS(BRENMOOR_CLEAR_LIST)
#undef BRENMOOR_CLEAR_LIST
}

void IncomingGameReliableMessageCollection::Dispose() {
#define BRENMOOR_DISPOSE_LIST(Type, member) member.Dispose();
    BRENMOOR_INCOMING_GAME_RECORDS(BRENMOOR_DISPOSE_LIST)
#undef BRENMOOR_DISPOSE_LIST
}

}  // namespace brenmoor
