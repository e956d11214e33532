#pragma once
// A messenger message as the local fake messenger keeps it: ids as text, the lifetime, and
// the payload parsed from its JSON (none when the text names no messenger payload).
#include <cstdint>
#include <memory>
#include <string>

#include "data/saves/JsonNode.h"
#include "net/protocol/MessengerReliableMessages.h"

namespace brenmoor {

class OfflineMessage {
public:
    std::string messageId;
    std::string senderUserId;
    uint32_t expirationDuration = 0;
    std::unique_ptr<JsonNode> payload;

    OfflineMessage() = default;
    explicit OfflineMessage(const AddMessengerMessageReliableMessage& message);
};

}  // namespace brenmoor
