#pragma once
// Customer-service gifts and item deductions pushed by the backend over the messenger. A gift
// becomes a gift game action while the main menu is shown; gifts arriving meanwhile wait, in
// arrival order, for the next Resume (kept in memory only). A deduction takes the count from
// the local user (all or nothing) and is reported by its message id. Repeated deliveries are
// dropped. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "engine/Event.h"
#include "net/protocol/Callback.h"
#include "net/protocol/MessengerReliableMessages.h"
#include "net/protocol/SimpleEntitiesGameplayEventCollection.h"

namespace brenmoor {

class BrenmoorLocalUser;
class DeductItemCountMessagePayload;
class IGameActionQueue;
class IMessenger;
class IValidationService;
class SendGiftMessagePayload;

class GiftManager {
public:
    // A gift that waits for the main menu.
    struct PendingMessage {
        std::string messageId;
        AddMessengerMessageReliableMessage message;
        std::shared_ptr<const SendGiftMessagePayload> payload;
    };

    GiftManager(IMainController& mainController, IMessenger* messenger, IValidationService* validationService,
                IGameActionQueue* gameActionQueue);
    GiftManager(const GiftManager&) = delete;
    GiftManager& operator=(const GiftManager&) = delete;
    ~GiftManager();

    void Destroy();
    BrenmoorLocalUser* localUser() const { return localUser_; }

    // The main menu became active: takes gifts again and queues those that waited.
    void Resume();
    // The main menu became inactive: gifts arriving meanwhile wait.
    void Suspend() { enabled_ = false; }
    bool enabled() const { return enabled_; }
    const std::vector<PendingMessage>& giftMessages() const { return giftMessages_; }

    // Queues the gift's action at the back while enabled; false (nothing queued) otherwise.
    bool TryEnqueue(const std::string& messageId, const AddMessengerMessageReliableMessage& message,
                    std::shared_ptr<const SendGiftMessagePayload> payload);
    // A gift delivered by the messenger: dropped when repeated, else queued or kept.
    void TryCreateGift(const AddMessengerMessageReliableMessage& message, int sequence,
                       const SendGiftMessagePayload& payload);
    // A deduction delivered by the messenger: dropped when repeated, else applied and reported.
    void TryDeductItemCount(const AddMessengerMessageReliableMessage& message, int sequence,
                            const DeductItemCountMessagePayload& payload);

private:
    void Unhook();

    std::vector<PendingMessage> giftMessages_;
    BrenmoorLocalUser* localUser_ = nullptr;
    IMainController* mainController_;
    IValidationService* validationService_;
    IGameActionQueue* gameActionQueue_;
    IMessenger* messenger_;
    bool enabled_ = false;
    SimpleEntitiesGameplayEventCollection<std::string> messageSequences_;
    CrossConnectionEventCollection<std::string> messengerEventCollection_{messageSequences_};

    engine::Subscription userReady_;
    Callback<const AddMessengerMessageReliableMessage&, int, const SendGiftMessagePayload&> giftListener_;
    Callback<const AddMessengerMessageReliableMessage&, int, const DeductItemCountMessagePayload&> deductListener_;
    engine::HandlerId reconnectingId_ = 0;
    bool listening_ = false;

    ManagerJournal::Entry journal_{"GiftManager"};
};

}  // namespace brenmoor
