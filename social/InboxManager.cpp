#include "social/InboxManager.h"

#include <algorithm>
#include <utility>

#include "backend/nodes/SocialResultNodes.h"
#include "backend/services/IUserService.h"
#include "data/nodes/SocialNode.h"
#include "net/protocol/MessengerPayloads.h"
#include "net/protocol/MessengerReliableMessages.h"
#include "net/realtime/Messenger.h"

namespace brenmoor {

InboxManager::InboxManager(Messenger* messenger, IUserService* userService)
    : messenger_(messenger), userService_(userService) {
    if (messenger_ != nullptr) {
        lobbyInviteListener_ = decltype(lobbyInviteListener_)::Bind(this, &InboxManager::OnLobbyInvite);
        messenger_->PayloadReceivedEvent.AddEventListener<LobbyInviteMessagePayload>(lobbyInviteListener_);
        listening_ = true;
    }
}

InboxManager::~InboxManager() { Unhook(); }

void InboxManager::Destroy() {
    if (!*alive_) return;
    journal_.Destroyed();
    Unhook();
}

void InboxManager::Unhook() {
    *alive_ = false;
    if (listening_ && messenger_ != nullptr)
        messenger_->PayloadReceivedEvent.RemoveEventListener<LobbyInviteMessagePayload>(lobbyInviteListener_);
    listening_ = false;
    seenSubscriptions_.clear();
}

std::vector<std::shared_ptr<InboxMessage>> InboxManager::messages() const { return messages_; }

int InboxManager::unseenCount() const {
    return static_cast<int>(
        std::count_if(messages_.begin(), messages_.end(), [](const auto& message) { return !message->seen; }));
}

void InboxManager::AddMessage(std::shared_ptr<InboxMessage> message) {
    if (!message) return;
    for (const auto& held : messages_)
        if (!message->messageId().empty() && held->messageId() == message->messageId()) return;
    seenSubscriptions_.push_back(message->SeenEvent.Subscribe([this](InboxMessage&) { RaiseChanged(); }));
    messages_.push_back(message);
    RequestSender(message);
    RaiseChanged();
}

void InboxManager::DeleteMessage(InboxMessage& message) {
    message.deleted = true;
    auto it = std::find_if(messages_.begin(), messages_.end(),
                           [&message](const auto& held) { return held.get() == &message; });
    if (it != messages_.end()) messages_.erase(it);
    RaiseChanged();
}

void InboxManager::RaiseChanged() {
    UpdatedEvent.Invoke();
    CountChangedEvent.Invoke(unseenCount());
}

void InboxManager::OnLobbyInvite(const AddMessengerMessageReliableMessage& message, int,
                                 const LobbyInviteMessagePayload& payload) {
    if (!payload.lobbyCode || payload.lobbyCode->empty()) return;
    AddMessage(std::make_shared<LobbyInviteInboxMessage>(message.messageId.ToString(), message.senderUserId.ToString(),
                                                         payload.gameMode, *payload.lobbyCode));
}

void InboxManager::RequestSender(const std::shared_ptr<InboxMessage>& message) {
    if (userService_ == nullptr || message->senderUserId().empty()) return;
    std::weak_ptr<InboxMessage> weak = message;
    std::weak_ptr<bool> alive = alive_;
    const std::string sender = message->senderUserId();
    userService_->GetSocials({sender}, [weak, alive, sender](SocialsResultNode& result) {
        auto living = alive.lock();
        auto held = weak.lock();
        if (!living || !*living || !held || held->deleted) return;
        if (result.HasError() || !result.socials) return;
        for (auto& social : *result.socials) {
            if (social && social->GetUserId() == sender) {
                held->SetOriginSocialEntry(std::shared_ptr<const ISocialEntry>(std::move(social)));
                return;
            }
        }
    });
}

}  // namespace brenmoor
