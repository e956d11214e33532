/*
 * Builds the kept form of a received record: the ids become owned strings and the JSON text is
 * parsed once, here.
 */
#include "net/protocol/OfflineMessage.h"

#include "net/protocol/MessengerPayloads.h"

namespace brenmoor {

OfflineMessage::OfflineMessage(const AddMessengerMessageReliableMessage& message)
    : messageId(message.messageId.ToString()),
      senderUserId(message.senderUserId.ToString()),
      expirationDuration(message.expirationDuration),
      payload(MessengerPayloads::Create(message.jsonPayload.View())) {}

}  // namespace brenmoor
