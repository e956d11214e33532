#pragma once
// The guild library's faces of the guild results, by what each carries (null when the answer
// had none).
#include <string>
#include <vector>

#include "data/nodes/GuildLibrary.h"

namespace brenmoor {

// The results by what they carry (null when the answer had none).
class IBasicGuildResultNode : public virtual IBaseGuildResultNode {
public:
    virtual const IBasicGuildNode* GetGuild() const = 0;
};
class IDetailGuildResultNode : public virtual IBaseGuildResultNode {
public:
    virtual const IDetailGuildNode* GetGuild() const = 0;
};
class IOwnDetailGuildResultNode : public virtual IBaseGuildResultNode {
public:
    virtual const IOwnDetailGuildNode* GetGuild() const = 0;
    virtual std::string GetError() const = 0;
};
class IOwnGuildSummaryResultNode : public virtual IBaseGuildResultNode {
public:
    virtual const IOwnDetailGuildNode* GetGuild() const = 0;
    virtual std::vector<const IGuildApplicationNode*> GetApplications() const = 0;
    virtual std::string GetError() const = 0;
};
class IGuildsResultNode : public virtual IBaseGuildResultNode {
public:
    virtual std::vector<const IExtendedGuildNode*> GetGuilds() const = 0;
};
class ISearchGuildsResultNode : public virtual IBaseGuildResultNode {
public:
    virtual std::vector<const ISearchGuildNode*> GetGuilds() const = 0;
};
class IGuildApplicationResultNode : public virtual IBaseGuildResultNode {
public:
    virtual const IGuildApplicationNode* GetApplication() const = 0;
};
class IGuildApplicationsResultNode : public virtual IBaseGuildResultNode {
public:
    virtual std::vector<const IGuildApplicationNode*> GetApplications() const = 0;
    // The answer carried a list (an empty one included); a failed answer may carry none.
    virtual bool HasApplications() const = 0;
};
class IGuildInviteResultNode : public virtual IBaseGuildResultNode {
public:
    virtual const IGuildInviteNode* GetInvite() const = 0;
};
class IGuildInvitesResultNode : public virtual IBaseGuildResultNode {
public:
    virtual std::vector<const IGuildInviteNode*> GetInvites() const = 0;
    // The answer carried a list (an empty one included).
    virtual bool HasInvites() const = 0;
};

}  // namespace brenmoor
