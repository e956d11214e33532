// Arbitrary bytes as a messenger message's JSON payload: either no payload or one of the
// messenger payload classes, raised through the typed dispatch, with no crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "net/protocol/MessengerPayloads.h"
#include "net/protocol/MessengerReliableMessages.h"
#include "net/protocol/MessengerTypedEvent.h"
#include "net/protocol/OfflineMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    static brenmoor::MessengerTypedEvent<brenmoor::AddMessengerMessageReliableMessage> event;
    static bool once = [] {
        event.AddEventListener<brenmoor::IGuildMessagePayload>([](auto&&...) {});
        event.AddEventListener<brenmoor::JsonNode>([](auto&&...) {});
        return true;
    }();
    (void)once;
    std::unique_ptr<brenmoor::JsonNode> payload = brenmoor::MessengerPayloads::Create(text);
    brenmoor::AddMessengerMessageReliableMessage record;
    record.jsonPayload = text;
    if (payload) {
        (void)payload->ToJSONString();
        event.Raise(record, 1, *payload);
    }
    brenmoor::OfflineMessage offline(record);
    return 0;
}
