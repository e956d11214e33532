#pragma once
// The player's inbox as far as the lobby invites need it: it turns each lobby invite the
// messenger delivers into a message, asks for the sender's profile, and deletes messages.
// The rest of the inbox's behaviour comes with its subsystem.
#include <memory>
#include <string>
#include <vector>

#include "core/app/ManagerJournal.h"
#include "engine/Event.h"
#include "net/protocol/Callback.h"
#include "social/InboxMessage.h"

namespace brenmoor {

class IUserService;
class Messenger;
class LobbyInviteMessagePayload;
struct AddMessengerMessageReliableMessage;

class InboxManager {
public:
    InboxManager(Messenger* messenger, IUserService* userService);
    InboxManager(const InboxManager&) = delete;
    InboxManager& operator=(const InboxManager&) = delete;
    ~InboxManager();

    // Raised when the list of messages changed; CountChangedEvent with the unseen count.
    engine::Event<> UpdatedEvent;
    engine::Event<int> CountChangedEvent;

    // The messages not deleted, oldest first.
    std::vector<std::shared_ptr<InboxMessage>> messages() const;
    int unseenCount() const;

    // Adds a message (one per message id) and asks for its sender's profile.
    void AddMessage(std::shared_ptr<InboxMessage> message);
    // Marks the message deleted and takes it out of the list.
    void DeleteMessage(InboxMessage& message);

    void Destroy();

private:
    void OnLobbyInvite(const AddMessengerMessageReliableMessage& message, int sequence,
                       const LobbyInviteMessagePayload& payload);
    void RequestSender(const std::shared_ptr<InboxMessage>& message);
    void RaiseChanged();
    void Unhook();

    Messenger* messenger_;
    IUserService* userService_;
    std::vector<std::shared_ptr<InboxMessage>> messages_;
    std::vector<engine::Subscription> seenSubscriptions_;
    Callback<const AddMessengerMessageReliableMessage&, int, const LobbyInviteMessagePayload&> lobbyInviteListener_;
    bool listening_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    ManagerJournal::Entry journal_{"InboxManager"};
};

}  // namespace brenmoor
