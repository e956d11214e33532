#pragma once
// The guild library's keeper of the local user's guild state: the own guild, the applications
// the user sent, the applications waiting in the user's guild, the users the user invited and
// the invitations the user received. Every operation goes through the two guild services; the
// results and the guild messages (handed over by the game's manager, which filters them and
// decides permissions) update the state and raise the events below. A result counts as a
// success only when it carries no error text at all: a web service's error that names no
// guild error is a failure too. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/services/IGuildService.h"
#include "backend/services/IGuildValidationService.h"
#include "data/descriptions/GuildDescription.h"
#include "engine/Event.h"
#include "net/protocol/GuildMessagePayloads.h"
#include "social/guilds/library/Guild.h"

namespace brenmoor::guilds {

using OnMemberAdded = std::function<void(const std::string& userId)>;
using OnMemberRemoved = std::function<void(const std::string& userId)>;
using OnMemberKicked = std::function<void(const std::string& kickedByUserId, const std::string& userId)>;
using OnMemberRoleChanged =
    std::function<void(const std::string& changedByUserId, const std::string& userId, Role role)>;

// What the game and the menus see of the controller.
class IGuildManager {
public:
    virtual ~IGuildManager() = default;
    virtual engine::Event<>& retrievedGuildEvent() = 0;
    virtual engine::Event<const IGuild&>& leftGuildEvent() = 0;
    virtual engine::Event<const std::string&>& memberAddedEvent() = 0;
    virtual engine::Event<const std::string&>& memberRemovedEvent() = 0;
    virtual engine::Event<const std::string&, const std::string&>& memberKickedEvent() = 0;
    virtual const IGuild* guild() const = 0;
    virtual void SetDisableGuildInvites(bool value) = 0;
};

class GuildManager : public IGuildManager {
public:
    template <class Face>
    using Callback = std::function<void(const Face*)>;
    using RequestPtr = std::shared_ptr<IGuildRequest>;

    GuildManager(IGuildService* guildService, IGuildValidationService* guildValidationService,
                 const IGuildDescription* guildDescription);
    ~GuildManager() override;
    GuildManager(const GuildManager&) = delete;
    GuildManager& operator=(const GuildManager&) = delete;

    engine::Event<> UpdateGuildEvent;
    engine::Event<> RetrievedGuildEvent;
    engine::Event<const IGuild&> LeftGuildEvent;
    engine::Event<> UpdateInboxApplicationsEvent;
    engine::Event<> UpdateInboxInvitesEvent;
    engine::Event<const std::string&> MemberAddedEvent;
    engine::Event<const std::string&> MemberRemovedEvent;
    engine::Event<const std::string&, const std::string&> MemberKickedEvent;
    engine::Event<const std::string&, const std::string&, Role> MemberRoleChangedEvent;

    engine::Event<>& retrievedGuildEvent() override { return RetrievedGuildEvent; }
    engine::Event<const IGuild&>& leftGuildEvent() override { return LeftGuildEvent; }
    engine::Event<const std::string&>& memberAddedEvent() override { return MemberAddedEvent; }
    engine::Event<const std::string&>& memberRemovedEvent() override { return MemberRemovedEvent; }
    engine::Event<const std::string&, const std::string&>& memberKickedEvent() override { return MemberKickedEvent; }
    const IGuild* guild() const override { return guild_.get(); }
    // The own guild to change in place, for the testers' rows that mirror a change they made to
    // the device's own guild record; none without a guild.
    IGuild* ownGuild() { return guild_.get(); }

    const std::vector<std::unique_ptr<IGuildApplication>>& sentApplications() const { return sentApplications_; }
    const std::vector<std::unique_ptr<IGuildApplication>>& inboxApplications() const { return inboxApplications_; }
    const std::vector<std::string>& sentInvitesUserIds() const { return sentInvitesUserIds_; }
    const std::vector<std::unique_ptr<IGuildInvite>>& inboxInvites() const { return inboxInvites_; }

    int32_t nameMinLength() const;
    int32_t nameMaxLength() const;
    int32_t descriptionMinLength() const;
    int32_t descriptionMaxLength() const;
    int32_t maxUsers() const;
    int32_t getGuildsMaxResults() const;
    // A guild is present and its id is not empty.
    bool LocalUserHasGuild() const;
    // False without a guild; else the guild's users reach maxUsers.
    bool maxUsersCapReached() const;

    // ---- operations ----
    void FindGuilds(const std::optional<std::string>& language, std::optional<JoinPolicy> joinPolicy,
                    std::optional<PlayStyle> playStyle, const std::optional<std::string>& searchText,
                    Callback<ISearchGuildsResultNode> callback);
    void GetGuild(const std::string& guildId, Callback<IDetailGuildResultNode> callback);
    RequestPtr GetGuilds(const std::vector<std::string>& guildIds, Callback<IGuildsResultNode> callback);
    void GetOwnGuildInfo(Callback<IOwnGuildSummaryResultNode> callback = {});
    virtual RequestPtr JoinGuild(const std::string& guildId, bool viaInvite, Callback<IOwnDetailGuildResultNode> callback);
    void GetGuildApplications(Callback<IGuildApplicationsResultNode> callback = {});
    RequestPtr SendGuildApplication(const std::string& guildId, Callback<IGuildApplicationResultNode> callback);
    virtual void AcceptGuildApplication(const std::string& otherUserId, Callback<IBaseGuildResultNode> callback);
    void RejectGuildApplication(const std::string& otherUserId, Callback<IBaseGuildResultNode> callback);
    void GetGuildInvites();
    void SendGuildInvite(const std::string& otherUserId, Callback<IGuildInviteResultNode> callback);
    void RejectGuildInvite(const std::string& guildId, Callback<IBaseGuildResultNode> callback);
    void SetDisableGuildInvites(bool value) override;
    virtual RequestPtr CreateGuild(const IGuild& guild, Callback<IOwnDetailGuildResultNode> callback);
    virtual RequestPtr LeaveGuild(Callback<IBaseGuildResultNode> callback);
    // Sent, and applied to the own guild at once whatever the backend answers.
    virtual void UpdateGuild(const IGuild& guild);
    // The removal message, not the answer, updates the guild.
    virtual RequestPtr RemoveGuildUser(const std::string& otherUserId, Callback<IBaseGuildResultNode> callback);
    RequestPtr UpdateGuildUserRole(const std::string& localUserId, const std::string& otherUserId, Role role,
                                   Callback<IDetailGuildResultNode> callback);

    // ---- guild messages (each does nothing without a guild unless said) ----
    void TryHandleJoinGuildMessage(const std::string& senderUserId, const std::string& messageId,
                                   const IJoinGuildMessagePayload& payload);
    void TryHandleLeaveGuildMessage(const std::string& senderUserId, const std::string& messageId,
                                    const ILeaveGuildMessagePayload& payload);
    void TryHandleRemoveGuildUserMessage(const std::string& senderUserId, const std::string& messageId,
                                         const IRemoveGuildUserMessagePayload& payload);
    void TryHandleAcceptGuildApplicationMessage(const std::string& messageId,
                                                const IAcceptGuildApplicationMessagePayload& payload);
    void TryHandleSendGuildApplicationNotificationMessage(const std::string& senderUserId, DateTime createdAt);
    // Works without a guild.
    void TryHandleAcceptGuildApplicationNotificationMessage();
    // Works without a guild.
    void TryHandleSendGuildInviteNotificationMessage(const std::string& senderUserId, DateTime createdAt,
                                                     const ISendGuildInviteNotificationMessagePayload& payload);
    // Works without a guild.
    void TryHandleUpdateGuildMessage();
    void TryHandleDemoteGuildRoleMessage(const std::string& senderUserId, const std::string& messageId,
                                         const IDemoteGuildUserMessagePayload& payload);
    void TryHandlePromoteGuildRoleMessage(const std::string& senderUserId, const std::string& messageId,
                                          const IPromoteGuildUserMessagePayload& payload);

protected:
    // Empties the inbox applications (raising their event) while in a guild with some.
    void ClearInboxApplications();
    // Drops the guild and raises LeftGuildEvent with it.
    void LeaveGuildSteps();

    IGuildService* guildService_;
    IGuildValidationService* guildValidationService_;
    const IGuildDescription* guildDescription_;

private:
    void OnJoinResult(const IOwnDetailGuildResultNode* result, const std::string& guildId, bool viaInvite,
                      const Callback<IOwnDetailGuildResultNode>& callback);
    void OnAnswerResult(const IBaseGuildResultNode* result, const std::string& otherUserId,
                        const Callback<IBaseGuildResultNode>& callback);
    void ClearInvitesInto(const std::string& guildId);
    void UpdateInPlace(const IGuild& from);
    void ApplyRoleMessage(const std::string& senderUserId, const std::optional<std::string>& userId, Role role);
    // The callback, or nothing once this manager is gone.
    template <class Face, class F>
    Callback<Face> Guarded(F handler) {
        std::weak_ptr<bool> alive = alive_;
        return [alive, handler = std::move(handler)](const Face* result) {
            if (auto living = alive.lock()) handler(result);
        };
    }

    std::unique_ptr<IGuild> guild_;
    std::vector<std::unique_ptr<IGuildApplication>> sentApplications_;
    std::vector<std::unique_ptr<IGuildApplication>> inboxApplications_;
    std::vector<std::string> sentInvitesUserIds_;
    std::vector<std::unique_ptr<IGuildInvite>> inboxInvites_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace brenmoor::guilds
