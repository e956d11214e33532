/*
 * Holds the behaviour shared by inbox messages, namely order by arrival and the changes that raise
 * an event, and the lobby invite, whose row is built by a factory installed from outside.
 */
#include "social/InboxMessage.h"

#include <utility>

#include "net/protocol/MessengerPayloads.h"
#include "net/protocol/MessengerReliableMessages.h"

namespace brenmoor {

int InboxMessage::CompareTo(const InboxMessage& other) const {
    if (dateReceived_ < other.dateReceived_) return -1;
    if (other.dateReceived_ < dateReceived_) return 1;
    return 0;
}

void InboxMessage::Seen() {
    // Set before the event, so a listener that counts unseen messages already finds this one seen.
    seen = true;
    SeenEvent.Invoke(*this);
}

void InboxMessage::SetOrigin(std::shared_ptr<const ISocialEntry> entry) {
    originSocialEntry = std::move(entry);
    UpdatedEvent.Invoke();
}

// A payload without a code gives an empty lobbyCode.
LobbyInviteInboxMessage::LobbyInviteInboxMessage(const AddMessengerMessageReliableMessage&,
                                                 const LobbyInviteMessagePayload& payload, std::string messageId,
                                                 DateTime dateReceived, DateTime expireTime, std::string senderUserId)
    : InboxMessage(std::move(messageId), dateReceived, expireTime, std::move(senderUserId)),
      gameMode(payload.gameMode),
      lobbyCode(payload.lobbyCode.value_or(std::string())) {}

LobbyInviteInboxMessage::EntryFactory& LobbyInviteInboxMessage::entryFactory() {
    static EntryFactory factory;
    return factory;
}

engine::Component* LobbyInviteInboxMessage::CreateInboxEntry(engine::Transform* container) {
    const EntryFactory& factory = entryFactory();
    // Until a factory is installed the function is empty, and calling it would throw; null tells
    // the caller there is no row.
    return factory ? factory(*this, container) : nullptr;
}

}  // namespace brenmoor
