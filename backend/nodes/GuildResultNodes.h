/*
 * Holds the answers of the guild functions as reflected nodes that own their data and hand it out
 * through read-only interfaces. Each answer builds on BaseGuildResultNode, which supplies the
 * error as text and as GuildError, and adds its own guild, application or invite fields. Single
 * entries are returned as borrowed pointers, and lists go through Faces, which builds a new vector
 * of borrowed pointers on each call. Those pointers are valid while the answer lives and its
 * fields are unchanged.
 */
#pragma once
// The guild functions' answers; each exposes its fields through the guild library's faces.
#include <memory>
#include <optional>
#include <vector>

#include "backend/nodes/ServerResultNode.h"
#include "data/nodes/GuildNodes.h"
#include "data/nodes/GuildResultInterfaces.h"

namespace brenmoor {

// The entries of a node list through one of their faces (absent entries left out).
template <class Face, class Node>
std::vector<const Face*> Faces(const std::optional<std::vector<std::unique_ptr<Node>>>& list) {
    std::vector<const Face*> out;
    // A missing list and an empty one both give an empty vector. Of a list with entries A, null
    // and B, the result holds A and B, so positions may differ from those in the node's list.
    if (!list) return out;
    for (const auto& entry : *list)
        if (entry) out.push_back(entry.get());
    return out;
}

// The interface is a virtual base so that an answer whose own interface also derives from it
// virtually shares a single copy, and the error methods here serve both paths.
class BaseGuildResultNode : public ServerResultNode, public virtual IBaseGuildResultNode {
public:
    // `error` as a guild error name; None when it names none.
    GuildError guildError() const override;
    // An answer without an error gives an empty string, so callers need no check for absence.
    std::string GetError() const override { return error.value_or(std::string()); }
    BRENMOOR_REFLECT(BaseGuildResultNode, ServerResultNode)
};
BRENMOOR_REGISTER(BaseGuildResultNode)

class BasicGuildResultNode : public BaseGuildResultNode, public IBasicGuildResultNode {
public:
    // Null when the answer carries no guild, so callers must check it. The node keeps ownership.
    const IBasicGuildNode* GetGuild() const override { return guild.get(); }
    std::unique_ptr<BasicGuildNode> guild;
    BRENMOOR_REFLECT(BasicGuildResultNode, BaseGuildResultNode, guild)
};
BRENMOOR_REGISTER(BasicGuildResultNode)

class DetailGuildResultNode : public BaseGuildResultNode, public IDetailGuildResultNode {
public:
    const IDetailGuildNode* GetGuild() const override { return guild.get(); }
    std::unique_ptr<DetailGuildNode> guild;
    BRENMOOR_REFLECT(DetailGuildResultNode, BaseGuildResultNode, guild)
};
BRENMOOR_REGISTER(DetailGuildResultNode)

class OwnDetailGuildResultNode : public BaseGuildResultNode, public IOwnDetailGuildResultNode {
public:
    const IOwnDetailGuildNode* GetGuild() const override { return guild.get(); }
    // Gives the same result as the base class's override, so a change to one must be made to the
    // other as well.
    std::string GetError() const override { return error.value_or(std::string()); }
    std::unique_ptr<OwnDetailGuildNode> guild;
    BRENMOOR_REFLECT(OwnDetailGuildResultNode, BaseGuildResultNode, guild)
};
BRENMOOR_REGISTER(OwnDetailGuildResultNode)

class OwnGuildSummaryResultNode : public BaseGuildResultNode, public IOwnGuildSummaryResultNode {
public:
    const IOwnDetailGuildNode* GetGuild() const override { return guild.get(); }
    // Cannot tell a missing list from an empty one, as both come back empty.
    std::vector<const IGuildApplicationNode*> GetApplications() const override {
        return Faces<IGuildApplicationNode>(applications);
    }
    std::string GetError() const override { return error.value_or(std::string()); }
    std::unique_ptr<OwnDetailGuildNode> guild;
    std::optional<std::vector<std::unique_ptr<GuildApplicationNode>>> applications;
    BRENMOOR_REFLECT(OwnGuildSummaryResultNode, BaseGuildResultNode, guild, applications)
};
BRENMOOR_REGISTER(OwnGuildSummaryResultNode)

class GuildsResultNode : public BaseGuildResultNode, public IGuildsResultNode {
public:
    std::vector<const IExtendedGuildNode*> GetGuilds() const override { return Faces<IExtendedGuildNode>(guilds); }
    std::optional<std::vector<std::unique_ptr<ExtendedGuildNode>>> guilds;
    BRENMOOR_REFLECT(GuildsResultNode, BaseGuildResultNode, guilds)
};
BRENMOOR_REGISTER(GuildsResultNode)

class SearchGuildsResultNode : public BaseGuildResultNode, public ISearchGuildsResultNode {
public:
    std::vector<const ISearchGuildNode*> GetGuilds() const override { return Faces<ISearchGuildNode>(guilds); }
    // The optional tells whether the list was present at all, and each pointer in it may still be
    // null; Faces hides both cases from readers.
    std::optional<std::vector<std::unique_ptr<SearchGuildNode>>> guilds;
    BRENMOOR_REFLECT(SearchGuildsResultNode, BaseGuildResultNode, guilds)
};
BRENMOOR_REGISTER(SearchGuildsResultNode)

class GuildApplicationResultNode : public BaseGuildResultNode, public IGuildApplicationResultNode {
public:
    const IGuildApplicationNode* GetApplication() const override { return application.get(); }
    std::unique_ptr<GuildApplicationNode> application;
    BRENMOOR_REFLECT(GuildApplicationResultNode, BaseGuildResultNode, application)
};
BRENMOOR_REGISTER(GuildApplicationResultNode)

class GuildApplicationsResultNode : public BaseGuildResultNode, public IGuildApplicationsResultNode {
public:
    std::vector<const IGuildApplicationNode*> GetApplications() const override {
        return Faces<IGuildApplicationNode>(applications);
    }
    // Tells apart what GetApplications cannot: a missing list gives false and an empty one true,
    // though both yield no entries. A list of null entries alone also gives true.
    bool HasApplications() const override { return applications.has_value(); }
    std::optional<std::vector<std::unique_ptr<GuildApplicationNode>>> applications;
    BRENMOOR_REFLECT(GuildApplicationsResultNode, BaseGuildResultNode, applications)
};
BRENMOOR_REGISTER(GuildApplicationsResultNode)

class GuildInviteResultNode : public BaseGuildResultNode, public IGuildInviteResultNode {
public:
    const IGuildInviteNode* GetInvite() const override { return invite.get(); }
    std::unique_ptr<GuildInviteNode> invite;
    BRENMOOR_REFLECT(GuildInviteResultNode, BaseGuildResultNode, invite)
};
BRENMOOR_REGISTER(GuildInviteResultNode)

class GuildInvitesResultNode : public BaseGuildResultNode, public IGuildInvitesResultNode {
public:
    std::vector<const IGuildInviteNode*> GetInvites() const override { return Faces<IGuildInviteNode>(invites); }
    // True for a list that is present but empty, so false means that the answer had no invite
    // list, not that there are no invites.
    bool HasInvites() const override { return invites.has_value(); }
    std::optional<std::vector<std::unique_ptr<GuildInviteNode>>> invites;
    BRENMOOR_REFLECT(GuildInvitesResultNode, BaseGuildResultNode, invites)
};
BRENMOOR_REGISTER(GuildInvitesResultNode)

}  // namespace brenmoor
