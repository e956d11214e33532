/*
 * Keeps one UserPresence record per user id in presences_ and feeds it from two sides: service
 * answers, which carry many users, and messenger messages, which carry one sender. Friend, guild
 * and connection events decide who is followed: SubscribeToUser makes the record and sends the
 * topic subscription, and UnsubscribeFromUser takes both away once the user is neither friend nor
 * guild member. Both feeds end in UserPresence::TryUpdate or in a new record, and UpdatedEvent is
 * raised only when something changed. The friends and guild queries run separately, each with its
 * own retry handle, pending request and answered flag.
 */
#include "social/PresenceManager.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "backend/nodes/SocialResultNodes.h"
#include "backend/requests/WebServiceRequest.h"
#include "backend/services/IGuildPresenceService.h"
#include "backend/services/IPresenceService.h"
#include "core/time/TimeUtils.h"
#include "data/items/BrenmoorLocalUser.h"
#include "net/protocol/IReliableMessage.h"
#include "net/protocol/MessengerPayloads.h"
#include "net/realtime/IMessenger.h"
#include "social/FriendsManager.h"
#include "social/GuildManager.h"

namespace brenmoor {

// The retry step and the cap are both 60 s, so the wait does not grow from one failure to the
// next. The listeners below capture a bare this, so each one added here must also be undone in
// Unhook.
PresenceManager::PresenceManager(IMainController& mainController, FriendsManager* friendsManager,
                                 GuildManager* guildManager, IMessenger* messenger, IPresenceService* presenceService,
                                 IGuildPresenceService* guildPresenceService)
    : mainController_(&mainController),
      friendsManager_(friendsManager),
      guildManager_(guildManager),
      messenger_(messenger),
      presenceService_(presenceService),
      guildPresenceService_(guildPresenceService),
      updateFriendsPresencesHandle_([this] { TryUpdateFriendsPresences(); }, RETRY_DELAY_INCREASE_SECONDS,
                                    RETRY_MAX_DELAY_SECONDS),
      updateGuildPresencesHandle_([this] { TryUpdateGuildPresences(); }, RETRY_DELAY_INCREASE_SECONDS,
                                  RETRY_MAX_DELAY_SECONDS) {
    if (messenger_ != nullptr) {
        reconnectingId_ = messenger_->AddReconnectingListener([this] { OnReconnecting(); });
        // Friends and guild have two triggers each: the messenger's connection and the arrival of
        // the list (FriendsLoadedEvent, RetrievedGuildEvent). Either can come first; the handler
        // that runs too early returns, and the later one does the work.
        connectedFriendsId_ = messenger_->AddConnectedListener([this] { TrySubscribeToAllFriends(); });
        connectedGuildId_ = messenger_->AddConnectedListener([this] { TrySubscribeToAllGuildUsers(); });
        presenceListener_ = decltype(presenceListener_)::Bind(this, &PresenceManager::OnPresenceChangeMessage);
        messenger_->GetPayloadReceivedEvent().AddEventListener<PresenceChangeMessagePayload>(presenceListener_);
        // Tells Unhook that the four messenger listeners exist; without a messenger it stays false
        // and the ids stay unused.
        listening_ = true;
    }
    if (friendsManager_ != nullptr) {
        friendsLoaded_ = friendsManager_->FriendsLoadedEvent.Subscribe([this] { TrySubscribeToAllFriends(); });
        friendAdded_ =
            friendsManager_->FriendAddedEvent().Subscribe([this](const std::string& id) { OnFriendAdded(id); });
        friendRemoved_ =
            friendsManager_->FriendRemovedEvent().Subscribe([this](const std::string& id) { UnsubscribeFromUser(id); });
    }
    if (guildManager_ != nullptr) {
        retrievedGuild_ = guildManager_->RetrievedGuildEvent.Subscribe([this] { TrySubscribeToAllGuildUsers(); });
        memberAdded_ =
            guildManager_->MemberAddedEvent.Subscribe([this](const std::string& id) { OnGuildMemberAdded(id); });
        memberRemoved_ =
            guildManager_->MemberRemovedEvent.Subscribe([this](const std::string& id) { OnGuildMemberRemoved(id); });
        memberKicked_ = guildManager_->MemberKickedEvent.Subscribe(
            [this](const std::string& by, const std::string& id) { OnGuildMemberKicked(by, id); });
        leftGuild_ = guildManager_->LeftGuildEvent.Subscribe([this](const guilds::IGuild& old) { OnLeftGuild(old); });
    }
    userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { OnUserReady(user); });
}

// The flag turns false before anything is taken down: the service callbacks read its value as well
// as lock it, so an answer that arrives while this destructor runs is dropped.
PresenceManager::~PresenceManager() {
    *alive_ = false;
    Unhook();
}

// Finds or makes the record. The reference points into the map: it survives other records coming
// and going, but ends when UnsubscribeFromUser erases this user.
const std::shared_ptr<UserPresence>& PresenceManager::Record(const std::string& userId) {
    auto found = presences_.find(userId);
    if (found == presences_.end()) found = presences_.emplace(userId, std::make_shared<UserPresence>(userId)).first;
    return found->second;
}

UserPresence& PresenceManager::GetPresence(const std::string& userId) { return *Record(userId); }

std::weak_ptr<UserPresence> PresenceManager::GetPresenceHandle(const std::string& userId) { return Record(userId); }

int PresenceManager::onlineUserCount() const {
    return static_cast<int>(std::count_if(presences_.begin(), presences_.end(),
                                          [](const auto& entry) { return entry.second->isOnline(); }));
}

// Starts at 1 for the player, so an empty list gives 1, and three ids of which two are online give
// 3. An id listed twice is counted twice.
int PresenceManager::GetOnlineCount(const std::vector<std::string>& userIds) const {
    int count = 1;
    for (const std::string& userId : userIds)
        if (IsOnline(userId)) ++count;
    return count;
}

// Looks the id up with find and not through Record, so that asking about a stranger leaves no
// record behind.
bool PresenceManager::IsOnline(const std::string& userId) const {
    if (userId.empty()) return false;
    auto found = presences_.find(userId);
    return found != presences_.end() && found->second->isOnline();
}

// Until UserReadyEvent has delivered the user, no id counts as the local one.
bool PresenceManager::IsLocalUser(const std::string& userId) const {
    return user_ != nullptr && user_->userId == userId;
}

bool PresenceManager::IsFriend(const std::string& userId) const {
    return friendsManager_ != nullptr && friendsManager_->friends().IsFriend(userId);
}

// Membership means having a role in the current guild; without a guild nobody is a member.
bool PresenceManager::IsGuildMember(const std::string& userId) const {
    const guilds::IGuild* guild = guildManager_ != nullptr ? guildManager_->guild() : nullptr;
    return guild != nullptr && guild->GetRole(userId).has_value();
}

// Runs on every connection, so friends already followed are subscribed again and keep their
// records. Subscribing comes before the query: the other way round, a change between the answer
// and the subscription would be missed by both.
void PresenceManager::TrySubscribeToAllFriends() {
    if (friendsManager_ == nullptr || !friendsManager_->friendsLoaded()) return;
    if (messenger_ == nullptr || !messenger_->IsMessengerConnected()) return;
    // A copy: subscribing changes nothing in the list, but the list is the model's.
    const std::vector<std::string> friendIds = friendsManager_->friends().GetFriends();
    for (const std::string& friendId : friendIds) SubscribeToUser(friendId);
    updateFriendsPresencesHandle_.Start();
}

void PresenceManager::TrySubscribeToAllGuildUsers() {
    const guilds::IGuild* guild = guildManager_ != nullptr ? guildManager_->guild() : nullptr;
    if (guild == nullptr) return;
    if (messenger_ == nullptr || !messenger_->IsMessengerConnected()) return;
    for (const std::string& userId : guild->allUserIds()) SubscribeToUser(userId);
    updateGuildPresencesHandle_.Start();
}

// The record is made even without a messenger, because it is also what service answers update and
// what UnsubscribeFromUser looks for.
void PresenceManager::SubscribeToUser(const std::string& userId) {
    if (IsLocalUser(userId)) return;
    SubscribeUserToTopicReliableMessage subscribe;
    // A topic cut to fit would be another user's; such an id names nobody we can follow.
    if (!subscribe.topic.TryCopyFrom(CreateUserTopic(userId))) return;
    subscribe.time = 0;
    GetPresence(userId);
    if (messenger_ != nullptr)
        messenger_->Send(std::make_shared<OutgoingReliableMessage<SubscribeUserToTopicReliableMessage>>(subscribe));
}

void PresenceManager::UnsubscribeFromUser(const std::string& userId) {
    if (presences_.find(userId) == presences_.end()) return;
    // One record serves both lists: a kicked guild member who is still a friend keeps it, and so
    // does a removed friend who is still in the guild. Both lists are read at this moment, so the
    // one that lost the user must be up to date before this runs, or the record and the
    // subscription stay.
    if (IsFriend(userId) || IsGuildMember(userId)) return;
    UnsubscribeUserFromReliableMessage unsubscribe;
    if (unsubscribe.topic.TryCopyFrom(CreateUserTopic(userId)) && messenger_ != nullptr)
        messenger_->Send(std::make_shared<OutgoingReliableMessage<UnsubscribeUserFromReliableMessage>>(unsubscribe));
    // The record goes even if no unsubscribe message could be sent. Weak handles to it expire as
    // soon as nobody holds a lock on it.
    presences_.erase(userId);
}

void PresenceManager::UnsubscribeFromUsers(const std::vector<std::string>& userIds) {
    for (const std::string& userId : userIds) UnsubscribeFromUser(userId);
}

void PresenceManager::OnFriendAdded(const std::string& userId) {
    SubscribeToUser(userId);
    updateFriendsPresencesHandle_.Start();
}

void PresenceManager::OnGuildMemberAdded(const std::string& userId) {
    SubscribeToUser(userId);
    updateGuildPresencesHandle_.Start();
}

void PresenceManager::OnGuildMemberKicked(const std::string&, const std::string& userId) {
    UnsubscribeFromUser(userId);
}

// The ids come from the guild just left; members who are also friends stay followed through the
// check in UnsubscribeFromUser.
void PresenceManager::OnLeftGuild(const guilds::IGuild& oldGuild) { UnsubscribeFromUsers(oldGuild.allUserIds()); }

// The work of the friends retry handle. A request still pending is cancelled first, so that only
// the newest query is kept.
void PresenceManager::TryUpdateFriendsPresences() {
    if (updateFriendsPresencesRequest_) updateFriendsPresencesRequest_->Cancel();
    updateFriendsPresencesRequest_.reset();
    if (presenceService_ == nullptr) return;
    std::weak_ptr<bool> alive = alive_;
    // Cleared before the call, because the callback can run inside GetFriendPresences; clearing it
    // afterwards would wipe the answer's mark and keep a finished request.
    friendsAnswered_ = false;
    auto request = presenceService_->GetFriendPresences([this, alive](PresencesResultNode* result) {
        // Two checks: the lock fails once the manager is destroyed, and the value is false while
        // its destructor runs.
        if (auto living = alive.lock(); living && *living) OnGetFriendsPresences(result);
    });
    // An answer given at once has already cleared the reference; keep only a pending one.
    if (request && !friendsAnswered_) updateFriendsPresencesRequest_ = std::move(request);
}

// Works like TryUpdateFriendsPresences but with its own request and flag, so that restarting one
// query leaves the other alone.
void PresenceManager::TryUpdateGuildPresences() {
    if (updateGuildPresencesRequest_) updateGuildPresencesRequest_->Cancel();
    updateGuildPresencesRequest_.reset();
    if (guildPresenceService_ == nullptr) return;
    std::weak_ptr<bool> alive = alive_;
    guildAnswered_ = false;
    auto request = guildPresenceService_->GetGuildPresences([this, alive](PresencesResultNode* result) {
        if (auto living = alive.lock(); living && *living) OnGetGuildPresences(result);
    });
    if (request && !guildAnswered_) updateGuildPresencesRequest_ = std::move(request);
}

namespace {

// A missing error and an empty one both mean success. A result without a presences list can
// therefore pass, and the code that reads the list tests for it.
bool Failed(const PresencesResultNode* result) {
    return result == nullptr || !result->error.value_or(std::string()).empty();
}

}  // namespace

// A failure leaves the records as they were and only asks for another try. A success applies the
// nodes, then sets the flag that a TryUpdateFriendsPresences still on the stack reads.
void PresenceManager::OnGetFriendsPresences(PresencesResultNode* result) {
    if (Failed(result)) {
        updateFriendsPresencesHandle_.Retry();
        return;
    }
    TryUpdatePresences(*result);
    updateFriendsPresencesRequest_.reset();
    friendsAnswered_ = true;
}

void PresenceManager::OnGetGuildPresences(PresencesResultNode* result) {
    if (Failed(result)) {
        updateGuildPresencesHandle_.Retry();
        return;
    }
    if (result->presences) {
        // Members without a record are subscribed before the answer is applied. If
        // TryUpdatePresences met them first, it would make their records without a subscription,
        // and the next answer would no longer see them as unknown. The player may be among them;
        // SubscribeToUser skips that id.
        std::vector<std::string> unknown;
        for (const auto& node : *result->presences)
            if (node && node->userId && presences_.find(*node->userId) == presences_.end())
                unknown.push_back(*node->userId);
        for (const std::string& userId : unknown) SubscribeToUser(userId);
    }
    TryUpdatePresences(*result);
    updateGuildPresencesRequest_.reset();
    guildAnswered_ = true;
}

void PresenceManager::TryUpdatePresences(const PresencesResultNode& result) {
    if (!result.presences) return;
    // Each node is tried, but the event is raised at most once: 50 users of whom 3 changed give
    // one UpdatedEvent, and no change gives none.
    bool changed = false;
    for (const auto& node : *result.presences)
        if (node && TryUpdatePresence(*node)) changed = true;
    if (changed) UpdatedEvent.Invoke();
}

bool PresenceManager::TryUpdatePresence(const PresenceNode& node) {
    const std::string userId = node.userId.value_or(std::string());
    // The player is counted apart (GetOnlineCount's 1) and never followed: a guild answer that
    // lists the player makes no record, which would count the player twice and be unsubscribed
    // on leaving the guild.
    if (IsLocalUser(userId)) return false;
    const DateTime time = UserPresence::ParseOnlineAt(node.onlineAt.value_or(std::string()));
    auto found = presences_.find(userId);
    // The time goes along so that an older node cannot overwrite a newer state. A user without a
    // record has nothing to compare with, so making one counts as a change.
    if (found != presences_.end()) return found->second->TryUpdate(node, time);
    presences_.emplace(userId, std::make_shared<UserPresence>(node));
    return true;
}

void PresenceManager::OnPresenceChangeMessage(const AddMessengerMessageReliableMessage& message, int sequence,
                                              const PresenceChangeMessagePayload& payload) {
    const std::string sender = message.senderUserId.ToString();
    // The change is dated by its id; an id that carries no creation time cannot be ordered.
    const std::optional<DateTime> time = TimeUtils::FromMessageId(message.messageId.ToString());
    if (!time) return;
    // Comes after the date check, so an undated message registers nothing for its sender. A
    // sequence number refused here changes no record; OnReconnecting raises the collection's
    // generation.
    if (!messengerEventCollection_.TryRegisterEvent(sender, sequence)) return;
    bool changed = true;
    auto found = presences_.find(sender);
    if (found != presences_.end())
        changed = found->second->TryUpdate(payload, *time);
    else
        presences_.emplace(sender, std::make_shared<UserPresence>(sender, payload, *time));
    if (changed) UpdatedEvent.Invoke();
}

// Stops the event flow but keeps the records, so presences already known can still be read.
void PresenceManager::Destroy() {
    journal_.Destroyed();
    Unhook();
}

// Runs from Destroy and again from the destructor. Clearing listening_ on the first pass keeps the
// second from touching the messenger.
void PresenceManager::Unhook() {
    if (listening_ && messenger_ != nullptr) {
        listening_ = false;
        messenger_->GetPayloadReceivedEvent().RemoveEventListener<PresenceChangeMessagePayload>(presenceListener_);
        messenger_->RemoveReconnectingListener(reconnectingId_);
        messenger_->RemoveConnectedListener(connectedFriendsId_);
        messenger_->RemoveConnectedListener(connectedGuildId_);
    }
    friendsLoaded_.Unsubscribe();
    friendAdded_.Unsubscribe();
    friendRemoved_.Unsubscribe();
    retrievedGuild_.Unsubscribe();
    memberAdded_.Unsubscribe();
    memberRemoved_.Unsubscribe();
    memberKicked_.Unsubscribe();
    leftGuild_.Unsubscribe();
    userReady_.Unsubscribe();
}

}  // namespace brenmoor
