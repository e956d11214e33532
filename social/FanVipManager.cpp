/*
 * Applies fan-VIP marks and removals that arrive as messenger payloads. Both handlers take the
 * same path: register the message, report it to the validation service, change the local user's
 * item, then raise ChangedEvent. The messenger, validation service and local user may each be
 * null, and the steps that need them are skipped. Destroy and the destructor both end in Unhook,
 * which can run twice.
 */
#include "social/FanVipManager.h"

#include "backend/services/IValidationService.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/MetaItems.h"
#include "net/protocol/MessengerPayloads.h"
#include "net/protocol/MessengerReliableMessages.h"
#include "net/realtime/IMessenger.h"

namespace brenmoor {

namespace {

// Null when no description database exists; both handlers check for that before they touch the
// user's items.
const FanVipItemDescription* FanVipDescription() {
    return DescriptionDatabase::HasInstance() ? DescriptionDatabase::instance().FindDescription<FanVipItemDescription>()
                                              : nullptr;
}

}  // namespace

FanVipManager::FanVipManager(IMainController& mainController, IMessenger* messenger,
                             IValidationService* validationService, BrenmoorLocalUser* localUser)
    : mainController_(&mainController),
      validationService_(validationService),
      messenger_(messenger),
      localUser_(localUser) {
    // A later user-ready event replaces the user given to the constructor.
    userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { localUser_ = user; });
    if (messenger_ != nullptr) {
        markListener_ = decltype(markListener_)::Bind(this, &FanVipManager::TrySendMarkFanVip);
        removeListener_ = decltype(removeListener_)::Bind(this, &FanVipManager::TryRemoveFanVip);
        messenger_->GetPayloadReceivedEvent().AddEventListener<SendMarkFanVipMessagePayload>(markListener_);
        messenger_->GetPayloadReceivedEvent().AddEventListener<SendRemoveFanVipMessagePayload>(removeListener_);
        reconnectingId_ =
            messenger_->AddReconnectingListener([this] { messengerEventCollection_.IncreaseGeneration(); });
        listening_ = true;
    }
}

FanVipManager::~FanVipManager() { Unhook(); }

void FanVipManager::Destroy() {
    journal_.Destroyed();
    Unhook();
}

void FanVipManager::Unhook() {
    // Ahead of the guard, because this subscription exists even without a messenger.
    userReady_.Unsubscribe();
    if (!listening_ || messenger_ == nullptr) return;
    listening_ = false;
    messenger_->GetPayloadReceivedEvent().RemoveEventListener<SendMarkFanVipMessagePayload>(markListener_);
    messenger_->GetPayloadReceivedEvent().RemoveEventListener<SendRemoveFanVipMessagePayload>(removeListener_);
    messenger_->RemoveReconnectingListener(reconnectingId_);
}

void FanVipManager::TrySendMarkFanVip(const AddMessengerMessageReliableMessage& message, int sequence,
                                      const SendMarkFanVipMessagePayload& payload) {
    const std::string messageId = message.messageId.ToString();
    // Marks and removals register in one collection, so a refused message is neither reported nor
    // applied.
    if (!messengerEventCollection_.TryRegisterEvent(messageId, sequence)) return;
    // The report does not wait on the local item: it goes out even when no user or description is
    // there to change.
    if (validationService_ != nullptr) validationService_->MarkFanVip(messageId, payload.tier);
    const FanVipItemDescription* description = FanVipDescription();
    if (localUser_ != nullptr && description != nullptr) {
        // An item the user already has is reused and its tier overwritten, so a second mark
        // replaces the first.
        if (auto* item = localUser_->FindOrCreateItem<FanVipItem>(*description))
            item->tier = static_cast<FanVipTier>(payload.tier);
    }
    ChangedEvent.Invoke();
}

void FanVipManager::TryRemoveFanVip(const AddMessengerMessageReliableMessage& message, int sequence,
                                    const SendRemoveFanVipMessagePayload&) {
    const std::string messageId = message.messageId.ToString();
    if (!messengerEventCollection_.TryRegisterEvent(messageId, sequence)) return;
    if (validationService_ != nullptr) validationService_->RemoveFanVip(messageId);
    const FanVipItemDescription* description = FanVipDescription();
    if (localUser_ != nullptr && description != nullptr) localUser_->TryRemoveItem(*description, 1);
    // Raised also when no local item could be changed, so listeners should read the current state
    // rather than assume a difference.
    ChangedEvent.Invoke();
}

}  // namespace brenmoor
