#pragma once
// Guild gifts: a member who buys certain store products shares the product's gift with the
// guild, the backend posts a gift message on the guild's channel, and every member holds the
// gift until it expires or the backend withdraws the message, and may claim its rewards. The
// received gifts are not saved. Main thread only; the expiry routine runs in the frame loop.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app/IGameAction.h"
#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "core/time/DateTime.h"
#include "data/descriptions/GuildDescription.h"
#include "engine/Event.h"
#include "engine/Routine.h"
#include "net/protocol/Callback.h"
#include "net/protocol/MessengerPayloads.h"
#include "net/protocol/MessengerReliableMessages.h"
#include "net/protocol/SimpleEntitiesGameplayEventCollection.h"
#include "social/ChatManager.h"

namespace brenmoor {

class BrenmoorLocalUser;
class IExtendedGuildNode;
class IGameDateTime;
class IGuildGiftService;
class IMessenger;
class ProfanityFilterDescription;
class Reward;

// A gift a member shared, as the guild chat shows it.
class IGuildGift : public virtual IChatMessage {
public:
    engine::Event<> ClaimedEvent;
    virtual const std::string& guildId() const = 0;
    virtual const GuildGiftDescription& guildGiftDescription() const = 0;
    virtual const RewardsDescription& rewards() const = 0;
    virtual const std::string& message() const = 0;
    virtual DateTime expireDate() const = 0;
    virtual bool claimed() const = 0;
    // Becoming claimed raises ClaimedEvent; becoming unclaimed raises nothing.
    virtual void claimed(bool value) = 0;
};

class GuildGift final : public IGuildGift {
public:
    GuildGift(std::string messageId, std::string senderUserId, const GuildGiftDescription& description,
              std::string guildId, std::string message, DateTime messageTime, DateTime expireDate)
        : messageId_(std::move(messageId)),
          senderUserId_(std::move(senderUserId)),
          description_(&description),
          guildId_(std::move(guildId)),
          message_(std::move(message)),
          messageTime_(messageTime),
          expireDate_(expireDate) {}

    const std::string& messageId() const override { return messageId_; }
    DateTime messageTime() const override { return messageTime_; }
    const std::string& senderUserId() const override { return senderUserId_; }
    ChatMessageType type() const override { return ChatMessageType::GuildGift; }
    const std::string& guildId() const override { return guildId_; }
    const GuildGiftDescription& guildGiftDescription() const override { return *description_; }
    const RewardsDescription& rewards() const override { return description_->rewards; }
    const std::string& message() const override { return message_; }
    DateTime expireDate() const override { return expireDate_; }
    bool claimed() const override { return claimed_; }
    void claimed(bool value) override {
        claimed_ = value;
        if (value) ClaimedEvent.Invoke();
    }

private:
    std::string messageId_;
    std::string senderUserId_;
    const GuildGiftDescription* description_;
    std::string guildId_;
    std::string message_;
    DateTime messageTime_;
    DateTime expireDate_;
    bool claimed_ = false;
};

class IGuildGiftManager {
public:
    using GiftPtr = std::shared_ptr<IGuildGift>;
    using Rewards = std::vector<std::shared_ptr<const Reward>>;
    virtual ~IGuildGiftManager() = default;

    engine::Event<const GiftPtr&> GiftReceivedEvent;
    engine::Event<const GiftPtr&> GiftClaimedEvent;
    // The backend withdrew the gift's message (a gift that runs out locally raises nothing).
    engine::Event<const GiftPtr&> GiftExpiredEvent;

    virtual const std::map<std::string, GiftPtr>& receivedGifts() const = 0;
    // The gift that comes with buying the product; none when it comes with none.
    virtual const GuildGiftDescription* FindGift(const PurchasableDescription* purchasable) const = 0;
    virtual void ShareGift(const IExtendedGuildNode& guild, const std::string& transactionId,
                           const std::string& message) = 0;
    // Nothing, and no call back, for a message id not held; the callback gets the rewards applied.
    virtual void TryClaimGift(const IExtendedGuildNode& guild, const std::string& messageId,
                              std::function<void(const Rewards&)> callback) = 0;
    virtual void Destroy() = 0;
};

class GuildGiftManager final : public IGuildGiftManager {
public:
    // Every gift description of the description database.
    GuildGiftManager(IMainController& mainController, IGuildGiftService* guildGiftService, IMessenger* messenger,
                     IGameDateTime* gameDateTime);
    GuildGiftManager(IMainController& mainController, IGuildGiftService* guildGiftService, IMessenger* messenger,
                     IGameDateTime* gameDateTime, const std::vector<const GuildGiftDescription*>& guildGifts);
    ~GuildGiftManager() override;
    GuildGiftManager(const GuildGiftManager&) = delete;
    GuildGiftManager& operator=(const GuildGiftManager&) = delete;

    const std::map<std::string, GiftPtr>& receivedGifts() const override { return receivedGifts_; }
    const GuildGiftDescription* FindGift(const PurchasableDescription* purchasable) const override;
    void ShareGift(const IExtendedGuildNode& guild, const std::string& transactionId,
                   const std::string& message) override;
    void TryClaimGift(const IExtendedGuildNode& guild, const std::string& messageId,
                      std::function<void(const Rewards&)> callback) override;
    void Destroy() override;

    BrenmoorLocalUser* localUser() const { return localUser_; }
    bool isExpiring() const { return expireCoroutine_.IsRunning(); }

    // The messenger's handlers (public for the tests and fuzzing that play the messenger).
    void OnGiftMessage(const AddMessengerMessageReliableMessage& message, int sequence,
                       const GuildGiftMessagePayload& payload);
    void OnRemoveMessage(const RemoveMessengerMessageReliableMessage& message, std::int32_t sequence);

private:
    void RestartExpireCoroutine();
    engine::Routine ExpireGifts();
    DateTime NowUtc() const;
    void Unhook();

    IMainController* mainController_;
    IGuildGiftService* guildGiftService_;
    IMessenger* messenger_;
    IGameDateTime* gameDateTime_;
    SimpleEntitiesGameplayEventCollection<std::string> messageSequences_;
    CrossConnectionEventCollection<std::string> messengerEventCollection_{messageSequences_};
    std::map<std::int32_t, const GuildGiftDescription*> guildGifts_;
    const ProfanityFilterDescription* profanityfilter_ = nullptr;
    std::map<std::string, GiftPtr> receivedGifts_;
    BrenmoorLocalUser* localUser_ = nullptr;
    engine::RoutineHandle expireCoroutine_;

    Callback<const AddMessengerMessageReliableMessage&, int, const GuildGiftMessagePayload&> giftListener_;
    engine::HandlerId removeId_ = 0;
    engine::HandlerId reconnectingId_ = 0;
    bool listening_ = false;
    engine::Subscription userReady_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    ManagerJournal::Entry journal_{"GuildGiftManager"};
};

// Offers sharing the gift of a product just bought: the share menu opens when the player is in a
// guild and the product comes with a gift, and the action ends when it closes; otherwise at once.
class ShareGuildGiftGameAction final : public IGameAction {
public:
    // Opens the share menu for the purchase and calls `closed` when it is gone; false when it
    // did not open.
    using MenuOpener = std::function<bool(const PurchasableDescription* purchasable, const std::string& transactionId,
                                          std::function<void()> closed)>;
    static MenuOpener& opener();

    ShareGuildGiftGameAction(const PurchasableDescription* purchasable, std::string transactionId)
        : purchasable(purchasable), transactionId(std::move(transactionId)) {}
    void Start() override;

    const PurchasableDescription* purchasable;
    std::string transactionId;

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace brenmoor
