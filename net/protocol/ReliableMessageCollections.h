#pragma once
// What every channel's reliable-message collection does, written once. A collection is a
// plain value holding one native list per record type of its direction; it declares its
// lists and a ForEachList that visits them in the channel's fixed order, and these bases
// give it creation, typed and by-type access, reading and writing of the groups, clearing
// and release.
//
// Group framing: a one-byte group count, then per non-empty list groups of {code, count,
// bodies} of at most 255 records each (a longer list spreads over several groups of its
// code). At most 255 groups are written, and the count says exactly how many.
#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

#include "engine/io/ByteStreamReader.h"
#include "engine/io/ByteStreamWriter.h"
#include "engine/native/NativeList.h"
#include "net/protocol/IOutgoingReliableMessageCollection.h"
#include "net/protocol/ReliableMessageCode.h"

namespace brenmoor {

namespace reliable_collections {

constexpr int MaxGroupSize = 255;
constexpr int MaxGroupCount = 255;

template <typename List>
using ElementOf = typename std::remove_cv_t<std::remove_reference_t<List>>::value_type;

template <typename T>
int GroupsOf(const engine::NativeList<T>& list) {
    return list.IsCreated() ? (list.Length() + MaxGroupSize - 1) / MaxGroupSize : 0;
}

template <typename T>
void WriteGroups(engine::ByteStreamWriter& writer, const engine::NativeList<T>& list, int& groupsLeft) {
    if (!list.IsCreated()) return;
    for (int start = 0; start < list.Length() && groupsLeft > 0; start += MaxGroupSize, --groupsLeft) {
        const int count = std::min(MaxGroupSize, list.Length() - start);
        writer.WriteByte(static_cast<uint8_t>(T::CODE));
        writer.WriteByte(static_cast<uint8_t>(count));
        for (int i = start; i < start + count; ++i) list[i].Write(writer);
    }
}

// The shared part of both directions.
template <typename Derived>
class CollectionLists {
public:
    // A collection whose lists are made with the allocator (the default one has none).
    static Derived Create(engine::Allocator allocator) {
        Derived collection;
        collection.ForEachList([allocator](auto& list) { list = std::remove_reference_t<decltype(list)>(allocator); });
        return collection;
    }
    bool IsCreated() const {
        bool created = true;
        Self().ForEachList([&created](const auto& list) { created = created && list.IsCreated(); });
        return created;
    }
    // The number of groups Write emits.
    int GroupCount() const {
        int groups = 0;
        Self().ForEachList([&groups](const auto& list) { groups += GroupsOf(list); });
        return std::min(groups, MaxGroupCount);
    }
    void WriteGroups(engine::ByteStreamWriter& writer) const {
        int groupsLeft = GroupCount();
        writer.WriteByte(static_cast<uint8_t>(groupsLeft));
        Self().ForEachList([&](const auto& list) { reliable_collections::WriteGroups(writer, list, groupsLeft); });
    }
    // Empties, or releases, every list that exists.
    void Clear() {
        Self().ForEachList([](auto& list) {
            if (list.IsCreated()) list.Clear();
        });
    }
    void Dispose() {
        Self().ForEachList([](auto& list) {
            if (list.IsCreated()) list.Dispose();
        });
    }

protected:
    Derived& Self() { return static_cast<Derived&>(*this); }
    const Derived& Self() const { return static_cast<const Derived&>(*this); }
};

}  // namespace reliable_collections

// The server-to-client records of a channel. Filled by the packet reader (the lists then
// belong to the reading job) or directly by a local fake server (they belong to the message).
template <typename Derived>
class IncomingReliableMessageCollectionBase : public reliable_collections::CollectionLists<Derived> {
public:
    // Appends a copy of the record to the list of its exact type; any other type is ignored.
    template <typename T>
    requires(!std::is_pointer_v<T>) void AddMessage(const T& message) {
        this->Self().ForEachList([&message](auto& list) {
            if constexpr (std::is_same_v<reliable_collections::ElementOf<decltype(list)>, T>) list.Add(message);
        });
    }
    template <typename T>
    void AddMessage(const T* message) {
        if (message != nullptr) AddMessage(*message);
    }
    template <typename... T>
    void AddMessages(const T&... messages) {
        (AddMessage(messages), ...);
    }

    // The list of record type T, or null when the channel has no such record.
    template <typename T>
    engine::NativeList<T>* Get() {
        engine::NativeList<T>* found = nullptr;
        this->Self().ForEachList([&found](auto& list) {
            if constexpr (std::is_same_v<reliable_collections::ElementOf<decltype(list)>, T>) found = &list;
        });
        return found;
    }
    void* Get(const std::type_info& type) {
        void* found = nullptr;
        // One binary names a type by one object: the addresses first, so that a look-up
        // compares no names unless the type came from elsewhere.
        this->Self().ForEachList([&](auto& list) {
            if (found == nullptr && &type == &typeid(reliable_collections::ElementOf<decltype(list)>)) found = &list;
        });
        if (found != nullptr) return found;
        this->Self().ForEachList([&](auto& list) {
            if (found == nullptr && type == typeid(reliable_collections::ElementOf<decltype(list)>)) found = &list;
        });
        return found;
    }

    // Reads `count` bodies of the code's record and appends them in wire order. A code the
    // channel does not receive reads nothing: false.
    bool ReadMessages(ReliableMessageCode code, int count, engine::ByteStreamReader& reader) {
        bool known = false;
        this->Self().ForEachList([&](auto& list) {
            using Record = reliable_collections::ElementOf<decltype(list)>;
            if (known || code != Record::CODE) return;
            known = true;
            for (int i = 0; i < count; ++i) list.Add(Record::Read(reader));
        });
        return known;
    }

    // The server's form: the group count and the groups (local fake servers, tests).
    void Write(engine::ByteStreamWriter& writer) const { this->WriteGroups(writer); }
};

// The client-to-server records of one outgoing packet. A collection takes every record type
// it lists unless its `Accepts` says otherwise.
template <typename Derived>
class OutgoingReliableMessageCollectionBase : public IOutgoingReliableMessageCollection,
                                              public reliable_collections::CollectionLists<Derived> {
public:
    // A record of a type the collection accepts is appended; null and anything else is
    // ignored.
    void AddMessage(const IOutgoingReliableMessage* message) override {
        if (message == nullptr) return;
        bool added = false;
        this->Self().ForEachList([&](auto& list) {
            using Record = reliable_collections::ElementOf<decltype(list)>;
            if constexpr (Derived::template Accepts<Record>) {
                if (added) return;
                if (const Record* record = message->As<Record>()) {
                    list.Add(*record);
                    added = true;
                }
            }
        });
    }
    template <typename T>
    requires(!std::is_pointer_v<T>) void AddMessage(const T& message) {
        this->Self().ForEachList([&message](auto& list) {
            using Record = reliable_collections::ElementOf<decltype(list)>;
            if constexpr (std::is_same_v<Record, T> && Derived::template Accepts<Record>) list.Add(message);
        });
    }

    // How many of the lists are non-empty.
    uint8_t messageCount() const {
        int count = 0;
        this->Self().ForEachList([&count](const auto& list) { count += list.IsCreated() && !list.IsEmpty() ? 1 : 0; });
        return static_cast<uint8_t>(count);
    }
    void Write(engine::ByteStreamWriter& writer) const override { this->WriteGroups(writer); }
};

}  // namespace brenmoor
