/*
 * Holds the guild gifts that arrive as messenger messages and lets the player claim them.
 * OnGiftMessage stores a gift under its message id, and it leaves receivedGifts_ either through
 * OnRemoveMessage or through the expiry routine; claiming only marks it. Both handlers restart the
 * routine after changing the map, since it waits for the earliest expiry it saw. A claim is
 * answered later, so its callback checks that the manager still lives and looks the gift up again.
 * ShareGuildGiftGameAction is separate and reaches the share menu through an installed opener.
 */
#include "social/GuildGiftManager.h"

#include <algorithm>
#include <utility>

#include "backend/services/IGuildGiftService.h"
#include "core/app/CoroutineManager.h"
#include "core/time/IGameDateTime.h"
#include "core/time/TimeUtils.h"
#include "core/utils/DebugUtils.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/descriptions/ProfanityFilterDescription.h"
#include "data/items/BrenmoorLocalUser.h"
#include "net/realtime/IMessenger.h"
#include "services/analytics/GuildAnalytics.h"
#include "social/guilds/library/Guild.h"

namespace brenmoor {

namespace {

// The result points at the database's own descriptions, and the manager and its gifts keep those
// pointers, so the descriptions must outlive both.
std::vector<const GuildGiftDescription*> DatabaseGifts() {
    std::vector<const GuildGiftDescription*> gifts;
    if (!DescriptionDatabase::HasInstance()) return gifts;
    for (const GuildGiftDescription& gift : DescriptionDatabase::instance().FindDescriptions<GuildGiftDescription>())
        gifts.push_back(&gift);
    return gifts;
}

}  // namespace

GuildGiftManager::GuildGiftManager(IMainController& mainController, IGuildGiftService* guildGiftService,
                                   IMessenger* messenger, IGameDateTime* gameDateTime)
    : GuildGiftManager(mainController, guildGiftService, messenger, gameDateTime, DatabaseGifts()) {}

GuildGiftManager::GuildGiftManager(IMainController& mainController, IGuildGiftService* guildGiftService,
                                   IMessenger* messenger, IGameDateTime* gameDateTime,
                                   const std::vector<const GuildGiftDescription*>& guildGifts)
    : mainController_(&mainController),
      guildGiftService_(guildGiftService),
      messenger_(messenger),
      gameDateTime_(gameDateTime) {
    // Null entries are skipped, and emplace keeps the first description when two share an id.
    for (const GuildGiftDescription* gift : guildGifts)
        if (gift != nullptr) guildGifts_.emplace(gift->id, gift);
    if (DescriptionDatabase::HasInstance())
        profanityfilter_ = DescriptionDatabase::instance().FindDescription<ProfanityFilterDescription>();
    // localUser_ stays null until this event arrives, which is why the claim code tests it.
    userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { localUser_ = user; });
    if (messenger_ != nullptr) {
        reconnectingId_ = messenger_->AddReconnectingListener([this] { messengerEventCollection_.IncreaseGeneration(); });
        giftListener_ = decltype(giftListener_)::Bind(this, &GuildGiftManager::OnGiftMessage);
        messenger_->GetPayloadReceivedEvent().AddEventListener<GuildGiftMessagePayload>(giftListener_);
        removeId_ = messenger_->AddRemoveMessageReceivedListener(
            [this](const RemoveMessengerMessageReliableMessage& message, std::int32_t sequence) {
                OnRemoveMessage(message, sequence);
            });
        listening_ = true;
    }
}

// The flag goes false first, so a claim answer that arrives from here on returns before it touches
// the manager.
GuildGiftManager::~GuildGiftManager() {
    *alive_ = false;
    Unhook();
    CoroutineManager::StopCoroutineAndSetToNull(expireCoroutine_);
}

DateTime GuildGiftManager::NowUtc() const {
    return gameDateTime_ != nullptr ? gameDateTime_->NowUtc() : DateTime::UtcNow();
}

// Products are matched by id, not by address. The map runs in id order, so if gifts 3 and 7 both
// sold the same product, gift 3 would be returned.
const GuildGiftDescription* GuildGiftManager::FindGift(const PurchasableDescription* purchasable) const {
    if (purchasable == nullptr) return nullptr;
    for (const auto& [id, gift] : guildGifts_) {
        const auto* sold = dynamic_cast<const GuildPurchasableGiftDescription*>(gift);
        if (sold != nullptr && sold->purchasable != nullptr && sold->purchasable->id == purchasable->id) return gift;
    }
    return nullptr;
}

void GuildGiftManager::ShareGift(const IExtendedGuildNode& guild, const std::string& transactionId,
                                 const std::string& message) {
    if (guildGiftService_ != nullptr) guildGiftService_->CreateGuildIapGift(transactionId, message);
    GuildAnalytics::SendShareGuildGiftEvent(guild);
}

void GuildGiftManager::TryClaimGift(const IExtendedGuildNode& guild, const std::string& messageId,
                                    std::function<void(const Rewards&)> callback) {
    if (receivedGifts_.find(messageId) == receivedGifts_.end() || guildGiftService_ == nullptr) return;
    // The guild's analytics fields are read now: the record may be gone when the answer comes.
    auto guildCopy = std::make_shared<guilds::Guild>(dynamic_cast<const IDetailGuildNode*>(&guild) != nullptr
                                                         ? guilds::Guild(dynamic_cast<const IDetailGuildNode&>(guild))
                                                         : guilds::Guild());
    // The service may answer after the manager is gone; the weak pointer lets the callback find
    // that out without keeping anything alive.
    std::weak_ptr<bool> alive = alive_;
    guildGiftService_->ClaimGuildGift(messageId, [this, alive, messageId, guildCopy,
                                                  callback = std::move(callback)](ServerResultNode* result) {
        auto living = alive.lock();
        if (!living || !*living) return;
        // The request layer shows a failed claim's error; nothing is given for it.
        if (result == nullptr || !result->error.value_or(std::string()).empty()) return;
        // The gift may have expired or been withdrawn during the request, so it is searched for
        // again by id instead of keeping an iterator.
        auto held = receivedGifts_.find(messageId);
        if (held == receivedGifts_.end()) return;
        // This copy keeps the gift alive even if a listener of the events below causes it to leave
        // the map.
        GiftPtr gift = held->second;
        gift->claimed(true);
        GiftClaimedEvent.Invoke(gift);
        Rewards rewards;
        // Without a local user the list stays empty, and the callback still runs with it.
        if (localUser_ != nullptr) {
            rewards = gift->rewards().CreateRewards(*localUser_);
            for (const auto& reward : rewards)
                if (reward) reward->Apply(*localUser_);
        }
        std::vector<std::shared_ptr<Reward>> reported;
        reported.reserve(rewards.size());
        // The analytics call takes pointers to non-const rewards; the cast shares the same objects
        // and copies none.
        for (const auto& reward : rewards) reported.push_back(std::const_pointer_cast<Reward>(reward));
        GuildAnalytics::SendClaimGuildGiftEvent(*guildCopy, reported);
        if (callback) callback(rewards);
    });
}

// The expiry is the current time plus the duration, read as unsigned milliseconds: 60000 gives one
// minute, and -1 would count as 4294967295, about 49.7 days, not as a time already past.
void GuildGiftManager::OnGiftMessage(const AddMessengerMessageReliableMessage& message, int sequence,
                                     const GuildGiftMessagePayload& payload) {
    std::string messageId = message.messageId.ToString();
    // The gift is placed in the chat by the time in its id; an id without one is no backend message.
    const std::optional<DateTime> messageTime = TimeUtils::FromMessageId(messageId);
    if (!messageTime) return;
    if (!messengerEventCollection_.TryRegisterEvent(messageId, sequence)) return;
    auto description = guildGifts_.find(payload.giftId);
    if (description == guildGifts_.end()) {
        DebugUtils::LogErrorFormat("GuildGiftDescription not found \"{0}\".", payload.giftId);
        return;
    }
    // After a reconnect the same message can register again; keeping the held gift preserves its
    // claimed state and avoids a second GiftReceivedEvent.
    if (receivedGifts_.find(messageId) != receivedGifts_.end()) return;
    // The message carries no send time: it is taken as sent when it reaches us, which is within
    // the messenger's tick of the backend posting it.
    const DateTime expireDate =
        NowUtc().AddMilliseconds(static_cast<double>(static_cast<std::uint32_t>(message.expirationDuration)));
    const std::string text = payload.text.value_or(std::string());
    std::string filtered = profanityfilter_ != nullptr ? profanityfilter_->Filter(text) : text;
    auto gift = std::make_shared<GuildGift>(messageId, message.senderUserId.ToString(), *description->second,
                                            payload.guildId.value_or(std::string()), std::move(filtered),
                                            *messageTime, expireDate);
    receivedGifts_.emplace(std::move(messageId), gift);
    // The new gift may run out first: if the routine waits for 12:00 and this one ends at 11:30,
    // only a restart makes it wake in time.
    RestartExpireCoroutine();
    GiftPtr received = gift;
    // Raised last, so listeners already find the gift in receivedGifts().
    GiftReceivedEvent.Invoke(received);
}

void GuildGiftManager::OnRemoveMessage(const RemoveMessengerMessageReliableMessage& message, std::int32_t sequence) {
    const std::string messageId = message.messageId.ToString();
    if (!messengerEventCollection_.TryRegisterEvent(messageId, sequence)) return;
    auto held = receivedGifts_.find(messageId);
    if (held == receivedGifts_.end()) return;
    // The copy outlives the erase, so listeners get a valid gift that is no longer in the map.
    GiftPtr gift = held->second;
    receivedGifts_.erase(held);
    GiftExpiredEvent.Invoke(gift);
    RestartExpireCoroutine();
}

// The old routine is stopped first so that two never run together; with no gifts held, none is
// started.
void GuildGiftManager::RestartExpireCoroutine() {
    CoroutineManager::StopCoroutineAndSetToNull(expireCoroutine_);
    if (receivedGifts_.empty() || CoroutineManager::IsDestroyed()) return;
    expireCoroutine_ = CoroutineManager::StartCoroutine(ExpireGifts());
}

// Other methods can change the map while this routine is suspended, so each round computes the
// earliest expiry afresh and keeps no iterator across a wait.
engine::Routine GuildGiftManager::ExpireGifts() {
    while (!receivedGifts_.empty()) {
        DateTime earliest = DateTime::MaxValue();
        for (const auto& [id, gift] : receivedGifts_) earliest = std::min(earliest, gift->expireDate());
        if (gameDateTime_ != nullptr)
            co_await gameDateTime_->WaitUntilDateTimeUtc(earliest);
        else
            while (DateTime::UtcNow() < earliest) co_await engine::NextFrame{};
        // Every gift run out by the time reached goes in this pass, silently.
        const DateTime reached = std::max(earliest, NowUtc());
        for (auto it = receivedGifts_.begin(); it != receivedGifts_.end();)
            it = it->second->expireDate() <= reached ? receivedGifts_.erase(it) : std::next(it);
    }
}

void GuildGiftManager::Destroy() {
    journal_.Destroyed();
    Unhook();
    CoroutineManager::StopCoroutineAndSetToNull(expireCoroutine_);
}

void GuildGiftManager::Unhook() {
    userReady_.Unsubscribe();
    if (!listening_ || messenger_ == nullptr) return;
    listening_ = false;
    messenger_->GetPayloadReceivedEvent().RemoveEventListener<GuildGiftMessagePayload>(giftListener_);
    messenger_->RemoveRemoveMessageReceivedListener(removeId_);
    messenger_->RemoveReconnectingListener(reconnectingId_);
}

// One opener serves all actions; it is returned by reference so that it can be installed, and it
// is empty until then.
ShareGuildGiftGameAction::MenuOpener& ShareGuildGiftGameAction::opener() {
    static MenuOpener installed;
    return installed;
}

void ShareGuildGiftGameAction::Start() {
    // The menu may close after the action is destroyed. The flag dies with the action, so the lock
    // then fails and EndEvent is not touched.
    std::weak_ptr<bool> alive = alive_;
    auto closed = [this, alive] {
        if (auto living = alive.lock()) EndEvent.Invoke(this);
    };
    // An empty std::function throws when called, hence the first test. If the menu opened, ending
    // is left to closed; otherwise the action ends here.
    if (opener() && opener()(purchasable, transactionId, closed)) return;
    EndEvent.Invoke(this);
}

}  // namespace brenmoor
