#pragma once
// The guild library's records: a guild with its owner, managers and members, an application
// to join a guild and an invitation into one. They know nothing of the game; the game's guild
// manager and menus hold them. User and guild ids compare exactly (case-sensitive), and a
// missing list counts as an empty one.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/time/DateTime.h"
#include "data/nodes/GuildLibrary.h"
#include "data/saves/SaveNodeExtensions.h"

namespace brenmoor::guilds {

using UserIds = std::optional<std::vector<std::string>>;

// Every other part handles guilds through this face. The guild services read it through the
// node faces it extends (the settings, the member lists and, for the own guild, the channel).
class IGuild : public virtual IOwnDetailGuildNode {
public:
    // Owner first, then the managers, then the members; none when the user is not in the guild.
    virtual std::optional<Role> GetRole(const std::string& userId) const = 0;
    virtual bool TryRemoveUser(const std::string& userId) = 0;
    virtual bool TryAddUser(const std::string& userId, Role role) = 0;
    virtual bool TryUpdateUser(const std::string& userId, Role newRole) = 0;

    virtual const std::optional<std::string>& id() const = 0;
    virtual int32_t avatarId() const = 0;
    virtual void avatarId(int32_t value) = 0;
    virtual const std::optional<std::string>& name() const = 0;
    virtual void name(std::optional<std::string> value) = 0;
    virtual const std::optional<std::string>& description() const = 0;
    virtual void description(std::optional<std::string> value) = 0;
    virtual const std::optional<std::string>& language() const = 0;
    virtual void language(std::optional<std::string> value) = 0;
    virtual JoinPolicy joinPolicy() const = 0;
    virtual void joinPolicy(JoinPolicy value) = 0;
    virtual PlayStyle playStyle() const = 0;
    virtual void playStyle(PlayStyle value) = 0;
    virtual const std::optional<std::string>& ownerUserId() const = 0;
    virtual void ownerUserId(std::optional<std::string> value) = 0;
    virtual const UserIds& managerUserIds() const = 0;
    virtual void managerUserIds(UserIds value) = 0;
    virtual const UserIds& memberUserIds() const = 0;
    virtual void memberUserIds(UserIds value) = 0;
    virtual const std::optional<std::string>& channel() const = 0;
    // The entries of allUserIds.
    virtual int32_t usersCount() const override = 0;
    // The owner (when not empty), then the managers and the members in order.
    virtual std::vector<std::string> allUserIds() const = 0;
};

class Guild final : public IGuild {
public:
    // Every text and list absent, emblem 0, Public, Casual: the settings of a guild to create
    // or update.
    Guild() = default;
    // The node's settings and member lists; the channel stays absent.
    explicit Guild(const IDetailGuildNode& node);
    // As above, with the own guild's channel.
    explicit Guild(const IOwnDetailGuildNode& node);

    std::optional<Role> GetRole(const std::string& userId) const override;
    bool TryRemoveUser(const std::string& userId) override;
    bool TryAddUser(const std::string& userId, Role role) override;
    bool TryUpdateUser(const std::string& userId, Role newRole) override;

    const std::optional<std::string>& id() const override { return id_; }
    int32_t avatarId() const override { return avatarId_; }
    void avatarId(int32_t value) override { avatarId_ = value; }
    const std::optional<std::string>& name() const override { return name_; }
    void name(std::optional<std::string> value) override { name_ = std::move(value); }
    const std::optional<std::string>& description() const override { return description_; }
    void description(std::optional<std::string> value) override { description_ = std::move(value); }
    const std::optional<std::string>& language() const override { return language_; }
    void language(std::optional<std::string> value) override { language_ = std::move(value); }
    JoinPolicy joinPolicy() const override { return joinPolicy_; }
    void joinPolicy(JoinPolicy value) override { joinPolicy_ = value; }
    PlayStyle playStyle() const override { return playStyle_; }
    void playStyle(PlayStyle value) override { playStyle_ = value; }
    const std::optional<std::string>& ownerUserId() const override { return ownerUserId_; }
    void ownerUserId(std::optional<std::string> value) override { ownerUserId_ = std::move(value); }
    const UserIds& managerUserIds() const override { return managerUserIds_; }
    void managerUserIds(UserIds value) override { managerUserIds_ = std::move(value); }
    const UserIds& memberUserIds() const override { return memberUserIds_; }
    void memberUserIds(UserIds value) override { memberUserIds_ = std::move(value); }
    const std::optional<std::string>& channel() const override { return channel_; }
    int32_t usersCount() const override { return static_cast<int32_t>(allUserIds().size()); }
    std::vector<std::string> allUserIds() const override;

    // ---- the node faces, for the guild services ----
    const std::optional<std::string>& GetId() const override { return id_; }
    int32_t GetAvatarId() const override { return avatarId_; }
    const std::optional<std::string>& GetName() const override { return name_; }
    const std::optional<std::string>& GetDescription() const override { return description_; }
    const std::optional<std::string>& GetLanguage() const override { return language_; }
    JoinPolicy GetJoinPolicy() const override { return joinPolicy_; }
    PlayStyle GetPlayStyle() const override { return playStyle_; }
    const std::optional<std::string>& GetOwnerUserId() const override { return ownerUserId_; }
    const UserIds& GetManagerUserIds() const override { return managerUserIds_; }
    const UserIds& GetMemberUserIds() const override { return memberUserIds_; }
    const std::optional<std::string>& GetChannel() const override { return channel_; }

private:
    std::optional<std::string> id_;
    int32_t avatarId_ = 0;
    std::optional<std::string> name_;
    std::optional<std::string> description_;
    std::optional<std::string> language_;
    JoinPolicy joinPolicy_ = JoinPolicy::Public;
    PlayStyle playStyle_ = PlayStyle::Casual;
    std::optional<std::string> ownerUserId_;
    UserIds managerUserIds_;
    UserIds memberUserIds_;
    std::optional<std::string> channel_;
};

class IGuildApplication {
public:
    virtual ~IGuildApplication() = default;
    virtual const std::string& userId() const = 0;
    virtual bool Contains(const std::string& guildId, const std::string& userId) const = 0;
};

class GuildApplication final : public IGuildApplication {
public:
    GuildApplication(std::string guildId, std::string userId, DateTime createdAt)
        : guildId_(std::move(guildId)), userId_(std::move(userId)), createdAt_(createdAt) {}
    explicit GuildApplication(const IGuildApplicationNode& node);

    const std::string& guildId() const { return guildId_; }
    const std::string& userId() const override { return userId_; }
    // The same guild and the same applicant.
    bool Contains(const std::string& guildId, const std::string& userId) const override {
        return guildId_ == guildId && userId_ == userId;
    }

private:
    std::string guildId_;
    std::string userId_;
    [[maybe_unused]] DateTime createdAt_;
};

class IGuildInvite {
public:
    virtual ~IGuildInvite() = default;
    virtual const std::string& guildId() const = 0;
    virtual const std::string& senderId() const = 0;
};

class GuildInvite final : public IGuildInvite {
public:
    GuildInvite(std::string guildId, std::string senderId, DateTime createdAt)
        : guildId_(std::move(guildId)), senderId_(std::move(senderId)), createdAt_(createdAt) {}
    explicit GuildInvite(const IGuildInviteNode& node);

    const std::string& guildId() const override { return guildId_; }
    const std::string& senderId() const override { return senderId_; }

private:
    std::string guildId_;
    std::string senderId_;
    [[maybe_unused]] DateTime createdAt_;
};

}  // namespace brenmoor::guilds
