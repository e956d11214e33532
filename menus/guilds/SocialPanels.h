#pragma once
// The social screen's panels: the players tab (the friends list, then the own guild's members
// while the player is in a guild), the presence marks of one user, the social inbox tab
// (friend invites, applications the player may answer, guild invitations, or an empty-inbox
// panel) and the number on the inbox tab.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "menus/cards/NotificationCounter.h"
#include "menus/friends/FriendInvitesPanel.h"

namespace brenmoor {

namespace engine {
class GameObject;
}
namespace guilds {
class IGuildManager;
}
class FriendsManager;
class FriendsPanel;
class GuildApplicationsPanel;
class GuildInvitesPanel;
class GuildManager;
class GuildUsersPanel;
class IFriendsData;
class UserPresence;

class PlayersPanel final : public BaseResizableLayoutGroupPanel {
public:
    FriendsPanel* friendsPanel = nullptr;
    GuildUsersPanel* guildUsersPanel = nullptr;
    guilds::IGuildManager* guildManager = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowGuildUsers(bool shown);
    std::vector<engine::Subscription> subscriptions_;
};

class UserPresenceStateIndicator final : public engine::Component {
public:
    // The presence manager's handle: it expires when the manager forgets the user.
    std::weak_ptr<UserPresence> userPresence;
    engine::GameObject* stateBusy = nullptr;
    engine::GameObject* stateOnline = nullptr;
    engine::GameObject* stateOffline = nullptr;

    // None (or an expired handle) keeps the presence held.
    void Initialize(const std::weak_ptr<UserPresence>& presence);

    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowState();
    engine::Subscription updated_;
};

class SocialsInboxPanel final : public BaseResizableLayoutGroupPanel {
public:
    FriendInvitesPanel* friendInvitesPanel = nullptr;
    GuildApplicationsPanel* guildApplicationsPanel = nullptr;
    GuildInvitesPanel* guildInvitesPanel = nullptr;
    engine::GameObject* emptyInboxPanel = nullptr;
    FriendsManager* friendsManager = nullptr;
    GuildManager* guildManager = nullptr;

    void RefreshPanels();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::Subscription> subscriptions_;
};

// New friend invites, then every application and invitation of the guild inbox; applications
// count whether or not the player may answer them.
class SocialsInboxNotificationCounter final : public NotificationCounter {
public:
    IFriendsData* friends = nullptr;
    GuildManager* guildManager = nullptr;

    int32_t GetCount() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::Subscription> subscriptions_;
};

}  // namespace brenmoor
