#pragma once
// The messenger server played on the device when the backend is emulated offline. It keeps
// the messages it has issued, delivers them to an offline messenger client as add-message
// records in one state message per frame, withdraws them with remove-message records, echoes
// the player's own chat lines back as chat messages, and every few seconds makes up a presence
// change of a random friend. The offline backend services use it to produce the payloads the
// real backend would push (friend additions, guild applications and invitations, guild gifts,
// offerwall rewards) and to look up and remove stored messages. A plain object: inert until
// Initialize. Main thread only.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/events/GameMode.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/LocalUser.h"
#include "engine/Event.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "net/protocol/IncomingMessengerReliableMessageCollection.h"
#include "net/protocol/MessengerMessagePools.h"
#include "net/protocol/MessengerReliableMessages.h"
#include "net/protocol/OfflineMessage.h"
#include "net/protocol/OutgoingMessengerStateMessage.h"
#include "offline/FakeReliableMessageQueue.h"
#include "social/ChatMessageType.h"

namespace brenmoor {

class BrenmoorLocalUser;
class FriendsManager;
class GuildGiftDescription;
class IGameDateTime;
class JsonNode;
class Messenger;
class OfflineMessengerClient;

// What the fake messenger reads of the application (the main controller's part): the local
// user, the current guild, the version it reports and the game clock.
struct OfflineFakeMessengerHost {
    std::function<BrenmoorLocalUser*()> localUser;
    // The local player's guild id; none without a guild.
    std::function<std::optional<std::string>()> guildId;
    std::string applicationVersion;
    // The game clock; the application's own when none is given.
    IGameDateTime* gameDateTime = nullptr;
    // When set, the presence it invents on its own timer draws from a generator of this seed
    // rather than from the shared random source, which seeded runs of the game depend on.
    std::optional<std::uint32_t> presenceSeed;
};

class OfflineFakeMessenger {
public:
    static constexpr std::uint32_t kAddFriendExpiration = 30;
    static constexpr std::uint32_t kGuildNotificationExpiration = 60;
    static constexpr std::int32_t kMinInviteSeconds = 10;
    static constexpr std::int32_t kMaxInviteSeconds = 59;
    static constexpr std::int32_t kMinLobbyCodeLength = 3;
    static constexpr std::int32_t kMaxLobbyCodeLength = 8;
    static constexpr std::int32_t kMinPresenceDelaySeconds = 5;
    static constexpr std::int32_t kMaxPresenceDelaySeconds = 9;
    static constexpr std::int32_t kMinGiftCurrency = 10;
    static constexpr std::int32_t kMaxGiftCurrency = 999;
    static constexpr std::size_t kMaxGifts = 5;

    OfflineFakeMessenger() = default;
    ~OfflineFakeMessenger();
    OfflineFakeMessenger(const OfflineFakeMessenger&) = delete;
    OfflineFakeMessenger& operator=(const OfflineFakeMessenger&) = delete;

    // Starts delivering (to the messenger's client when it is an offline one) and inventing
    // presence. The friends manager and the messenger must outlive it, or Destroy it first.
    void Initialize(OfflineFakeMessengerHost mainController, FriendsManager* friendsManager, Messenger* messenger);
    void Destroy();

    // Stores a message for the payload and queues its delivery. None, with an error logged,
    // when the payload's text or the sender does not fit its field: a cut text would not be
    // the payload any more. The pointer is valid until a message is removed.
    const OfflineMessage* CreateMessage(const JsonNode& payload, std::optional<std::string> senderUserId = std::nullopt,
                                        std::optional<std::uint32_t> expirationDuration = std::nullopt);
    const std::deque<OfflineMessage>& GetMessages() const { return messages_; }
    const OfflineMessage* FindMessage(std::string_view messageId) const;
    // Removes the accepted messages, last to first, and queues a withdrawal for each.
    void RemoveMessages(const std::function<bool(const OfflineMessage&)>& predicate);

    // The visible links of a description class whose id the user does not own.
    template <typename TDescription>
    std::vector<const DescriptionLink*> GetNotOwnedDescriptionLinks(const LocalUser* localUser) {
        std::vector<const DescriptionLink*> links;
        if (!DescriptionDatabase::HasInstance()) return links;
        for (const DescriptionLink& link : DescriptionDatabase::instance().FindDescriptionLinks<TDescription>()) {
            if (link.hidden) continue;
            if (localUser != nullptr && localUser->HasItem(link.id)) continue;
            links.push_back(&link);
        }
        return links;
    }

    const OfflineMessage* CreateAddFriendMessage(const std::string& userId);
    const OfflineMessage* CreateFriendInviteMessage(const std::string& userId);
    const OfflineMessage* CreateSendGuildApplicationNotificationMessage(const std::string& userId);
    const OfflineMessage* CreateAcceptGuildApplicationMessage(const std::string& senderUserId,
                                                              const std::string& acceptedUserId);
    const OfflineMessage* CreateAcceptGuildApplicationNotificationMessagePayload(const std::string& senderUserId,
                                                                                 const std::string& guildId);
    const OfflineMessage* CreateSendGuildInviteNotificationMessage(const std::string& senderUserId);
    // The removal of a member, as the guild's channel carries it.
    const OfflineMessage* CreateRemoveGuildUserMessage(const std::string& senderUserId,
                                                       const std::string& removedUserId);
    // Nothing when the player has no guild.
    const OfflineMessage* CreateGuildGiftMessage(const std::string& userId, const GuildGiftDescription& gift,
                                                 const std::string& text);
    const OfflineMessage* CreateInvite(const std::string& userId);
    const OfflineMessage* AddGiftMessage(const std::string& text);
    const OfflineMessage* MarkFanVip(std::int32_t tier);
    const OfflineMessage* RemoveFanVip();
    // Nothing for a type outside GuildJoin .. GuildMemberPromoted.
    const OfflineMessage* CreateGuildChatMessage(ChatMessageType type);
    const OfflineMessage* CreateTapJoyRewardMessage(const std::string& transactionId, std::int32_t count);

    // A message id: the clock's Unix second in 8 upper-case hexadecimal digits, then its
    // millisecond in 3, moved on past the last id issued so that ids stay unique (and rising)
    // within a millisecond.
    std::string NextMessageId();

    std::int32_t sequence() const { return sequence_.value(); }
    OfflineMessengerClient* client() const { return client_; }
    bool isRunning() const { return initialized_; }

private:
    template <typename T>
    void AddReliableMessage(T message) {
        message.rawSequence = sequence_.raw();
        reliableMessages_.Add(message);
    }
    void SendRemoveMessage(const std::string& messageId);
    void OnMessageSent(OutgoingMessengerStateMessage& message);
    void ForgetClient();
    engine::Routine DeliveryRoutine();
    engine::Routine PresenceRoutine();
    void SendStateMessage();
    void CreatePresenceChange();
    static GameMode RandomPlayableMode();
    std::string LocalUserId() const;

    OfflineMessengerClient* client_ = nullptr;
    FriendsManager* friendsManager_ = nullptr;
    OfflineFakeMessengerHost mainController_;
    Messenger* messenger_ = nullptr;
    FakeServerSequence sequence_;
    FakeReliableMessageQueue<IncomingMessengerReliableMessageCollection> reliableMessages_;
    std::deque<OfflineMessage> messages_;
    engine::RoutineHandle updateCoroutine_;
    engine::RoutineHandle presenceCoroutine_;
    std::optional<engine::SeededRandom> presenceRandom_;
    IncomngMessengerStateMessagePool incomingMessengerStateMessagePool_;
    engine::HandlerId sentId_ = 0;
    engine::HandlerId messengerDestroyedId_ = 0;
    std::int64_t lastMessageMilliseconds_ = -1;
    bool initialized_ = false;
};

}  // namespace brenmoor
