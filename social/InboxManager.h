#pragma once
// The player's social inbox: each lobby invite the messenger delivers becomes a message, its
// sender's profile is looked up, the messages are kept in arrival order and forgotten when they
// expire or the backend withdraws them, and the seen and deleted marks are kept across runs.
// The marks are written as they change (and again on background and quit), so a run that is
// killed keeps them; Destroy writes the marks of the messages still held, dropping the ids of
// messages gone. It also keeps the setting whether invites from players who are not friends
// are welcome. Main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/app/ManagerJournal.h"
#include "core/time/DateTime.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "net/protocol/Callback.h"
#include "net/protocol/SimpleEntitiesGameplayEventCollection.h"
#include "social/InboxMessage.h"

namespace brenmoor {

class IGameDateTime;
class IMessenger;
class IUserService;
class LobbyInviteMessagePayload;
struct AddMessengerMessageReliableMessage;
struct RemoveMessengerMessageReliableMessage;

class InboxManager {
public:
    // The clock decides arrival and expiry; the device's UTC time without one.
    InboxManager(IMessenger* messenger, IUserService* userService, IGameDateTime* gameDateTime = nullptr);
    InboxManager(const InboxManager&) = delete;
    InboxManager& operator=(const InboxManager&) = delete;
    ~InboxManager();

    // The set of messages changed.
    engine::Event<> InboxUpdatedEvent;
    // Something that counts changed (new, seen, deleted, expired, the setting).
    engine::Event<> MessageCountUpdatedEvent;
    // The number of unseen messages changed (the new number).
    engine::Event<int> CountChangedEvent;

    // The held messages not deleted, oldest first.
    std::vector<std::shared_ptr<InboxMessage>> messages() const;
    // Every held message, deleted ones too.
    const std::vector<std::shared_ptr<InboxMessage>>& heldMessages() const { return messages_; }
    int unseenCount() const;

    bool allowInvitesFromOthers() const { return allowInvitesFromOthers_; }
    void SetAllowInvitesFromOthers(bool allow);

    // Adds a message unless one with its id is held or it was deleted before; asks for its
    // sender's profile and marks it seen when it was seen before.
    void AddMessage(std::shared_ptr<InboxMessage> message);
    // Marks the message deleted: hidden from messages() until it expires or is withdrawn.
    void DeleteMessage(InboxMessage& message);

    // Writes the seen and deleted marks (background and quit call it too).
    void Save();
    void Destroy();

    const std::optional<DateTime>& nextExpireDate() const { return nextExpireDate_; }
    const std::vector<std::string>& seenMessages() const { return seenMessages_; }
    const std::vector<std::string>& deletedMessages() const { return deletedMessages_; }

    // The stored form of a list of ids, and back: joined with ";" (an empty text is one empty
    // entry, which matches no id).
    static std::string JoinIds(const std::vector<std::string>& ids);
    static std::vector<std::string> SplitIds(const std::string& text);

private:
    void OnLobbyInvite(const AddMessengerMessageReliableMessage& message, int sequence,
                       const LobbyInviteMessagePayload& payload);
    void OnRemoveMessage(const RemoveMessengerMessageReliableMessage& message, std::int32_t sequence);
    void OnSeen(InboxMessage& message);
    void RequestSender(const std::shared_ptr<InboxMessage>& message);
    void RaiseChanged();
    void RaiseCountUpdated();
    void RescheduleExpireCoroutine();
    engine::Routine ExpireMessages(DateTime date);
    void RemoveExpired();
    DateTime NowUtc() const;
    // Writes the marks of the held messages; with `keepUnmet`, also those of an earlier run
    // whose messages have not been delivered again yet.
    void WriteMarks(bool keepUnmet);
    void Unhook();

    IUserService* userService_;
    IMessenger* messenger_;
    IGameDateTime* gameDateTime_;
    std::vector<std::shared_ptr<InboxMessage>> messages_;
    bool allowInvitesFromOthers_ = true;
    std::vector<std::string> deletedMessages_;
    std::vector<std::string> seenMessages_;
    // The stored ids no delivery of this run has met yet.
    std::unordered_set<std::string> unmetDeleted_;
    std::unordered_set<std::string> unmetSeen_;
    std::optional<DateTime> nextExpireDate_;
    engine::RoutineHandle expireMessagesCoroutine_;
    SimpleEntitiesGameplayEventCollection<std::string> messageSequences_;
    CrossConnectionEventCollection<std::string> messengerEventCollection_{messageSequences_};

    std::vector<engine::Subscription> seenSubscriptions_;
    engine::Subscription reschedule_;
    Callback<const AddMessengerMessageReliableMessage&, int, const LobbyInviteMessagePayload&> lobbyInviteListener_;
    engine::HandlerId removeId_ = 0;
    engine::HandlerId reconnectingId_ = 0;
    bool listening_ = false;
    bool destroyed_ = false;
    int lastUnseenCount_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    ManagerJournal::Entry journal_{"InboxManager"};
};

}  // namespace brenmoor
