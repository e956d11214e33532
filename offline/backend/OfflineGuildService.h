#pragma once
// The guild services of a run without a backend. The player's own guild and sent applications
// live in the offline save tree and follow the guild rules the backend applies; every other
// guild, with its members, is invented on demand. Every answer comes through an
// OfflineGuildRequest after 0.25 to 0.5 s; results and save changes are made at call time.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/nodes/GuildResultNodes.h"
#include "backend/offline/OfflineRequest.h"
#include "backend/services/IGuildService.h"
#include "backend/services/IGuildValidationService.h"

namespace brenmoor {

class GuildDescription;
class IGameDateTime;
class OfflineFakeMessenger;
class OfflineUserService;

class BaseOfflineGuildService {
public:
    static constexpr int32_t RANDOM_ID_LENGTH = 10;
    static constexpr const char* OWN_GUILD_CHANNEL = "OfflineGuildChannel";

    BaseOfflineGuildService(OfflineUserService* offlineUserService, IGameDateTime* gameDateTime)
        : offlineUserService(offlineUserService), gameDateTime_(gameDateTime) {}
    virtual ~BaseOfflineGuildService() = default;

    LocalUserNode* localUserNode() const;
    OwnDetailGuildNode* ownGuildNode() const;
    void ownGuildNode(std::unique_ptr<OwnDetailGuildNode> node) const;

protected:
    static std::string RandomId();
    static const GuildDescription* Description();
    std::string LocalUserId() const;
    DateTime Now() const;
    void Save() const;
    template <class Node, class Face>
    static std::shared_ptr<OfflineGuildRequest> Answer(std::shared_ptr<Node> result,
                                                       std::function<void(const Face*)> callback) {
        return OfflineGuildRequest::Create(kMinDelay, kMaxDelay, [result, callback = std::move(callback)] {
            if (callback) callback(result.get());
        });
    }
    template <class Node>
    static std::shared_ptr<Node> Failure(const char* error) {
        auto result = std::make_shared<Node>();
        result->error = error;
        return result;
    }

    static constexpr float kMinDelay = 0.25f;
    static constexpr float kMaxDelay = 0.5f;

    OfflineUserService* offlineUserService;
    IGameDateTime* gameDateTime_;
};

class OfflineGuildService final : public BaseOfflineGuildService, public IGuildService {
public:
    // The guild emblems are collected now.
    OfflineGuildService(OfflineUserService* offlineUserService, OfflineFakeMessenger* offlineFakeMessenger,
                        IGameDateTime* gameDateTime = nullptr);

    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return url_; }

    std::shared_ptr<IGuildRequest> FindRecommendedGuilds(const std::optional<std::string>& language, float casualRatio,
                                                         Callback<ISearchGuildsResultNode> callback) override;
    void FindGuilds(const std::optional<std::string>& language, std::optional<JoinPolicy> joinPolicy,
                    std::optional<PlayStyle> playStyle, const std::optional<std::string>& searchText,
                    Callback<ISearchGuildsResultNode> callback) override;
    void GetGuild(const std::string& guildId, Callback<IDetailGuildResultNode> callback) override;
    std::shared_ptr<IGuildRequest> GetGuilds(const std::vector<std::string>& guildIds,
                                             Callback<IGuildsResultNode> callback) override;
    std::shared_ptr<IGuildRequest> GetUserGuild(const std::string& userId,
                                                Callback<IBasicGuildResultNode> callback) override;
    void GetOwnGuildInfo(Callback<IOwnGuildSummaryResultNode> callback) override;
    std::shared_ptr<IGuildRequest> JoinGuild(const std::string& guildId,
                                             Callback<IOwnDetailGuildResultNode> callback) override;
    void GetGuildApplications(Callback<IGuildApplicationsResultNode> callback) override;
    std::shared_ptr<IGuildRequest> SendGuildApplication(const std::string& guildId,
                                                        Callback<IGuildApplicationResultNode> callback) override;
    void AcceptGuildApplication(const std::string& otherUserId, Callback<IBaseGuildResultNode> callback) override;
    void RejectGuildApplication(const std::string& otherUserId, Callback<IBaseGuildResultNode> callback) override;
    void GetGuildInvites(Callback<IGuildInvitesResultNode> callback) override;
    void SendGuildInvite(const std::string& otherUserId, Callback<IGuildInviteResultNode> callback) override;
    void RejectGuildInvite(const std::string& guildId, Callback<IBaseGuildResultNode> callback) override;
    std::shared_ptr<IGuildRequest> LeaveGuild(Callback<IBaseGuildResultNode> callback) override;
    // Without an own guild there is nothing to update: nothing changes.
    void UpdateGuild(const IGuild& guild) override;
    std::shared_ptr<IGuildRequest> RemoveGuildUser(const std::string& otherUserId,
                                                   Callback<IBaseGuildResultNode> callback) override;
    // Without an own guild the answer is "UserNotInGuild".
    std::shared_ptr<IGuildRequest> UpdateGuildUserRole(const std::string& otherUserId, Role role,
                                                       Callback<IDetailGuildResultNode> callback) override;
    std::shared_ptr<IGuildRequest> HideChat(const std::string& messageId) override;

    std::vector<std::unique_ptr<GuildApplicationNode>>* sentGuildApplicationNodes() const;

    // ---- invented guilds ----
    std::unique_ptr<SearchGuildNode> CreateSearchGuildNode(const std::optional<std::string>& language,
                                                           std::optional<JoinPolicy> joinPolicy,
                                                           std::optional<PlayStyle> playStyle,
                                                           const std::optional<std::string>& searchText) const;
    std::unique_ptr<DetailGuildNode> CreateDetailGuildNode(const std::string& guildId) const;
    std::unique_ptr<ExtendedGuildNode> CreateExtendedGuildNode(const std::optional<std::string>& guildId) const;
    std::unique_ptr<BasicGuildNode> CreateBasicGuildNode() const;
    std::unique_ptr<OwnDetailGuildNode> CreateOwnGuildNode(const std::optional<std::string>& guildId,
                                                           const std::string& userId, std::optional<Role> role,
                                                           std::optional<JoinPolicy> joinPolicy) const;
    // Owner, managers and members within the guild's size; the given user placed by the role
    // (a random one when none is given and the user is).
    static void InventMembers(DetailGuildNode& guild, const std::string& userId, std::optional<Role> role);

private:
    int32_t RandomAvatarId() const;
    static std::string CurrentLanguage();
    void AnswerApplication(const std::string& otherUserId, bool accept, Callback<IBaseGuildResultNode> callback);

    OfflineFakeMessenger* offlineFakeMessenger_;
    std::vector<int32_t> guildAvatarIds_;
    std::string name_ = "Guild";
    std::string url_;
};

class OfflineGuildValidationService final : public BaseOfflineGuildService, public IGuildValidationService {
public:
    using BaseOfflineGuildService::BaseOfflineGuildService;

    const std::string& registeredName() const override { return name_; }
    const std::string& baseUrl() const override { return url_; }

    // A record that cannot pay the creation price answers "CostsNotMet" and changes nothing.
    std::shared_ptr<IGuildRequest> CreateGuild(const IGuild& guild,
                                               std::function<void(const IOwnDetailGuildResultNode*)> callback) override;
    void SetDisableGuildInvites(bool value) override;

private:
    std::string name_ = "GuildValidation";
    std::string url_;
};

}  // namespace brenmoor
