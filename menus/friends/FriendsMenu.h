#pragma once
// The friends screen: the friends list, the invites received and the way to add a friend by
// code. The main menu's friends button opens it once the friend list has loaded, with the
// count of friends not yet viewed on it.
#include <glm/vec2.hpp>

#include "engine/Component.h"

namespace brenmoor {

namespace engine {
class GameObject;
}
class FriendInvitesPanel;
class FriendsPanel;

class FriendsMenu final : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefabs/Socials/Friends/FriendsMenu";
    static constexpr const char* FRIEND_ENTRY_PREFAB = "Prefabs/Socials/Friends/FriendEntry";
    static constexpr const char* FRIEND_LIMIT_REACHED_ENTRY_PREFAB = "Prefabs/Socials/Friends/FriendLimitReachedEntry";
    static constexpr const char* FRIEND_INVITE_ENTRY_PREFAB = "Prefabs/Socials/Friends/FriendInviteEntry";

    FriendsPanel* friendsPanel = nullptr;
    FriendInvitesPanel* friendInvitesPanel = nullptr;

    // Over the top menu, hiding it.
    static FriendsMenu* Create();
};

// The friends screens' templates, drawn with the UI widgets.
void RegisterFriendsTemplates();
// The friends button with its new-friend count, at a place of a menu's canvas (from the corner
// or edge `anchor` names).
engine::GameObject* AddFriendsButton(engine::GameObject& parent, glm::vec2 position, glm::vec2 anchor = {1.0f, 1.0f});

}  // namespace brenmoor
