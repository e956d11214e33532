#pragma once
// One message of the player's inbox: who sent it (the profile resolved later), when it arrived
// and stops being valid, whether the player has seen or deleted it, and the row that shows it.
// A lobby invite carries the lobby's mode and code.
#include <functional>
#include <memory>
#include <string>

#include "core/events/GameMode.h"
#include "core/time/DateTime.h"
#include "engine/Event.h"

namespace brenmoor {

namespace engine {
class Component;
class Transform;
}  // namespace engine
class ISocialEntry;
class LobbyInviteMessagePayload;
struct AddMessengerMessageReliableMessage;

// Always made shared: the inbox owns its messages and erases them (removed, expired), and a
// row keeps its message only as a weak handle (weak_from_this).
class InboxMessage : public std::enable_shared_from_this<InboxMessage> {
public:
    InboxMessage(std::string messageId, DateTime dateReceived, DateTime expireTime, std::string originUserId)
        : messageId_(std::move(messageId)),
          dateReceived_(dateReceived),
          expireTime_(expireTime),
          originUserId_(std::move(originUserId)) {}
    // A message that does not expire, received at the epoch (rows made by hand).
    InboxMessage(std::string messageId, std::string originUserId)
        : InboxMessage(std::move(messageId), DateTime::UnixEpoch(), DateTime::MaxValue(), std::move(originUserId)) {}
    InboxMessage(const InboxMessage&) = delete;
    InboxMessage& operator=(const InboxMessage&) = delete;
    virtual ~InboxMessage() = default;

    // The message changed: its sender's profile arrived.
    engine::Event<> UpdatedEvent;
    // The message was marked seen (raised on every mark).
    engine::Event<InboxMessage&> SeenEvent;

    const std::string& messageId() const { return messageId_; }
    DateTime dateReceived() const { return dateReceived_; }
    DateTime expireTime() const { return expireTime_; }
    const std::string& originUserId() const { return originUserId_; }
    const std::string& senderUserId() const { return originUserId_; }

    // The sender's profile, once it has arrived.
    std::shared_ptr<const ISocialEntry> originSocialEntry;
    bool seen = false;
    // The one field callers set directly.
    bool deleted = false;

    // By arrival, earlier first: negative, zero or positive.
    virtual int CompareTo(const InboxMessage& other) const;
    // The message's inbox row under the container; null when no row can be made.
    virtual engine::Component* CreateInboxEntry(engine::Transform* container) = 0;

    void SetOrigin(std::shared_ptr<const ISocialEntry> entry);
    void SetOriginSocialEntry(std::shared_ptr<const ISocialEntry> entry) { SetOrigin(std::move(entry)); }
    // Marks the message seen and raises SeenEvent, also when it was seen already.
    void Seen();

private:
    std::string messageId_;
    DateTime dateReceived_;
    DateTime expireTime_;
    std::string originUserId_;
};

class LobbyInviteInboxMessage final : public InboxMessage {
public:
    using EntryFactory = std::function<engine::Component*(LobbyInviteInboxMessage&, engine::Transform*)>;

    LobbyInviteInboxMessage(const AddMessengerMessageReliableMessage& message, const LobbyInviteMessagePayload& payload,
                            std::string messageId, DateTime dateReceived, DateTime expireTime,
                            std::string senderUserId);
    LobbyInviteInboxMessage(std::string messageId, std::string senderUserId, GameMode mode, std::string code)
        : InboxMessage(std::move(messageId), std::move(senderUserId)), gameMode(mode), lobbyCode(std::move(code)) {}

    GameMode gameMode = GameMode::EndlessMode;
    std::string lobbyCode;

    // The row maker, set by the menus that draw lobby invites.
    static EntryFactory& entryFactory();
    engine::Component* CreateInboxEntry(engine::Transform* container) override;
};

}  // namespace brenmoor
