#pragma once
// Writing of reliable-message groups: {code, count, bodies}, at most 255 records per group,
// so a longer list spreads over several groups of its code.
#include <algorithm>
#include <cstdint>

#include "engine/io/ByteStreamWriter.h"
#include "engine/native/NativeList.h"

namespace brenmoor::ReliableMessageGroups {

constexpr int MaxGroupSize = 255;

template <typename T>
int GroupsOf(const engine::NativeList<T>& list) {
    return list.IsCreated() ? (list.Length() + MaxGroupSize - 1) / MaxGroupSize : 0;
}

template <typename T>
void Write(engine::ByteStreamWriter& writer, const engine::NativeList<T>& list) {
    if (!list.IsCreated()) return;
    for (int start = 0; start < list.Length(); start += MaxGroupSize) {
        int count = std::min(MaxGroupSize, list.Length() - start);
        writer.WriteByte(static_cast<uint8_t>(T::CODE));
        writer.WriteByte(static_cast<uint8_t>(count));
        for (int i = start; i < start + count; ++i) list[i].Write(writer);
    }
}

// The one-byte group count in front of the groups.
inline void WriteGroupCount(engine::ByteStreamWriter& writer, int groups) {
    writer.WriteByte(static_cast<uint8_t>(std::min(groups, 255)));
}

}  // namespace brenmoor::ReliableMessageGroups
