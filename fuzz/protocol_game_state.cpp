// Reads arbitrary bytes as a server game packet with a pooled reading job, then touches
// every parsed record, so that any read outside the payload or the lists shows up.
#include <cstddef>
#include <cstdint>

#include "net/protocol/DeserialiseIncomingGameStateMessageJob.h"
#include "net/protocol/DeserializeIncomingGameStateMessageJobPool.h"

namespace {

// Runs each input through a job borrowed from one static pool and walks the result before the job
// goes back. The pool is built on first use and lives as long as the process, so a job may serve
// many inputs in turn.
brenmoor::DeserializeIncomingGameStateMessageJobPool& Pool() {
    static brenmoor::DeserializeIncomingGameStateMessageJobPool pool;
    return pool;
}

template <typename T>
uint32_t Touch(const brenmoor::engine::NativeList<T>& list) {
    uint32_t sum = 0;
    for (const T& record : list) sum += record.rawSequence;
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The bound also keeps the casts of size to int lossless.
    if (size > 65536) return 0;
    auto job = Pool().BorrowObject();
    // The array type is not const, hence the cast; libFuzzer forbids changing its input, so
    // nothing may write through it.
    job.buffer =
        brenmoor::engine::NativeArray<uint8_t>::ConvertExistingData(const_cast<uint8_t*>(data), static_cast<int>(size));
    job.length = static_cast<int>(size);
    job.Execute();
    brenmoor::IncomingGameStateMessage message = job.Result();
    message.CorrectTime(1000);
    // Volatile stores cannot be optimized away, so the reads feeding them stay too.
    volatile uint32_t sink = 0;
#define BRENMOOR_TOUCH(Type, member) sink = sink + Touch(message.reliableMessages.member);
    // The list macro applies BRENMOOR_TOUCH to its record lists.
    BRENMOOR_INCOMING_GAME_RECORDS(BRENMOOR_TOUCH)
#undef BRENMOOR_TOUCH
    for (const auto& state : message.playerStateCollection.playerStates) sink = sink + state.pelletCount;
    for (const auto& critter : message.critterStates) sink = sink + critter.critterId;
    for (const auto& segments : message.reliableMessages.addSegmentsReliableMessages)
        for (const auto& point : segments.positions) sink = sink + static_cast<uint16_t>(point.x);
    Pool().ReturnObject(job);
    return 0;
}
