#pragma once
// The guild functions' answers; each exposes its fields through the guild library's faces.
#include <memory>
#include <optional>
#include <vector>

#include "backend/nodes/ServerResultNode.h"
#include "data/nodes/GuildNodes.h"

namespace brenmoor {

class BaseGuildResultNode : public ServerResultNode, public IBaseGuildResultNode {
public:
    // `error` as a guild error name; None when it names none.
    GuildError guildError() const override;
    BRENMOOR_REFLECT(BaseGuildResultNode, ServerResultNode)
};
BRENMOOR_REGISTER(BaseGuildResultNode)

class BasicGuildResultNode : public BaseGuildResultNode {
public:
    std::unique_ptr<BasicGuildNode> guild;
    BRENMOOR_REFLECT(BasicGuildResultNode, BaseGuildResultNode, guild)
};
BRENMOOR_REGISTER(BasicGuildResultNode)

class DetailGuildResultNode : public BaseGuildResultNode {
public:
    std::unique_ptr<DetailGuildNode> guild;
    BRENMOOR_REFLECT(DetailGuildResultNode, BaseGuildResultNode, guild)
};
BRENMOOR_REGISTER(DetailGuildResultNode)

class OwnDetailGuildResultNode : public BaseGuildResultNode {
public:
    std::unique_ptr<OwnDetailGuildNode> guild;
    BRENMOOR_REFLECT(OwnDetailGuildResultNode, BaseGuildResultNode, guild)
};
BRENMOOR_REGISTER(OwnDetailGuildResultNode)

class OwnGuildSummaryResultNode : public BaseGuildResultNode {
public:
    std::unique_ptr<OwnDetailGuildNode> guild;
    std::optional<std::vector<std::unique_ptr<GuildApplicationNode>>> applications;
    BRENMOOR_REFLECT(OwnGuildSummaryResultNode, BaseGuildResultNode, guild, applications)
};
BRENMOOR_REGISTER(OwnGuildSummaryResultNode)

class GuildsResultNode : public BaseGuildResultNode {
public:
    std::optional<std::vector<std::unique_ptr<ExtendedGuildNode>>> guilds;
    BRENMOOR_REFLECT(GuildsResultNode, BaseGuildResultNode, guilds)
};
BRENMOOR_REGISTER(GuildsResultNode)

class SearchGuildsResultNode : public BaseGuildResultNode {
public:
    std::optional<std::vector<std::unique_ptr<SearchGuildNode>>> guilds;
    BRENMOOR_REFLECT(SearchGuildsResultNode, BaseGuildResultNode, guilds)
};
BRENMOOR_REGISTER(SearchGuildsResultNode)

class GuildApplicationResultNode : public BaseGuildResultNode {
public:
    std::unique_ptr<GuildApplicationNode> application;
    BRENMOOR_REFLECT(GuildApplicationResultNode, BaseGuildResultNode, application)
};
BRENMOOR_REGISTER(GuildApplicationResultNode)

class GuildApplicationsResultNode : public BaseGuildResultNode {
public:
    std::optional<std::vector<std::unique_ptr<GuildApplicationNode>>> applications;
    BRENMOOR_REFLECT(GuildApplicationsResultNode, BaseGuildResultNode, applications)
};
BRENMOOR_REGISTER(GuildApplicationsResultNode)

class GuildInviteResultNode : public BaseGuildResultNode {
public:
    std::unique_ptr<GuildInviteNode> invite;
    BRENMOOR_REFLECT(GuildInviteResultNode, BaseGuildResultNode, invite)
};
BRENMOOR_REGISTER(GuildInviteResultNode)

class GuildInvitesResultNode : public BaseGuildResultNode {
public:
    std::optional<std::vector<std::unique_ptr<GuildInviteNode>>> invites;
    BRENMOOR_REFLECT(GuildInvitesResultNode, BaseGuildResultNode, invites)
};
BRENMOOR_REGISTER(GuildInvitesResultNode)

}  // namespace brenmoor
