#pragma once
// The online guild service: each operation becomes one guild request of the "Guild" service.
#include <string>
#include <utility>

#include "backend/services/IGuildService.h"
#include "backend/services/OnlineWebService.h"

namespace brenmoor {

class IGameDateTime;
class JsonValue;
class WebServiceRequest;
class WebServiceRequestManager;

// The guild services keep the game clock and the request manager.
class BaseOnlineGuildService : public OnlineClockedWebService {
protected:
    using OnlineClockedWebService::OnlineClockedWebService;
    // "avatarId", "name", "description" and "language" when set, "joinPolicy", "playStyle".
    static void SetGuildParameters(WebServiceRequest& request, const IGuild& guild);
};

class OnlineGuildService final : public BaseOnlineGuildService, public IGuildService {
public:
    static constexpr const char* WEB_SERVICE_NAME = "Guild";
    OnlineGuildService(std::string url, std::string apiKey, IGameDateTime* clock, WebServiceRequestManager* requests)
        : BaseOnlineGuildService(WEB_SERVICE_NAME, std::move(url), std::move(apiKey), clock, requests) {}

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
    void UpdateGuild(const IGuild& guild) override;
    std::shared_ptr<IGuildRequest> RemoveGuildUser(const std::string& otherUserId,
                                                   Callback<IBaseGuildResultNode> callback) override;
    std::shared_ptr<IGuildRequest> UpdateGuildUserRole(const std::string& otherUserId, Role role,
                                                       Callback<IDetailGuildResultNode> callback) override;
    std::shared_ptr<IGuildRequest> HideChat(const std::string& messageId) override;

private:
    // A request of the class for the function, ignoring errors when asked, with one text
    // parameter when a key is given; queued.
    template <class Request, class Face>
    std::shared_ptr<Request> Send(const char* function, Callback<Face> callback, bool ignoreError,
                                  const char* key = nullptr, const std::string& value = std::string());
};

}  // namespace brenmoor
