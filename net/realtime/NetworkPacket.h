/*
 * Copies datagrams into packets and queues them first in, first out under a byte limit.
 * NetworkPacket and NativeNetworkPacket hold their own copy of the payload, so the caller can
 * reuse its memory after construction. NetworkPacketBuffer asks a packet for its size when it
 * enters and again when it leaves, so a queued packet must keep its length or the running total
 * goes wrong. Nothing here takes a lock.
 */
#pragma once
// Packets held back by the debug proxies, and the byte-bounded queue that holds them. Every
// datagram counts as its payload plus 53 bytes of overhead.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

#include "engine/native/NativeArray.h"

namespace brenmoor {

namespace engine::netcode {
class Stopwatch;
}

constexpr std::int32_t kDatagramOverheadByteCount = 53;

class INetworkPacket {
public:
    virtual ~INetworkPacket() = default;
    virtual std::int32_t GetByteCount() const = 0;
};

class NetworkPacket final : public INetworkPacket {
public:
    std::vector<std::uint8_t> data;
    engine::netcode::Stopwatch* stopwatchToStart = nullptr;  // of an outgoing packet
    std::int32_t clientIndex = 0;                            // of an incoming packet
    std::int64_t receivedTick = 0;                           // of an incoming packet

    NetworkPacket() = default;
    // Outgoing: the first `length` bytes.
    NetworkPacket(std::span<const std::uint8_t> bytes, std::int32_t length, engine::netcode::Stopwatch* stopwatch)
        : data(bytes.begin(), bytes.begin() + Clamp(bytes, length)), stopwatchToStart(stopwatch) {}
    // Incoming: the first `length` bytes.
    NetworkPacket(std::span<const std::uint8_t> bytes, std::int32_t length, std::int32_t clientIndex_,
                  std::int64_t receivedTick_)
        : data(bytes.begin(), bytes.begin() + Clamp(bytes, length)),
          clientIndex(clientIndex_),
          receivedTick(receivedTick_) {}

    std::int32_t GetByteCount() const override { return GetByteCount(static_cast<std::int32_t>(data.size())); }
    // An empty payload still costs 53 bytes; one of 400 bytes costs 453.
    static std::int32_t GetByteCount(std::int32_t payloadLength) { return payloadLength + kDatagramOverheadByteCount; }

private:
    // A negative length is caught before the cast to size_t, which would turn -1 into a huge
    // number and select the whole span. For a 10-byte span, length 25 gives 10 and -1 gives 0.
    static std::ptrdiff_t Clamp(std::span<const std::uint8_t> bytes, std::int32_t length) {
        if (length < 0) return 0;
        return static_cast<std::ptrdiff_t>(std::min<std::size_t>(bytes.size(), static_cast<std::size_t>(length)));
    }
};

class NativeNetworkPacket final : public INetworkPacket {
public:
    engine::NativeArray<std::uint8_t> data;
    engine::netcode::Stopwatch* stopwatchToStart = nullptr;

    // The length is held between 0 and the array's own length before that many bytes are copied.
    NativeNetworkPacket(const engine::NativeArray<std::uint8_t>& bytes, std::int32_t length,
                        engine::netcode::Stopwatch* stopwatch)
        : data(std::span<const std::uint8_t>(bytes.GetUnsafePtr(),
                                             static_cast<std::size_t>(std::max(0, std::min(length, bytes.Length())))),
               engine::Allocator::Persistent),
          stopwatchToStart(stopwatch) {}
    std::int32_t GetByteCount() const override { return data.Length() + kDatagramOverheadByteCount; }
    void Dispose() { data.Dispose(); }
};

template <typename T>
class NetworkPacketBuffer {
public:
    // With the default limit of 0 nothing can be queued, since even an empty packet has its
    // overhead.
    explicit NetworkPacketBuffer(std::int32_t limit = 0) : maxByteCount_(limit) {}

    std::int32_t byteCount() const { return byteCount_; }
    std::int32_t maxByteCount() const { return maxByteCount_; }
    // Drops packets from the front, oldest first, while the queue exceeds the new limit.
    void maxByteCount(std::int32_t value) {
        maxByteCount_ = value;
        // The empty test also ends the loop for a negative limit, which a count of 0 still
        // exceeds. With two packets of 453 bytes and a new limit of 500, the older one goes and
        // 906 becomes 453.
        while (byteCount_ > maxByteCount_ && !bufferQueue.empty()) {
            byteCount_ -= bufferQueue.front().GetByteCount();
            bufferQueue.pop_front();
        }
    }

    bool CanQueuePacket(std::int32_t payloadLength) const {
        // The sum is 64-bit so that a large payload length cannot wrap it. At limit 1000 with 906
        // bytes queued, a payload of 41 fits exactly (906 + 94) and one of 42 does not.
        return static_cast<std::int64_t>(byteCount_) + payloadLength + kDatagramOverheadByteCount <= maxByteCount_;
    }
    // Appends the packet when it fits; otherwise drops it without a report.
    bool TryQueuePacket(T packet) {
        // Read before the move below, which takes the data out of the argument.
        const std::int32_t count = packet.GetByteCount();
        if (static_cast<std::int64_t>(byteCount_) + count > maxByteCount_) return false;
        byteCount_ += count;
        bufferQueue.push_back(std::move(packet));
        return true;
    }
    bool TryDequeuePacket(T& packet) {
        if (bufferQueue.empty()) return false;
        packet = std::move(bufferQueue.front());
        bufferQueue.pop_front();
        // The size comes from the packet's new place, as its queue entry is gone by now.
        byteCount_ -= packet.GetByteCount();
        return true;
    }
    // Needs a non-empty queue: check HasPackets() first, because front() of an empty deque is
    // undefined.
    std::int32_t GetNextPacketByteCount() const { return bufferQueue.front().GetByteCount(); }
    bool HasPackets() const { return !bufferQueue.empty(); }

    // Adding or removing entries directly bypasses byteCount_, which only the methods above keep
    // in step.
    std::deque<T> bufferQueue;

private:
    std::int32_t byteCount_ = 0;
    std::int32_t maxByteCount_ = 0;
};

}  // namespace brenmoor
