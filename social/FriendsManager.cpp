/*
 * Connects the Friends model to its sources: the backend's friend list, messenger messages from
 * other players, the Facebook friend list and the legacy friends item. SetLocalUser starts the
 * work; the constructor only hooks the messenger. The list load repeats until it succeeds, and
 * only then are Facebook friends added and FriendsLoadedEvent raised. Messages can arrive before
 * that, so early removals are held back until the list is there. Unhook ends every subscription,
 * request and routine, and is shared by Destroy and the destructor.
 */
#include "social/FriendsManager.h"

#include <utility>

#include "backend/nodes/LoginNodes.h"
#include "backend/nodes/SocialResultNodes.h"
#include "backend/requests/WebServiceRequest.h"
#include "backend/services/IUserService.h"
#include "backend/services/IValidationService.h"
#include "core/app/CoroutineManager.h"
#include "core/time/IGameDateTime.h"
#include "data/items/AccountItems.h"
#include "data/items/BrenmoorLocalUser.h"
#include "net/protocol/MessengerPayloads.h"
#include "net/protocol/MessengerReliableMessages.h"
#include "net/realtime/Messenger.h"
#include "social/ISocialPlatformManager.h"

namespace brenmoor {

// The retry constant is passed as both the increase and the maximum delay, so the wait does not
// grow: with a value of R, the first Retry waits 0 + R, and the next would be 2R but is capped at
// R again.
FriendsManager::FriendsManager(ISocialPlatformManager* facebookPlatformManager, IValidationService* validationService,
                               IUserService* userService, Messenger* messenger, IGameDateTime* gameDateTime,
                               SocialNodeCache* socialNodeCache)
    : facebookPlatformManager_(facebookPlatformManager),
      validationService_(validationService),
      userService_(userService),
      messenger_(messenger),
      gameDateTime_(gameDateTime),
      socialNodeCache_(socialNodeCache),
      friends_(std::make_unique<Friends>(userService)),
      getFriendsCoroutineHandle_([this] { LoadFriends(); }, LOAD_RETRY_SECONDS, LOAD_RETRY_SECONDS) {
    if (messenger_ != nullptr) {
        addFriendListener_ = decltype(addFriendListener_)::Bind(this, &FriendsManager::TryHandleAddFriendMessage);
        removeFriendListener_ =
            decltype(removeFriendListener_)::Bind(this, &FriendsManager::TryHandleRemoveFriendMessage);
        friendInviteListener_ =
            decltype(friendInviteListener_)::Bind(this, &FriendsManager::TryHandleFriendInviteMessage);
        messenger_->PayloadReceivedEvent.AddEventListener<AddFriendMessagePayload>(addFriendListener_);
        messenger_->PayloadReceivedEvent.AddEventListener<RemoveFriendMessagePayload>(removeFriendListener_);
        messenger_->PayloadReceivedEvent.AddEventListener<FriendInviteMessagePayload>(friendInviteListener_);
        reconnectingId_ = messenger_->ReconnectingEvent.Add([this] { messengerEventCollection_.IncreaseGeneration(); });
        listening_ = true;
    }
}

FriendsManager::~FriendsManager() { Unhook(); }

void FriendsManager::SetLocalUser(BrenmoorLocalUser* localUser) {
    localUser_ = localUser;
    // The model gets the id before the migration and the load, which both work on it. A null user
    // leaves the id empty, and the load is still started.
    friends_->localUserId = localUser != nullptr ? localUser->userId : std::string();
    TryMigrateLegacyFriends();
    getFriendsCoroutineHandle_.Start();
}

void FriendsManager::LoadFriends() {
    // Only one request is kept at a time; a new load cancels the one before it.
    if (getFriendsRequest_) getFriendsRequest_->Cancel();
    getFriendsRequest_.reset();
    if (userService_ == nullptr) return;
    // The answer may come after this object is gone or unhooked. The weak pointer covers the first
    // case and the flag behind it, cleared by Unhook, the second, so the callback checks both
    // before it uses the manager.
    std::weak_ptr<bool> alive = alive_;
    getFriendsRequest_ = userService_->GetFriends([this, alive](FriendsResultNode* result) {
        auto living = alive.lock();
        if (!living || !*living) return;
        OnFriendLoaded(result);
    });
}

void FriendsManager::OnFriendLoaded(FriendsResultNode* result) {
    // A null result or a non-empty error counts as failure and schedules another load; an absent
    // error counts as success.
    if (result == nullptr || !result->error.value_or(std::string()).empty()) {
        getFriendsCoroutineHandle_.Retry();
        return;
    }
    // From here on TryHandleRemoveFriendMessage passes removals straight to the model instead of
    // storing them.
    friendsLoaded_ = true;
    friends_->InitializeFriends(result->friendsMax, result->friendIds.value_or(std::vector<std::string>()));
    // Removals that came before the list: each one takes the whole removal road now.
    const std::vector<std::string> removed = std::exchange(removedFriendUserIds_, {});
    // Runs after the list is in place, or the list could bring a removed friend back. If the
    // backend lists a and b and a removal from b came early, b is removed here. The stored ids
    // were emptied by the exchange, so a later load does not repeat them.
    for (const std::string& id : removed) friends_->RemoveFriend(id);
    if (facebookPlatformManager_ != nullptr) {
        // Facebook friends may have loaded before this list did, so they are taken at once, and
        // the subscription covers later loads. The id of 0 means not yet subscribed, which keeps a
        // second friend load from adding a second handler.
        if (facebookPlatformManager_->isFriendsLoaded()) OnFacebookFriendsLoaded(true);
        if (facebookFriendsLoadedId_ == 0)
            facebookFriendsLoadedId_ =
                facebookPlatformManager_->FriendsLoadedEvent.Add([this](bool success) { OnFacebookFriendsLoaded(success); });
    }
    FriendsLoadedEvent.Invoke();
}

void FriendsManager::OnFacebookFriendsLoaded(bool success) {
    if (!success || facebookPlatformManager_ == nullptr) return;
    // The token stays empty when there is no login node or it is not a Facebook one; the friends
    // are still passed on.
    std::string token;
    if (const auto* login = dynamic_cast<const FacebookLoginNode*>(facebookPlatformManager_->loginNode().get()))
        token = login->access_token;
    // The game's clock is preferred; the system's UTC time is the fallback when none was given.
    const DateTime now = gameDateTime_ != nullptr ? gameDateTime_->NowUtc() : DateTime::UtcNow();
    friends_->TryAddFriendsWithFacebook(facebookPlatformManager_->GetFriendIds(), token, now);
}

// The key is the sender's id, not the message's, so add, remove and invite messages from one
// player are judged in a single sequence. The sender is filled in even when the result is false.
bool FriendsManager::TryRegister(const AddMessengerMessageReliableMessage& message, int sequence,
                                 std::string& sender) {
    sender = message.senderUserId.ToString();
    return messengerEventCollection_.TryRegisterEvent(sender, sequence);
}

void FriendsManager::TryHandleAddFriendMessage(const AddMessengerMessageReliableMessage& message, int sequence,
                                               const AddFriendMessagePayload&) {
    std::string sender;
    if (!TryRegister(message, sequence, sender)) return;
    // The friend to add is the message's sender; the payload itself is not read.
    friends_->TryAddFriend(sender);
}

void FriendsManager::TryHandleRemoveFriendMessage(const AddMessengerMessageReliableMessage& message, int sequence,
                                                  const RemoveFriendMessagePayload&) {
    std::string sender;
    if (!TryRegister(message, sequence, sender)) return;
    if (friendsLoaded_)
        friends_->ReceiveRemoveFriendMessage(sender);
    else
        removedFriendUserIds_.push_back(sender);
}

void FriendsManager::TryHandleFriendInviteMessage(const AddMessengerMessageReliableMessage& message, int sequence,
                                                  const FriendInviteMessagePayload&) {
    std::string sender;
    if (!TryRegister(message, sequence, sender)) return;
    // Unlike the other two handlers, this one also passes on the message id, so the model gets
    // both the invite and its sender.
    friends_->ReceiveFriendInvite(message.messageId.ToString(), sender);
}

// Called on each SetLocalUser, but the item is removed once handled, so a later call for the same
// user finds nothing to migrate.
void FriendsManager::TryMigrateLegacyFriends() {
    if (localUser_ == nullptr) return;
    FriendsItem* item = localUser_->FindItem<FriendsItem>();
    if (item == nullptr) return;
    if (validationService_ != nullptr) validationService_->MigrateLegacyFriends();
    // Copied before the item is removed, since the ids belong to it and the routine needs them
    // later.
    std::vector<std::string> legacyFriendIds(item->GetFriends().begin(), item->GetFriends().end());
    localUser_->TryRemoveItem(item);
    CoroutineManager::StopCoroutineAndSetToNull(migrateLegacyFriendsCoroutine_);
    migrateLegacyFriendsCoroutine_ =
        CoroutineManager::StartCoroutine(WaitForMessengerAndAcceptLegacyFriendInvites(std::move(legacyFriendIds)));
}

// The ids are taken by value so that the routine owns them across its waits; a reference would
// dangle once the caller returns.
engine::Routine FriendsManager::WaitForMessengerAndAcceptLegacyFriendInvites(std::vector<std::string> legacyFriendIds) {
    // Without a messenger this waits until Unhook stops the routine. That stop also matters
    // because the condition uses the manager itself.
    co_await engine::WaitUntil{[this] { return messenger_ != nullptr && messenger_->IsConnected(); }};
    co_await engine::WaitSeconds{LEGACY_ACCEPT_DELAY_SECONDS};
    // Invites are looked up after both waits, and legacy ids without one are skipped. The flag is
    // true here, while the public AcceptFriendInvite passes false.
    for (const std::string& id : legacyFriendIds)
        if (friends_->HasFriendInvite(id)) friends_->AcceptFriendInvite(id, true, nullptr);
}

SocialNodeCache::RequestHandle FriendsManager::GetBasicSocialNode(
    const std::string& userId, std::function<void(const SocialNodeCache::Profile&)> callback) {
    // Without a cache the handle is null and the callback is not called.
    if (socialNodeCache_ == nullptr) return nullptr;
    return socialNodeCache_->Get(userId, std::move(callback));
}

void FriendsManager::AcceptFriendInvite(const std::string& userId, std::function<void(bool)> callback) {
    friends_->AcceptFriendInvite(userId, false, std::move(callback));
}

void FriendsManager::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    journal_.Destroyed();
    Unhook();
    // The cache is ended only here; destroying the manager without calling Destroy leaves it
    // running.
    if (socialNodeCache_ != nullptr) socialNodeCache_->Destroy();
}

// The alive flag falls first, so an answer that arrives during or after the cancel is ignored.
// Ids, handles and listening_ are reset along the way, which lets the destructor run this again
// after Destroy.
void FriendsManager::Unhook() {
    *alive_ = false;
    if (facebookPlatformManager_ != nullptr && facebookFriendsLoadedId_ != 0)
        facebookPlatformManager_->FriendsLoadedEvent.Remove(facebookFriendsLoadedId_);
    facebookFriendsLoadedId_ = 0;
    if (getFriendsRequest_) getFriendsRequest_->Cancel();
    getFriendsRequest_.reset();
    // Drops a load that is still waiting to start or retry, as its callback would use this
    // manager.
    getFriendsCoroutineHandle_.Stop();
    if (listening_ && messenger_ != nullptr) {
        messenger_->PayloadReceivedEvent.RemoveEventListener<AddFriendMessagePayload>(addFriendListener_);
        messenger_->PayloadReceivedEvent.RemoveEventListener<RemoveFriendMessagePayload>(removeFriendListener_);
        messenger_->PayloadReceivedEvent.RemoveEventListener<FriendInviteMessagePayload>(friendInviteListener_);
        messenger_->ReconnectingEvent.Remove(reconnectingId_);
    }
    listening_ = false;
    CoroutineManager::StopCoroutineAndSetToNull(migrateLegacyFriendsCoroutine_);
}

}  // namespace brenmoor
