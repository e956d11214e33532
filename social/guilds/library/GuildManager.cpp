#include "social/guilds/library/GuildManager.h"

#include <algorithm>
#include <utility>

namespace brenmoor::guilds {

GuildManager::GuildManager(IGuildService* guildService, IGuildValidationService* guildValidationService,
                           const IGuildDescription* guildDescription)
    : guildService_(guildService), guildValidationService_(guildValidationService), guildDescription_(guildDescription) {}

GuildManager::~GuildManager() { *alive_ = false; }

int32_t GuildManager::nameMinLength() const { return guildDescription_ ? guildDescription_->GetNameMinLength() : 0; }
int32_t GuildManager::nameMaxLength() const { return guildDescription_ ? guildDescription_->GetNameMaxLength() : 0; }
int32_t GuildManager::descriptionMinLength() const {
    return guildDescription_ ? guildDescription_->GetDescriptionMinLength() : 0;
}
int32_t GuildManager::descriptionMaxLength() const {
    return guildDescription_ ? guildDescription_->GetDescriptionMaxLength() : 0;
}
int32_t GuildManager::maxUsers() const { return guildDescription_ ? guildDescription_->GetMaxUsers() : 0; }
int32_t GuildManager::getGuildsMaxResults() const {
    return guildDescription_ ? guildDescription_->GetGetGuildsMaxResults() : 0;
}

bool GuildManager::LocalUserHasGuild() const { return guild_ && guild_->id() && !guild_->id()->empty(); }

bool GuildManager::maxUsersCapReached() const { return guild_ && guild_->usersCount() >= maxUsers(); }

// ---- operations ----

void GuildManager::FindGuilds(const std::optional<std::string>& language, std::optional<JoinPolicy> joinPolicy,
                              std::optional<PlayStyle> playStyle, const std::optional<std::string>& searchText,
                              Callback<ISearchGuildsResultNode> callback) {
    if (guildService_) guildService_->FindGuilds(language, joinPolicy, playStyle, searchText, std::move(callback));
}

void GuildManager::GetGuild(const std::string& guildId, Callback<IDetailGuildResultNode> callback) {
    if (guildService_) guildService_->GetGuild(guildId, std::move(callback));
}

GuildManager::RequestPtr GuildManager::GetGuilds(const std::vector<std::string>& guildIds,
                                                 Callback<IGuildsResultNode> callback) {
    return guildService_ ? guildService_->GetGuilds(guildIds, std::move(callback)) : nullptr;
}

void GuildManager::GetOwnGuildInfo(Callback<IOwnGuildSummaryResultNode> callback) {
    if (!guildService_) return;
    guildService_->GetOwnGuildInfo(
        Guarded<IOwnGuildSummaryResultNode>([this, callback](const IOwnGuildSummaryResultNode* result) {
            if (result != nullptr) {
                const IOwnDetailGuildNode* node = result->GetGuild();
                // A result without a guild leaves the current one as it is.
                if (node != nullptr && node->GetId()) guild_ = std::make_unique<Guild>(*node);
            }
            if (callback) callback(result);
            if (result != nullptr && result->GetError().empty()) RetrievedGuildEvent.Invoke();
        }));
}

GuildManager::RequestPtr GuildManager::JoinGuild(const std::string& guildId, bool viaInvite,
                                                 Callback<IOwnDetailGuildResultNode> callback) {
    if (!guildService_) return nullptr;
    return guildService_->JoinGuild(
        guildId, Guarded<IOwnDetailGuildResultNode>(
                     [this, guildId, viaInvite, callback = std::move(callback)](const IOwnDetailGuildResultNode* r) {
                         OnJoinResult(r, guildId, viaInvite, callback);
                     }));
}

void GuildManager::OnJoinResult(const IOwnDetailGuildResultNode* result, const std::string& guildId, bool viaInvite,
                                const Callback<IOwnDetailGuildResultNode>& callback) {
    if (result != nullptr && result->GetGuild() != nullptr) guild_ = std::make_unique<Guild>(*result->GetGuild());
    if (guild_ && guild_->id()) ClearInvitesInto(*guild_->id());
    if (callback) callback(result);
    if (IsGuildSuccess(result))
        RetrievedGuildEvent.Invoke();
    else if (result != nullptr && viaInvite && result->guildError() == GuildError::GuildFull)
        ClearInvitesInto(guildId);
}

void GuildManager::GetGuildApplications(Callback<IGuildApplicationsResultNode> callback) {
    if (!guildService_) return;
    guildService_->GetGuildApplications(
        Guarded<IGuildApplicationsResultNode>([this, callback](const IGuildApplicationsResultNode* result) {
            if (result != nullptr && result->HasApplications()) {
                inboxApplications_.clear();
                for (const IGuildApplicationNode* node : result->GetApplications())
                    inboxApplications_.push_back(std::make_unique<GuildApplication>(*node));
            }
            if (callback) callback(result);
            UpdateInboxApplicationsEvent.Invoke();
        }));
}

GuildManager::RequestPtr GuildManager::SendGuildApplication(const std::string& guildId,
                                                            Callback<IGuildApplicationResultNode> callback) {
    if (!guildService_) return nullptr;
    return guildService_->SendGuildApplication(
        guildId, Guarded<IGuildApplicationResultNode>([this, callback](const IGuildApplicationResultNode* result) {
            if (IsGuildSuccess(result) && result->GetApplication() != nullptr)
                sentApplications_.push_back(std::make_unique<GuildApplication>(*result->GetApplication()));
            if (callback) callback(result);
        }));
}

void GuildManager::OnAnswerResult(const IBaseGuildResultNode* result, const std::string& otherUserId,
                                  const Callback<IBaseGuildResultNode>& callback) {
    const bool drop = result != nullptr && (IsGuildSuccess(result) || result->guildError() == GuildError::OtherUserInGuild ||
                                            result->guildError() == GuildError::GuildApplicationNotFound);
    if (drop) {
        std::erase_if(inboxApplications_, [&](const std::unique_ptr<IGuildApplication>& application) {
            return application->userId() == otherUserId;
        });
        UpdateInboxApplicationsEvent.Invoke();
    }
    if (callback) callback(result);
}

void GuildManager::AcceptGuildApplication(const std::string& otherUserId, Callback<IBaseGuildResultNode> callback) {
    if (!guildService_) return;
    guildService_->AcceptGuildApplication(
        otherUserId, Guarded<IBaseGuildResultNode>([this, otherUserId, callback](const IBaseGuildResultNode* result) {
            OnAnswerResult(result, otherUserId, callback);
        }));
}

void GuildManager::RejectGuildApplication(const std::string& otherUserId, Callback<IBaseGuildResultNode> callback) {
    if (!guildService_) return;
    guildService_->RejectGuildApplication(
        otherUserId, Guarded<IBaseGuildResultNode>([this, otherUserId, callback](const IBaseGuildResultNode* result) {
            OnAnswerResult(result, otherUserId, callback);
        }));
}

void GuildManager::GetGuildInvites() {
    if (!guildService_) return;
    guildService_->GetGuildInvites(Guarded<IGuildInvitesResultNode>([this](const IGuildInvitesResultNode* result) {
        if (result != nullptr && result->HasInvites()) {
            inboxInvites_.clear();
            for (const IGuildInviteNode* node : result->GetInvites())
                inboxInvites_.push_back(std::make_unique<GuildInvite>(*node));
        }
        UpdateInboxInvitesEvent.Invoke();
    }));
}

void GuildManager::SendGuildInvite(const std::string& otherUserId, Callback<IGuildInviteResultNode> callback) {
    if (!guildService_) return;
    guildService_->SendGuildInvite(
        otherUserId, Guarded<IGuildInviteResultNode>([this, otherUserId, callback](const IGuildInviteResultNode* r) {
            if (IsGuildSuccess(r)) sentInvitesUserIds_.push_back(otherUserId);
            if (callback) callback(r);
        }));
}

void GuildManager::RejectGuildInvite(const std::string& guildId, Callback<IBaseGuildResultNode> callback) {
    if (!guildService_) return;
    guildService_->RejectGuildInvite(
        guildId, Guarded<IBaseGuildResultNode>([this, guildId, callback](const IBaseGuildResultNode* result) {
            if (IsGuildSuccess(result) || (result != nullptr && result->guildError() == GuildError::InviteNotFound))
                ClearInvitesInto(guildId);
            if (callback) callback(result);
        }));
}

void GuildManager::SetDisableGuildInvites(bool value) {
    if (guildValidationService_) guildValidationService_->SetDisableGuildInvites(value);
}

GuildManager::RequestPtr GuildManager::CreateGuild(const IGuild& guild, Callback<IOwnDetailGuildResultNode> callback) {
    if (!guildValidationService_) return nullptr;
    return guildValidationService_->CreateGuild(
        guild, Guarded<IOwnDetailGuildResultNode>([this, callback = std::move(callback)](const IOwnDetailGuildResultNode* r) {
            OnJoinResult(r, std::string(), false, callback);
        }));
}

GuildManager::RequestPtr GuildManager::LeaveGuild(Callback<IBaseGuildResultNode> callback) {
    if (!guildService_) return nullptr;
    return guildService_->LeaveGuild(
        Guarded<IBaseGuildResultNode>([this, callback = std::move(callback)](const IBaseGuildResultNode* result) {
            if (IsGuildSuccess(result)) LeaveGuildSteps();
            if (callback) callback(result);
        }));
}

void GuildManager::UpdateGuild(const IGuild& guild) {
    if (guildService_) guildService_->UpdateGuild(guild);
    UpdateInPlace(guild);
}

GuildManager::RequestPtr GuildManager::RemoveGuildUser(const std::string& otherUserId,
                                                       Callback<IBaseGuildResultNode> callback) {
    return guildService_ ? guildService_->RemoveGuildUser(otherUserId, std::move(callback)) : nullptr;
}

GuildManager::RequestPtr GuildManager::UpdateGuildUserRole(const std::string& localUserId,
                                                           const std::string& otherUserId, Role role,
                                                           Callback<IDetailGuildResultNode> callback) {
    if (!guildService_) return nullptr;
    return guildService_->UpdateGuildUserRole(
        otherUserId, role,
        Guarded<IDetailGuildResultNode>([this, localUserId, otherUserId, role, callback](const IDetailGuildResultNode* r) {
            if (IsGuildSuccess(r)) {
                if (r->GetGuild() != nullptr) UpdateInPlace(Guild(*r->GetGuild()));
                MemberRoleChangedEvent.Invoke(localUserId, otherUserId, role);
            }
            if (callback) callback(r);
        }));
}

// ---- state steps ----

void GuildManager::ClearInvitesInto(const std::string& guildId) {
    if (guildId.empty() || inboxInvites_.empty()) return;
    const auto removed = std::erase_if(
        inboxInvites_, [&](const std::unique_ptr<IGuildInvite>& invite) { return invite->guildId() == guildId; });
    if (removed > 0) UpdateInboxInvitesEvent.Invoke();
}

void GuildManager::ClearInboxApplications() {
    if (!guild_ || inboxApplications_.empty()) return;
    inboxApplications_.clear();
    UpdateInboxApplicationsEvent.Invoke();
}

void GuildManager::LeaveGuildSteps() {
    ClearInboxApplications();
    std::unique_ptr<IGuild> left = std::move(guild_);
    guild_.reset();
    if (left) LeftGuildEvent.Invoke(*left);
}

void GuildManager::UpdateInPlace(const IGuild& from) {
    if (!guild_) return;
    guild_->avatarId(from.avatarId());
    guild_->name(from.name());
    guild_->description(from.description());
    guild_->language(from.language());
    guild_->joinPolicy(from.joinPolicy());
    guild_->playStyle(from.playStyle());
    if (from.ownerUserId()) guild_->ownerUserId(from.ownerUserId());
    if (from.managerUserIds()) guild_->managerUserIds(from.managerUserIds());
    if (from.memberUserIds()) guild_->memberUserIds(from.memberUserIds());
    UpdateGuildEvent.Invoke();
}

// ---- guild messages ----

void GuildManager::TryHandleJoinGuildMessage(const std::string& senderUserId, const std::string&,
                                             const IJoinGuildMessagePayload&) {
    if (!guild_) return;
    guild_->TryAddUser(senderUserId, Role::Member);
    MemberAddedEvent.Invoke(senderUserId);
}

void GuildManager::TryHandleLeaveGuildMessage(const std::string& senderUserId, const std::string&,
                                              const ILeaveGuildMessagePayload&) {
    if (!guild_) return;
    guild_->TryRemoveUser(senderUserId);
    std::erase(sentInvitesUserIds_, senderUserId);
    MemberRemovedEvent.Invoke(senderUserId);
}

void GuildManager::TryHandleRemoveGuildUserMessage(const std::string& senderUserId, const std::string&,
                                                   const IRemoveGuildUserMessagePayload& payload) {
    if (!guild_) return;
    const std::string userId = payload.GetUserId().value_or(std::string());
    guild_->TryRemoveUser(userId);
    std::erase(sentInvitesUserIds_, userId);
    MemberKickedEvent.Invoke(senderUserId, userId);
}

void GuildManager::TryHandleAcceptGuildApplicationMessage(const std::string&,
                                                          const IAcceptGuildApplicationMessagePayload& payload) {
    if (!guild_) return;
    const std::string userId = payload.GetUserId().value_or(std::string());
    guild_->TryAddUser(userId, Role::Member);
    MemberAddedEvent.Invoke(userId);
}

void GuildManager::TryHandleSendGuildApplicationNotificationMessage(const std::string& senderUserId,
                                                                    DateTime createdAt) {
    if (!guild_) return;
    const std::string guildId = guild_->id().value_or(std::string());
    for (const auto& application : inboxApplications_)
        if (application->Contains(guildId, senderUserId)) return;
    inboxApplications_.push_back(std::make_unique<GuildApplication>(guildId, senderUserId, createdAt));
    UpdateInboxApplicationsEvent.Invoke();
}

void GuildManager::TryHandleAcceptGuildApplicationNotificationMessage() { GetOwnGuildInfo(); }

void GuildManager::TryHandleSendGuildInviteNotificationMessage(const std::string& senderUserId, DateTime,
                                                               const ISendGuildInviteNotificationMessagePayload&) {
    for (const auto& invite : inboxInvites_)
        if (invite->senderId() == senderUserId) return;
    GetGuildInvites();
}

void GuildManager::TryHandleUpdateGuildMessage() {
    GetOwnGuildInfo([this](const IOwnGuildSummaryResultNode*) { UpdateGuildEvent.Invoke(); });
}

void GuildManager::ApplyRoleMessage(const std::string& senderUserId, const std::optional<std::string>& userId,
                                    Role role) {
    if (!guild_) return;
    const std::string user = userId.value_or(std::string());
    guild_->TryUpdateUser(user, role);
    MemberRoleChangedEvent.Invoke(senderUserId, user, role);
}

void GuildManager::TryHandleDemoteGuildRoleMessage(const std::string& senderUserId, const std::string&,
                                                   const IDemoteGuildUserMessagePayload& payload) {
    ApplyRoleMessage(senderUserId, payload.GetUserId(), payload.GetRole());
}

void GuildManager::TryHandlePromoteGuildRoleMessage(const std::string& senderUserId, const std::string&,
                                                    const IPromoteGuildUserMessagePayload& payload) {
    ApplyRoleMessage(senderUserId, payload.GetUserId(), payload.GetRole());
}

}  // namespace brenmoor::guilds
