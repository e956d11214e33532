#pragma once
// Joining a friend's match from a friend or guild-member row: the join button follows the
// friend's live presence (offline, online, busy in a match that can or cannot be joined) and,
// when the match can be joined, lets the player pick a power-up and joins it. A join refused
// for a friend-specific reason lands on the main menu with the error menu, which names the
// friend and the reason.
#include <functional>
#include <memory>
#include <string>

#include "backend/SocialNodeCache.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "ui/menus/MenuGameActions.h"

namespace brenmoor::engine {
class GameObject;
class Text;
}  // namespace brenmoor::engine

namespace brenmoor {

class FriendsManager;
class MenuBase;
class PlayerBadge;
class PresenceManager;
class UserPresence;

// What the join button and the error menu reach of the running application (the root sets it).
struct JoinFriendServices {
    std::function<PresenceManager*()> presenceManager;
    std::function<FriendsManager*()> friendsManager;
    static JoinFriendServices& Get();
};

class JoinFriendButton final : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefabs/JoinFriendButton";

    PresenceManager* presenceManager = nullptr;
    // The presence manager's handle: it expires when the manager forgets the friend.
    std::weak_ptr<UserPresence> userPresence;
    std::string powerupSelectionMenuPrefab;
    engine::GameObject* button = nullptr;
    engine::GameObject* stateBusy = nullptr;
    engine::GameObject* stateOnline = nullptr;
    engine::GameObject* stateOffline = nullptr;

    void Initialize(const std::string& userId);
    void Initialize(std::weak_ptr<UserPresence> presence);
    void OnJoinClicked();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnUpdated(const UserPresence& presence);
    engine::Subscription updatedSubscription_;
};

class JoinFriendConnectionErrorMenu final : public engine::Component {
public:
    static constexpr const char* ERROR_PREFAB = ShowJoinFriendConnectionErrorMenuGameAction::CONNECTION_ERROR_PREFAB;
    static constexpr const char* FULL_PREFAB = ShowJoinFriendConnectionErrorMenuGameAction::SERVER_FULL_PREFAB;

    engine::Text* messageText = nullptr;
    engine::Text* friendNameText = nullptr;
    // The friend's badge ("friend" is a keyword here).
    PlayerBadge* friend_ = nullptr;

    static JoinFriendConnectionErrorMenu* Create(JoinFriendError error, const std::string& friendUserId,
                                                 MenuBase* prevMenu);
    void Show(JoinFriendError error, const std::string& friendUserId);
    void OnDestroy() override;

private:
    SocialNodeCache::RequestHandle profileRequest_;
    // The profile the badge shows, kept while the menu lives.
    SocialNodeCache::Profile profile_;
};

// The join button's piece of a row and the two error menus, drawn with the UI widgets.
void RegisterJoinFriendTemplates();

}  // namespace brenmoor
