#pragma once
// Fan-VIP marks and their removal, pushed by the backend over the messenger: each applies once
// to the local user's fan-VIP item, is reported to the validation service by its message id so
// that the backend makes the same change, and raises ChangedEvent. Main thread only.
#include <string>

#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "engine/Event.h"
#include "net/protocol/Callback.h"
#include "net/protocol/SimpleEntitiesGameplayEventCollection.h"

namespace brenmoor {

class BrenmoorLocalUser;
class IMessenger;
class IValidationService;
class SendMarkFanVipMessagePayload;
class SendRemoveFanVipMessagePayload;
struct AddMessengerMessageReliableMessage;

class FanVipManager {
public:
    // The local user is taken from the user-ready event, or given when it is already known.
    FanVipManager(IMainController& mainController, IMessenger* messenger, IValidationService* validationService,
                  BrenmoorLocalUser* localUser = nullptr);
    FanVipManager(const FanVipManager&) = delete;
    FanVipManager& operator=(const FanVipManager&) = delete;
    ~FanVipManager();

    // After every applied mark or removal.
    engine::Event<> ChangedEvent;

    void Destroy();
    BrenmoorLocalUser* localUser() const { return localUser_; }

private:
    void TrySendMarkFanVip(const AddMessengerMessageReliableMessage& message, int sequence,
                           const SendMarkFanVipMessagePayload& payload);
    void TryRemoveFanVip(const AddMessengerMessageReliableMessage& message, int sequence,
                         const SendRemoveFanVipMessagePayload& payload);
    void Unhook();

    IMainController* mainController_;
    IValidationService* validationService_;
    IMessenger* messenger_;
    SimpleEntitiesGameplayEventCollection<std::string> messageSequences_;
    CrossConnectionEventCollection<std::string> messengerEventCollection_{messageSequences_};
    BrenmoorLocalUser* localUser_ = nullptr;

    engine::Subscription userReady_;
    Callback<const AddMessengerMessageReliableMessage&, int, const SendMarkFanVipMessagePayload&> markListener_;
    Callback<const AddMessengerMessageReliableMessage&, int, const SendRemoveFanVipMessagePayload&> removeListener_;
    engine::HandlerId reconnectingId_ = 0;
    bool listening_ = false;

    ManagerJournal::Entry journal_{"FanVipManager"};
};

}  // namespace brenmoor
