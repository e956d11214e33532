#pragma once
// The game's guild manager over the guild library's controller. At user-ready it loads the
// own guild and the invitations; it keeps the messenger subscribed to the own guild's channel
// from the guild chat's last message time, applies the guild messages that pass its repeat and
// freshness filters, decides what the local user may do, charges the creation price after the
// backend's success and serves the two guild caches (a user's guild for the badges, the
// recommended guilds of a language and casual ratio). Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/GuildNodeCaches.h"
#include "core/app/IMainController.h"
#include "core/app/ManagerJournal.h"
#include "core/time/DateTime.h"
#include "data/descriptions/GuildDescription.h"
#include "engine/Event.h"
#include "net/protocol/Callback.h"
#include "net/protocol/MessengerPayloads.h"
#include "net/protocol/MessengerReliableMessages.h"
#include "net/protocol/SimpleEntitiesGameplayEventCollection.h"
#include "social/guilds/library/GuildManager.h"

namespace brenmoor {

class ChatManager;
class GuildItem;
class IGameDateTime;
class IMessenger;

class GuildManager final : public guilds::GuildManager {
public:
    static constexpr float RECOMMENDED_GUILDS_CASUAL_RATIO = 0.7f;
    static constexpr float SEARCH_GUILDS_CASUAL_RATIO = 0.5f;

    // The guild chat's last message time, read when subscribing.
    using LastReceivedMessageTime = std::function<std::optional<DateTime>()>;

    // Without guild rules the caches keep nothing (a poll time of 0) but still merge the
    // lookups of one key that overlap, and guilds cost nothing.
    GuildManager(IMainController& mainController, IGuildService* guildService,
                 IGuildValidationService* guildValidationService, IMessenger* messenger, ChatManager* chatManager,
                 IGameDateTime* gameDateTime, const GuildDescription* guildDescription = nullptr,
                 GuildCacheClock clock = {});
    ~GuildManager() override;

    engine::Event<> JoinClubEvent;
    // The costs deducted for a creation; null when nothing could be deducted.
    engine::Event<const std::vector<ResourceCostDescription>*> SpendCurrencyEvent;

    // Where the guild chat's last message time comes from (none: no chat message yet).
    void SetLastReceivedMessageTimeSource(LastReceivedMessageTime source) { lastReceivedMessageTime_ = std::move(source); }
    std::optional<DateTime> lastReceivedMessageTime() const;

    // ---- caches ----
    SearchGuildsResultNodeCache::RequestHandle FindCachedOrRetrieveRecommendedGuilds(
        const std::string& language, float casualRatio, SearchGuildsResultNodeCache::Callback callback);
    BasicGuildNodeCache::RequestHandle GetCachedOrRetrieveUserGuild(const std::string& userId,
                                                                    BasicGuildNodeCache::Callback callback);

    // ---- operations over the controller's ----
    // In a guild, leaves it first; a failed leave ends here with its result.
    void JoinGuildViaInvite(const std::string& guildId, Callback<IBaseGuildResultNode> callback);
    RequestPtr JoinGuild(const std::string& guildId, bool viaInvite,
                         Callback<IOwnDetailGuildResultNode> callback) override;
    RequestPtr CreateGuild(const guilds::IGuild& guild, Callback<IOwnDetailGuildResultNode> callback) override;
    RequestPtr LeaveGuild(Callback<IBaseGuildResultNode> callback) override;
    void AcceptGuildApplication(const std::string& otherUserId, Callback<IBaseGuildResultNode> callback) override;
    RequestPtr RemoveGuildUser(const std::string& otherUserId, Callback<IBaseGuildResultNode> callback) override;
    void UpdateGuild(const guilds::IGuild& guild) override;
    // With the AnswerGuildApplication permission, the guild's applications; else the inbox
    // applications are cleared and the callback gets nothing.
    void TryGetGuildApplications(Callback<IGuildApplicationsResultNode> callback = {});

    // ---- permissions ----
    bool LocalUserHasPermission(Permission permission, const std::string& otherUserId) const;
    bool LocalUserHasPermissions(const std::string& otherUserId, PermissionGroupType type,
                                 const std::vector<Permission>& permissions) const;

    // The first price of the initial costs before the user's first guild, else of the default ones.
    std::unique_ptr<CostDescription> creationCost() const;
    std::optional<Role> localUserRole() const;
    int32_t totalUserCount() const;

    void TrimCache();
    // Cancels the caches' calls and removes every listener.
    void Destroy();

    BrenmoorLocalUser* localUser() const { return user_; }
    GuildItem* guildItem() const { return guildItem_; }
    const GuildDescription* guildDescription() const { return gameGuildDescription_; }
    const std::optional<DateTime>& ownGuildSubscriptionTime() const { return ownGuildSubscriptionTime_; }
    BasicGuildNodeCache* basicGuildNodeCache() const { return basicGuildNodeCache_.get(); }
    SearchGuildsResultNodeCache* searchGuildsResultNodeCache() const { return searchGuildsResultNodeCache_.get(); }

    // Subscribes to the own guild's channel while in a guild, connected and not yet subscribed.
    void TrySubscribeToGuild();
    void TryUnsubscribeFromGuild(const guilds::IGuild& guild);

private:
    using Message = AddMessengerMessageReliableMessage;
    template <class P>
    using Listener = brenmoor::Callback<const Message&, int, const P&>;

    void OnUserReady(BrenmoorLocalUser* user);
    // The message's id registers in this connection; its creation time is read from the id
    // (none, and the message dropped, when the id does not begin with 8 hexadecimal digits).
    bool TryRegister(const Message& message, int sequence, std::optional<DateTime>& createdAt);
    // Registers, and was created at or after the subscription.
    bool IsFresh(const Message& message, int sequence);
    const std::string& localUserId() const;

    void OnJoin(const Message& m, int s, const JoinGuildMessagePayload& p);
    void OnLeave(const Message& m, int s, const LeaveGuildMessagePayload& p);
    void OnRemove(const Message& m, int s, const RemoveGuildUserMessagePayload& p);
    void OnAcceptApplication(const Message& m, int s, const AcceptGuildApplicationMessagePayload& p);
    void OnApplicationNotification(const Message& m, int s, const SendGuildApplicationNotificationMessagePayload& p);
    void OnAcceptNotification(const Message& m, int s, const AcceptGuildApplicationNotificationMessagePayload& p);
    void OnInviteNotification(const Message& m, int s, const SendGuildInviteNotificationMessagePayload& p);
    void OnUpdate(const Message& m, int s, const UpdateGuildMessagePayload& p);
    void OnDemote(const Message& m, int s, const DemoteGuildUserMessagePayload& p);
    void OnPromote(const Message& m, int s, const PromoteGuildUserMessagePayload& p);
    template <class P>
    void Listen(Listener<P>& listener, void (GuildManager::*handler)(const Message&, int, const P&));
    template <class P>
    void Unlisten(Listener<P>& listener);

    IMainController* mainController_;
    IMessenger* messenger_;
    [[maybe_unused]] ChatManager* chatManager_;
    IGameDateTime* gameDateTime_;
    const GuildDescription* gameGuildDescription_;
    LastReceivedMessageTime lastReceivedMessageTime_;
    BrenmoorLocalUser* user_ = nullptr;
    GuildItem* guildItem_ = nullptr;
    std::optional<DateTime> ownGuildSubscriptionTime_;
    std::unique_ptr<BasicGuildNodeCache> basicGuildNodeCache_;
    std::unique_ptr<SearchGuildsResultNodeCache> searchGuildsResultNodeCache_;

    SimpleEntitiesGameplayEventCollection<std::string> messageSequences_;
    CrossConnectionEventCollection<std::string> messengerEventCollection_{messageSequences_};

    Listener<JoinGuildMessagePayload> joinListener_;
    Listener<LeaveGuildMessagePayload> leaveListener_;
    Listener<RemoveGuildUserMessagePayload> removeListener_;
    Listener<AcceptGuildApplicationMessagePayload> acceptListener_;
    Listener<SendGuildApplicationNotificationMessagePayload> applicationNotificationListener_;
    Listener<AcceptGuildApplicationNotificationMessagePayload> acceptNotificationListener_;
    Listener<SendGuildInviteNotificationMessagePayload> inviteNotificationListener_;
    Listener<UpdateGuildMessagePayload> updateListener_;
    Listener<DemoteGuildUserMessagePayload> demoteListener_;
    Listener<PromoteGuildUserMessagePayload> promoteListener_;
    engine::HandlerId reconnectingId_ = 0;
    engine::HandlerId connectedId_ = 0;
    engine::HandlerId disconnectedId_ = 0;
    bool listening_ = false;
    engine::Subscription retrievedGuild_;
    engine::Subscription leftGuild_;
    engine::Subscription userReady_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    ManagerJournal::Entry journal_{"GuildManager"};
};

}  // namespace brenmoor
