// Arbitrary bytes as a presence-change payload, a backend online time and a message id: the
// presence record reads its game-server context, dates and order without a crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "net/protocol/MessengerPayloads.h"
#include "social/UserPresence.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace brenmoor;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)UserPresence::ParseOnlineAt(text);
    (void)UserPresence::MessageIdTime(text);
    (void)UserPresence::ParseGameMode(text);
    std::unique_ptr<JsonNode> payload = MessengerPayloads::Create(text);
    if (const auto* entry = dynamic_cast<const IPresenceNode*>(payload.get())) {
        UserPresence presence("user", *entry, UserPresence::MessageIdTime(text));
        UserPresence placeholder("other");
        (void)presence.TryUpdate(*entry, DateTime::MaxValue());
        (void)presence.isBusy();
        (void)presence.CompareTo(&placeholder);
        (void)placeholder.CompareTo(&presence);
    }
    return 0;
}
