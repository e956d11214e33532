#pragma once
// The menu that shows one guild: its emblem, name, description, options and fill level and its
// members with their roles, owner first. A guild the user is not in offers joining or applying
// while the user has no guild; the user's own guild offers leaving, editing (the owner),
// inviting (managers of a private guild), shows its members' presence with the join-game
// button and follows the guild live. Also the member row and the member list panel in the
// style of the friends list.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/nodes/GuildLibrary.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "menus/friends/FriendEntries.h"
#include "menus/friends/FriendsPanels.h"
#include "social/guilds/library/Guild.h"

namespace brenmoor {

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine
class BrenmoorLocalUser;
class EditGuildUserButton;
class GuildAvatarDisplay;
class GuildManager;
class IGuildRequest;
namespace guilds {
class IGuildManager;
}

// What the info menu reaches of the running application (the root sets it). Each source may be
// unset; the widget that needs it then does nothing.
struct GuildInfoServices {
    std::function<GuildManager*()> guildManager;
    std::function<BrenmoorLocalUser*()> localUser;
    // The guild invite menu and the owner's edit menu.
    std::function<void()> openInviteMenu;
    std::function<void(const guilds::IGuild& guild)> openEditMenu;
    static GuildInfoServices& Get();
};

// One option of a guild as text.
class GuildOptionDisplay : public engine::Component {
public:
    engine::Text* optionValue = nullptr;
    void Initialise(const std::string& value);
    const std::string& value() const { return value_; }

private:
    std::string value_;
};

class GuildOptionsDisplay final : public engine::Component {
public:
    GuildOptionDisplay* joinPolicyDisplay = nullptr;
    GuildOptionDisplay* playStyleDisplay = nullptr;
    GuildOptionDisplay* languageDisplay = nullptr;
    GuildOptionDisplay* usersCounterDisplay = nullptr;
    int32_t maxUsers = 0;

    void Initialise(JoinPolicy joinPolicy, PlayStyle playStyle, const std::string& langIsoCode, int32_t usersCount,
                    int32_t maxUsers);
    // "{0}/{1}" with maxUsers.
    void RefreshUserCounter(int32_t usersCount);
};

// Joins a public guild or applies to an Apply one; shown only while the user has no guild.
class JoinGuildButton final : public engine::Component {
public:
    engine::Text* buttonLabel = nullptr;
    engine::GameObject* loadingPanel = nullptr;
    GuildManager* guildManager = nullptr;
    std::string guildId;
    JoinPolicy joinPolicy = JoinPolicy::Public;
    std::function<void()> onDismiss;
    std::shared_ptr<IGuildRequest> request;

    void Awake() override;
    void Initialise(const std::string& guildId, JoinPolicy joinPolicy, std::function<void()> onDismiss);
    void OnClickJoinGuild();
    void OnDestroy() override;
    bool loading() const { return request != nullptr; }

private:
    void OnAnswer(GuildError error, bool success);
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A member row: the presence row with the join-game button and the role button.
class UserGuildEntry final : public BasePresenceEntry {
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/Socials/Guilds/UserGuildEntry";

    JoinFriendButton* joinButton = nullptr;
    // May be absent.
    EditGuildUserButton* editUserButton = nullptr;
    GuildManager* guildManager = nullptr;
    Role role = Role::Member;

    UserGuildEntry() { showPresenceInternal = true; }
    void SetUserRole(Role value) { role = value; }
    void RefreshContent(const ISocialEntry& entry) override;

protected:
    void OnFirstActivation() override;
    void OnDestruction() override;
    // While the user is a member of the player's guild: a profile that comes after the member
    // left (the row about to go) asks for no presence.
    bool isUserFollowed() const override;

private:
    void OnMemberRoleChanged(const std::string& changedBy, const std::string& userId, Role newRole);
    engine::Subscription roleChanged_;
};

class GuildInfoMenu final : public engine::Component {
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/Socials/Guilds/GuildInfoMenu";

    engine::Text* nameText = nullptr;
    engine::Text* descriptionText = nullptr;
    GuildAvatarDisplay* avatarDisplay = nullptr;
    GuildOptionsDisplay* optionsDisplay = nullptr;
    JoinGuildButton* joinGuildButton = nullptr;
    engine::GameObject* editGuildButton = nullptr;
    engine::GameObject* leaveGuildButton = nullptr;
    engine::GameObject* inviteGuildButton = nullptr;
    engine::GameObject* detailsContainer = nullptr;
    engine::Transform* entriesContainer = nullptr;
    std::string userGuildEntryPrefab = UserGuildEntry::PREFAB_NAME;
    engine::GameObject* loadingPanel = nullptr;
    GuildManager* guildManager = nullptr;
    BrenmoorLocalUser* localUser = nullptr;
    // The guild shown (a copy of the record).
    std::unique_ptr<guilds::IGuild> guild;
    std::shared_ptr<IGuildRequest> request;
    bool isPlayerGuild = false;

    // Over the top menu. A null guild only logs the error and opens nothing.
    static GuildInfoMenu* Create(const guilds::IGuild* guild);
    static GuildInfoMenu* Create(const guilds::IGuild& guild) { return Create(&guild); }
    // From a badge: loads the guild's details first.
    static GuildInfoMenu* Create(const IBasicGuildNode& guild);

    void Show(const guilds::IGuild& guild);
    void Show(const IBasicGuildNode& guild);
    void Refresh();

    void OnClickInviteGuild();
    void OnClickEditGuild();
    void OnClickLeaveGuild();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    const std::vector<UserGuildEntry*>& entries() const { return entries_; }
    bool loading() const;

private:
    void TakeManagers();
    void RefreshButtons();
    void RefreshEntries();
    UserGuildEntry* CreateEntry(const std::string& userId, Role role);
    void ClearEntries();
    void Listen();
    void Unlisten();
    void Close();
    void OnGuildLoaded(GuildError error, std::unique_ptr<guilds::IGuild> loaded);
    void OnUpdateGuild();
    void OnMemberAdded(const std::string& userId);
    void OnMemberRemoved(const std::string& userId);
    void OnMemberRoleChanged(const std::string& changedBy, const std::string& userId, Role role);
    void LeaveConfirmed();
    void RefreshCounter();
    // The own guild's record as it is now.
    void TakeOwnGuild();

    std::vector<UserGuildEntry*> entries_;
    std::vector<engine::Subscription> listeners_;
    bool loadingGuild_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The own guild's members in the friends list's style, following joins, leaves and kicks.
class GuildUsersPanel final : public FriendsListPanel {
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/Socials/Guilds/GuildUsersPanel";

    guilds::IGuildManager* guildManager = nullptr;

    GuildUsersPanel();

    void Awake() override;
    void TryLoadGuildMembers();

protected:
    void ShowPanel() override;
    void HidePanel() override;

private:
    engine::Subscription added_;
    engine::Subscription removed_;
    engine::Subscription kicked_;
};

// The info menu's, the member row's and the member panel's templates.
void RegisterGuildInfoTemplates();

}  // namespace brenmoor
