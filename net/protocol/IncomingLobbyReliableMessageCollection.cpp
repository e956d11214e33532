/*
 * Sorts the lobby channel's incoming reliable records into typed lists and writes them back out as
 * groups. The methods expand the record table from the header, which fixes the group order and
 * keeps them in step when a type is added. Splitting lists into groups is left to
 * ReliableMessageGroups.
 */
#include "net/protocol/IncomingLobbyReliableMessageCollection.h"

#include "engine/io/ByteStreamReader.h"
#include "net/protocol/ReliableMessageGroups.h"

namespace brenmoor {

IncomingLobbyReliableMessageCollection IncomingLobbyReliableMessageCollection::Create(engine::Allocator allocator) {
    IncomingLobbyReliableMessageCollection collection;
#define BRENMOOR_CREATE_LIST(Type, member) collection.member = engine::NativeList<Type>(allocator);
    BRENMOOR_INCOMING_LOBBY_RECORDS(BRENMOOR_CREATE_LIST)
#undef BRENMOOR_CREATE_LIST
    return collection;
}

// Compares exact types and returns the address of the list inside this collection. The caller has
// to cast it back to a NativeList of the same type, and must not keep it beyond the collection's
// life. A type outside the table gives null.
void* IncomingLobbyReliableMessageCollection::Get(const std::type_info& type) {
#define BRENMOOR_GET_LIST(Type, member) \
    if (type == typeid(Type)) return &member;
    BRENMOOR_INCOMING_LOBBY_RECORDS(BRENMOOR_GET_LIST)
#undef BRENMOOR_GET_LIST
    return nullptr;
}

bool IncomingLobbyReliableMessageCollection::ReadMessages(ReliableMessageCode code, int count,
                                                          engine::ByteStreamReader& reader) {
    switch (code) {
// Each table row becomes one case label, so two record types sharing a CODE would not compile.
#define BRENMOOR_READ_LIST(Type, member)                                \
    case Type::CODE:                                                    \
        for (int i = 0; i < count; ++i) member.Add(Type::Read(reader)); \
        return true;
        BRENMOOR_INCOMING_LOBBY_RECORDS(BRENMOOR_READ_LIST)
#undef BRENMOOR_READ_LIST
        default: return false;
    }
}

void IncomingLobbyReliableMessageCollection::Write(engine::ByteStreamWriter& writer) const {
    // The group count precedes the groups on the wire, so the whole table is walked once to add it
    // up and a second time to write.
    int groups = 0;
#define BRENMOOR_COUNT_GROUPS(Type, member) groups += ReliableMessageGroups::GroupsOf(member);
    BRENMOOR_INCOMING_LOBBY_RECORDS(BRENMOOR_COUNT_GROUPS)
#undef BRENMOOR_COUNT_GROUPS
    ReliableMessageGroups::WriteGroupCount(writer, groups);
#define BRENMOOR_WRITE_GROUPS(Type, member) ReliableMessageGroups::Write(writer, member);
    BRENMOOR_INCOMING_LOBBY_RECORDS(BRENMOOR_WRITE_GROUPS)
#undef BRENMOOR_WRITE_GROUPS
}

// Lists of a collection that was only default-constructed were never created and are skipped.
void IncomingLobbyReliableMessageCollection::Clear() {
#define BRENMOOR_CLEAR_LIST(Type, member) \
    if (member.IsCreated()) member.Clear();
    BRENMOOR_INCOMING_LOBBY_RECORDS(BRENMOOR_CLEAR_LIST)
#undef BRENMOOR_CLEAR_LIST
}

void IncomingLobbyReliableMessageCollection::Dispose() {
#define BRENMOOR_DISPOSE_LIST(Type, member) \
    if (member.IsCreated()) member.Dispose();
    BRENMOOR_INCOMING_LOBBY_RECORDS(BRENMOOR_DISPOSE_LIST)
#undef BRENMOOR_DISPOSE_LIST
}

}  // namespace brenmoor
