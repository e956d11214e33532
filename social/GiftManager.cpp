/*
 * Turns two kinds of messenger payloads into effects on the local player. Both handlers first
 * register the message id and sequence in one shared collection, which drops repeats, so a gift
 * and a deduction go through the same filter. A gift is then copied and either handed to the
 * action queue or stored in giftMessages_, depending on enabled_, which starts false and is
 * switched by Resume and Suspend. A deduction is applied at once, whether enabled or not. The
 * local user arrives later through UserReadyEvent, so it can still be null when a message comes
 * in.
 */
#include "social/GiftManager.h"

#include <utility>

#include "backend/services/IValidationService.h"
#include "core/app/IGameActionQueue.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/CosmeticDescriptions.h"
#include "data/saves/JsonMapping.h"
#include "engine/Log.h"
#include "meta/flows/MetaGameActions.h"
#include "net/protocol/MessengerPayloads.h"
#include "net/realtime/IMessenger.h"

namespace brenmoor {

GiftManager::GiftManager(IMainController& mainController, IMessenger* messenger, IValidationService* validationService,
                         IGameActionQueue* gameActionQueue)
    : mainController_(&mainController),
      validationService_(validationService),
      gameActionQueue_(gameActionQueue),
      messenger_(messenger) {
    // Until this event fires localUser_ stays null, and a deduction arriving earlier is reported
    // without touching an inventory.
    userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { localUser_ = user; });
    if (messenger_ != nullptr) {
        giftListener_ = decltype(giftListener_)::Bind(this, &GiftManager::TryCreateGift);
        deductListener_ = decltype(deductListener_)::Bind(this, &GiftManager::TryDeductItemCount);
        messenger_->GetPayloadReceivedEvent().AddEventListener<SendGiftMessagePayload>(giftListener_);
        messenger_->GetPayloadReceivedEvent().AddEventListener<DeductItemCountMessagePayload>(deductListener_);
        // Each reconnection starts a new generation in the repeat filter, so sequences from the
        // new connection are not judged as if they continued the old one.
        reconnectingId_ =
            messenger_->AddReconnectingListener([this] { messengerEventCollection_.IncreaseGeneration(); });
        listening_ = true;
    }
}

GiftManager::~GiftManager() { Unhook(); }

void GiftManager::Destroy() {
    journal_.Destroyed();
    Unhook();
}

// Runs from both Destroy and the destructor. The listening_ flag lets the messenger part run once,
// so calling Destroy before destruction does not remove the listeners twice.
void GiftManager::Unhook() {
    userReady_.Unsubscribe();
    if (!listening_ || messenger_ == nullptr) return;
    listening_ = false;
    messenger_->GetPayloadReceivedEvent().RemoveEventListener<SendGiftMessagePayload>(giftListener_);
    messenger_->GetPayloadReceivedEvent().RemoveEventListener<DeductItemCountMessagePayload>(deductListener_);
    messenger_->RemoveReconnectingListener(reconnectingId_);
}

// The flag must be set before the loop, because TryEnqueue refuses while it is false. Swapping the
// list out first leaves giftMessages_ empty, so nothing done during the loop can change the vector
// being walked.
void GiftManager::Resume() {
    enabled_ = true;
    std::vector<PendingMessage> waiting;
    waiting.swap(giftMessages_);
    for (PendingMessage& pending : waiting) TryEnqueue(pending.messageId, pending.message, std::move(pending.payload));
}

bool GiftManager::TryEnqueue(const std::string& messageId, const AddMessengerMessageReliableMessage&,
                             std::shared_ptr<const SendGiftMessagePayload> payload) {
    if (!enabled_ || gameActionQueue_ == nullptr) return false;
    gameActionQueue_->EnqueueGameAction(std::make_shared<CustomerServiceGiftGameAction>(messageId, std::move(payload)));
    return true;
}

void GiftManager::TryCreateGift(const AddMessengerMessageReliableMessage& message, int sequence,
                                const SendGiftMessagePayload& payload) {
    std::string messageId = message.messageId.ToString();
    // Registration comes before the copy, so a repeat costs no JSON work.
    if (!messengerEventCollection_.TryRegisterEvent(messageId, sequence)) return;
    // The delivered payload belongs to the messenger: the gift keeps its own copy.
    std::shared_ptr<const SendGiftMessagePayload> copy;
    try {
        // The copy is made by writing the payload to JSON and reading it back, so it shares
        // nothing with the delivered object and can outlive this call.
        copy = JsonNode::Create<SendGiftMessagePayload>(payload.ToJSONString());
    } catch (const JsonConversionError& error) {
        engine::Log::Warning(std::string("[GiftManager] A gift that does not read back is dropped: ") + error.what());
        return;
    }
    if (copy == nullptr) return;
    // The pointer is passed by value, so when the gift is refused this function still holds its
    // own reference to store in the waiting list.
    if (TryEnqueue(messageId, message, copy)) return;
    giftMessages_.push_back(PendingMessage{std::move(messageId), message, std::move(copy)});
}

void GiftManager::TryDeductItemCount(const AddMessengerMessageReliableMessage& message, int sequence,
                                     const DeductItemCountMessagePayload& payload) {
    const std::string messageId = message.messageId.ToString();
    if (!messengerEventCollection_.TryRegisterEvent(messageId, sequence)) return;
    Description* found = DescriptionDatabase::HasInstance()
                             ? DescriptionDatabase::instance().FindDescription<Description>(payload.id)
                             : nullptr;
    // Casting a null pointer gives null, so one check below covers a missing database, an unknown
    // id and a description that is not an item.
    const auto* description = dynamic_cast<const ItemDescription*>(found);
    // All or nothing: a stack smaller than the count stays as it is.
    if (description != nullptr && localUser_ != nullptr && payload.count > 0)
        localUser_->TryRemoveItem(*description, payload.count);
    // Reported in every case, so that the backend settles the same message.
    if (validationService_ != nullptr) validationService_->DeductItemCount(messageId, payload.id, payload.count);
    // Must follow the removal, so that CanEquipItem judges the inventory after the deduction. This
    // cast also yields null for a null description, which makes reading its id here valid.
    if (dynamic_cast<const CustomizationItemDescription*>(description) != nullptr && localUser_ != nullptr &&
        !localUser_->CanEquipItem(description->id))
        localUser_->ResetNonOwnedEquippedItemsToDefault();
}

}  // namespace brenmoor
