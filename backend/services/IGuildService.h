/*
 * Declares the asynchronous guild calls as pure virtual methods, so a concrete guild service has
 * to supply each one. Answers arrive through callbacks typed by the result face of the call, while
 * some calls also return a request handle. The IGuild alias and the request type used here serve
 * the guild validation interface too, which includes this header.
 */
#pragma once
// Guilds, their members and their search. Every answer comes back through the guild library's
// result faces; a guild rule the backend refuses arrives as the result's guildError.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/services/IWebService.h"
#include "data/nodes/GuildResultInterfaces.h"
#include "data/saves/SaveNodeExtensions.h"

namespace brenmoor {

// What the guild services read of a guild being created or edited: its avatar, texts,
// policies and member lists.
using IGuild = IDetailGuildNode;

// The virtual base lets one class implement this beside other service interfaces and still hold a
// single IWebService.
class IGuildService : public virtual IWebService {
public:
    // The result comes as a raw const pointer: a callback reads it and gets no ownership.
    template <class Face>
    using Callback = std::function<void(const Face*)>;

    virtual std::shared_ptr<IGuildRequest> FindRecommendedGuilds(const std::optional<std::string>& language,
                                                                 float casualRatio,
                                                                 Callback<ISearchGuildsResultNode> callback) = 0;
    // An unset optional is distinct from an empty text or the first value of an enum, so a filter
    // can be left out without a reserved value.
    virtual void FindGuilds(const std::optional<std::string>& language, std::optional<JoinPolicy> joinPolicy,
                            std::optional<PlayStyle> playStyle, const std::optional<std::string>& searchText,
                            Callback<ISearchGuildsResultNode> callback) = 0;
    virtual void GetGuild(const std::string& guildId, Callback<IDetailGuildResultNode> callback) = 0;
    virtual std::shared_ptr<IGuildRequest> GetGuilds(const std::vector<std::string>& guildIds,
                                                     Callback<IGuildsResultNode> callback) = 0;
    virtual std::shared_ptr<IGuildRequest> GetUserGuild(const std::string& userId,
                                                        Callback<IBasicGuildResultNode> callback) = 0;
    virtual void GetOwnGuildInfo(Callback<IOwnGuildSummaryResultNode> callback) = 0;
    // Answers with the same own-guild face as CreateGuild in the validation service, so both ways
    // into a guild can share their handling.
    virtual std::shared_ptr<IGuildRequest> JoinGuild(const std::string& guildId,
                                                     Callback<IOwnDetailGuildResultNode> callback) = 0;
    virtual void GetGuildApplications(Callback<IGuildApplicationsResultNode> callback) = 0;
    virtual std::shared_ptr<IGuildRequest> SendGuildApplication(const std::string& guildId,
                                                                Callback<IGuildApplicationResultNode> callback) = 0;
    // An application is addressed by the applicant's user id, not by an id of the application
    // itself.
    virtual void AcceptGuildApplication(const std::string& otherUserId, Callback<IBaseGuildResultNode> callback) = 0;
    virtual void RejectGuildApplication(const std::string& otherUserId, Callback<IBaseGuildResultNode> callback) = 0;
    virtual void GetGuildInvites(Callback<IGuildInvitesResultNode> callback) = 0;
    virtual void SendGuildInvite(const std::string& otherUserId, Callback<IGuildInviteResultNode> callback) = 0;
    // Here the key is the guild's id, whereas SendGuildInvite takes the invited user's id.
    virtual void RejectGuildInvite(const std::string& guildId, Callback<IBaseGuildResultNode> callback) = 0;
    virtual std::shared_ptr<IGuildRequest> LeaveGuild(Callback<IBaseGuildResultNode> callback) = 0;
    // Has neither callback nor handle, so the caller gets no outcome through this method.
    virtual void UpdateGuild(const IGuild& guild) = 0;
    virtual std::shared_ptr<IGuildRequest> RemoveGuildUser(const std::string& otherUserId,
                                                           Callback<IBaseGuildResultNode> callback) = 0;
    virtual std::shared_ptr<IGuildRequest> UpdateGuildUserRole(const std::string& otherUserId, Role role,
                                                               Callback<IDetailGuildResultNode> callback) = 0;
    // The returned request is the caller's only link to this call, as there is no callback.
    virtual std::shared_ptr<IGuildRequest> HideChat(const std::string& messageId) = 0;
};

}  // namespace brenmoor
