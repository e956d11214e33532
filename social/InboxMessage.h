#pragma once
// One message of the player's inbox: who sent it (resolved later), whether the player has
// seen it, and the row that shows it. A lobby invite carries the lobby's mode and code.
#include <functional>
#include <memory>
#include <string>

#include "core/events/GameMode.h"
#include "engine/Event.h"

namespace brenmoor {

namespace engine {
class Component;
class Transform;
}  // namespace engine
class ISocialEntry;

class InboxMessage {
public:
    InboxMessage(std::string messageId, std::string senderUserId)
        : messageId_(std::move(messageId)), senderUserId_(std::move(senderUserId)) {}
    InboxMessage(const InboxMessage&) = delete;
    InboxMessage& operator=(const InboxMessage&) = delete;
    virtual ~InboxMessage() = default;

    const std::string& messageId() const { return messageId_; }
    const std::string& senderUserId() const { return senderUserId_; }

    bool seen = false;
    bool deleted = false;
    // The sender's profile, once it has arrived.
    std::shared_ptr<const ISocialEntry> originSocialEntry;

    // Raised when something the row shows has changed (the sender arrived).
    engine::Event<> UpdatedEvent;
    engine::Event<InboxMessage&> SeenEvent;

    // Marks the message seen (once) and raises SeenEvent.
    void Seen();
    void SetOriginSocialEntry(std::shared_ptr<const ISocialEntry> entry);

    // The message's inbox row under the container; null when no row can be made.
    virtual engine::Component* CreateInboxEntry(engine::Transform* container) = 0;

private:
    std::string messageId_;
    std::string senderUserId_;
};

class LobbyInviteInboxMessage final : public InboxMessage {
public:
    using EntryFactory = std::function<engine::Component*(LobbyInviteInboxMessage&, engine::Transform*)>;

    LobbyInviteInboxMessage(std::string messageId, std::string senderUserId, GameMode mode, std::string code)
        : InboxMessage(std::move(messageId), std::move(senderUserId)), gameMode(mode), lobbyCode(std::move(code)) {}

    GameMode gameMode;
    std::string lobbyCode;

    // The row maker, set by the menus that draw lobby invites.
    static EntryFactory& entryFactory();
    engine::Component* CreateInboxEntry(engine::Transform* container) override;
};

}  // namespace brenmoor
