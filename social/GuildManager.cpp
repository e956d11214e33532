/*
 * Keeps the local player's guild state in step with the backend by layering game rules over the
 * guild library's controller. The user-ready event loads the own guild; once it is retrieved, the
 * manager fetches applications and subscribes to the guild's messenger channel. Incoming messages
 * go through TryRegister or IsFresh before a base class handler applies them. JoinGuild,
 * CreateGuild and LeaveGuild pass a wrapped callback to the base call, which does the game's own
 * work on success and then runs the caller's callback. ownGuildSubscriptionTime_ ties the parts
 * together: while set it means "already subscribed", and it is also the age limit for incoming
 * messages.
 */
#include "social/GuildManager.h"

#include <utility>

#include "core/time/IGameDateTime.h"
#include "core/time/TimeUtils.h"
#include "data/descriptions/DescriptionDatabase.h"
#include "data/items/AccountItems.h"
#include "data/items/BrenmoorLocalUser.h"
#include "data/utils/GuildUtils.h"
#include "net/protocol/IReliableMessage.h"
#include "net/realtime/IMessenger.h"
#include "services/analytics/GuildAnalytics.h"

namespace brenmoor {

namespace {

// Picks the poll time of one of the two caches: basic for a single user's guild, otherwise for
// search results. The null check matters because the constructor accepts a missing description and
// calls this while building both caches.
float PollSeconds(const GuildDescription* description, bool basic) {
    if (description == nullptr) return 0.0f;
    return static_cast<float>(basic ? description->GetPollBasicGuildNodeTime()
                                    : description->GetPollSearchGuildsResultNodeTime());
}

}  // namespace

// The base controller is built first from the same services and description. The caches are
// created next, and only then are listeners attached, so no handler can run before the caches
// exist. A null messenger is accepted: the guild operations and caches still work, but no guild
// messages arrive.
GuildManager::GuildManager(IMainController& mainController, IGuildService* guildService,
                           IGuildValidationService* guildValidationService, IMessenger* messenger,
                           ChatManager* chatManager, IGameDateTime* gameDateTime,
                           const GuildDescription* guildDescription, GuildCacheClock clock)
    : guilds::GuildManager(guildService, guildValidationService, guildDescription),
      mainController_(&mainController),
      messenger_(messenger),
      chatManager_(chatManager),
      gameDateTime_(gameDateTime),
      gameGuildDescription_(guildDescription) {
    basicGuildNodeCache_ =
        std::make_unique<BasicGuildNodeCache>(guildService, PollSeconds(guildDescription, true), clock);
    searchGuildsResultNodeCache_ =
        std::make_unique<SearchGuildsResultNodeCache>(guildService, PollSeconds(guildDescription, false), clock);
    if (messenger_ != nullptr) {
        Listen(joinListener_, &GuildManager::OnJoin);
        Listen(leaveListener_, &GuildManager::OnLeave);
        Listen(removeListener_, &GuildManager::OnRemove);
        Listen(acceptListener_, &GuildManager::OnAcceptApplication);
        Listen(applicationNotificationListener_, &GuildManager::OnApplicationNotification);
        Listen(acceptNotificationListener_, &GuildManager::OnAcceptNotification);
        Listen(inviteNotificationListener_, &GuildManager::OnInviteNotification);
        Listen(updateListener_, &GuildManager::OnUpdate);
        Listen(demoteListener_, &GuildManager::OnDemote);
        Listen(promoteListener_, &GuildManager::OnPromote);
        // A new connection numbers its messages from the start again.
        reconnectingId_ = messenger_->AddReconnectingListener([this] { messengerEventCollection_.IncreaseGeneration(); });
        // TrySubscribeToGuild does nothing while a subscription time is set. The reset on
        // disconnect below is therefore what lets the next connection subscribe again.
        connectedId_ = messenger_->AddConnectedListener([this] { TrySubscribeToGuild(); });
        disconnectedId_ = messenger_->AddDisconnectedListener([this] { ownGuildSubscriptionTime_.reset(); });
        // Tells Destroy that there are messenger listeners to remove; it stays false when there is
        // no messenger.
        listening_ = true;
    }
    // The subscription needs both a loaded guild and a live connection, which can come in either
    // order. Trying here and in the connected listener means that whichever comes last completes
    // it.
    retrievedGuild_ = RetrievedGuildEvent.Subscribe([this] {
        TryGetGuildApplications();
        TrySubscribeToGuild();
    });
    // The guild that was left is handed over by the event, so its channel can be read without
    // relying on guild().
    leftGuild_ = LeftGuildEvent.Subscribe([this](const guilds::IGuild& left) { TryUnsubscribeFromGuild(left); });
    userReady_ = mainController.UserReadyEvent.Subscribe([this](BrenmoorLocalUser* user) { OnUserReady(user); });
}

GuildManager::~GuildManager() {
    *alive_ = false;
    // After an earlier explicit Destroy the caches are null and listening_ is false, so the cache
    // and messenger steps are skipped the second time.
    Destroy();
}

// Binds the handler to this object and keeps the bound listener in the given member, because
// Unlisten has to hand the same listener back to the event. The payload type P selects which
// messages reach the handler. Call it only with a messenger present, as the pointer is not checked
// here.
template <class P>
void GuildManager::Listen(Listener<P>& listener, void (GuildManager::*handler)(const Message&, int, const P&)) {
    listener = Listener<P>::Bind(this, handler);
    messenger_->GetPayloadReceivedEvent().AddEventListener<P>(listener);
}

template <class P>
void GuildManager::Unlisten(Listener<P>& listener) {
    messenger_->GetPayloadReceivedEvent().RemoveEventListener<P>(listener);
}

// Runs for each user the main controller reports as ready, and also copes with a null user.
void GuildManager::OnUserReady(BrenmoorLocalUser* user) {
    user_ = user;
    // Cleared first so that it can't keep pointing at the previous user's item when there is no
    // new user, no description database or no guild item description. Code that reads guildItem_
    // must therefore allow for null.
    guildItem_ = nullptr;
    if (user_ != nullptr && DescriptionDatabase::HasInstance())
        if (const auto* description = DescriptionDatabase::instance().FindDescription<GuildItemDescription>())
            guildItem_ = user_->FindOrCreateItem<GuildItem>(*description);
    GetOwnGuildInfo();
    GetGuildInvites();
}

// Empty in two cases: no source has been set, or the source itself has no time to give.
std::optional<DateTime> GuildManager::lastReceivedMessageTime() const {
    return lastReceivedMessageTime_ ? lastReceivedMessageTime_() : std::nullopt;
}

// Returns a reference, so the case without a user needs a string that outlives the call; the
// static empty one serves for that.
const std::string& GuildManager::localUserId() const {
    static const std::string none;
    return user_ != nullptr ? user_->userId : none;
}

// ---- caches ----

SearchGuildsResultNodeCache::RequestHandle GuildManager::FindCachedOrRetrieveRecommendedGuilds(
    const std::string& language, float casualRatio, SearchGuildsResultNodeCache::Callback callback) {
    // The cache is gone once Destroy has run. The callback then runs inside this call, before the
    // null handle is returned, so callers must not count on having the handle when it fires.
    if (!searchGuildsResultNodeCache_) {
        if (callback) callback(nullptr);
        return nullptr;
    }
    return searchGuildsResultNodeCache_->Get(language, casualRatio, std::move(callback));
}

BasicGuildNodeCache::RequestHandle GuildManager::GetCachedOrRetrieveUserGuild(const std::string& userId,
                                                                              BasicGuildNodeCache::Callback callback) {
    if (!basicGuildNodeCache_) {
        if (callback) callback(nullptr);
        return nullptr;
    }
    return basicGuildNodeCache_->Get(userId, std::move(callback));
}

// Drops only entries that have expired. Either cache may already be null, since Destroy releases
// them.
void GuildManager::TrimCache() {
    if (basicGuildNodeCache_) basicGuildNodeCache_->ClearExpiredData();
    if (searchGuildsResultNodeCache_) searchGuildsResultNodeCache_->ClearExpiredData();
}

void GuildManager::Destroy() {
    // Journalled only while a cache still exists, so a repeated Destroy adds no second entry.
    if (basicGuildNodeCache_ || searchGuildsResultNodeCache_) journal_.Destroyed();
    // Destroyed and dropped: a lookup after this answers at once with nothing.
    if (basicGuildNodeCache_) basicGuildNodeCache_->Destroy();
    if (searchGuildsResultNodeCache_) searchGuildsResultNodeCache_->Destroy();
    basicGuildNodeCache_.reset();
    searchGuildsResultNodeCache_.reset();
    // listening_ is true only if the constructor attached the listeners and they have not been
    // removed yet. Each Listen in the constructor needs its matching Unlisten here, as the
    // listeners are bound to this object.
    if (listening_ && messenger_ != nullptr) {
        Unlisten(joinListener_);
        Unlisten(leaveListener_);
        Unlisten(removeListener_);
        Unlisten(acceptListener_);
        Unlisten(applicationNotificationListener_);
        Unlisten(acceptNotificationListener_);
        Unlisten(inviteNotificationListener_);
        Unlisten(updateListener_);
        Unlisten(demoteListener_);
        Unlisten(promoteListener_);
        messenger_->RemoveReconnectingListener(reconnectingId_);
        messenger_->RemoveConnectedListener(connectedId_);
        messenger_->RemoveDisconnectedListener(disconnectedId_);
    }
    listening_ = false;
    retrievedGuild_.Unsubscribe();
    leftGuild_.Unsubscribe();
    userReady_.Unsubscribe();
}

// ---- operations ----

void GuildManager::JoinGuildViaInvite(const std::string& guildId, Callback<IBaseGuildResultNode> callback) {
    // Without a guild there is nothing to leave, so the join starts straight away.
    if (!LocalUserHasGuild()) {
        JoinGuild(guildId, true, callback);
        return;
    }
    // The leave may finish after this manager is gone. The weak pointer expires together with
    // alive_, and the callback then returns without touching any member or calling the caller
    // back.
    std::weak_ptr<bool> alive = alive_;
    LeaveGuild([this, alive, guildId, callback](const IBaseGuildResultNode* result) {
        if (alive.expired()) return;
        if (IsGuildSuccess(result))
            JoinGuild(guildId, true, callback);
        else if (callback)
            callback(result);
    });
}

GuildManager::RequestPtr GuildManager::JoinGuild(const std::string& guildId, bool viaInvite,
                                                 Callback<IOwnDetailGuildResultNode> callback) {
    return guilds::GuildManager::JoinGuild(
        guildId, viaInvite, [this, callback = std::move(callback)](const IOwnDetailGuildResultNode* result) {
            if (IsGuildSuccess(result)) {
                // Tried before the event and the caller's callback, so both run after the
                // subscription attempt for the new guild.
                TrySubscribeToGuild();
                JoinClubEvent.Invoke();
                // A successful result may come without a guild record. Analytics then falls back
                // to the guild held by the controller, and sends nothing if that is missing too.
                if (result->GetGuild() != nullptr)
                    GuildAnalytics::SendJoinGuildEvent(guilds::Guild(*result->GetGuild()));
                else if (guild() != nullptr)
                    GuildAnalytics::SendJoinGuildEvent(*guild());
            }
            if (callback) callback(result);
        });
}

GuildManager::RequestPtr GuildManager::CreateGuild(const guilds::IGuild& guild,
                                                   Callback<IOwnDetailGuildResultNode> callback) {
    // The settings outlive the caller's record.
    auto settings = std::make_shared<guilds::Guild>(static_cast<const IOwnDetailGuildNode&>(guild));
    // The shared copy of the settings is captured because the guild parameter is a reference that
    // may no longer be valid when the result arrives.
    return guilds::GuildManager::CreateGuild(
        guild, [this, settings, callback = std::move(callback)](const IOwnDetailGuildResultNode* result) {
            if (IsGuildSuccess(result)) {
                // Priced before the flag is set: the first guild costs the initial price.
                std::unique_ptr<CostDescription> cost = creationCost();
                std::vector<ResourceCostDescription> deducted;
                bool paid = false;
                // paid stays false without a price, without a user, or when the deduction fails.
                // The guild already exists on the backend by then, so a failed deduction doesn't
                // undo the creation.
                if (cost != nullptr && user_ != nullptr) paid = cost->TryDeduct(*user_, deducted);
                // From here on creationCost returns the default price. For a first guild, this
                // creation was charged the initial price and the next one will be charged the
                // default price.
                if (guildItem_ != nullptr) guildItem_->createdGuild = true;
                TrySubscribeToGuild();
                // Listeners get a pointer to a local vector, valid only during the call; they must
                // copy whatever they want to keep.
                SpendCurrencyEvent.Invoke(paid ? &deducted : nullptr);
                // Nothing deducted: the event lists no costs.
                GuildAnalytics::SendCreateGuildEvent(*settings, deducted);
            }
            if (callback) callback(result);
        });
}

GuildManager::RequestPtr GuildManager::LeaveGuild(Callback<IBaseGuildResultNode> callback) {
    // Copied before the request, because the event must describe the guild that was left and
    // guild() can't be relied on for it afterwards. Without a guild, kept stays null and no event
    // is sent.
    std::shared_ptr<guilds::Guild> kept;
    if (guild() != nullptr) kept = std::make_shared<guilds::Guild>(static_cast<const IOwnDetailGuildNode&>(*guild()));
    return guilds::GuildManager::LeaveGuild(
        [kept, callback = std::move(callback)](const IBaseGuildResultNode* result) {
            if (IsGuildSuccess(result) && kept) GuildAnalytics::SendLeaveGuildEvent(*kept);
            if (callback) callback(result);
        });
}

void GuildManager::AcceptGuildApplication(const std::string& otherUserId, Callback<IBaseGuildResultNode> callback) {
    guilds::GuildManager::AcceptGuildApplication(
        otherUserId, [this, otherUserId, callback = std::move(callback)](const IBaseGuildResultNode* result) {
            // The guild is looked up when the result arrives, not when the request is made, so it
            // may be null by then and has to be checked.
            if (IsGuildSuccess(result) && guild() != nullptr)
                GuildAnalytics::SendAcceptGuildApplicationEvent(*guild(), otherUserId);
            if (callback) callback(result);
        });
}

GuildManager::RequestPtr GuildManager::RemoveGuildUser(const std::string& otherUserId,
                                                       Callback<IBaseGuildResultNode> callback) {
    std::weak_ptr<bool> alive = alive_;
    return guilds::GuildManager::RemoveGuildUser(
        otherUserId, [this, alive, otherUserId, callback = std::move(callback)](const IBaseGuildResultNode* result) {
            // The alive check must stay first, since guild() reads this manager. The caller's
            // callback runs either way, as it was moved into the closure and needs no member.
            if (!alive.expired() && IsGuildSuccess(result) && guild() != nullptr)
                GuildAnalytics::SendRemoveGuildUserEvent(*guild(), otherUserId);
            if (callback) callback(result);
        });
}

// The base call takes no callback here, so the event is sent as soon as that call returns and
// reports the settings passed in, not a backend result.
void GuildManager::UpdateGuild(const guilds::IGuild& guild) {
    guilds::GuildManager::UpdateGuild(guild);
    GuildAnalytics::SendUpdateGuildEvent(guild);
}

void GuildManager::TryGetGuildApplications(Callback<IGuildApplicationsResultNode> callback) {
    // The empty user id is deliberate: this permission depends only on the local user's role and
    // the guild's join policy, not on another member.
    if (LocalUserHasPermission(Permission::AnswerGuildApplication, std::string())) {
        GetGuildApplications(std::move(callback));
        return;
    }
    // Without the permission, applications loaded earlier must not stay in the inbox, for example
    // after a demotion or a change of join policy.
    ClearInboxApplications();
    if (callback) callback(nullptr);
}

// ---- derived values and permissions ----

std::unique_ptr<CostDescription> GuildManager::creationCost() const {
    // Null means that no price is known; CreateGuild then skips the deduction.
    if (gameGuildDescription_ == nullptr) return nullptr;
    // A missing guild item counts as "no guild created yet", so the initial price applies.
    const bool created = guildItem_ != nullptr && guildItem_->createdGuild;
    return created ? gameGuildDescription_->defaultCreationCosts.first()
                   : gameGuildDescription_->initialCreationCosts.first();
}

// Empty without a user or a guild. The permission checks pass this on as an empty role rather than
// treating it as an error.
std::optional<Role> GuildManager::localUserRole() const {
    if (user_ == nullptr || !LocalUserHasGuild()) return std::nullopt;
    return guild()->GetRole(user_->userId);
}

int32_t GuildManager::totalUserCount() const {
    if (user_ == nullptr || guild() == nullptr) return 0;
    return guild()->usersCount();
}

// Judges the permission from roles, join policy and user count held locally, without asking the
// backend. The other user's role may be empty, for instance when the id belongs to no member.
bool GuildManager::LocalUserHasPermission(Permission permission, const std::string& otherUserId) const {
    if (!LocalUserHasGuild()) return false;
    const std::optional<Role> local = localUserRole();
    const std::optional<Role> other = guild()->GetRole(otherUserId);
    const bool outranksOther = GuildUtils::HasGreaterRank(local, other);
    const bool managerOrOwner = GuildUtils::HasGreaterRank(local, std::optional<Role>(Role::Member));
    switch (permission) {
        case Permission::UpdateUserRole:
            // Managers and owners may act on users they outrank and on themselves. The count check
            // refuses this in a guild of one: an owner alone gets false, while the same owner with
            // a second user gets true for their own id.
            return (outranksOther || otherUserId == localUserId()) && managerOrOwner && guild()->usersCount() != 1;
        case Permission::RemoveUser:
            // Rank alone decides here, and the local user's own id is refused because giving up
            // one's own membership goes through LeaveGuild.
            return outranksOther && otherUserId != localUserId();
        case Permission::AnswerGuildApplication:
            // Answering applications needs the Apply policy and sending invites needs Private, so
            // for a given guild at most one of these two permissions holds.
            return managerOrOwner && guild()->joinPolicy() == JoinPolicy::Apply;
        case Permission::SendGuildInvite:
            return managerOrOwner && guild()->joinPolicy() == JoinPolicy::Private;
    }
    return false;
}

// And needs every permission and stops at the first refusal; Or needs one and stops at the first
// grant. With an empty list, And returns true and Or returns false, so a caller building the list
// dynamically should expect that difference.
bool GuildManager::LocalUserHasPermissions(const std::string& otherUserId, PermissionGroupType type,
                                           const std::vector<Permission>& permissions) const {
    switch (type) {
        case PermissionGroupType::And:
            for (Permission permission : permissions)
                if (!LocalUserHasPermission(permission, otherUserId)) return false;
            return true;
        case PermissionGroupType::Or:
            for (Permission permission : permissions)
                if (LocalUserHasPermission(permission, otherUserId)) return true;
            return false;
    }
    return false;
}

// ---- the own guild's channel ----

void GuildManager::TrySubscribeToGuild() {
    // Callers don't check any state first: this runs after a retrieval, a join, a creation and a
    // connect. The subscription time stops the later calls from sending a second subscribe
    // message.
    if (!LocalUserHasGuild() || messenger_ == nullptr || !messenger_->IsMessengerConnected() ||
        ownGuildSubscriptionTime_.has_value())
        return;
    const std::string channel = guild()->channel().value_or(std::string());
    SubscribeUserToTopicReliableMessage subscribe;
    // A topic cut to fit would be another guild's channel.
    if (!subscribe.topic.TryCopyFrom(channel)) return;
    const std::optional<DateTime> last = lastReceivedMessageTime();
    if (last) {
        // The subscription starts at the last chat message, not at the present, so guild messages
        // sent while the player was away still count as fresh. With a last message at 10:00 and a
        // subscription at 12:00, a join from 11:00 passes IsFresh; without a last message the
        // limit would be 12:00 and it would be dropped.
        ownGuildSubscriptionTime_ = *last;
        subscribe.time = static_cast<uint32_t>(static_cast<uint64_t>(TimeUtils::GetMillisecondsSinceEpoch(*last)));
    } else {
        // The game clock is preferred, with the system's UTC time used only when no game clock was
        // given.
        ownGuildSubscriptionTime_ = gameDateTime_ != nullptr ? gameDateTime_->NowUtc() : DateTime::UtcNow();
        subscribe.time = 1;
    }
    messenger_->Send(std::make_shared<OutgoingReliableMessage<SubscribeUserToTopicReliableMessage>>(subscribe));
}

void GuildManager::TryUnsubscribeFromGuild(const guilds::IGuild& guild) {
    // Nothing needs resetting while disconnected, since the disconnected listener has already
    // cleared the subscription time.
    if (messenger_ == nullptr || !messenger_->IsMessengerConnected()) return;
    // Cleared before the topic is copied, so even if the channel doesn't fit and no message goes
    // out, a later guild can still be subscribed to.
    ownGuildSubscriptionTime_.reset();
    UnsubscribeUserFromReliableMessage unsubscribe;
    if (!unsubscribe.topic.TryCopyFrom(guild.channel().value_or(std::string()))) return;
    messenger_->Send(std::make_shared<OutgoingReliableMessage<UnsubscribeUserFromReliableMessage>>(unsubscribe));
}

// ---- guild messages ----

bool GuildManager::TryRegister(const Message& message, int sequence, std::optional<DateTime>& createdAt) {
    const std::string messageId = message.messageId.ToString();
    // Written to the caller's variable before registration, so createdAt can hold a value even
    // when the result is false. Handlers read it only after a true result.
    createdAt = TimeUtils::FromMessageId(messageId);
    // An id that carries no creation time is no message of the backend's.
    if (!createdAt) return false;
    return messengerEventCollection_.TryRegisterEvent(messageId, sequence);
}

bool GuildManager::IsFresh(const Message& message, int sequence) {
    std::optional<DateTime> createdAt;
    // Registration comes before the age check, so a message rejected as too old has still had its
    // id and sequence registered.
    if (!TryRegister(message, sequence, createdAt)) return false;
    // Without a subscription there is no limit to compare with, so the message is dropped.
    if (!ownGuildSubscriptionTime_) return false;
    // An id dates its message to the whole second: one created later in the subscription's own
    // second reads as that second's start, and is compared with the subscription's second.
    const std::int64_t subscribed = ownGuildSubscriptionTime_->ticks;
    // Rounds the subscription down to its whole second. Subscribed at 12:00:05.700, the limit
    // becomes 12:00:05.000; a message created at 12:00:05.900 carries 12:00:05 in its id and
    // passes, while one dated 12:00:04 is dropped.
    const std::int64_t subscribedSecond = subscribed - subscribed % TimeSpan::TicksPerSecond;
    return createdAt->ticks >= subscribedSecond;
}

void GuildManager::OnJoin(const Message& m, int s, const JoinGuildMessagePayload& p) {
    if (IsFresh(m, s)) TryHandleJoinGuildMessage(m.senderUserId.ToString(), m.messageId.ToString(), p);
}

void GuildManager::OnLeave(const Message& m, int s, const LeaveGuildMessagePayload& p) {
    if (IsFresh(m, s)) TryHandleLeaveGuildMessage(m.senderUserId.ToString(), m.messageId.ToString(), p);
}

void GuildManager::OnRemove(const Message& m, int s, const RemoveGuildUserMessagePayload& p) {
    if (!IsFresh(m, s)) return;
    TryHandleRemoveGuildUserMessage(m.senderUserId.ToString(), m.messageId.ToString(), p);
    // When the removed user is the local one, the manager also goes through the leave steps
    // itself. guild() is checked after the handler above has run, so they are skipped if no guild
    // is left by then.
    if (user_ != nullptr && p.GetUserId() && *p.GetUserId() == user_->userId && guild() != nullptr) LeaveGuildSteps();
}

void GuildManager::OnAcceptApplication(const Message& m, int s, const AcceptGuildApplicationMessagePayload& p) {
    std::optional<DateTime> createdAt;
    // Only registered, not checked with IsFresh: that check fails without a subscription time, so
    // a user who is not in a guild would lose the message.
    if (TryRegister(m, s, createdAt)) TryHandleAcceptGuildApplicationMessage(m.messageId.ToString(), p);
}

void GuildManager::OnApplicationNotification(const Message& m, int s,
                                             const SendGuildApplicationNotificationMessagePayload&) {
    // The creation time is needed beyond the filter here: it is passed on to the handler, and
    // dereferencing it is valid because TryRegister returned true.
    std::optional<DateTime> createdAt;
    if (!TryRegister(m, s, createdAt)) return;
    if (LocalUserHasPermission(Permission::AnswerGuildApplication, std::string()))
        TryHandleSendGuildApplicationNotificationMessage(m.senderUserId.ToString(), *createdAt);
}

void GuildManager::OnAcceptNotification(const Message& m, int s, const AcceptGuildApplicationNotificationMessagePayload&) {
    std::optional<DateTime> createdAt;
    if (TryRegister(m, s, createdAt)) TryHandleAcceptGuildApplicationNotificationMessage();
}

void GuildManager::OnInviteNotification(const Message& m, int s, const SendGuildInviteNotificationMessagePayload& p) {
    std::optional<DateTime> createdAt;
    // Invitations can reach a user who has no guild and so no subscription, which is why IsFresh
    // isn't used here either.
    if (TryRegister(m, s, createdAt)) TryHandleSendGuildInviteNotificationMessage(m.senderUserId.ToString(), *createdAt, p);
}

void GuildManager::OnUpdate(const Message& m, int s, const UpdateGuildMessagePayload&) {
    if (IsFresh(m, s)) TryHandleUpdateGuildMessage();
}

void GuildManager::OnDemote(const Message& m, int s, const DemoteGuildUserMessagePayload& p) {
    if (!IsFresh(m, s)) return;
    TryHandleDemoteGuildRoleMessage(m.senderUserId.ToString(), m.messageId.ToString(), p);
    // A demotion of the local user can take away the right to answer applications. The check runs
    // after the handler above, and TryGetGuildApplications then reloads the list or clears the
    // inbox.
    if (user_ != nullptr && p.GetUserId() && *p.GetUserId() == user_->userId) TryGetGuildApplications();
}

void GuildManager::OnPromote(const Message& m, int s, const PromoteGuildUserMessagePayload& p) {
    if (!IsFresh(m, s)) return;
    TryHandlePromoteGuildRoleMessage(m.senderUserId.ToString(), m.messageId.ToString(), p);
    // The counterpart of OnDemote: a promoted local user may have gained the right to answer
    // applications, so the list is fetched now instead of waiting for the next guild retrieval.
    if (user_ != nullptr && p.GetUserId() && *p.GetUserId() == user_->userId) TryGetGuildApplications();
}

}  // namespace brenmoor
