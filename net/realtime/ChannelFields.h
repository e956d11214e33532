#pragma once
// What every channel writes after the acknowledgement header, and the packet copy a
// deserialisation job reads.
#include <cstdint>
#include <span>

#include "engine/io/ByteStreamWriter.h"
#include "engine/native/NativeArray.h"
#include "net/realtime/NetcodePacket.h"

namespace brenmoor::ChannelFields {

// The sender's clock in whole milliseconds: computed in single precision, truncated toward
// zero (negative and out-of-range values are clamped, not undefined).
inline std::uint32_t Milliseconds(float seconds) {
    const float ms = seconds * 1000.0f;
    if (!(ms > 0.0f)) return 0;
    if (ms >= 4294967296.0f) return 0xFFFFFFFFu;
    return static_cast<std::uint32_t>(ms);
}

inline void WriteTime(engine::ByteStreamWriter& writer, float time) { writer.WriteUInt(Milliseconds(time)); }

// A persistent copy of the packet's payload (none for an empty payload).
inline engine::NativeArray<std::uint8_t> CopyPayload(const NetcodeLink::NetcodePacket& packet) {
    std::span<const std::uint8_t> bytes;
    if (packet.PacketBuffer) bytes = packet.PacketBuffer->data();
    return engine::NativeArray<std::uint8_t>(bytes, engine::Allocator::Persistent);
}

// Fills a pooled job from a fresh packet: its own copy of the bytes, no round-trip sample yet.
template <typename Job>
void FillFromPacket(Job& job, const NetcodeLink::NetcodePacket& packet) {
    job.buffer = CopyPayload(packet);
    job.length = packet.PacketBuffer ? packet.PacketBuffer->size : 0;
    job.receivedTick = packet.receivedTick;
    job.rtt = {};
}

// Fills a pooled job from a held-back packet; the job takes the packet's copy over.
template <typename Job, typename Queued>
void FillFromQueued(Job& job, Queued& message) {
    job.buffer = message.buffer;
    message.buffer = {};
    job.length = message.length;
    job.receivedTick = message.receivedTick;
    job.rtt = message.rtt;
}

// Releases the packet copy of a job about to go back to its pool.
template <typename Job>
void ReleasePayload(Job& job) {
    if (job.buffer.IsCreated()) job.buffer.Dispose();
    job.buffer = {};
}

}  // namespace brenmoor::ChannelFields
