#pragma once
// The menu from which a manager or the owner of a private guild invites friends: it lists the
// local user's friends who are neither in the guild nor refuse guild invitations, marks the ones
// already invited and sends an invitation with one touch. A refused invitation is told by the
// guild error dialog; the row keeps its sent label either way.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "menus/lobby/BaseFriendInviteMenu.h"

namespace brenmoor {

namespace engine {
class Text;
class Transform;
}  // namespace engine
class BasicSocialNode;
class GuildManager;
class IUserService;
class PlayerBadge;

// What the invite menu reaches of the running application (the root sets it).
struct GuildInviteServices {
    std::function<IUserService*()> userService;
    std::function<GuildManager*()> guildManager;
    // The local user's friend ids.
    std::function<std::vector<std::string>()> friendIds;
    static GuildInviteServices& Get();
};

class SendGuildInviteEntry final : public BaseFriendInviteEntry {
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/Socials/Guilds/SendGuildInviteEntry";

    GuildManager* guildManager = nullptr;
    std::shared_ptr<BasicSocialNode> socialEntry;
    // The template's widgets (any may be absent).
    PlayerBadge* playerBadge = nullptr;
    engine::Text* playerName = nullptr;
    engine::Transform* flagContainer = nullptr;

    using BaseFriendInviteEntry::Initialise;
    // The invite button follows canInvite, the sent label inviteSent.
    void Initialise(std::shared_ptr<BasicSocialNode> social, bool canInvite, bool inviteSent);
    // The local user may invite into the guild.
    bool CanInvite() const override;
};

class GuildInviteMenu final : public BaseFriendInviteMenu<SendGuildInviteEntry, BasicSocialNode> {
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/Socials/Guilds/GuildInviteMenu";

    IUserService* userService = nullptr;
    GuildManager* guildManager = nullptr;
    // Where the rows go; the menu's own object when none.
    engine::Transform* friendsContainer = nullptr;

    GuildInviteMenu() { entryPrefab = SendGuildInviteEntry::PREFAB_NAME; }

    // Opens over the top menu and lists the friends; null without a template.
    static GuildInviteMenu* Create();
    void Initialise();
    // The local user may invite into the own guild.
    bool canInvite() const;

protected:
    bool RequestSocials(const std::vector<std::string>& ids,
                        std::function<void(std::vector<std::shared_ptr<BasicSocialNode>>)> callback) override;
    bool ShouldCreateEntry(const BasicSocialNode& social) const override;
    void InitialiseEntry(SendGuildInviteEntry& entry, std::shared_ptr<BasicSocialNode> social) override;
    void OnInvite(const std::string& userId) override;
    std::vector<std::string> FriendIds() const override;
    engine::Transform& entriesContainer() const override;

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

void RegisterGuildInviteMenuTemplates();

}  // namespace brenmoor
