#pragma once
// Byte helpers for the wire tests: write a record into a vector, read one back.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/io/ByteStreamReader.h"
#include "engine/io/ByteStreamWriter.h"

namespace brenmoor::test {

using Bytes = std::vector<uint8_t>;

inline Bytes B(std::initializer_list<int> values) {
    Bytes bytes;
    for (int v : values) bytes.push_back(static_cast<uint8_t>(v));
    return bytes;
}

template <typename F>
Bytes Written(F&& write, int capacity = 8192) {
    Bytes buffer(static_cast<std::size_t>(capacity));
    engine::ByteStreamWriter writer(buffer);
    write(writer);
    buffer.resize(static_cast<std::size_t>(writer.Length()));
    return buffer;
}

template <typename T>
Bytes WrittenRecord(const T& record) {
    return Written([&](engine::ByteStreamWriter& w) { record.Write(w); });
}

}  // namespace brenmoor::test
