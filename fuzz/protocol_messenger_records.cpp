// Reads arbitrary bytes as a server messenger packet with a pooled reading job and touches
// every parsed record, so that any read outside the payload or the lists shows up.
#include <cstddef>
#include <cstdint>

#include "net/protocol/MessengerMessagePools.h"

namespace {

brenmoor::DeserializeUpdateMessengerStateMessageJobPool& Pool() {
    static brenmoor::DeserializeUpdateMessengerStateMessageJobPool pool;
    return pool;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 65536) return 0;
    auto job = Pool().BorrowObject();
    job.buffer =
        brenmoor::engine::NativeArray<uint8_t>::ConvertExistingData(const_cast<uint8_t*>(data), static_cast<int>(size));
    job.length = static_cast<int>(size);
    job.Execute();
    brenmoor::IncomingMessengerStateMessage message = job.Result();
    message.CorrectTime(1000);
    volatile uint32_t sink = 0;
    for (const auto& add : message.reliableMessages.addMessengerMessageReliableMessages)
        sink = sink + add.rawSequence + add.jsonPayload.Length() + add.messageId.Length() + add.senderUserId.Length();
    for (const auto& remove : message.reliableMessages.removeMessengerMessageReliableMessages)
        sink = sink + remove.messageId.Length();
    Pool().ReturnObject(job);
    return 0;
}
