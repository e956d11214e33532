#include "social/InboxMessage.h"

#include <utility>

namespace brenmoor {

void InboxMessage::Seen() {
    if (seen) return;
    seen = true;
    SeenEvent.Invoke(*this);
}

void InboxMessage::SetOriginSocialEntry(std::shared_ptr<const ISocialEntry> entry) {
    originSocialEntry = std::move(entry);
    UpdatedEvent.Invoke();
}

LobbyInviteInboxMessage::EntryFactory& LobbyInviteInboxMessage::entryFactory() {
    static EntryFactory factory;
    return factory;
}

engine::Component* LobbyInviteInboxMessage::CreateInboxEntry(engine::Transform* container) {
    const EntryFactory& factory = entryFactory();
    return factory ? factory(*this, container) : nullptr;
}

}  // namespace brenmoor
