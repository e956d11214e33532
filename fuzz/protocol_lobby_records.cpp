// Reads arbitrary bytes as a server lobby packet with a pooled reading job and touches every
// parsed record, so that any read outside the payload or the lists shows up.
#include <cstddef>
#include <cstdint>

#include "net/protocol/LobbyMessagePools.h"

namespace {

brenmoor::DeserialiseLobbyUpdateStateMessageJobPool& Pool() {
    static brenmoor::DeserialiseLobbyUpdateStateMessageJobPool pool;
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
    if (size > 65536) return 0;
    auto job = Pool().BorrowObject();
    job.buffer =
        brenmoor::engine::NativeArray<uint8_t>::ConvertExistingData(const_cast<uint8_t*>(data), static_cast<int>(size));
    job.length = static_cast<int>(size);
    job.Execute();
    brenmoor::IncomingLobbyStateMessage message = job.Result();
    message.CorrectTime(1000);
    volatile uint32_t sink = 0;
#define BRENMOOR_TOUCH(Type, member) sink = sink + Touch(message.reliableMessages.member);
    BRENMOOR_INCOMING_LOBBY_RECORDS(BRENMOOR_TOUCH)
#undef BRENMOOR_TOUCH
    for (const auto& guest : message.reliableMessages.addGuestReliableMessages)
        sink = sink + guest.guestUserId.Length();
    Pool().ReturnObject(job);
    return 0;
}
