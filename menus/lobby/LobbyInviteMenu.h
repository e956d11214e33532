#pragma once
// The lobby's friend list: one row per friend with an invite button shown only for friends
// neither in the lobby nor already invited; pressing it sends the invite over the lobby.
// Closing the list before the profiles arrive drops them; a lost lobby closes the list.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "menus/lobby/BaseFriendInviteMenu.h"

namespace brenmoor {

namespace engine {
class Text;
}  // namespace engine
class GuestManager;
class Lobby;
class PlayerBadge;
class Presence;
class SocialNode;

struct LobbyInviteServices {
    // The local user's friend ids.
    std::function<std::vector<std::string>()> friendIds;
    // The friends' public profiles; the callback gets the records found.
    std::function<void(const std::vector<std::string>&, std::function<void(std::vector<std::shared_ptr<SocialNode>>)>)>
        getSocials;

    static LobbyInviteServices& Get();
};

class LobbyInviteEntry final : public BaseFriendInviteEntry {
public:
    static constexpr const char* PREFAB = "Prefabs/PlayWithFriends/LobbyInviteEntry";
    std::shared_ptr<SocialNode> social;
    bool invitedLabelShown = false;
    // The template's widgets (any may be absent): the friend's badge names the friend, the
    // flag's icon goes into its container, the in-lobby label follows `invitedLabelShown`.
    PlayerBadge* playerBadge = nullptr;
    engine::Text* playerName = nullptr;
    engine::Transform* flagContainer = nullptr;
    engine::GameObject* invitedLabel = nullptr;
    // Whether the friend is online, in a match or away, under the name.
    Presence* presenceIndicator = nullptr;

    using BaseFriendInviteEntry::Initialise;
    // The invite button shows only for a friend neither in the lobby nor invited.
    void Initialise(std::shared_ptr<SocialNode> record, bool canInvite, bool inviteSent, bool inLobby);
    bool CanInvite() const override { return true; }
};

class LobbyInviteMenu final : public BaseFriendInviteMenu<LobbyInviteEntry, SocialNode> {
public:
    static constexpr const char* PREFAB = "Prefabs/PlayWithFriends/LobbyInviteMenu";
    // Where the friends' rows go; the menu's own object when none.
    engine::Transform* friendsContainer = nullptr;

    LobbyInviteMenu() { entryPrefab = LobbyInviteEntry::PREFAB; }

    // Opens over the top menu without hiding it; null without a template.
    static LobbyInviteMenu* Create(GuestManager* guestManager, Lobby* lobby);
    void Initialise(GuestManager* guestManager, Lobby* lobby);

protected:
    bool RequestSocials(const std::vector<std::string>& ids,
                        std::function<void(std::vector<std::shared_ptr<SocialNode>>)> callback) override;
    bool ShouldCreateEntry(const SocialNode&) const override { return true; }
    void InitialiseEntry(LobbyInviteEntry& entry, std::shared_ptr<SocialNode> social) override;
    void OnInvite(const std::string& userId) override;
    void OnBecameInactive() override { disconnected_.Unsubscribe(); }
    std::vector<std::string> FriendIds() const override;
    engine::Transform& entriesContainer() const override {
        return friendsContainer != nullptr ? *friendsContainer : transform();
    }

private:
    GuestManager* guestManager_ = nullptr;
    Lobby* lobby_ = nullptr;
    engine::Subscription disconnected_;
};

void RegisterLobbyInviteMenu();

}  // namespace brenmoor
