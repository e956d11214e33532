/*
 * Plays the messenger's server on the device. The Create functions and their like fill a payload
 * and pass it to CreateMessage, which checks its size, gives it an id, stores it in messages_ and
 * queues it for the client. Two coroutines started by Initialize do the rest: one hands the queue
 * over every frame, the other makes up presence changes of friends after random waits. Chat lines
 * the client sends come back as messages from the local user. Destroy stops the coroutines and
 * lets go of the client, and Initialize may then be called again.
 */
#include "offline/messenger/OfflineFakeMessenger.h"

#include <algorithm>
#include <map>

#include "core/app/CoroutineManager.h"
#include "core/app/GameConstants.h"
#include "core/collections/EnumUtils.h"
#include "core/time/GameDateTime.h"
#include "core/time/TimeUtils.h"
#include "core/utils/DebugUtils.h"
#include "core/utils/RandomUtils.h"
#include "data/descriptions/GuildDescription.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/items/CosmeticDescriptions.h"
#include "engine/Time.h"
#include "engine/platform/SystemInfo.h"
#include "net/protocol/MessengerPayloads.h"
#include "net/realtime/Messenger.h"
#include "net/realtime/OfflineMessengerClient.h"
#include "offline/FakeStateMessage.h"
#include "social/FriendsManager.h"

namespace brenmoor {
namespace {

// `value` in upper-case hexadecimal, at least `width` digits.
std::string UpperHex(std::uint64_t value, std::size_t width) {
    // The loop runs at least once, so 0 still gives a digit. With width 3, 255 becomes "FF" and
    // then "0FF"; a value needing more digits than the width is not cut.
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    do {
        text.insert(text.begin(), kDigits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    if (text.size() < width) text.insert(text.begin(), width - text.size(), '0');
    return text;
}

std::unique_ptr<ResourceRewardNode> Gift(std::int32_t id, std::int32_t count) {
    auto node = std::make_unique<ResourceRewardNode>();
    node->id = id;
    node->count = count;
    return node;
}

}  // namespace

OfflineFakeMessenger::~OfflineFakeMessenger() { Destroy(); }

void OfflineFakeMessenger::Initialize(OfflineFakeMessengerHost mainController, FriendsManager* friendsManager,
                                      Messenger* messenger) {
    // Ends an earlier run first, so that a second call does not leave two pairs of coroutines and
    // doubled handlers behind.
    Destroy();
    mainController_ = std::move(mainController);
    friendsManager_ = friendsManager;
    messenger_ = messenger;
    // Cleared first, so that starting again without a seed goes back to the shared random source.
    presenceRandom_.reset();
    if (mainController_.presenceSeed) presenceRandom_.emplace(*mainController_.presenceSeed);
    // Null when the messenger runs on another kind of client. Messages are then still created and
    // stored, but no chat is echoed. It is set before the delivery routine starts, as that routine
    // sends before its first wait.
    client_ = messenger != nullptr ? dynamic_cast<OfflineMessengerClient*>(messenger->client()) : nullptr;
    initialized_ = true;
    updateCoroutine_ = CoroutineManager::StartCoroutine(DeliveryRoutine());
    presenceCoroutine_ = CoroutineManager::StartCoroutine(PresenceRoutine());
    if (client_ != nullptr) {
        sentId_ = client_->MessageSentEvent.Add(
            [this](std::int32_t, OutgoingMessengerStateMessage& message) { OnMessageSent(message); });
        // The messenger has freed its client when it says it is destroyed: let go of it.
        messengerDestroyedId_ = messenger->DestroyedEvent.Add([this](IRealTimeService*) {
            // Cleared before ForgetClient, which would otherwise remove a handler from the freed
            // client.
            client_ = nullptr;
            ForgetClient();
        });
    }
}

void OfflineFakeMessenger::ForgetClient() {
    if (client_ != nullptr) client_->MessageSentEvent.Remove(sentId_);
    // The id doubles as a flag. Once the messenger has announced its destruction the id is 0, so a
    // later Destroy does not touch the messenger_ pointer that is still set.
    if (messenger_ != nullptr && messengerDestroyedId_ != 0) messenger_->DestroyedEvent.Remove(messengerDestroyedId_);
    client_ = nullptr;
    sentId_ = messengerDestroyedId_ = 0;
}

void OfflineFakeMessenger::Destroy() {
    // Makes a repeated call harmless, such as an explicit Destroy followed by the destructor. The
    // stored messages and the last id time are kept, so ids go on rising after another Initialize.
    if (!initialized_) return;
    initialized_ = false;
    // The delivery routine uses the message pool, so it is stopped before the pool is disposed.
    CoroutineManager::StopCoroutineAndSetToNull(updateCoroutine_);
    CoroutineManager::StopCoroutineAndSetToNull(presenceCoroutine_);
    incomingMessengerStateMessagePool_.Dispose();
    ForgetClient();
    messenger_ = nullptr;
}

std::string OfflineFakeMessenger::NextMessageId() {
    // The host's clock comes first, then the game's shared clock, and the system's UTC time if
    // neither exists.
    IGameDateTime* clock = mainController_.gameDateTime != nullptr
                               ? mainController_.gameDateTime
                               : static_cast<IGameDateTime*>(GameDateTime::instance);
    const DateTime now = clock != nullptr ? clock->NowUtc() : DateTime::UtcNow();
    // A time before the epoch counts as 0, because the casts to unsigned below would turn a
    // negative number into a huge one.
    std::int64_t milliseconds = std::max<std::int64_t>(TimeUtils::GetMillisecondsSinceEpoch(now), 0);
    // Keeps ids strictly rising when two messages fall in the same millisecond or the clock is set
    // back. If the last was 5000 and the clock says 5000 again, 5001 is used, giving "00000005"
    // and "001". The second part is at most 999, "3E7", so three digits are enough.
    if (milliseconds <= lastMessageMilliseconds_) milliseconds = lastMessageMilliseconds_ + 1;
    lastMessageMilliseconds_ = milliseconds;
    // The backend's ids begin with their creation second in 8 hexadecimal digits, which the
    // messenger's readers take as the message's time; the milliseconds keep ids apart.
    return UpperHex(static_cast<std::uint64_t>(milliseconds / 1000), 8) +
           UpperHex(static_cast<std::uint64_t>(milliseconds % 1000), 3);
}

// The common path of all messages. It returns null, after logging, when the payload or the sender
// id is too long. Otherwise the pointer leads into messages_, so it should not be kept across a
// later create or remove, which may move the elements.
const OfflineMessage* OfflineFakeMessenger::CreateMessage(const JsonNode& payload,
                                                          std::optional<std::string> senderUserId,
                                                          std::optional<std::uint32_t> expirationDuration) {
    const std::string json = payload.ToJSONString();
    // Sizes are in bytes, so text outside ASCII uses up the room faster than its character count
    // suggests. An oversized payload is refused whole, since JSON cut short could not be parsed.
    if (json.size() > static_cast<std::size_t>(engine::FixedString512Bytes::Capacity)) {
        DebugUtils::LogError("OfflineFakeMessenger: a " + payload.GetClassInfo().Name() + " of " +
                             std::to_string(json.size()) + " bytes does not fit a message (at most " +
                             std::to_string(engine::FixedString512Bytes::Capacity) + "); it is not sent.");
        return nullptr;
    }
    const std::string sender = senderUserId.value_or(std::string());
    if (sender.size() > static_cast<std::size_t>(engine::FixedString64Bytes::Capacity)) {
        DebugUtils::LogError("OfflineFakeMessenger: a sender id of " + std::to_string(sender.size()) +
                             " bytes does not fit a message; it is not sent.");
        return nullptr;
    }
    AddMessengerMessageReliableMessage message;
    // Taken after the size checks, so a refused message uses up no id.
    message.messageId = NextMessageId();
    message.jsonPayload = json;
    message.senderUserId = sender;
    // The duration is in milliseconds, and 0 stands for none given.
    message.expirationDuration = expirationDuration.value_or(0);
    // Stamped here, before the message is both stored and queued, so the two are made from the
    // same values.
    message.rawSequence = sequence_.raw();
    messages_.emplace_back(message);
    reliableMessages_.Add(message);
    return &messages_.back();
}

const OfflineMessage* OfflineFakeMessenger::FindMessage(std::string_view messageId) const {
    for (const OfflineMessage& message : messages_)
        if (message.messageId == messageId) return &message;
    return nullptr;
}

void OfflineFakeMessenger::RemoveMessages(const std::function<bool(const OfflineMessage&)>& predicate) {
    // Goes from the back, because an erase shifts only the elements behind it, and those have been
    // visited. The predicate must not add or remove messages itself, as the index would no longer
    // fit the list.
    for (std::size_t i = messages_.size(); i-- > 0;) {
        if (!predicate(messages_[i])) continue;
        // Copied before the erase destroys the element; the client is told by id.
        const std::string messageId = messages_[i].messageId;
        messages_.erase(messages_.begin() + static_cast<std::ptrdiff_t>(i));
        SendRemoveMessage(messageId);
    }
}

// Only queues the notice for the client; taking the message out of messages_ is up to the caller.
void OfflineFakeMessenger::SendRemoveMessage(const std::string& messageId) {
    RemoveMessengerMessageReliableMessage message;
    message.messageId = messageId;
    AddReliableMessage(message);
}

// ---- the messages the offline services ask for

const OfflineMessage* OfflineFakeMessenger::CreateAddFriendMessage(const std::string& userId) {
    return CreateMessage(AddFriendMessagePayload(), userId, kAddFriendExpiration);
}

const OfflineMessage* OfflineFakeMessenger::CreateFriendInviteMessage(const std::string& userId) {
    return CreateMessage(FriendInviteMessagePayload(), userId);
}

const OfflineMessage* OfflineFakeMessenger::CreateSendGuildApplicationNotificationMessage(const std::string& userId) {
    return CreateMessage(SendGuildApplicationNotificationMessagePayload(), userId, kGuildNotificationExpiration);
}

// The sender goes on the message itself and the accepted user into the payload. Both are plain
// strings, so swapping them would compile unnoticed.
const OfflineMessage* OfflineFakeMessenger::CreateAcceptGuildApplicationMessage(const std::string& senderUserId,
                                                                                const std::string& acceptedUserId) {
    AcceptGuildApplicationMessagePayload payload;
    payload.userId = acceptedUserId;
    return CreateMessage(payload, senderUserId, kGuildNotificationExpiration);
}

const OfflineMessage* OfflineFakeMessenger::CreateAcceptGuildApplicationNotificationMessagePayload(
    const std::string& senderUserId, const std::string& guildId) {
    AcceptGuildApplicationNotificationMessagePayload payload;
    payload.guildId = guildId;
    return CreateMessage(payload, senderUserId, kGuildNotificationExpiration);
}

const OfflineMessage* OfflineFakeMessenger::CreateRemoveGuildUserMessage(const std::string& senderUserId,
                                                                          const std::string& removedUserId) {
    RemoveGuildUserMessagePayload payload;
    payload.userId = removedUserId;
    return CreateMessage(payload, senderUserId, kGuildNotificationExpiration);
}

const OfflineMessage* OfflineFakeMessenger::CreateSendGuildInviteNotificationMessage(const std::string& senderUserId) {
    return CreateMessage(SendGuildInviteNotificationMessagePayload(), senderUserId, kGuildNotificationExpiration);
}

const OfflineMessage* OfflineFakeMessenger::CreateGuildGiftMessage(const std::string& userId,
                                                                   const GuildGiftDescription& gift,
                                                                   const std::string& text) {
    // Without a guild, or without a host callback to ask for one, there is no guild to name and
    // the result is null.
    const std::optional<std::string> guildId = mainController_.guildId ? mainController_.guildId() : std::nullopt;
    if (!guildId) return nullptr;
    GuildGiftMessagePayload payload;
    payload.giftId = gift.id;
    payload.guildId = *guildId;
    payload.text = text;
    return CreateMessage(payload, userId, gift.expirationTime);
}

GameMode OfflineFakeMessenger::RandomPlayableMode() {
    // Built from the enum's values, so a newly added mode is drawn too unless it is excluded here
    // like the tutorial.
    std::vector<GameMode> modes;
    for (GameMode mode : EnumUtils::Values<GameMode>())
        if (mode != GameMode::Tutorial) modes.push_back(mode);
    return RandomUtils::PickRandom(modes);
}

const OfflineMessage* OfflineFakeMessenger::CreateInvite(const std::string& userId) {
    LobbyInviteMessagePayload payload;
    // RangeInt leaves out its upper bound, so the + 1 lets the longest length be drawn; the same
    // holds for the seconds below.
    payload.lobbyCode = RandomUtils::RandomCode(RandomUtils::RangeInt(kMinLobbyCodeLength, kMaxLobbyCodeLength + 1));
    payload.gameMode = RandomPlayableMode();
    const auto seconds = static_cast<std::uint32_t>(RandomUtils::RangeInt(kMinInviteSeconds, kMaxInviteSeconds + 1));
    // Drawn in whole seconds and passed on in milliseconds: 45 becomes 45000.
    return CreateMessage(payload, userId, seconds * 1000u);
}

// The two currencies are always included, then one skin if the user lacks any, then other missing
// items up to kMaxGifts. A user who owns everything gets just the currencies. The text and the
// gifts share one payload, so a long text can make CreateMessage refuse it.
const OfflineMessage* OfflineFakeMessenger::AddGiftMessage(const std::string& text) {
    SendGiftMessagePayload payload;
    payload.text = text;
    auto& gifts = payload.gifts.emplace();
    gifts.push_back(
        Gift(GameConstants::COIN_CURRENCY_ID, RandomUtils::RangeInt(kMinGiftCurrency, kMaxGiftCurrency + 1)));
    gifts.push_back(
        Gift(GameConstants::PROMO_CASH_CURRENCY_ID, RandomUtils::RangeInt(kMinGiftCurrency, kMaxGiftCurrency + 1)));
    const LocalUser* localUser = mainController_.localUser ? mainController_.localUser() : nullptr;
    const std::vector<const DescriptionLink*> skins = GetNotOwnedDescriptionLinks<SnakeSkinItemDescription>(localUser);
    if (!skins.empty()) gifts.push_back(Gift(RandomUtils::PickRandom(skins)->id, 1));
    // All kinds go into one list, so each item is equally likely, not each kind. With 8 missing
    // segments and 2 missing avatars, the first draw is a segment 8 times in 10.
    std::vector<const DescriptionLink*> candidates;
    const auto addCandidates = [&](std::vector<const DescriptionLink*> links) {
        candidates.insert(candidates.end(), links.begin(), links.end());
    };
    addCandidates(GetNotOwnedDescriptionLinks<SnakeSegmentDescription>(localUser));
    addCandidates(GetNotOwnedDescriptionLinks<SnakeSkinColorDescription>(localUser));
    addCandidates(GetNotOwnedDescriptionLinks<AvatarDescription>(localUser));
    addCandidates(GetNotOwnedDescriptionLinks<SnakeDeathEffectDescription>(localUser));
    addCandidates(GetNotOwnedDescriptionLinks<DeathPelletSkinDescription>(localUser));
    addCandidates(GetNotOwnedDescriptionLinks<KillEmoteBubbleDescription>(localUser));
    addCandidates(GetNotOwnedDescriptionLinks<SnakeSpeedUpEffectDescription>(localUser));
    while (!candidates.empty() && gifts.size() < kMaxGifts) {
        const std::int32_t index = RandomUtils::RangeInt(0, static_cast<std::int32_t>(candidates.size()));
        gifts.push_back(Gift(candidates[static_cast<std::size_t>(index)]->id, 1));
        // Taken out once drawn, so the same entry is not given twice; this also ends the loop when
        // the candidates run out before the limit.
        candidates.erase(candidates.begin() + index);
    }
    return CreateMessage(payload);
}

// Has no sender and no duration, so the message carries an empty sender id and 0.
const OfflineMessage* OfflineFakeMessenger::MarkFanVip(std::int32_t tier) {
    SendMarkFanVipMessagePayload payload;
    payload.tier = tier;
    return CreateMessage(payload);
}

const OfflineMessage* OfflineFakeMessenger::RemoveFanVip() { return CreateMessage(SendRemoveFanVipMessagePayload()); }

// Makes guild events with freshly generated ids, so sender and affected user match no known
// member. In a kick, demotion or promotion the two are separate ids.
const OfflineMessage* OfflineFakeMessenger::CreateGuildChatMessage(ChatMessageType type) {
    switch (type) {
        case ChatMessageType::GuildJoin:
            return CreateMessage(JoinGuildMessagePayload(), engine::SystemInfo::NewGuidText());
        case ChatMessageType::GuildLeft:
            return CreateMessage(LeaveGuildMessagePayload(), engine::SystemInfo::NewGuidText());
        case ChatMessageType::GuildKick: {
            RemoveGuildUserMessagePayload payload;
            payload.userId = engine::SystemInfo::NewGuidText();
            return CreateMessage(payload, engine::SystemInfo::NewGuidText());
        }
        case ChatMessageType::GuildMemberDemoted: {
            DemoteGuildUserMessagePayload payload;
            payload.userId = engine::SystemInfo::NewGuidText();
            payload.role = Role::Member;
            return CreateMessage(payload, engine::SystemInfo::NewGuidText());
        }
        case ChatMessageType::GuildMemberPromoted: {
            PromoteGuildUserMessagePayload payload;
            payload.userId = engine::SystemInfo::NewGuidText();
            payload.role = Role::Manager;
            return CreateMessage(payload, engine::SystemInfo::NewGuidText());
        }
        // Chat lines and gifts need content that this function is not given, so they yield null.
        // They are listed by name instead of under a default, which lets a compiler point out a
        // new type left unhandled.
        case ChatMessageType::ChatMessage:
        case ChatMessageType::GuildGift:
            break;
    }
    return nullptr;
}

const OfflineMessage* OfflineFakeMessenger::CreateTapJoyRewardMessage(const std::string& transactionId,
                                                                      std::int32_t count) {
    TapJoyRewardMessagePayload payload;
    payload.transactionId = transactionId;
    payload.count = count;
    return CreateMessage(payload);
}

// ---- delivery, chat echo and presence

std::string OfflineFakeMessenger::LocalUserId() const {
    // Asked for anew at each use, so a change of user takes effect at once; empty when nobody is
    // logged in.
    const BrenmoorLocalUser* user = mainController_.localUser ? mainController_.localUser() : nullptr;
    return user != nullptr ? user->userId : std::string();
}

void OfflineFakeMessenger::OnMessageSent(OutgoingMessengerStateMessage& message) {
    const auto& chats = message.reliableMessages().sendChatReliableMessages;
    // The list may not have been allocated, and then it must not be read.
    if (!chats.IsCreated()) return;
    for (int i = 0; i < chats.Length(); ++i) {
        ChatMessagePayload payload;
        payload.text = chats[i].text.ToString();
        // Only queues the echo, so nothing is delivered to the client from inside its own send
        // event. A line too long for a message is logged and does not come back.
        CreateMessage(payload, LocalUserId());
    }
}

engine::Routine OfflineFakeMessenger::DeliveryRoutine() {
    while (true) {
        SendStateMessage();
        co_await engine::NextFrame{};
    }
}

void OfflineFakeMessenger::SendStateMessage() {
    SendFakeStateMessage(incomingMessengerStateMessagePool_, sequence_, reliableMessages_, client_);
}

engine::Routine OfflineFakeMessenger::PresenceRoutine() {
    // The own source is installed only around the draws, never across a wait, so that other
    // code running meanwhile keeps the shared one.
    auto withPresenceRandom = [this](auto&& draw) {
        // Without a seed the draws use the shared source. With one, delays and changes come from
        // the same sequence, so an added or reordered draw alters everything drawn after it.
        if (!presenceRandom_) return draw();
        engine::ScopedRandomSource scope(*presenceRandom_);
        return draw();
    };
    while (true) {
        const std::int32_t seconds = withPresenceRandom(
            [] { return RandomUtils::RangeInt(kMinPresenceDelaySeconds, kMaxPresenceDelaySeconds + 1); });
        // Waits in real time, outside the scope of the own random source.
        co_await engine::WaitRealSeconds{static_cast<float>(seconds)};
        withPresenceRandom([this] { CreatePresenceChange(); });
    }
}

void OfflineFakeMessenger::CreatePresenceChange() {
    if (friendsManager_ == nullptr) return;
    const std::vector<std::string>& friends = friendsManager_->friends().GetFriends();
    // With no friends the change is skipped, but the routine keeps waiting and looks again next
    // time.
    if (friends.empty()) return;
    const std::string friendId = RandomUtils::PickRandom(friends);
    PresenceChangeMessagePayload payload;
    payload.state = RandomUtils::PickRandom<PresenceState>();
    // The context is created even if it stays empty. About half of the changes add a game server
    // to it, drawn independently of the state above.
    auto& context = payload.context.emplace();
    if (RandomUtils::RandomBool()) {
        JsonValue::Object gameServer;
        gameServer.emplace_back("gameMode", JsonValue(static_cast<int>(RandomPlayableMode())));
        gameServer.emplace_back("gameVersion", JsonValue(mainController_.applicationVersion));
        context.emplace("gameServer", JsonValue(std::move(gameServer)));
    }
    // The friend is the sender, and that is how the message tells whose presence changed.
    CreateMessage(payload, friendId);
}

}  // namespace brenmoor
