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

namespace brenmoor {

class GuestManager;
class Lobby;
class SocialNode;

struct LobbyInviteServices {
    // The local user's friend ids.
    std::function<std::vector<std::string>()> friendIds;
    // The friends' public profiles; the callback gets the records found.
    std::function<void(const std::vector<std::string>&, std::function<void(std::vector<std::shared_ptr<SocialNode>>)>)>
        getSocials;

    static LobbyInviteServices& Get();
};

class LobbyInviteEntry final : public engine::Component {
public:
    std::shared_ptr<SocialNode> social;
    bool inviteButtonShown = false;
    bool sendLabelShown = false;
    bool invitedLabelShown = false;
    engine::Event<LobbyInviteEntry&> inviteEvent;

    void Initialise(std::shared_ptr<SocialNode> record, bool canInvite, bool inviteSent, bool inLobby);
    // The invite button.
    void OnInviteClick();
};

class LobbyInviteMenu final : public engine::Component {
public:
    static constexpr const char* PREFAB = "Prefabs/PlayWithFriends/LobbyInviteMenu";
    bool loadingShown = false;
    bool emptyShown = false;

    // Opens over the top menu without hiding it; null without a template.
    static LobbyInviteMenu* Create(GuestManager* guestManager, Lobby* lobby);
    void Initialise(GuestManager* guestManager, Lobby* lobby);
    void LoadFriends(const std::optional<std::vector<std::string>>& excluded = std::nullopt);
    std::vector<LobbyInviteEntry*> Entries() const;

    void OnDisable() override;

private:
    void OnSocialsLoaded(std::vector<std::shared_ptr<SocialNode>> records);
    void OnInvite(LobbyInviteEntry& entry);

    GuestManager* guestManager_ = nullptr;
    Lobby* lobby_ = nullptr;
    std::shared_ptr<bool> request_;  // set while profiles are awaited; cleared to drop them
    engine::Subscription disconnected_;
    std::vector<engine::Subscription> inviteSubscriptions_;
};

void RegisterLobbyInviteMenu();

}  // namespace brenmoor
