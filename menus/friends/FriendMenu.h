#pragma once
// Befriending and unfriending: the card of one player with add or remove, the removal's
// confirmation, the one invite flow every add button goes through (not oneself, not at the
// cap, then the invite and the success dialog), and the add-by-code panel that also shares the
// player's own friend code.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "social/friends/Friends.h"

namespace brenmoor {

namespace engine {
class Button;
class GameObject;
class InputField;
class Text;
class Transform;
}  // namespace engine
class BrenmoorLocalUser;
class FriendsDescription;
class FriendsManager;
class GuildBadge;
class IRequest;
class ISocialEntry;
class IUserService;
class PlayerBadge;
class SocialsResultNode;

class FriendsUtils {
public:
    static constexpr const char* SUCCESS_MENU_PREFAB_NAME = "Prefabs/Socials/Friends/InviteFriendSuccessMenu";

    // False, with its failure dialog, for oneself (that dialog always hides the menu under it)
    // and at the friend cap; otherwise the invite goes (an existing friend gets none) and the
    // success dialog opens.
    static bool TryInviteFriend(FriendsManager* friendsManager, const std::string& userId, InviteFriendSource source,
                                const std::string& localUserId, bool hidePrevMenu);
    // After a friend-code lookup: the first profile found, or the not-found dialog.
    static void TryInviteFriend(FriendsManager* friendsManager, const SocialsResultNode* result,
                                InviteFriendSource source, const std::string& localUserId, bool hidePrevMenu);
};

class FriendMenu final : public engine::Component {
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/Socials/Friends/FriendMenu";

    engine::GameObject* addButton = nullptr;
    engine::GameObject* removeButton = nullptr;
    engine::GameObject* scoreContainer = nullptr;
    PlayerBadge* playerBadge = nullptr;
    GuildBadge* guildBadge = nullptr;
    engine::Transform* flagIconContainer = nullptr;
    engine::Text* nameText = nullptr;
    engine::Text* scoreText = nullptr;
    FriendsManager* friendsManager = nullptr;
    std::shared_ptr<const ISocialEntry> socialEntry;

    // Opens the card over the top menu, which stays shown.
    static FriendMenu* Create(std::shared_ptr<const ISocialEntry> entry);
    void Show(std::shared_ptr<const ISocialEntry> entry);
    void OnAddButtonClicked();
    void OnRemoveButtonClicked();

    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshButtons();
    void Follow();
    engine::Subscription added_;
    engine::Subscription removed_;
};

class RemoveFriendConfirmationMenu final : public engine::Component {
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/Socials/Friends/RemoveFriendConfirmationMenu";

    std::string userId;

    static RemoveFriendConfirmationMenu* Create(const std::string& userId);
    // Removes the friend and closes this menu and the card under it.
    void OnConfirmButtonClicked();
    void OnCancelButtonClicked();
};

class InviteFriendPanel final : public engine::Component {
public:
    engine::GameObject* contentPanel = nullptr;
    engine::GameObject* loadingPanel = nullptr;
    engine::Button* addFriendButton = nullptr;
    engine::InputField* friendCodeInputField = nullptr;
    engine::Text* friendCodeText = nullptr;
    const FriendsDescription* friendsDescription = nullptr;
    BrenmoorLocalUser* localUser = nullptr;
    IUserService* userService = nullptr;
    std::shared_ptr<IRequest> request;

    void OnAddFriendButtonClicked();
    void OnShareCodeButtonClicked();
    void OnFriendCodeValueChanged(const std::string& text);
    // Whether a code of this length may be looked up (counted in UTF-16 code units).
    bool CanSubmit(const std::string& code) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void ShowLoading(bool loading);
    void RefreshAddButton();
    engine::Subscription valueChanged_;
};

class InviteFriendWithCodeButton final : public engine::Component {
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/Socials/Friends/InviteFriendMenu";
    // Opens the add-by-code menu over the top menu, which stays shown.
    void OnClick();
};

}  // namespace brenmoor
