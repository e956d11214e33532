#pragma once
// The guild library's enumerations and the faces its server side reads of guild nodes,
// requests and results. The social code works through these; the nodes implement them.
#include <optional>
#include <string>
#include <vector>

#include "core/time/DateTime.h"
#include "engine/reflection/EnumInfo.h"

namespace brenmoor {

enum class JoinPolicy : int { Public = 0, Apply = 1, Private = 2 };
BRENMOOR_ENUM(JoinPolicy, Public, Apply, Private)

enum class PlayStyle : int { Casual = 0, Competitive = 1 };
BRENMOOR_ENUM(PlayStyle, Casual, Competitive)

// What the local user may do to another member; the game's guild manager decides each.
enum class Permission : int { UpdateUserRole = 0, RemoveUser = 1, AnswerGuildApplication = 2, SendGuildInvite = 3 };
BRENMOOR_ENUM(Permission, UpdateUserRole, RemoveUser, AnswerGuildApplication, SendGuildInvite)

// How a list of permissions combines: every one, or at least one.
enum class PermissionGroupType : int { And = 0, Or = 1 };
BRENMOOR_ENUM(PermissionGroupType, And, Or)

enum class GuildError : int {
    None = 0,
    GuildNotFound,
    UserInvalid,
    UserInGuild,
    UserNotInGuild,
    OtherUserInGuild,
    OtherUserNotInGuild,
    UserMissing,
    GuildFull,
    GuildJoinPolicyInvalid,
    GuildRejectedUser,
    GuildRemovedUser,
    GuildApplicationNotFound,
    GuildPermissionsInsufficient,
    CostsNotMet,
    UserCannotAssignRole,
    UserCannotModifyUser,
    RoleUpdateFailed,
    UserFailedToRemove,
    OwnershipSelfdemotionFailed,
    OwnershipTransferredButOwnerFailedToRemove,
    OwnershipPromotionFailed,
    RoleAlreadyUpdated,
    JoinPolicyInvalid,
    PlayStyleInvalid,
    SearchTextInvalid,
    AvatarInvalid,
    NameInvalid,
    DescriptionInvalid,
    RoleInvalid,
    RatioOutOfRange,
    UserCannotInviteUser,
    UserRejectedGuildInvite,
    InviteNotFound,
    OtherUserDisabledInvites,
};
BRENMOOR_ENUM(GuildError, None, GuildNotFound, UserInvalid, UserInGuild, UserNotInGuild, OtherUserInGuild,
              OtherUserNotInGuild, UserMissing, GuildFull, GuildJoinPolicyInvalid, GuildRejectedUser, GuildRemovedUser,
              GuildApplicationNotFound, GuildPermissionsInsufficient, CostsNotMet, UserCannotAssignRole,
              UserCannotModifyUser, RoleUpdateFailed, UserFailedToRemove, OwnershipSelfdemotionFailed,
              OwnershipTransferredButOwnerFailedToRemove, OwnershipPromotionFailed, RoleAlreadyUpdated,
              JoinPolicyInvalid, PlayStyleInvalid, SearchTextInvalid, AvatarInvalid, NameInvalid, DescriptionInvalid,
              RoleInvalid, RatioOutOfRange, UserCannotInviteUser, UserRejectedGuildInvite, InviteNotFound,
              OtherUserDisabledInvites)

// A guild request in flight.
class IGuildRequest {
public:
    virtual ~IGuildRequest() = default;
    virtual bool Cancel() = 0;
};

class IBasicGuildNode {
public:
    virtual ~IBasicGuildNode() = default;
    virtual const std::optional<std::string>& GetId() const = 0;
    virtual int32_t GetAvatarId() const = 0;
    virtual const std::optional<std::string>& GetName() const = 0;
};

class IExtendedGuildNode : public virtual IBasicGuildNode {
public:
    virtual const std::optional<std::string>& GetDescription() const = 0;
    virtual const std::optional<std::string>& GetLanguage() const = 0;
    virtual JoinPolicy GetJoinPolicy() const = 0;
    virtual PlayStyle GetPlayStyle() const = 0;
};

class IDetailGuildNode : public virtual IExtendedGuildNode {
public:
    virtual const std::optional<std::string>& GetOwnerUserId() const = 0;
    virtual const std::optional<std::vector<std::string>>& GetManagerUserIds() const = 0;
    virtual const std::optional<std::vector<std::string>>& GetMemberUserIds() const = 0;
    virtual int32_t usersCount() const = 0;
};

class IOwnDetailGuildNode : public virtual IDetailGuildNode {
public:
    virtual const std::optional<std::string>& GetChannel() const = 0;
};

class ISearchGuildNode : public virtual IExtendedGuildNode {
public:
    virtual int32_t GetNumPlayers() const = 0;
};

class IGuildApplicationNode {
public:
    virtual ~IGuildApplicationNode() = default;
    virtual const std::optional<std::string>& GetGuildId() const = 0;
    virtual const std::optional<std::string>& GetUserId() const = 0;
    virtual DateTime GetCreatedAt() const = 0;
};

class IGuildInviteNode {
public:
    virtual ~IGuildInviteNode() = default;
    virtual const std::optional<std::string>& GetGuildId() const = 0;
    virtual const std::optional<std::string>& GetSenderId() const = 0;
    virtual DateTime GetCreatedAt() const = 0;
};

// Every guild result: the error as the library's member.
class IBaseGuildResultNode {
public:
    virtual ~IBaseGuildResultNode() = default;
    // The error text read as a guild error name; None when it names none.
    virtual GuildError guildError() const = 0;
    // The raw error text; empty on success. Any text at all, a web service's included, is a
    // failure even where guildError reads None.
    virtual std::string GetError() const = 0;
    bool HasErrorText() const { return !GetError().empty(); }
};

// The result succeeded: present, and no error text of any kind.
inline bool IsGuildSuccess(const IBaseGuildResultNode* result) {
    return result != nullptr && !result->HasErrorText() && result->guildError() == GuildError::None;
}

}  // namespace brenmoor
